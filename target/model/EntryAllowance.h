#pragma once

#include <algorithm>
#include <cstdint>

namespace redere6 {

// How many table entries one run may take from the target's tables of one kind (method tables,
// constant pools, method name tables). Every entry of a real program is a dword of its own, so the
// entries taken across a run cannot exceed the file's length / 4; many object descriptors sharing
// one ObjectInfo would otherwise list its tables once each.
class EntryAllowance {
public:
    // The count of `wanted` entries that may still be taken; they are taken.
    std::uint32_t Take(std::uint64_t fileLength, std::uint32_t wanted) {
        const std::uint64_t total = fileLength / 4;
        const std::uint64_t left = total > taken_ ? total - taken_ : 0;
        const auto granted = static_cast<std::uint32_t>(std::min<std::uint64_t>(wanted, left));
        taken_ += granted;
        return granted;
    }
    std::uint64_t Taken() const { return taken_; }

private:
    std::uint64_t taken_ = 0;
};

}  // namespace redere6
