/*
 * Cuts views of the target's bytes at file offsets, and maps image addresses to file offsets.
 */
#include "target/model/TargetView.h"

#include <algorithm>

namespace redere6 {

TargetView TargetView::Slice(FileOffset at, std::uint64_t length) const {
    // An offset outside the view yields an empty view at that offset, still sharing the read mark.
    if (at < begin_ || at > End()) return TargetView({}, at, mark_);
    const std::uint64_t skip = at - begin_;
    // Cut at the view's end: from 8 bytes into a 10-byte view, at most 2 bytes are kept.
    const std::uint64_t kept = std::min<std::uint64_t>(length, bytes_.size() - skip);
    return TargetView(bytes_.subspan(static_cast<std::size_t>(skip), static_cast<std::size_t>(kept)), at, mark_);
}

TargetView TargetView::From(FileOffset at) const { return Slice(at, bytes_.size()); }

std::span<const std::uint8_t> TargetView::BytesFrom(FileOffset at) const { return From(at).Bytes(); }

std::optional<FileOffset> OffsetOfAddress(ImageAddress address, std::uint32_t imageBase, const TargetView& file) {
    if (address.Value() < imageBase) return std::nullopt;
    const FileOffset offset(address.Value() - imageBase);
    // Holds admits the end itself with length 0, so it is refused here: no byte lies there.
    if (!file.Holds(offset, 0) || offset == file.End()) return std::nullopt;
    return offset;
}

}  // namespace redere6
