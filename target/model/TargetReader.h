#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TargetImage.h"
#include "target/model/Cursor.h"

namespace redere6 {

// The run's cursor over the whole file, which the steps not yet given a cursor of their own share:
// a step clears its mark as it begins (BeginReads) and tests Overran() before it ends.
class TargetReader {
public:
    static constexpr std::uint32_t kMaxTextLength = Cursor::kMaxTextLength;
    static constexpr std::uint32_t kMaxNameLength = Cursor::kMaxNameLength;

    TargetReader() = default;
    explicit TargetReader(const TargetImage* image) { Attach(image); }
    TargetReader(const TargetReader&) = delete;
    TargetReader& operator=(const TargetReader&) = delete;
    ~TargetReader() { cursor_.Forgive(); }

    void Attach(const TargetImage* image);

    // The whole file, for slices and cursors of its structures.
    const TargetView& File() const { return file_; }
    std::uint32_t FileLength() const { return static_cast<std::uint32_t>(file_.Length()); }
    std::uint64_t Position() const { return cursor_.Offset().Value(); }  // 0-based file offset
    std::uint64_t Position1() const { return cursor_.Offset().Position1(); }

    // Where the last read of the run, through this reader or any view of its file, stopped.
    FileOffset LastReadEnd() const { return mark_.End; }

    void Seek(std::uint64_t offset) {
        cursor_.Seek(FileOffset(offset));
        mark_.End = cursor_.Offset();
    }
    void Skip(std::uint64_t count) {
        cursor_.Skip(count);
        mark_.End = cursor_.Offset();
    }

    // True when [offset, offset + length) lies inside the file.
    bool Holds(std::uint64_t offset, std::uint64_t length) const { return file_.Holds(FileOffset(offset), length); }

    bool Overran() const { return cursor_.Failed(); }
    void ClearOverrun() { cursor_.Forgive(); }

    std::uint8_t ReadByte() { return cursor_.ReadByte(); }
    std::uint16_t ReadWord() { return cursor_.ReadWord(); }
    std::uint32_t ReadDWord() { return cursor_.ReadDWord(); }
    std::string ReadAnsiZ() { return cursor_.ReadAnsiZ(); }
    std::string ReadName() { return cursor_.ReadName(); }
    std::optional<std::string_view> ViewAnsiZ(std::uint64_t limit) { return cursor_.ViewAnsiZ(limit); }
    std::u16string ReadUtf16Z(std::uint32_t limit = kMaxTextLength) { return cursor_.ReadUtf16Z(limit); }
    std::u16string ReadUtf16N(std::uint32_t count) { return cursor_.ReadUtf16N(count); }
    std::string ReadFixed(std::uint32_t count) { return cursor_.ReadFixed(count); }

private:
    ReadMark mark_;
    TargetView file_;
    Cursor cursor_;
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
