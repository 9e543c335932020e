/*
 * Gives bounded, little-endian reads over a TargetView from a movable offset, recording a read
 * that leaves the view in failed_ instead of stopping. Each read advances at_ even when it fails,
 * and reports its new position to the view through MarkRead. A failed read sets checked_ to false;
 * only Finish, Ok or Forgive set it back, and the destructor asserts that this happened. String
 * reads are capped at kMaxTextLength or kMaxNameLength, and DWordAt builds a throwaway cursor that
 * cannot fail.
 */
#include "target/model/Cursor.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace redere6 {

Cursor::~Cursor() { assert((!failed_ || checked_) && "a failed read was never finished with its step's code"); }

std::uint8_t Cursor::ReadByte() {
    // at_ moves on before the check, so a failing read still advances one byte and later reads
    // keep their spacing.
    const FileOffset at(at_++);
    view_.MarkRead(FileOffset(at_));
    if (!view_.Holds(at, 1)) {
        failed_ = true;
        checked_ = false;
        return 0;
    }
    return view_.Bytes()[static_cast<std::size_t>(at - view_.Begin())];
}

// A word or double word the view holds whole is read with one check; one that runs past the view
// is read byte by byte, so that its bytes inside the view count and the rest read as 0.
std::uint16_t Cursor::ReadWord() {
    const FileOffset at(at_);
    if (view_.Holds(at, 2)) {
        const std::uint8_t* bytes = view_.Bytes().data() + (at - view_.Begin());
        at_ += 2;
        view_.MarkRead(FileOffset(at_));
        return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    }
    const std::uint16_t low = ReadByte();
    // Byte by byte, a failing byte reads as 0 and marks the cursor; a view ending 1 byte in gives
    // the real low byte and a zero high byte.
    const std::uint16_t high = ReadByte();
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t Cursor::ReadDWord() {
    const FileOffset at(at_);
    if (view_.Holds(at, 4)) {
        const std::uint8_t* bytes = view_.Bytes().data() + (at - view_.Begin());
        at_ += 4;
        view_.MarkRead(FileOffset(at_));
        return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    }
    // Goes through ReadWord, so a view ending 3 bytes in yields two real bytes from the low word,
    // the high word's first byte, and a 0.
    const std::uint32_t low = ReadWord();
    const std::uint32_t high = ReadWord();
    return low | (high << 16);
}

std::string Cursor::ReadAnsiZ() {
    std::string text;
    for (std::uint32_t n = 0; n < kMaxTextLength; ++n) {
        const std::uint8_t byte = ReadByte();
        if (byte == 0) break;
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

std::string Cursor::ReadName() {
    // The limit of 256 leaves room for a 255-character name and its terminator. A longer name
    // found in full is cut to 255; a name cut by the view's end comes back as its failed part.
    if (const auto name = ViewAnsiZ(kMaxNameLength + 1)) return std::string(name->substr(0, kMaxNameLength));
    // No terminator within the cap, which lies inside the view: the name is cut there.
    const auto bytes = view_.BytesFrom(FileOffset(at_));
    at_ += kMaxNameLength + 1;
    view_.MarkRead(FileOffset(at_));
    return std::string(reinterpret_cast<const char*>(bytes.data()), kMaxNameLength);
}

std::optional<std::string_view> Cursor::ViewAnsiZ(std::uint64_t limit) {
    const std::uint64_t start = at_;
    const std::uint64_t end = view_.End().Value();
    const bool inside = start >= view_.Begin().Value() && start < end;
    const auto bytes = view_.BytesFrom(FileOffset(start));
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    // The search only runs when the cursor starts inside the view, and it covers at most limit
    // bytes.
    if (inside) {
        const auto searched = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), limit));
        if (const void* zero = std::memchr(text, 0, searched)) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
            at_ = start + length + 1;
            view_.MarkRead(FileOffset(at_));
            return std::string_view(text, length);
        }
    }
    // No terminator inside the view: its end stands for one, when the limit reaches that far.
    const std::uint64_t reach = inside ? end : start;
    // nullopt means the limit runs out inside the view, so the cursor stays put and the next 256
    // bytes are readable for ReadName. With limit 0 outside the view it also returns nullopt.
    if (start + limit <= reach) return std::nullopt;
    failed_ = true;
    checked_ = false;
    // Ending one past the view's end treats that end as a consumed terminator; a start 10 bytes
    // before the end with no zero returns those 10 bytes and marks the cursor failed.
    at_ = reach + 1;
    view_.MarkRead(FileOffset(at_));
    return inside ? std::string_view(text, bytes.size()) : std::string_view();
}

std::u16string Cursor::ReadUtf16Z(std::uint32_t limit) {
    std::u16string text;
    limit = std::min(limit, kMaxTextLength);
    for (std::uint32_t n = 0; n < limit; ++n) {
        const char16_t unit = ReadWord();
        // The check on failed_ keeps the 0 of a failed read out of the text.
        if (unit == 0 || failed_) break;
        text.push_back(unit);
    }
    return text;
}

std::u16string Cursor::ReadUtf16N(std::uint32_t count) {
    std::u16string text;
    count = std::min(count, kMaxTextLength);
    for (std::uint32_t n = 0; n < count; ++n) {
        const char16_t unit = ReadWord();
        if (failed_) break;
        text.push_back(unit);
    }
    return text;
}

std::array<std::uint8_t, 16> Cursor::ReadGuid() {
    std::array<std::uint8_t, 16> bytes{};
    for (std::uint8_t& byte : bytes) byte = ReadByte();
    return bytes;
}

std::string Cursor::ReadFixed(std::uint32_t count) {
    std::string text;
    // The byte whose read fails is kept as a 0 character, and then the loop ends.
    for (std::uint32_t n = 0; n < count && !failed_; ++n) text.push_back(static_cast<char>(ReadByte()));
    return text;
}

std::optional<std::uint32_t> DWordAt(const TargetView& file, FileOffset at) {
    // The check comes first, so the cursor never fails and its destructor's assertion holds
    // without a Finish call.
    if (!file.Holds(at, 4)) return std::nullopt;
    Cursor cursor(file, at, 4);
    return cursor.ReadDWord();
}

}  // namespace redere6
