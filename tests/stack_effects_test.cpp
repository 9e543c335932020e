/*
 * Checks StackEffectOfMember against the rows of StackEffects.def, which the lookup also reads,
 * each row expanded here into a Row by REDERE6_STACK_EFFECT. The first test pins the table's size,
 * its end rows and how many members fall under each effect, and looks up every row. The other
 * tests show that the class key never changes the answer, that only a byte-for-byte equal name
 * matches, and that names outside the table give "Unknown".
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "vocabulary/StackEffects.h"

using namespace redere6;

namespace {

// One table row: a member name and its effect text, held as string_views into the .def file's
// literals so that kRows can be constexpr.
struct Row {
    std::string_view Member;
    std::string_view Effect;
};

// The table's own rows, read as the lookup reads them.
#define REDERE6_STACK_EFFECT(member, effect) Row{member, effect},
// Each macro line of the .def file becomes "Row{member, effect}," here, and std::to_array takes
// the array's size from the rows, so a row added or removed shows up only in the count checked
// below.
constexpr auto kRows = std::to_array<Row>({
#include "vocabulary/tables/StackEffects.def"
});
#undef REDERE6_STACK_EFFECT

}  // namespace

TEST(StackEffects, TheTableHoldsEveryMemberOnceInItsGroup) {
    // ASSERT rather than EXPECT, because the end rows and group counts below only make sense for
    // this exact table.
    ASSERT_EQ(kRows.size(), 367u);
    EXPECT_EQ(kRows.front().Member, "DoAddItem");
    EXPECT_EQ(kRows.front().Effect, "Pop x5");
    EXPECT_EQ(kRows.back().Member, "SetY2");
    EXPECT_EQ(kRows.back().Effect, "Pop x1");

    // Rows per effect text; the expected counts sum to 367 (315 + 12 + 1 + 4 + 3 + 1 + 2 + 2 + 1 +
    // 2 + 1 + 23), so every row lands in one listed group.
    std::map<std::string_view, std::size_t> groups;
    for (const Row& row : kRows) {
        ++groups[row.Effect];
        // The class key "Unknown" is given, so each row must be found by its name alone; streaming
        // the member names the failing row.
        EXPECT_EQ(StackEffectOfMember("Unknown", row.Member), row.Effect) << row.Member;
    }
    const std::map<std::string_view, std::size_t> expected = {
        {"Pop x1", 315}, {"Pop x2", 12}, {"Pop x3", 1},  {"Pop x4", 4},  {"Pop x5", 3},  {"Pop x6", 1},
        {"Pop x8", 2},   {"Pop x10", 2}, {"Pop x13", 1}, {"Pop x17", 2}, {"Pop x31", 1}, {"None", 23},
    };
    EXPECT_EQ(groups, expected);
}

TEST(StackEffects, EffectsByNameWhateverTheClass) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"DoPaintPicture", "Pop x31"},
        {"DoMove", "Pop x13"},
        {"GetPoint", "Pop x3"},
        {"DoRefresh", "None"},
        {"DoPopUpMenu", "Pop x17"},
        {"DoScale", "Pop x17"},
        {"GetScaleX", "Pop x10"},
        {"GetScaleY", "Pop x10"},
        {"DoCircle", "Pop x8"},
        {"DoShow", "Pop x8"},
        {"DoLine", "Pop x6"},
        {"DoAddItem", "Pop x5"},
        {"DoDrag", "Pop x4"},
        {"GetList", "Pop x2"},
        {"SetList", "Pop x2"},
        {"GetEnabled", "Pop x1"},
        {"DoCLS", "None"},
        {"DoClear", "None"},
        {"SetAction", "Pop x1"},
        {"SetVerb", "Pop x1"},
        // Spellings of the run-time's tables, which the lookup keeps letter for letter.
        {"GetHWnd", "Pop x1"},
        {"GetHDC", "Pop x1"},
        {"GetLpOLEObject", "Pop x1"},
        {"GetSetControls", "Pop x1"},
        {"GetSetFont", "Pop x1"},
        {"GetBOFAction", "Pop x1"},
        {"GetMDIChild", "Pop x1"},
        {"SetDataText", "Pop x1"},
    };
    // 28 names times 5 class keys, the empty one included, makes 140 lookups, each expecting the
    // same effect for a name whatever the key.
    for (const auto& [member, effect] : cases)
        for (const std::string_view classKey : {"Label", "SDIForm", "UserControl", "Unknown", ""})
            EXPECT_EQ(StackEffectOfMember(classKey, member), effect) << classKey << " " << member;
}

TEST(StackEffects, OnlyTheExactNameMatches) {
    const std::string_view misses[] = {
        "getleft",
        "GETLEFT",
        "GetLeft ",
        " GetLeft",
        "GetLef",
        "GetLeftX",
        "",
        "Pop x1",
        "DoCls",
        "GetHwnd",
        "GetHdc",
        "DoPopupmenu",
        "GetMdiChild",
        // Each side of the table's ends.
        "DoAddIte",
        "DoAddItemm",
        "A",
        "SetY3",
        "Z",
    };
    // "Pop x1" is an effect, not a member, so it misses too: only member names match.
    for (const std::string_view member : misses) EXPECT_EQ(StackEffectOfMember("Label", member), "Unknown") << member;
    // The explicit length keeps the trailing NUL, making a name of 8 characters; a comparison that
    // stopped at the NUL would take it for GetLeft.
    EXPECT_EQ(StackEffectOfMember("Label", std::string_view("GetLeft\0", 8)), "Unknown") << "a NUL is a character";
}

TEST(StackEffects, MembersOutsideTheTableAreUnknown) {
    // Names the member tables hold as they spell them, misspellings included, that this table lacks.
    const std::string_view unknown[] = {
        "DoPopupMenu",       "GetEnable",          "GetMousePointert",
        "GetScaleleft",      "GetFontstrikethru",  "SetFontUndrline",
        "SetDrawwidth",      "SetWhatsthisHelpID", "DoCancelAsncRead",
        "SetFBorderStyle",   "StartUpPosition",    "WhatsThisHelp",
        "HideSelection",     "IntegralHeight",     "ListCount",
        "DoAsyncRead",       "DoHyperlink",        "DoSize",
        "DoSorted",          "GetAmbient",         "GetExtender",
        "GetViewportHeight", "SetImage",           "SetMaskPicture",
        "GetMaskPicture",    "SetScrollBars",      "GetVScrollSmallChange",
    };
    for (const std::string_view member : unknown)
        EXPECT_EQ(StackEffectOfMember("UserControl", member), "Unknown") << member;

    // Their correctly spelled twins are in the table.
    const std::string_view twins[] = {"GetEnabled",         "GetMousePointer",    "GetScaleLeft",
                                      "GetFontStrikethru",  "SetFontUnderline",   "SetDrawWidth",
                                      "SetWhatsThisHelpID", "GetStartUpPosition", "GetIntegralHeight",
                                      "GetListCount",       "GetScrollBars"};
    // The same key gives Pop x1 for each twin, so the misses above come from the spelling alone,
    // not the class.
    for (const std::string_view member : twins)
        EXPECT_EQ(StackEffectOfMember("UserControl", member), "Pop x1") << member;
}
