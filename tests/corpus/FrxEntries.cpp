/*
 * Reads .frx entries at the offsets given by form-file references. There are five readers: a
 * picture behind a 12-byte header, a counted list of strings, a text with a one-byte length, an
 * OLE object with a 6-byte head, and a text whose CRs were lost. Every length is checked against
 * the bytes left before slicing, so a bad offset or length gives nullopt instead of a read past
 * the end. FrxEntryBytes reruns the matching reader to size the whole entry, head included.
 */
#include "tests/corpus/FrxEntries.h"

#include <cstring>

namespace testcorpus {

namespace {

// Reads `size` bytes from `at`, last byte highest: 34 12 gives 0x1234. The caller checks that the
// bytes are there.
std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int k = size; k-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return value;
}

}  // namespace

std::optional<std::string_view> FrxPicture(std::string_view frx, std::uint32_t offset) {
    constexpr std::size_t kHeaderBytes = 12;
    // The subtractions run only after offset ≤ size holds, so they cannot wrap; bytes 4 to 7 must
    // match the tag, and bytes 8 to 11 give the payload length.
    if (offset > frx.size() || frx.size() - offset < kHeaderBytes) return std::nullopt;
    if (std::memcmp(frx.data() + offset + 4, "lt\0\0", 4) != 0) return std::nullopt;
    const std::uint32_t length = ReadLittleEndian(frx, offset + 8, 4);
    if (length > frx.size() - offset - kHeaderBytes) return std::nullopt;
    return frx.substr(offset + kHeaderBytes, length);
}

std::optional<std::vector<std::string>> FrxList(std::string_view frx, std::uint32_t offset) {
    if (offset > frx.size() || frx.size() - offset < 2) return std::nullopt;
    const std::uint32_t count = ReadLittleEndian(frx, offset, 2);
    std::size_t at = offset + 2;
    // An empty list is only its count word; any other list has a second word after the count,
    // which is skipped unread.
    if (count == 0) return std::vector<std::string>{};
    if (frx.size() - at < 2) return std::nullopt;
    at += 2;
    // Each item takes at least its length word: a count the bytes left cannot hold is refused
    // before anything is kept.
    if (count > (frx.size() - at) / 2) return std::nullopt;
    std::vector<std::string> items;
    items.reserve(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        if (frx.size() - at < 2) return std::nullopt;
        const std::uint32_t length = ReadLittleEndian(frx, at, 2);
        at += 2;
        if (length > frx.size() - at) return std::nullopt;
        items.emplace_back(frx.substr(at, length));
        at += length;
    }
    return items;
}

std::optional<std::string_view> FrxText(std::string_view frx, std::uint32_t offset) {
    if (offset >= frx.size()) return std::nullopt;
    const std::size_t length = static_cast<unsigned char>(frx[offset]);
    if (length > frx.size() - offset - 1) return std::nullopt;
    return frx.substr(offset + 1, length);
}

std::optional<std::string_view> FrxOleObject(std::string_view frx, std::uint32_t offset) {
    constexpr std::size_t kLengthBytes = 6;
    if (offset > frx.size() || frx.size() - offset < kLengthBytes) return std::nullopt;
    // The head's 2-byte and 4-byte values are added in 64 bits, so the total cannot wrap before it
    // is checked.
    const std::uint64_t length = std::uint64_t{ReadLittleEndian(frx, offset, 2)} + ReadLittleEndian(frx, offset + 2, 4);
    if (length > frx.size() - offset - kLengthBytes) return std::nullopt;
    return frx.substr(offset + kLengthBytes, static_cast<std::size_t>(length));
}

std::optional<std::string> FrxTextLostCr(std::string_view frx, std::uint32_t offset) {
    if (offset >= frx.size()) return std::nullopt;
    const std::size_t length = static_cast<unsigned char>(frx[offset]);
    std::string text;
    bool restored = false;
    // The length byte counts the text with its CRs: each LF not already after a CR gets one back,
    // so for length 4 the bytes "a\nb" become "a\r\nb".
    for (std::size_t at = offset + 1; at < frx.size() && text.size() < length; ++at) {
        if (frx[at] == '\n' && (text.empty() || text.back() != '\r')) {
            text += '\r';
            restored = true;
        }
        text += frx[at];
    }
    // A CR LF added at the last place overshoots by one and is refused, as is a text needing no
    // CR.
    if (!restored || text.size() != length) return std::nullopt;
    return text;
}

std::optional<std::string_view> FrxEntryBytes(std::string_view frx, std::uint32_t offset, FrxEntryKind kind) {
    std::size_t size = 0;
    switch (kind) {
        case FrxEntryKind::Picture: {
            const auto picture = FrxPicture(frx, offset);
            if (!picture) return std::nullopt;
            size = 12 + picture->size();
            break;
        }
        case FrxEntryKind::List: {
            const auto items = FrxList(frx, offset);
            if (!items) return std::nullopt;
            // Each size is the content plus its head: a list of "ab" and "c" takes 4 + (2 + 2) +
            // (2 + 1) = 11 bytes.
            size = items->empty() ? 2 : 4;
            for (const std::string& item : *items) size += 2 + item.size();
            break;
        }
        case FrxEntryKind::Text: {
            const auto text = FrxText(frx, offset);
            if (!text) return std::nullopt;
            size = 1 + text->size();
            break;
        }
        case FrxEntryKind::OleObject: {
            const auto object = FrxOleObject(frx, offset);
            if (!object) return std::nullopt;
            size = 6 + object->size();
            break;
        }
    }
    return frx.substr(offset, size);
}

}  // namespace testcorpus
