#pragma once

// A growing little-endian byte buffer with in-place patching.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace testsupport {

class ByteBuffer {
public:
    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

    void U8(uint8_t value) { bytes_.push_back(value); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void Append(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    void Zeros(size_t count) { bytes_.resize(bytes_.size() + count, 0); }
    void AnsiZ(std::string_view text);
    void WideZ(std::string_view text);   // one 16-bit unit per character, then a zero unit
    void Utf16Z(std::string_view utf8);  // UTF-8 text as UTF-16 units, then a zero unit
    void AlignTo(size_t alignment);      // zero bytes up to the next multiple of alignment

    void PatchU16(size_t at, uint16_t value);
    void PatchU32(size_t at, uint32_t value);

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace testsupport
