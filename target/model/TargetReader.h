#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TargetImage.h"

namespace redere6 {

// The reading primitives over the target: each reads at the current position and advances it.
// A read past the end of the file yields 0 and marks the reader as overrun; the step that made
// the read tests Overran() and fails with its own code, so no read ever leaves the file.
class TargetReader {
public:
    // Longest text a string read returns: every loop over the target ends.
    static constexpr std::uint32_t kMaxTextLength = 65536;
    // Longest name kept: VB6 names are at most 255 characters; a longer one is cut.
    static constexpr std::uint32_t kMaxNameLength = 255;

    TargetReader() = default;
    explicit TargetReader(const TargetImage* image) : image_(image) {}

    void Attach(const TargetImage* image) { image_ = image; position_ = 0; overrun_ = false; }

    std::uint32_t FileLength() const { return image_ ? image_->size() : 0; }
    std::uint64_t Position() const { return position_; }      // 0-based file offset
    std::uint64_t Position1() const { return position_ + 1; }  // 1-based, as the file service counts

    void Seek(std::uint64_t offset) { position_ = offset; }
    void Skip(std::uint64_t count) { position_ += count; }

    // True when [offset, offset + length) lies inside the file.
    bool Holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= FileLength() && length <= FileLength() - offset;
    }

    bool Overran() const { return overrun_; }
    void ClearOverrun() { overrun_ = false; }

    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDWord();
    // Reads up to the terminator, at most kMaxTextLength characters.
    std::string ReadAnsiZ();
    // A name: the text up to its terminator, cut to kMaxNameLength characters. Reads at most
    // kMaxNameLength + 1 bytes, so a name costs no more than its cap however far its terminator lies.
    std::string ReadName();
    // The text up to its terminator as a view into the image, when text and terminator take at
    // most `limit` bytes; nullopt, and the position unchanged, otherwise. As with ReadAnsiZ, the
    // end of the file ends the text and marks the reader overrun.
    std::optional<std::string_view> ViewAnsiZ(std::uint64_t limit);
    // UTF-16 text, which the run converts to the target's code page: up to the terminator
    // (consumed) or until `limit` units were read; or exactly `count` units.
    std::u16string ReadUtf16Z(std::uint32_t limit = kMaxTextLength);
    std::u16string ReadUtf16N(std::uint32_t count);
    // Reads count bytes as characters (fixed texts, section names).
    std::string ReadFixed(std::uint32_t count);

private:
    const TargetImage* image_ = nullptr;
    std::uint64_t position_ = 0;
    bool overrun_ = false;
};

// Saves the reading position and puts it back on every path out of a scope.
class PositionGuard {
public:
    explicit PositionGuard(TargetReader& reader) : reader_(reader), saved_(reader.Position()) {}
    ~PositionGuard() { reader_.Seek(saved_); }
    PositionGuard(const PositionGuard&) = delete;
    PositionGuard& operator=(const PositionGuard&) = delete;

private:
    TargetReader& reader_;
    std::uint64_t saved_;
};

}  // namespace redere6
