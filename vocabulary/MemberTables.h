#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The member tables behind MemberNameByClass, one per class key.
namespace redere6 {

// A class's virtual-table slots from its first slot on, 4 bytes apart: Names[i] names the slot at
// FirstSlot + 4 * i, "" a slot without a name. The first and the last slot are named.
struct MemberTable {
    std::string_view ClassKey;
    std::int64_t FirstSlot;
    std::span<const std::string_view> Names;
};

// The 21 intrinsic control classes, the Hyperlink object and the five form kinds, in that order.
std::span<const MemberTable> MemberTables();

}  // namespace redere6
