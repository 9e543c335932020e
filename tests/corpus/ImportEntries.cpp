/*
 * Builds a map from each import-address-table slot's image address to "library routine", reading
 * only the file's own PE headers. ReadHeaders locates the section table and the import directory
 * RVA. OffsetOf turns RVAs into file offsets through the sections' raw data. ImportEntries walks
 * the descriptors, then each descriptor's name table, and keys every name by the address of the
 * matching slot. Every read is bounds-checked, and the loop caps stop runaway walks on malformed
 * input.
 */
#include "tests/corpus/ImportEntries.h"

#include <optional>

namespace testcorpus {

namespace {

// Reads 1 to 4 little-endian bytes. The position is 64-bit, so `at + bytes` cannot wrap. The
// result is nullopt when any byte lies past the end.
std::optional<std::uint32_t> Little(std::string_view exe, std::uint64_t at, int bytes) {
    if (at + static_cast<std::uint64_t>(bytes) > exe.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (int k = bytes - 1; k >= 0; --k)
        value = value << 8 | static_cast<std::uint8_t>(exe[at + static_cast<std::uint64_t>(k)]);
    return value;
}

// The PE headers that place the import tables in the file.
struct Headers {
    std::uint32_t ImageBase = 0, ImportDirectory = 0;
    std::uint64_t SectionTable = 0;
    std::uint32_t Sections = 0;
};

std::optional<Headers> ReadHeaders(std::string_view exe) {
    const auto pe = Little(exe, 0x3C, 4);
    if (!pe) return std::nullopt;
    // The dword at 0x3C gives the PE signature's offset. The COFF header follows the 4-byte
    // signature, and the optional header follows the COFF header's 20 bytes. The offsets 28
    // (ImageBase) and 104 (the import directory's RVA) are those of the 32-bit optional header.
    const std::uint64_t file = std::uint64_t{*pe} + 4, optional = file + 20;
    const auto sections = Little(exe, file + 2, 2);
    const auto optionalSize = Little(exe, file + 16, 2);
    const auto imageBase = Little(exe, optional + 28, 4);
    const auto imports = Little(exe, optional + 104, 4);
    if (!sections || !optionalSize || !imageBase || !imports) return std::nullopt;
    // The section table begins right after the optional header, at the size the COFF header
    // declares.
    return Headers{*imageBase, *imports, optional + *optionalSize, *sections};
}

// The file offset of an RVA through the section whose raw data holds it.
std::optional<std::uint64_t> OffsetOf(std::string_view exe, const Headers& headers, std::uint32_t rva) {
    for (std::uint32_t i = 0; i < headers.Sections; ++i) {
        // Section headers are 40 bytes each. The fields read are the virtual address at +12, the
        // raw data size at +16, and the raw data's file offset at +20.
        const std::uint64_t at = headers.SectionTable + 40u * i;
        const auto address = Little(exe, at + 12, 4), size = Little(exe, at + 16, 4), raw = Little(exe, at + 20, 4);
        if (!address || !size || !raw) return std::nullopt;
        // For example, a section at address 0x1000 with raw data at 0x400 maps RVA 0x1234 to file
        // offset 0x634. An RVA beyond the raw size, as in uninitialised data, finds no section.
        if (rva >= *address && rva - *address < *size) return std::uint64_t{*raw} + (rva - *address);
    }
    return std::nullopt;
}

std::string TextAt(std::string_view exe, std::optional<std::uint64_t> at) {
    // "?" stands in for a name whose RVA maps nowhere in the file.
    if (!at || *at >= exe.size()) return "?";
    const std::string_view rest = exe.substr(*at);
    // Without a terminating NUL, the text runs to the end of the file.
    return std::string(rest.substr(0, rest.find('\0')));
}

}  // namespace

std::map<std::uint32_t, std::string> ImportEntries(std::string_view exe) {
    std::map<std::uint32_t, std::string> entries;
    const auto headers = ReadHeaders(exe);
    if (!headers) return entries;
    const auto directory = OffsetOf(exe, *headers, headers->ImportDirectory);
    for (std::uint64_t d = 0; directory && d < 1024; ++d) {
        // Descriptors are 20 bytes each: the lookup table RVA at +0, the library name at +12, and
        // the slot table at +16. A descriptor with both tables zero ends the list.
        const std::uint64_t at = *directory + 20 * d;
        const auto lookup = Little(exe, at, 4), name = Little(exe, at + 12, 4), slots = Little(exe, at + 16, 4);
        if (!lookup || !name || !slots || (*lookup == 0 && *slots == 0)) break;
        const std::string library = TextAt(exe, OffsetOf(exe, *headers, *name));
        // Names are read from the lookup table when there is one, otherwise from the slot table
        // itself. Either way they are keyed by the slot address.
        const auto table = OffsetOf(exe, *headers, *lookup != 0 ? *lookup : *slots);
        for (std::uint32_t n = 0; table && n < 65536; ++n) {
            const auto value = Little(exe, *table + 4u * n, 4);
            if (!value || *value == 0) break;
            // With the high bit set, the entry is an import by ordinal, and its low 16 bits are
            // the number. Otherwise it is the RVA of a hint/name entry, and +2 skips the 2-byte
            // hint.
            const std::string routine = (*value & 0x80000000u) != 0 ? "#" + std::to_string(*value & 0xFFFFu)
                                                                    : TextAt(exe, OffsetOf(exe, *headers, *value + 2));
            // For example, ImageBase 0x400000, slot table 0x1000 and n = 2 give the key 0x401008.
            // A repeated key keeps the last name written.
            entries[headers->ImageBase + *slots + 4u * n] = library + " " + routine;
        }
    }
    return entries;
}

}  // namespace testcorpus
