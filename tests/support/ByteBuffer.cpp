/*
 * Appends integers least significant byte first and strings followed by a terminator; the Patch
 * methods overwrite bytes already written, so a placeholder can be reserved now and filled once
 * its value is known.
 */
#include "tests/support/ByteBuffer.h"

namespace testsupport {

void ByteBuffer::U16(uint16_t value) {
    // Low byte first: 0x1234 appends 34 then 12.
    U8(static_cast<uint8_t>(value));
    U8(static_cast<uint8_t>(value >> 8));
}

void ByteBuffer::U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
}

void ByteBuffer::AnsiZ(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    U8(0);
}

void ByteBuffer::WideZ(std::string_view text) {
    // Casting through uint8_t keeps bytes 0x80 to 0xFF as units 0x0080 to 0x00FF instead of
    // sign-extending them.
    for (char c : text) U16(static_cast<uint8_t>(c));
    U16(0);
}

void ByteBuffer::Utf16Z(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        // The lead byte gives the sequence length, and 0x7F >> length masks its payload bits, e.g.
        // 0x1F for a two-byte sequence.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        // A truncated final sequence is built from only the bytes that remain.
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
        i += length;
        if (point < 0x10000) {
            U16(static_cast<uint16_t>(point));
        } else {
            // Points above 0xFFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
            // D83D then DE00.
            point -= 0x10000;
            U16(static_cast<uint16_t>(0xD800 | (point >> 10)));
            U16(static_cast<uint16_t>(0xDC00 | (point & 0x3FF)));
        }
    }
    U16(0);
}

void ByteBuffer::AlignTo(size_t alignment) {
    while (bytes_.size() % alignment != 0) U8(0);
}

void ByteBuffer::PatchU16(size_t at, uint16_t value) {
    // at() throws std::out_of_range if the patch runs past the bytes written so far.
    bytes_.at(at) = static_cast<uint8_t>(value);
    bytes_.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void ByteBuffer::PatchU32(size_t at, uint32_t value) {
    PatchU16(at, static_cast<uint16_t>(value));
    PatchU16(at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace testsupport
