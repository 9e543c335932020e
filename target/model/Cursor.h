#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "target/model/Offsets.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

// Reads a view from a place onward: each read takes the bytes at the cursor and moves past them.
// A read that leaves the view yields 0 (an empty text) and marks the cursor failed; the mark
// stays until the step that owns the cursor finishes it with its own error code. A debug build
// checks that no failed cursor goes away unfinished.
class Cursor {
public:
    // Longest text a string read returns: every loop over the target ends.
    static constexpr std::uint32_t kMaxTextLength = 65536;
    // Longest name kept: VB6 names are at most 255 characters; a longer one is cut.
    static constexpr std::uint32_t kMaxNameLength = 255;

    Cursor() = default;
    Cursor(const TargetView& view, FileOffset at) : view_(view), at_(at.Value()) {}
    // A cursor at the start of the `length` bytes of one structure: its reads stay inside them.
    Cursor(const TargetView& file, FileOffset at, std::uint64_t length) : Cursor(file.Slice(at, length), at) {}
    Cursor(const Cursor&) = default;
    Cursor& operator=(const Cursor&) = default;
    ~Cursor();

    const TargetView& View() const { return view_; }
    FileOffset Offset() const { return FileOffset(at_); }
    void Seek(FileOffset at) { at_ = at.Value(); }
    void Skip(std::uint64_t count) { at_ += count; }
    // True when the next `count` bytes lie inside the view.
    bool Holds(std::uint64_t count) const { return view_.Holds(FileOffset(at_), count); }

    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDWord();
    // Reads up to the terminator, at most kMaxTextLength characters.
    std::string ReadAnsiZ();
    // A name: the text up to its terminator, cut to kMaxNameLength characters. Reads at most
    // kMaxNameLength + 1 bytes, so a name costs no more than its cap however far its terminator lies.
    std::string ReadName();
    // The text up to its terminator as a view into the target, when text and terminator take at
    // most `limit` bytes; nullopt, and the cursor unchanged, otherwise. The view's end stands for a
    // missing terminator and marks the cursor failed.
    std::optional<std::string_view> ViewAnsiZ(std::uint64_t limit);
    // UTF-16 text: up to the terminator (consumed) or until `limit` units were read; or exactly
    // `count` units.
    std::u16string ReadUtf16Z(std::uint32_t limit = kMaxTextLength);
    std::u16string ReadUtf16N(std::uint32_t count);
    // The 16 bytes of a GUID, in file order.
    std::array<std::uint8_t, 16> ReadGuid();
    // Reads count bytes as characters (fixed texts, section names).
    std::string ReadFixed(std::uint32_t count);

    // True when a read left the view; the step still has to finish the cursor.
    bool Failed() const { return failed_; }
    // Ends the step's reads: `code` when a read left the view, else None.
    [[nodiscard]] RunError Finish(RunError code) {
        checked_ = true;
        return failed_ ? code : RunError::None;
    }
    // Ends reads whose failure is not an error of the run (an optional structure): true when every
    // read stayed inside the view.
    [[nodiscard]] bool Ok() {
        checked_ = true;
        return !failed_;
    }
    // The step has dealt with a failed read its own way (an optional field left at 0): the mark
    // goes, and the cursor reads on.
    void Forgive() {
        failed_ = false;
        checked_ = true;
    }

private:
    TargetView view_;
    std::uint64_t at_ = 0;
    bool failed_ = false;
    bool checked_ = true;
};

// The dword at `at`, when the view holds its four bytes.
std::optional<std::uint32_t> DWordAt(const TargetView& file, FileOffset at);

}  // namespace redere6
