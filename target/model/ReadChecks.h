#pragma once

#include <cstdint>
#include <limits>

#include "target/model/TargetContext.h"

namespace redere6 {

// An offset no file holds: what an image address below the image base maps to.
inline constexpr std::uint64_t kNoOffset = std::numeric_limits<std::uint64_t>::max() / 2;

// The file offset of an image address (address minus ImageBase).
inline std::uint64_t FileOffsetOf(const TargetContext& ctx, std::uint32_t address) {
    return address >= ctx.Model.ImageBase ? address - ctx.Model.ImageBase : kNoOffset;
}

// True when the address lies strictly between ImageBase and ImageBase + file length.
inline bool InsideImage(const TargetContext& ctx, std::uint32_t address) {
    const std::uint64_t base = ctx.Model.ImageBase;
    return address > base && address < base + ctx.Reader.FileLength();
}

// Starts a step's reads.
inline void BeginReads(TargetContext& ctx) { ctx.Reader.ClearOverrun(); }

// A read of the step fell outside the file: the step fails with its code.
inline bool FailedOnOverrun(TargetContext& ctx, int code) {
    if (!ctx.Reader.Overran()) return false;
    if (ctx.ErrorStatus == 0) ctx.ErrorStatus = code;
    return true;
}

inline constexpr int kInternalFileError = 207;

}  // namespace redere6
