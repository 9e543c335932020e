#include "target/model/TargetReader.h"

#include <algorithm>
#include <cstring>

namespace redere6 {

std::uint8_t TargetReader::ReadByte() {
    if (!image_ || position_ >= image_->size()) {
        overrun_ = true;
        ++position_;
        return 0;
    }
    return image_->data()[position_++];
}

std::uint16_t TargetReader::ReadWord() {
    const std::uint16_t low = ReadByte();
    const std::uint16_t high = ReadByte();
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t TargetReader::ReadDWord() {
    const std::uint32_t low = ReadWord();
    const std::uint32_t high = ReadWord();
    return low | (high << 16);
}

std::string TargetReader::ReadAnsiZ() {
    std::string text;
    for (std::uint32_t n = 0; n < kMaxTextLength; ++n) {
        const std::uint8_t byte = ReadByte();
        if (byte == 0) break;
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

std::string TargetReader::ReadName() {
    if (const auto name = ViewAnsiZ(kMaxNameLength + 1)) return std::string(name->substr(0, kMaxNameLength));
    // No terminator within the cap, which lies inside the file: the name is cut there.
    const auto* text = reinterpret_cast<const char*>(image_->data()) + position_;
    position_ += kMaxNameLength + 1;
    return std::string(text, kMaxNameLength);
}

std::optional<std::string_view> TargetReader::ViewAnsiZ(std::uint64_t limit) {
    const std::uint64_t size = FileLength();
    const std::uint64_t start = position_;
    const std::uint64_t end = start < size ? std::min(size, start + limit) : start;
    if (start < end) {
        const auto* text = reinterpret_cast<const char*>(image_->data());
        if (const void* zero = std::memchr(text + start, 0, end - start)) {
            const auto length = static_cast<std::uint64_t>(static_cast<const char*>(zero) - (text + start));
            position_ = start + length + 1;
            return std::string_view(text + start, length);
        }
    }
    // No terminator inside the file: the file's end stands for it, when the limit reaches that far.
    if (start + limit <= std::max(start, size)) return std::nullopt;
    overrun_ = true;
    position_ = std::max(start, size) + 1;
    if (start >= size) return std::string_view();
    return std::string_view(reinterpret_cast<const char*>(image_->data()) + start, size - start);
}

std::u16string TargetReader::ReadUtf16Z(std::uint32_t limit) {
    std::u16string text;
    if (limit > kMaxTextLength) limit = kMaxTextLength;
    for (std::uint32_t n = 0; n < limit; ++n) {
        const char16_t unit = ReadWord();
        if (unit == 0 || overrun_) break;
        text.push_back(unit);
    }
    return text;
}

std::u16string TargetReader::ReadUtf16N(std::uint32_t count) {
    std::u16string text;
    if (count > kMaxTextLength) count = kMaxTextLength;
    for (std::uint32_t n = 0; n < count; ++n) {
        const char16_t unit = ReadWord();
        if (overrun_) break;
        text.push_back(unit);
    }
    return text;
}

std::string TargetReader::ReadFixed(std::uint32_t count) {
    std::string text;
    for (std::uint32_t n = 0; n < count && !overrun_; ++n) text.push_back(static_cast<char>(ReadByte()));
    return text;
}

}  // namespace redere6
