#pragma once

#include <cstdint>
#include <limits>

#include "target/model/Cursor.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

// Ends a step that refuses what it read with `code`, whether or not its cursor's reads failed.
[[nodiscard]] inline RunError Refuse(Cursor& cursor, RunError code) {
    static_cast<void>(cursor.Finish(code));
    return code;
}

// True when the step's reads went well so far; else `error` takes the step's code.
inline bool Finished(Cursor& cursor, RunError code, RunError& error) {
    error = cursor.Finish(code);
    return error == RunError::None;
}

// The file offset of an image address (address minus ImageBase); an address below ImageBase has
// one that no file holds.
inline FileOffset FileOffsetOfAddress(std::uint32_t address, std::uint32_t imageBase) {
    return FileOffset(address >= imageBase ? address - imageBase : std::numeric_limits<std::uint64_t>::max() / 2);
}

// True when the address lies strictly between ImageBase and ImageBase + file length.
inline bool AddressInsideImage(std::uint32_t address, std::uint32_t imageBase, const TargetView& file) {
    return address > imageBase && address < static_cast<std::uint64_t>(imageBase) + file.Length();
}

}  // namespace redere6
