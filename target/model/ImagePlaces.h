#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "target/model/Offsets.h"
#include "target/model/TargetView.h"

namespace redere6 {

// An offset no file holds: what an image address below ImageBase maps to, so that a read there fails.
inline constexpr FileOffset kOffsetNowhere{std::numeric_limits<std::uint64_t>::max() / 2};

// The file offset of an image address past ImageBase, whether or not the file reaches it: a read
// there fails on the file's end, as a read of the structure it names should.
inline std::optional<FileOffset> OffsetPastBase(ImageAddress address, std::uint32_t imageBase) {
    if (address.Value() < imageBase) return std::nullopt;
    return FileOffset(address.Value() - imageBase);
}

// The file offset of an address strictly inside the image: past ImageBase, before the file's end.
inline std::optional<FileOffset> OffsetInsideImage(const TargetView& file, std::uint32_t imageBase,
                                                   ImageAddress address) {
    if (address.Value() <= imageBase) return std::nullopt;
    return OffsetOfAddress(address, imageBase, file);
}

// The file offset of an image address (address minus ImageBase); an address below ImageBase has
// one that no file holds.
inline FileOffset FileOffsetOfAddress(std::uint32_t address, std::uint32_t imageBase) {
    return OffsetPastBase(ImageAddress(address), imageBase).value_or(kOffsetNowhere);
}

// True when the address lies strictly between ImageBase and ImageBase + file length.
inline bool AddressInsideImage(std::uint32_t address, std::uint32_t imageBase, const TargetView& file) {
    return address > imageBase && address < static_cast<std::uint64_t>(imageBase) + file.Length();
}

}  // namespace redere6
