#include "vocabulary/MemberTables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace redere6 {

namespace {

#define REDERE6_MEMBERS(key, first, ...) constexpr std::string_view k##key##Slots[] = {__VA_ARGS__};
#include "vocabulary/tables/ControlMembers.def"
#include "vocabulary/tables/FormMembers.def"
#undef REDERE6_MEMBERS

#define REDERE6_MEMBERS(key, first, ...) MemberTable{#key, first, k##key##Slots},
constexpr auto kTables = std::to_array<MemberTable>({
#include "vocabulary/tables/ControlMembers.def"
#include "vocabulary/tables/FormMembers.def"
});
#undef REDERE6_MEMBERS

// The lookup takes the first table of a key and counts on named ends: a key twice would hide a
// table, an unnamed end would make a table claim slots it does not have.
constexpr bool KeysOnceEndsNamed() {
    std::array<std::string_view, kTables.size()> keys{};
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        const MemberTable& table = kTables[i];
        if (table.FirstSlot % 4 != 0 || table.Names.front().empty() || table.Names.back().empty()) return false;
        keys[i] = table.ClassKey;
    }
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}
static_assert(KeysOnceEndsNamed(),
              "vocabulary/tables/*Members.def: a class key twice, or an unnamed first or last slot");

}  // namespace

std::span<const MemberTable> MemberTables() { return kTables; }

}  // namespace redere6
