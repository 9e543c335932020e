#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "target/model/Offsets.h"

namespace redere6 {

// Where the last read through any view of one file stopped, for the error report's hot spot.
struct ReadMark {
    FileOffset End{0};
};

// A read-only window on the target's bytes: the whole file, or a slice of it that one structure,
// form-data block or procedure occupies. Its places are file offsets, so a slice reads with the
// offsets of the file; a read through it is checked against the slice, not only the file.
class TargetView {
public:
    TargetView() = default;
    // The whole file, from offset 0; its reads, and those of its slices, move `mark` when given.
    explicit TargetView(std::span<const std::uint8_t> file, ReadMark* mark = nullptr) : bytes_(file), mark_(mark) {}

    FileOffset Begin() const { return begin_; }
    FileOffset End() const { return begin_ + bytes_.size(); }
    std::uint64_t Length() const { return bytes_.size(); }
    bool Empty() const { return bytes_.empty(); }

    // True when [at, at + length) lies inside the view.
    bool Holds(FileOffset at, std::uint64_t length) const {
        return at >= begin_ && at <= End() && length <= End() - at;
    }

    // The part of this view from `at`, `length` bytes long, cut at the view's end; empty when `at`
    // lies outside the view.
    TargetView Slice(FileOffset at, std::uint64_t length) const;
    // The part of this view from `at` to its end.
    TargetView From(FileOffset at) const;

    // The bytes of the view.
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    // The bytes from `at` to the view's end; empty when `at` lies outside it.
    std::span<const std::uint8_t> BytesFrom(FileOffset at) const;

    // Records that a read stopped at `at`.
    void MarkRead(FileOffset at) const {
        if (mark_) mark_->End = at;
    }

private:
    TargetView(std::span<const std::uint8_t> bytes, FileOffset begin, ReadMark* mark)
        : bytes_(bytes), begin_(begin), mark_(mark) {}

    std::span<const std::uint8_t> bytes_;
    FileOffset begin_{0};
    ReadMark* mark_ = nullptr;
};

// The file offset of an image address: the address minus ImageBase, when that lies in the file.
// An address below ImageBase, or past the file's end, has none.
std::optional<FileOffset> OffsetOfAddress(ImageAddress address, std::uint32_t imageBase, const TargetView& file);

}  // namespace redere6
