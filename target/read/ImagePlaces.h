#pragma once

#include <cstdint>
#include <optional>

#include "target/model/Offsets.h"
#include "target/model/TargetView.h"

namespace redere6 {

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

}  // namespace redere6
