// Object Details of a menu item's properties, misspellings included. Its IndentNext shows only in
// the Verbose listing and its unnamed text never.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// Shortcut codes run without a gap from 0 to 78: 1 to 26 are Ctrl+A to Ctrl+Z, then F1 to F12
// alone, with Ctrl, with Shift and with Shift+Ctrl, and the four Ins and Del keys last.
constexpr EnumText kShortcuts[] = {
    {0, "0 - None"},
    {1, "Ctrl+A"},
    {2, "Ctrl+B"},
    {3, "Ctrl+C"},
    {4, "Ctrl+D"},
    {5, "Ctrl+E"},
    {6, "Ctrl+F"},
    {7, "Ctrl+G"},
    {8, "Ctrl+H"},
    {9, "Ctrl+I"},
    {10, "Ctrl+J"},
    {11, "Ctrl+K"},
    {12, "Ctrl+L"},
    {13, "Ctrl+M"},
    {14, "Ctrl+N"},
    {15, "Ctrl+O"},
    {16, "Ctrl+P"},
    {17, "Ctrl+Q"},
    {18, "Ctrl+R"},
    {19, "Ctrl+S"},
    {20, "Ctrl+T"},
    {21, "Ctrl+U"},
    {22, "Ctrl+V"},
    {23, "Ctrl+W"},
    {24, "Ctrl+X"},
    {25, "Ctrl+Y"},
    {26, "Ctrl+Z"},
    {27, "F1"},
    {28, "F2"},
    {29, "F3"},
    {30, "F4"},
    {31, "F5"},
    {32, "F6"},
    {33, "F7"},
    {34, "F8"},
    {35, "F9"},
    {36, "F10"},
    {37, "F11"},
    {38, "F12"},
    {39, "Ctrl+F1"},
    {40, "Ctrl+F2"},
    {41, "Ctrl+F3"},
    {42, "Ctrl+F4"},
    {43, "Ctrl+F5"},
    {44, "Ctrl+F6"},
    {45, "Ctrl+F7"},
    {46, "Ctrl+F8"},
    {47, "Ctrl+F9"},
    {48, "Ctrl+F10"},
    {49, "Ctrl+F11"},
    {50, "Ctrl+F12"},
    {51, "Shift+F1"},
    {52, "Shift+F2"},
    {53, "Shift+F3"},
    {54, "Shift+F4"},
    {55, "Shift+F5"},
    {56, "Shift+F6"},
    {57, "Shift+F7"},
    {58, "Shift+F8"},
    {59, "Shift+F9"},
    {60, "Shift+F10"},
    {61, "Shift+F11"},
    {62, "Shift+F12"},
    {63, "Shift+Ctrl+F1"},
    {64, "Shift+Ctrl+F2"},
    {65, "Shift+Ctrl+F3"},
    {66, "Shift+Ctrl+F4"},
    {67, "Shift+Ctrl+F5"},
    {68, "Shift+Ctrl+F6"},
    {69, "Shift+Ctrl+F7"},
    {70, "Shift+Ctrl+F8"},
    {71, "Shift+Ctrl+F9"},
    {72, "Shift+Ctrl+F10"},
    {73, "Shift+Ctrl+F11"},
    {74, "Shift+Ctrl+F12"},
    {75, "Ctrl+Ins"},
    {76, "Shift+Ins"},
    {77, "Del"},
    {78, "Shift+Del"},
};
// A code outside that range, such as 79, reads "Alt_Bksp"; 0 has its own entry, so it reads "0 -
// None".
constexpr Enumeration kShortcutNames{kShortcuts, "Alt_Bksp"};

// NegotiatePosition 1 to 3 have their own texts; 0 and any other value read "0 - None".
constexpr EnumText kPositions[] = {{1, "1 - Left"}, {2, "2 - Middle"}, {3, "3 - Right"}};
constexpr Enumeration kNegotiatePositionNames{kPositions, "0 - None"};

// Each id has a single row, and no row carries id 9 or 10. SeparatorBar is read with the
// TrueIfMinusOne form, while the other flags use TrueIfNotZero.
constexpr DisplayRow kMenuRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Index, "Index: ", "Index"},
    {2, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {3, kAnyShownKind, F::Text, "Caption: ", "Caption"},
    {4, kAnyShownKind, F::TrueIfNotZero, "Checked: ", "Checked"},
    {5, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {6, kAnyShownKind, F::TrueIfMinusOne, "Separater Bar: ", "SeparatorBar"},
    {7, kAnyShownKind, F::TrueIfNotZero, "Indent Next: ", "IndentNext"},
    {8, kAnyShownKind, F::Enumerated, "Shortcut: ", "Shortcut", &kShortcutNames},
    {11, kAnyShownKind, F::TrueIfNotZero, "WindowList: ", "WindowList"},
    {12, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {13, kAnyShownKind, F::Enumerated, "NegotiatePosition: ", "NegotiatePosition", &kNegotiatePositionNames},
};

// Id order; the unnamed text (id 10) is never listed.
constexpr std::uint8_t kMenuListing[] = {255, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13};
// Id 7 is IndentNext, which kMenuListing still names; id 10 has no row at all.
constexpr std::uint8_t kMenuQuietIds[] = {7, 10};

// Unlike the other kinds here, passes kMenuQuietIds as a sixth field after the empty text and the
// braced field.
constexpr KindDisplay kMenu{"Menu", kMenuRows, kMenuListing, "", {}, kMenuQuietIds};

}  // namespace

// Gives the single static table, which every caller shares.
const KindDisplay& MenuDisplay() { return kMenu; }

}  // namespace redere6
