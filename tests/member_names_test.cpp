/*
 * Checks the member-name tables from both ends: their shape as listed, and lookups by class key
 * and byte offset. Each table holds one name per 4-byte slot from its first slot on, with empty
 * entries for unnamed slots. kShapes gives the expected key, named count and end slots of each
 * table, in the order MemberTables returns them, so the shape tests pair the two by index.
 * MemberNameByClass returns "Unknown" for any key without a table, any offset outside a table or
 * off its 4-byte grid, and any unnamed slot. MemberNameOfClass adds a resolved flag, and only the
 * value 1 lets the lookup happen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <string_view>

#include "vocabulary/MemberNames.h"
#include "vocabulary/MemberTables.h"

using namespace redere6;

namespace {

// Expected shape of one table: Names counts only its non-empty entries, while First and Last are
// the byte offsets of its first and last entries, named or not.
struct TableShape {
    std::string_view Key;
    std::size_t Names;
    std::int64_t First;
    std::string_view FirstName;
    std::int64_t Last;
    std::string_view LastName;
};

// Every table in lookup order: its named slots, its first and its last slot.
constexpr TableShape kShapes[] = {
    {"Picture", 146, 0x48, "GetName", 0x2C0, "GetHasDC"},
    {"Label", 97, 0x48, "GetName", 0x1F0, "SetDataSource"},
    {"TextBox", 113, 0x48, "GetName", 0x24C, "SetDataSource"},
    {"Frame", 71, 0x48, "GetName", 0x180, "DoShowWhatsThis"},
    {"CommandButton", 88, 0x40, "GetIndex", 0x1C4, "SetCausesValidation"},
    {"CheckBox", 97, 0x48, "GetName", 0x1F4, "SetDataSource"},
    {"OptionButton", 87, 0x48, "GetName", 0x1C4, "SetCausesValidation"},
    {"ComboBox", 107, 0x48, "GetName", 0x22C, "SetDataSource"},
    {"ListBox", 105, 0x48, "GetName", 0x22C, "SetDataSource"},
    {"HorScroll", 56, 0x48, "GetName", 0x140, "SetCausesValidation"},
    {"VerScroll", 56, 0x48, "GetName", 0x140, "SetCausesValidation"},
    {"Timer", 9, 0x48, "GetName", 0x74, "SetTag"},
    {"DriveListBox", 76, 0x48, "GetName", 0x19C, "SetCausesValidation"},
    {"DirListBox", 77, 0x48, "GetName", 0x1AC, "SetCausesValidation"},
    {"FileListBox", 95, 0x48, "GetName", 0x1F4, "SetCausesValidation"},
    {"Shape", 38, 0x48, "GetName", 0xF4, "DoMove"},
    {"Line", 27, 0x48, "GetName", 0xC8, "DoZOrder"},
    {"Image", 59, 0x48, "GetName", 0x150, "SetDataSource"},
    {"Data", 90, 0x48, "GetName", 0x1D4, "DoOLEDrag"},
    {"OLE", 117, 0x48, "GetName", 0x2EC, "DoShowWhatsThis"},
    {"Menu", 16, 0x48, "GetName", 0xAC, "SetHelpContextID"},
    {"Hyperlink", 3, 0x1C, "DoGoForward", 0x24, "DoNavigateTo"},
    {"SDIForm", 133, 0x48, "GetName", 0x2F4, "DoOLEDrag"},
    {"MDIForm", 64, 0x48, "GetName", 0x2F4, "DoOLEDrag"},
    {"PropertyPage", 101, 0x48, "GetName", 0x30C, "DoOLEDrag"},
    // 124 listed names and GetMaskPicture at 0x1A8.
    {"UserControl", 125, 0x48, "GetName", 0x3A0, "DoCancelAsncRead"},
    {"UserDocument", 115, 0x48, "GetName", 0x36C, "DoCancelAsyncRead"},
};

// One expected lookup result: the class key, a byte offset, and the name that offset should give,
// "Unknown" included.
struct Slot {
    std::string_view Key;
    std::int64_t Offset;
    std::string_view Name;
};

// Each failure message shows the key and the offset in hex, so a failing slot can be found in the
// tables by the same offset.
void ExpectSlots(std::initializer_list<Slot> slots) {
    for (const Slot& slot : slots)
        EXPECT_EQ(MemberNameByClass(slot.Key, slot.Offset), slot.Name) << slot.Key << " 0x" << std::hex << slot.Offset;
}

}  // namespace

TEST(MemberTables, EachTableHasItsNamedSlotsBetweenItsFirstAndLastSlot) {
    const auto tables = MemberTables();
    // The loop below indexes kShapes by the table's position, so a count mismatch has to stop the
    // test before kShapes is read past its end.
    ASSERT_EQ(tables.size(), std::size(kShapes));
    std::size_t allNames = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const MemberTable& table = tables[i];
        const TableShape& shape = kShapes[i];
        // Every expectation in this pass of the loop is then reported under the table's key.
        SCOPED_TRACE(std::string(shape.Key));
        EXPECT_EQ(table.ClassKey, shape.Key);
        EXPECT_EQ(table.FirstSlot, shape.First);
        // Slots are 4 bytes apart, so a table of n entries ends at First + 4(n-1). For Timer, 0x48
        // + 4·11 = 0x74 means 12 entries, and kShapes names only 9 of them.
        EXPECT_EQ(table.FirstSlot + 4 * static_cast<std::int64_t>(table.Names.size() - 1), shape.Last);
        std::size_t named = 0;
        // Empty entries are unnamed slots; they fill the grid but are not counted as names.
        for (std::string_view name : table.Names)
            if (!name.empty()) ++named;
        EXPECT_EQ(named, shape.Names);
        allNames += named;

        EXPECT_EQ(MemberNameByClass(shape.Key, shape.First), shape.FirstName);
        EXPECT_EQ(MemberNameByClass(shape.Key, shape.Last), shape.LastName);
        // The slot just before the first and the slot just after the last lie outside the table,
        // so they must not name anything.
        EXPECT_EQ(MemberNameByClass(shape.Key, shape.First - 4), "Unknown");
        EXPECT_EQ(MemberNameByClass(shape.Key, shape.Last + 4), "Unknown");
    }
    // The sum across all tables catches a name moved from one table to another, which the
    // per-table counts might miss if two errors cancelled out.
    EXPECT_EQ(allNames, 2168u);
}

// A name is "Get", "Set" or "Do" and a capitalised word, but for the five the run-time spells bare.
TEST(MemberTables, NamesAreGetSetOrDoButForTheBareFive) {
    // regex_match must match the whole name, so a valid prefix followed by a stray character still
    // fails.
    const std::regex prefixed("(Get|Set|Do)[A-Z][A-Za-z0-9]*");
    const std::string_view bare[] = {"HideSelection", "IntegralHeight", "ListCount", "WhatsThisHelp",
                                     "StartUpPosition"};
    for (const MemberTable& table : MemberTables())
        for (std::string_view name : table.Names) {
            // Unnamed slots and the five bare spellings are skipped, so every other name must
            // match the prefixed pattern.
            if (name.empty() || std::find(std::begin(bare), std::end(bare), name) != std::end(bare)) continue;
            EXPECT_TRUE(std::regex_match(std::string(name), prefixed)) << table.ClassKey << ": " << name;
        }
}

// Spot checks of single slots across the control tables, including offsets just past a named slot
// and one offset off the 4-byte grid (Label 0x6A).
TEST(MemberNames, ControlSlots) {
    ExpectSlots({
        // CommandButton names GetIndex twice, its first slot below GetName.
        {"CommandButton", 0x40, "GetIndex"},
        {"CommandButton", 0x44, "Unknown"},
        {"CommandButton", 0x48, "GetName"},
        {"CommandButton", 0x4C, "Unknown"},
        {"CommandButton", 0x58, "GetIndex"},
        {"CommandButton", 0x5C, "Unknown"},
        {"Label", 0x68, "GetForeColor"},
        {"Label", 0x6A, "Unknown"},
        // Timer: the slot after a read-only property has no name.
        {"Timer", 0x48, "GetName"},
        {"Timer", 0x4C, "Unknown"},
        {"Timer", 0x50, "GetIndex"},
        {"Timer", 0x68, "GetParent"},
        {"Timer", 0x6C, "Unknown"},
        {"Timer", 0x74, "SetTag"},
        {"Timer", 0x78, "Unknown"},
        {"Picture", 0x2C0, "GetHasDC"},
        {"OLE", 0x1FC, "SetMouseIcon"},
        {"OLE", 0x250, "GetDataChanged"},
        {"HorScroll", 0xBC, "SetValue"},
        {"VerScroll", 0xBC, "SetValue"},
        {"HorScroll", 0xDC, "SetTabStop"},
        {"VerScroll", 0xDC, "SetTabStop"},
        {"Hyperlink", 0x18, "Unknown"},
        {"Hyperlink", 0x1C, "DoGoForward"},
        {"Hyperlink", 0x20, "DoGoBack"},
        {"Hyperlink", 0x24, "DoNavigateTo"},
        {"Hyperlink", 0x28, "Unknown"},
        {"Hyperlink", 0x48, "Unknown"},
        // From the middle of the tables, past their runs of unnamed slots.
        {"DirListBox", 0xB0, "GetListCount"},
        {"DirListBox", 0xB4, "Unknown"},
        {"DirListBox", 0xC0, "Unknown"},
        {"DirListBox", 0xC4, "Unknown"},
        {"DirListBox", 0x128, "GetHelpContextID"},
        {"Menu", 0x58, "GetVisible"},
        {"Menu", 0x78, "Unknown"},
        {"Menu", 0x90, "GetParent"},
        {"Line", 0x5C, "SetBorderColor"},
        {"Shape", 0x98, "GetTag"},
        {"Data", 0x184, "SetAppearance"},
        {"Image", 0x124, "DoOLEDrag"},
        {"ListBox", 0x1B8, "GetIntegralHeight"},
        {"ComboBox", 0xD8, "GetFontSize"},
        {"TextBox", 0x1D8, "GetRightToLeft"},
        {"Frame", 0x88, "GetHeight"},
        {"OptionButton", 0x1AC, "DoRefresh"},
        {"FileListBox", 0xC0, "GetNormal"},
        {"DriveListBox", 0x180, "DoOLEDrag"},
    });
    // OLE names SetMouseIcon at 0x1FC and GetDataChanged at 0x250; every slot strictly between
    // them, 0x200 through 0x24C, is unnamed.
    for (std::int64_t offset = 0x200; offset < 0x250; offset += 4)
        EXPECT_EQ(MemberNameByClass("OLE", offset), "Unknown") << std::hex << offset;
}

// Form-like tables share many offsets but not all their names: SDIForm names 0x68 GetForeColor,
// where MDIForm leaves that slot unnamed.
TEST(MemberNames, FormKindSlots) {
    ExpectSlots({
        {"SDIForm", 0x4C, "Unknown"},
        {"SDIForm", 0x50, "GetCaption"},
        {"SDIForm", 0x68, "GetForeColor"},
        {"MDIForm", 0x68, "Unknown"},
        {"SDIForm", 0x2B0, "DoShow"},
        {"SDIForm", 0x2B4, "DoHide"},
        {"MDIForm", 0x2B0, "DoShow"},
        {"MDIForm", 0x2B4, "DoHide"},
        {"MDIForm", 0x2E8, "DoValidateControls"},
        {"MDIForm", 0x2EC, "DoArrange"},
        {"UserControl", 0x48, "GetName"},
        {"UserControl", 0x4C, "Unknown"},
        {"UserControl", 0x50, "Unknown"},
        {"UserControl", 0x54, "Unknown"},
        {"UserControl", 0x58, "GetHWnd"},
        {"UserDocument", 0x48, "GetName"},
        {"UserDocument", 0x4C, "Unknown"},
        {"UserDocument", 0x50, "Unknown"},
        {"UserDocument", 0x54, "Unknown"},
        {"UserDocument", 0x58, "GetHWnd"},
        {"UserDocument", 0x68, "GetForeColor"},
        {"UserDocument", 0x6C, "SetForeColor"},
        {"UserControl", 0x128, "GetDrawWidth"},
        {"UserControl", 0x140, "GetDrawMode"},
        {"UserControl", 0x310, "GetBorderStyle"},
        {"UserControl", 0x314, "SetBorderStyle"},
        {"UserControl", 0x3A0, "DoCancelAsncRead"},
        {"UserDocument", 0x36C, "DoCancelAsyncRead"},
        {"UserControl", 0x1A4, "SetMaskColor"},
        {"UserControl", 0x1A8, "GetMaskPicture"},
        {"UserControl", 0x1AC, "SetMaskPicture"},
        {"PropertyPage", 0x28C, "SetPalette"},
        {"MDIForm", 0x160, "GetIcon"},
        {"SDIForm", 0x1E4, "SetHelpContextID"},
    });
}

// The run-time's own spellings, beside the regular spelling at the same slot where one exists.
TEST(MemberNames, IrregularSpellingsAreKept) {
    // Lookups return names exactly as stored. Several of these pairs put a misspelt Get or Set
    // next to its correctly spelt partner, so a lookup must not normalise case or spelling.
    ExpectSlots({
        {"VerScroll", 0x88, "GetMousePointert"},
        {"HorScroll", 0x88, "GetMousePointer"},
        {"CheckBox", 0xCC, "SetFontUndrline"},
        {"CheckBox", 0xC8, "GetFontUnderline"},
        {"OLE", 0xAC, "SetFBorderStyle"},
        {"FileListBox", 0x120, "GetFontstrikethru"},
        {"FileListBox", 0x124, "SetFontStrikethru"},
        {"FileListBox", 0x19C, "SetWhatsthisHelpID"},
        {"FileListBox", 0x198, "GetWhatsThisHelpID"},
        {"TextBox", 0x160, "HideSelection"},
        {"ComboBox", 0x1B0, "IntegralHeight"},
        {"DriveListBox", 0xB0, "ListCount"},
        {"FileListBox", 0xE8, "ListCount"},
        {"ListBox", 0xF0, "DoSorted"},
        {"SDIForm", 0xF0, "GetScaleleft"},
        {"SDIForm", 0xF4, "SetScaleLeft"},
        {"PropertyPage", 0x12C, "SetDrawwidth"},
        {"PropertyPage", 0x128, "GetDrawWidth"},
        {"UserControl", 0x90, "GetEnable"},
        {"UserControl", 0x94, "SetEnable"},
        {"SDIForm", 0x90, "GetEnabled"},
        {"MDIForm", 0x90, "GetEnabled"},
        {"UserDocument", 0x324, "DoPopupMenu"},
        {"UserControl", 0x354, "DoPopUpMenu"},
        {"SDIForm", 0x2BC, "DoPopUpMenu"},
        {"MDIForm", 0x260, "WhatsThisHelp"},
        {"SDIForm", 0x260, "GetWhatsThisHelp"},
        {"MDIForm", 0x278, "StartUpPosition"},
        {"SDIForm", 0x278, "GetStartUpPosition"},
    });
}

// Non-slot offsets must give "Unknown": every offset near each table that is not a multiple of 4,
// and offsets far outside it.
TEST(MemberNames, OffsetsOffTheSlotsAreUnknown) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (const TableShape& shape : kShapes) {
        SCOPED_TRACE(std::string(shape.Key));
        // The range runs two slots past each end, so the checks cover misaligned offsets just
        // beside the first and last slots as well as inside the table.
        for (std::int64_t offset = shape.First - 8; offset <= shape.Last + 8; ++offset) {
            if (offset % 4 == 0) continue;
            EXPECT_EQ(MemberNameByClass(shape.Key, offset), "Unknown") << std::hex << offset;
        }
        // The extremes test both ends of the int64 range. kMin is -2^63 and kMax - 3 is 2^63 - 4,
        // and both are multiples of 4, so grid alignment alone cannot rule them out; kMax itself
        // is misaligned.
        for (std::int64_t offset : {kMin, std::int64_t{-4}, std::int64_t{-1}, std::int64_t{0}, shape.First - 4,
                                    shape.Last + 4, shape.Last + 0x1000, kMax - 3, kMax})
            EXPECT_EQ(MemberNameByClass(shape.Key, offset), "Unknown") << std::hex << offset;
    }
}

// Keys match whole and case-sensitively; a key without a table names no slot at all.
TEST(MemberNames, KeysWithoutATableAreUnknown) {
    using namespace std::string_view_literals;
    // Each key is a near miss of a real one: different case, padding, a prefix, a suffix, or a
    // different name. "Menu\0x"sv keeps its embedded null and is six characters long, so it
    // matches "Menu" only up to the null.
    const std::string_view keys[] = {
        "Unknown"sv, ""sv,        "label"sv,      "LABEL"sv,   "Label "sv,  " Label"sv, "Labe"sv,     "Labels"sv,
        "Form"sv,    "sdiform"sv, "Hyperlinks"sv, "Menu\0x"sv, "Textbox"sv, "PicBox"sv, "Designer"sv, "UserControl2"sv};
    // Steps of 4 from 0 to 0x400 reach past the highest last slot in kShapes (0x3A0), so every
    // aligned offset any table uses is tried for each key.
    for (std::string_view key : keys)
        for (std::int64_t offset = 0; offset <= 0x400; offset += 4)
            EXPECT_EQ(MemberNameByClass(key, offset), "Unknown") << '"' << key << "\" 0x" << std::hex << offset;
}

// The third argument gates the lookup, and only 1 lets it through. Other values give "Unknown"
// even for a named slot.
TEST(MemberNames, OnlyResolvedOneLooksUp) {
    EXPECT_EQ(MemberNameOfClass("Label", 0x68, 1), "GetForeColor");
    EXPECT_EQ(MemberNameOfClass("UserControl", 0x1A8, 1), "GetMaskPicture");
    // A resolved lookup still follows the slot rules, so an off-grid offset gives "Unknown" here
    // too.
    EXPECT_EQ(MemberNameOfClass("Label", 0x6A, 1), "Unknown");
    // The values 0, 2, 0x81 and 0xFF are each nonzero or zero without being 1, so a check for
    // nonzero or for the low bit alone would let one of them through.
    const std::uint8_t unresolved[] = {0, 2, 0x81, 0xFF};
    for (std::uint8_t resolved : unresolved) {
        EXPECT_EQ(MemberNameOfClass("Label", 0x68, resolved), "Unknown") << int{resolved};
        EXPECT_EQ(MemberNameOfClass("Hyperlink", 0x1C, resolved), "Unknown") << int{resolved};
    }
}
