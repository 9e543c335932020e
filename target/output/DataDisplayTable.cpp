// Object Details of a Data control's properties.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// Values 1 to 4 are named here. 0 and any value outside the list, such as 7, fall back to "0 -
// None".
constexpr EnumText kAligns[] = {
    {1, "1 - Align Top"}, {2, "2 - Align Bottom"}, {3, "3 - Align Left"}, {4, "4 - Align Right"}};
constexpr Enumeration kAlignNames{kAligns, "0 - None"};

// This drag-mode enumeration is local to this file, with texts matching kAutomaticModeNames: 1
// reads Automatic and anything else reads Manual.
constexpr EnumText kAutomatic[] = {{1, "1 - Automatic"}};
constexpr Enumeration kDragModeNames{kAutomatic, "0 - Manual"};

// BOFAction 1 shows "1 - BOF", and every other value shows "0 - Move First".
constexpr EnumText kBof[] = {{1, "1 - BOF"}};
constexpr Enumeration kBofActionNames{kBof, "0 - Move First"};

// EOFAction 1 and 2 are listed, and any other value, 0 included, shows "0 - Move Last".
constexpr EnumText kEofActions[] = {{1, "1 - EOF"}, {2, "2 - Add New"}};
constexpr Enumeration kEofActionNames{kEofActions, "0 - Move Last"};

// The fallback here is the middle value. 0 and 2 are listed, while 1, and any unlisted value such
// as 5, print "1 - Dynaset".
constexpr EnumText kRecordsetTypes[] = {{0, "0 - Table"}, {2, "2 - Snapshot"}};
constexpr Enumeration kRecordsetTypeNames{kRecordsetTypes, "1 - Dynaset"};

// Only 1 is listed, so 2, and any other value such as 0, prints "2 - UseJet".
constexpr EnumText kOdbc[] = {{1, "1 - UseODBC"}};
constexpr Enumeration kDefaultTypeNames{kOdbc, "2 - UseJet"};

// Cursor types 1 and 2 are listed, and every other value, 0 included, prints "0 - DefaultCursor".
constexpr EnumText kCursorTypes[] = {{1, "1 - ODBCCursor"}, {2, "2 - ServerSideCursor"}};
constexpr Enumeration kDefaultCursorTypeNames{kCursorTypes, "0 - DefaultCursor"};

// The Data control's position block comes early, at id 2, right after Index, with its sign fix
// first so Left and Top read corrected values. Id 34 prints under the label "Alignment: " while
// reading the record field "Align", and DragMode prints as "Dragmode: ". Labels are printed as
// written, and the field name is only the lookup key. Options and WhatsThisHelpID print in
// decimal, and FontBold shows True only for -1. The table has no TabIndex, TabStop or DataFormat
// row.
constexpr DisplayRow kDataRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Index, "Index: ", "Index"},
    {2, kAnyShownKind, F::FixControlSigns, "", ""},
    {2, kAnyShownKind, F::Number, "Left: ", "Left"},
    {2, kAnyShownKind, F::Number, "Top: ", "Top"},
    {2, kAnyShownKind, F::Number, "Height: ", "Height"},
    {2, kAnyShownKind, F::Number, "Width: ", "Width"},
    {6, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {7, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {8, kAnyShownKind, F::Enumerated, "MousePointer: ", "MousePointer", &kMousePointerNames},
    {16, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {18, kAnyShownKind, F::Text, "Connect: ", "Connect"},
    {19, kAnyShownKind, F::Text, "DatabaseName: ", "DatabaseName"},
    {22, kAnyShownKind, F::TrueIfMinusOne, "Exclusive: ", "Exclusive"},
    {23, kAnyShownKind, F::TrueIfMinusOne, "ReadOnly: ", "ReadOnly"},
    {24, kAnyShownKind, F::Text, "RecordSource: ", "RecordSource"},
    {25, kAnyShownKind, F::Text, "Caption: ", "Caption"},
    {27, kAnyShownKind, F::Number, "Options: ", "Options"},
    {28, kAnyShownKind, F::Colour, "BackColor: &H", "BackColor"},
    {29, kAnyShownKind, F::Colour, "ForeColor: &H", "ForeColor"},
    {30, kAnyShownKind, F::Enumerated, "Dragmode: ", "DragMode", &kDragModeNames},
    {31, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {32, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {33, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {33, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {33, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {33, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {33, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {33, kAnyShownKind, F::TrueIfMinusOne, "   Bold: ", "FontBold"},
    {33, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {34, kAnyShownKind, F::Enumerated, "Alignment: ", "Align", &kAlignNames},
    {35, kAnyShownKind, F::Enumerated, "BOFAction: ", "BOFAction", &kBofActionNames},
    {36, kAnyShownKind, F::Enumerated, "EOFAction: ", "EOFAction", &kEofActionNames},
    {37, kAnyShownKind, F::Enumerated, "RecordsetType: ", "RecordsetType", &kRecordsetTypeNames},
    {38, kAnyShownKind, F::Number, "WhatsThisHelpID: ", "WhatsThisHelpID"},
    {39, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {40, kAnyShownKind, F::TrueIfMinusOne, "Negotiate: ", "Negotiate"},
    {41, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {42, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {43, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {44, kAnyShownKind, F::Enumerated, "DefaultType: ", "DefaultType", &kDefaultTypeNames},
    {45, kAnyShownKind, F::Enumerated, "DefaultCursorType: ", "DefaultCursorType", &kDefaultCursorTypeNames},
};

// Alphabetical by property name.
constexpr std::uint8_t kDataListing[] = {255, 34, 39, 28, 35, 25, 18, 19, 45, 44, 31, 30, 6,  36, 22, 33,
                                         29,  2,  1,  32, 8,  40, 42, 27, 23, 37, 24, 41, 16, 43, 7,  38};

// Both kind-text settings are empty, so the listing passes "" for each id. With no QuietIds, every
// id that has rows adds output while the stream is read.
constexpr KindDisplay kData{"Data", kDataRows, kDataListing, "", {}};

}  // namespace

// Returns the constant Data table, which the registry entry for ControlKind::Data calls.
const KindDisplay& DataDisplay() { return kData; }

}  // namespace redere6
