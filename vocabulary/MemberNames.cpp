/*
 * Maps a class key and a vtable offset to a member name, using the tables MemberTables returns,
 * and gives "Unknown" for anything that does not match.
 */
#include "vocabulary/MemberNames.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "vocabulary/MemberTables.h"

namespace redere6 {

namespace {

constexpr std::string_view kUnknown = "Unknown";

}  // namespace

std::string_view MemberNameByClass(std::string_view classKey, std::int64_t vtableOffset) {
    const std::span<const MemberTable> tables = MemberTables();
    const auto table =
        std::find_if(tables.begin(), tables.end(), [&](const MemberTable& t) { return t.ClassKey == classKey; });
    // An offset that is below FirstSlot, or that is not a multiple of 4, gives Unknown.
    if (table == tables.end() || vtableOffset < table->FirstSlot || vtableOffset % 4 != 0) return kUnknown;
    // Slots lie 4 bytes apart starting at FirstSlot; with FirstSlot 8, an offset of 20 reads
    // Names[2 + 1], that is Names[3].
    const auto slot = static_cast<std::size_t>((vtableOffset - table->FirstSlot) / 4);
    if (slot >= table->Names.size() || table->Names[slot].empty()) return kUnknown;
    return table->Names[slot];
}

// Only a resolved value of exactly 1 leads to the table lookup.
std::string_view MemberNameOfClass(std::string_view classKey, std::int64_t vtableOffset, std::uint8_t resolved) {
    return resolved == 1 ? MemberNameByClass(classKey, vtableOffset) : kUnknown;
}

}  // namespace redere6
