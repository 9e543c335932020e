// Object Details of a FileListBox's properties.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// MultiSelect lists only 1 and 2. A stored 0, or any value not listed such as 5, falls to the Else
// text, so TextOf(5) gives "0 - None".
constexpr EnumText kMultiSelects[] = {{1, "1 - Simple"}, {2, "2 - Extended"}};
constexpr Enumeration kMultiSelectNames{kMultiSelects, "0 - None"};

// The first field is the row id that the listing refers to. Several rows can share one id. Id 4
// carries the sign fix followed by Left, Top, Height and Width, and id 41 carries the whole font
// group. Only the Enumerated rows carry a pointer to their Enumeration. Name uses id 255, which
// lies above every other id here.
constexpr DisplayRow kFileListBoxRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Index, "Index: ", "Index"},
    {2, kAnyShownKind, F::Colour, "BackColor: &H", "BackColor"},
    {3, kAnyShownKind, F::Colour, "ForeColor: &H", "ForeColor"},
    {4, kAnyShownKind, F::FixControlSigns, "", ""},
    {4, kAnyShownKind, F::Number, "Left: ", "Left"},
    {4, kAnyShownKind, F::Number, "Top: ", "Top"},
    {4, kAnyShownKind, F::Number, "Height: ", "Height"},
    {4, kAnyShownKind, F::Number, "Width: ", "Width"},
    {8, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {9, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {10, kAnyShownKind, F::Enumerated, "MousePointer: ", "MousePointer", &kMousePointerNames},
    {11, kAnyShownKind, F::Number, "TabIndex: ", "TabIndex"},
    {13, kAnyShownKind, F::Text, "Pattern: ", "Pattern"},
    {15, kAnyShownKind, F::TrueIfNotZero, "Normal: ", "Normal"},
    {16, kAnyShownKind, F::TrueIfNotZero, "ReadOnly: ", "ReadOnly"},
    {17, kAnyShownKind, F::TrueIfNotZero, "Archive: ", "Archive"},
    {18, kAnyShownKind, F::TrueIfMinusOne, "Hidden: ", "Hidden"},
    {19, kAnyShownKind, F::TrueIfMinusOne, "System: ", "System"},
    {30, kAnyShownKind, F::Enumerated, "DragMode: ", "DragMode", &kAutomaticModeNames},
    {31, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {32, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {33, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {35, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {36, kAnyShownKind, F::Enumerated, "MultiSelect: ", "MultiSelect", &kMultiSelectNames},
    {40, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {41, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {41, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {41, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {41, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {41, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {41, kAnyShownKind, F::TrueIfNotZero, "   Bold: ", "FontBold"},
    {41, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {42, kAnyShownKind, F::Number, "WhatsThisHelpID: ", "WhatsThisHelpID"},
    {43, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {45, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {46, kAnyShownKind, F::Enumerated, "OLEDragMode: ", "OLEDragMode", &kAutomaticModeNames},
    {47, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {48, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kFileListBoxListing[] = {255, 43, 17, 2,  48, 31, 30, 8,  41, 3,  4,  35, 18, 1, 40,
                                                10,  36, 15, 46, 47, 13, 16, 19, 11, 32, 33, 45, 9,  42};

// kFileListBoxListing holds each of the 29 distinct row ids exactly once, with Name's 255 first.
// Every row is marked kAnyShownKind, and the kind text and its id list are empty.
constexpr KindDisplay kFileListBox{"FileListBox", kFileListBoxRows, kFileListBoxListing, "", {}};

}  // namespace

// The table is a namespace-scope constexpr object, so the returned reference stays valid for the
// whole program.
const KindDisplay& FileListBoxDisplay() { return kFileListBox; }

}  // namespace redere6
