#include "tests/support/ByteBuffer.h"

namespace testsupport {

void ByteBuffer::U16(uint16_t value) {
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
    for (char c : text) U16(static_cast<uint8_t>(c));
    U16(0);
}

void ByteBuffer::AlignTo(size_t alignment) {
    while (bytes_.size() % alignment != 0) U8(0);
}

void ByteBuffer::PatchU16(size_t at, uint16_t value) {
    bytes_.at(at) = static_cast<uint8_t>(value);
    bytes_.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void ByteBuffer::PatchU32(size_t at, uint32_t value) {
    PatchU16(at, static_cast<uint16_t>(value));
    PatchU16(at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace testsupport
