/*
 * Looks up what a call does to the P-code stack by the member's exact name, binary-searching a
 * compile-time table built from StackEffects.def; the class key is ignored.
 */
#include "vocabulary/StackEffects.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace redere6 {

namespace {

struct StackEffectRow {
    std::string_view Member;
    std::string_view Effect;
};

#define REDERE6_STACK_EFFECT(member, effect) StackEffectRow{member, effect},
constexpr auto kRows = std::to_array<StackEffectRow>({
#include "vocabulary/tables/StackEffects.def"
});
#undef REDERE6_STACK_EFFECT

// Strict less-than between neighbours fails on both an out-of-order pair and a repeated name,
// either of which would break the binary search in StackEffectOfMember.
constexpr bool SortedAndOnce() {
    for (std::size_t i = 1; i < kRows.size(); ++i)
        if (!(kRows[i - 1].Member < kRows[i].Member)) return false;
    return true;
}
static_assert(SortedAndOnce(), "vocabulary/tables/StackEffects.def: names sorted, each once");

}  // namespace

std::string_view StackEffectOfMember(std::string_view /*classKey*/, std::string_view memberText) {
    // The effect follows the name alone: "GetLeft" pops as much on a Label as on a form.
    const auto row = std::lower_bound(kRows.begin(), kRows.end(), memberText,
                                      [](const StackEffectRow& r, std::string_view name) { return r.Member < name; });
    // lower_bound gives the first row not below the name, so a different name there means the
    // table lacks it.
    if (row == kRows.end() || row->Member != memberText) return "Unknown";
    return row->Effect;
}

}  // namespace redere6
