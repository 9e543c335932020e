/*
 * Builds the DOS header and stub, PE signature, file header, optional header and section table in
 * a ByteBuffer, then copies them over the start of a file that already has its full size.
 * WritePeHeaders calls the writers in file order and records each part's offset in the layout as
 * it goes. The optional header's checksum is written as zero, so PeChecksum is meant to run on the
 * finished file and its result to be stored afterwards.
 */
#include "tests/support/PeHeaders.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "tests/support/ByteBuffer.h"

namespace testsupport {
namespace {

constexpr uint8_t kDosStub[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
constexpr char kDosMessage[] = "This program cannot be run in DOS mode.\r\r\n$";
constexpr uint16_t kOptionalHeaderSize = 224;
constexpr uint16_t kOptionalHeaderSize64 = 240;  // no BaseOfData; the image base, stack and heap sizes are 8 bytes

// The DOS header is 64 bytes: the signature, 29 words (the last 17 of them zero) and the PE header
// offset.
void DosHeader(ByteBuffer& out, uint32_t peHeaderOffset) {
    const uint16_t words[29] = {0x90, 3, 0, 4, 0, 0xFFFF, 0, 0xB8, 0, 0, 0, 0x40};
    out.U16(0x5A4D);
    for (uint16_t word : words) out.U16(word);
    out.U32(peHeaderOffset);
    // The stub and its message are written only when both fit before the PE header, and the gap is
    // then zero-filled. With offset 0x80: 64 + 14 + 44 = 122 fits, the 43 message characters go
    // out without the NUL, and 7 zeros follow.
    if (peHeaderOffset >= out.Size() + sizeof kDosStub + sizeof kDosMessage) {
        out.Append(kDosStub);
        for (const char* c = kDosMessage; *c; ++c) out.U8(static_cast<uint8_t>(*c));
    }
    out.Zeros(peHeaderOffset - out.Size());
}

void FileHeader(ByteBuffer& out, const TargetSpec& spec, size_t sectionCount) {
    out.U16(spec.sixtyFourBit ? 0x8664 : 0x14C);  // x64 or i386
    // The section count is narrowed to 16 bits.
    out.U16(static_cast<uint16_t>(sectionCount));
    out.U32(spec.timeDateStamp);
    out.U32(0);
    out.U32(0);
    out.U16(spec.sixtyFourBit ? kOptionalHeaderSize64 : kOptionalHeaderSize);
    // Relocations, line numbers and local symbols stripped, executable, 32-bit (or large addresses
    // for a 64-bit one); a DLL keeps its relocations.
    const uint16_t width = spec.sixtyFourBit ? 0x0020 : 0x0100;
    out.U16(static_cast<uint16_t>((spec.entry == EntryKind::Exe ? 0x000F : 0x200E) | width));
}

void OptionalHeader(ByteBuffer& out, const TargetSpec& spec, const PeHeaderValues& values) {
    const bool wide = spec.sixtyFourBit;
    // The image base and the stack and heap sizes, 4 or 8 bytes wide.
    const auto wideField = [&](uint32_t value) {
        out.U32(value);
        if (wide) out.U32(0);
    };
    out.U16(wide ? 0x20B : 0x10B);
    out.U8(6);  // linker 6.0
    out.U8(0);
    out.U32(values.sizeOfCode);
    out.U32(values.sizeOfInitializedData);
    out.U32(0);
    out.U32(values.entryRva);
    // BaseOfCode is taken from the first section, so the section list must not be empty.
    out.U32(values.sections.front().placement.virtualAddress);
    if (!wide) out.U32(values.baseOfData);
    wideField(spec.imageBase);
    out.U32(kAlignment);
    out.U32(kAlignment);
    for (uint16_t version : std::initializer_list<uint16_t>{4, 0, 1, 0, 4, 0})
        out.U16(version);  // OS, image, subsystem
    out.U32(0);
    out.U32(values.sizeOfImage);
    out.U32(kSizeOfHeaders);
    out.U32(0);  // checksum, written last
    out.U16(2);  // Windows GUI
    out.U16(0);
    for (uint32_t size : {0x100000u, 0x1000u, 0x100000u, 0x1000u}) wideField(size);  // stack, heap
    out.U32(0);
    // Sixteen directories follow, matching the size of the directories array.
    out.U32(16);
    for (const DataDirectory& d : values.directories) {
        out.U32(d.rva);
        out.U32(d.size);
    }
}

void SectionTable(ByteBuffer& out, const std::vector<SectionHeader>& sections) {
    for (const SectionHeader& section : sections) {
        const std::string& name = section.placement.name;
        // Names are cut or zero-padded to exactly 8 bytes, with no terminator when a name is 8
        // long.
        for (size_t i = 0; i < 8; ++i) out.U8(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
        out.U32(section.placement.virtualSize);
        out.U32(section.placement.virtualAddress);
        out.U32(section.placement.rawSize);
        out.U32(section.placement.rawOffset);
        // The relocation and line-number pointers and counts, all zero.
        out.Zeros(12);
        out.U32(section.characteristics);
    }
}

}  // namespace

void WritePeHeaders(std::vector<uint8_t>& file, const TargetSpec& spec, const PeHeaderValues& values,
                    TargetLayout& layout) {
    // Below 64 the PE header would overlap the DOS header, and DosHeader's padding length would
    // wrap.
    if (spec.peHeaderOffset < 64) throw std::invalid_argument("the PE header cannot start inside the DOS header");
    ByteBuffer out;
    DosHeader(out, spec.peHeaderOffset);
    layout.dosHeader = 0;
    layout.peHeader = static_cast<uint32_t>(out.Size());
    out.U32(0x4550);
    layout.fileHeader = static_cast<uint32_t>(out.Size());
    FileHeader(out, spec, values.sections.size());
    layout.optionalHeader = static_cast<uint32_t>(out.Size());
    OptionalHeader(out, spec, values);
    // The directories follow a fixed part of 96 or 112 bytes: 224 − 16 × 8 = 96 and 240 − 128 =
    // 112.
    layout.dataDirectories = layout.optionalHeader + (spec.sixtyFourBit ? 112 : 96);
    layout.sectionTable = static_cast<uint32_t>(out.Size());
    SectionTable(out, values.sections);
    if (out.Size() > kSizeOfHeaders) throw std::invalid_argument("the headers do not fit in 0x1000 bytes");
    // The file must already hold at least the header bytes; nothing past them is touched.
    std::copy(out.Bytes().begin(), out.Bytes().end(), file.begin());
}

// Adds the file as little-endian 16-bit words, folding carries back into the low 16 bits and
// skipping the two checksum words, then adds the file length. A trailing odd byte counts as a word
// with a zero high byte. The skip matches only when checksumOffset is even, since i steps by 2.
uint32_t PeChecksum(const std::vector<uint8_t>& file, uint32_t checksumOffset) {
    uint64_t sum = 0;
    for (size_t i = 0; i < file.size(); i += 2) {
        if (i == checksumOffset || i == checksumOffset + 2) continue;
        uint32_t word = file[i] | (i + 1 < file.size() ? uint32_t{file[i + 1]} << 8 : 0u);
        sum += word;
        // The fold keeps the sum within 17 bits; 0x1FFFE, for example, becomes 0xFFFE + 1 =
        // 0xFFFF.
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + file.size());
}

}  // namespace testsupport
