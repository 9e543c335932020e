// Object Details of a Label's properties, misspellings included.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

constexpr EnumText kFixedSingle[] = {{1, "1 - Fixed Single"}};
// Any value other than 1 shows "0 - None".
constexpr Enumeration kBorderStyleNames{kFixedSingle, "0 - None"};

constexpr EnumText kAlignments[] = {{1, "1 - Right Justify"}, {2, "2 - Center"}};
// 0, and any value other than 1 or 2, shows "0 - Left Justify".
constexpr Enumeration kAlignmentNames{kAlignments, "0 - Left Justify"};

constexpr EnumText kLinkModes[] = {{1, "1 - Automatic"}, {2, "2 - Manual"}, {3, "3 - Notify"}};
// 0 and any value above 3 show "0 - None".
constexpr Enumeration kLinkModeNames{kLinkModes, "0 - None"};

constexpr EnumText kDragAutomatic[] = {{1, "1 - Automatic"}};
// Any value other than 1 shows "0 - Manual".
constexpr Enumeration kDragModeNames{kDragAutomatic, "0 - Manual"};

// A transparent label's presence flag stores 255.
constexpr EnumText kTransparent[] = {{255, "0 - Transparent"}};
// Only a stored 255 reads as transparent. A stored 0, or any other value, shows "1 - Opague".
constexpr Enumeration kBackStyleNames{kTransparent, "1 - Opague"};

// Id 5 holds the sign fix followed by the four position rows, and id 37 holds the whole font
// group. Id 45 is a DataFormat row with empty label and property texts. Name uses id 255, which
// lies above every other id here.
constexpr DisplayRow kLabelRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Text, "Caption: ", "Caption"},
    {2, kAnyShownKind, F::Index, "Index: ", "Index"},
    {3, kAnyShownKind, F::Colour, "BackColor: &H", "BackColor"},
    {4, kAnyShownKind, F::Colour, "ForeColor: &H", "ForeColor"},
    {5, kAnyShownKind, F::FixControlSigns, "", ""},
    {5, kAnyShownKind, F::Number, "Left: ", "Left"},
    {5, kAnyShownKind, F::Number, "Top: ", "Top"},
    {5, kAnyShownKind, F::Number, "Height: ", "Height"},
    {5, kAnyShownKind, F::Number, "Width: ", "Width"},
    {9, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {10, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {11, kAnyShownKind, F::Enumerated, "MousePointer: ", "MousePointer", &kMousePointerNames},
    {18, kAnyShownKind, F::Number, "TabIndex: ", "TabIndex"},
    {19, kAnyShownKind, F::Enumerated, "BorderStyle: ", "BorderStyle", &kBorderStyleNames},
    {20, kAnyShownKind, F::Enumerated, "Alignment: ", "Alignment", &kAlignmentNames},
    {21, kAnyShownKind, F::Text, "LinkTopic: ", "LinkTopic"},
    {22, kAnyShownKind, F::Text, "LinkItem: ", "LinkItem"},
    {23, kAnyShownKind, F::Enumerated, "LinkMode: ", "LinkMode", &kLinkModeNames},
    {24, kAnyShownKind, F::TrueIfNotZero, "AutoSize: ", "AutoSize"},
    {26, kAnyShownKind, F::Enumerated, "Dragmode: ", "DragMode", &kDragModeNames},
    {27, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {28, kAnyShownKind, F::Number, "LinkTimeout: ", "LinkTimeout"},
    {29, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {30, kAnyShownKind, F::TrueIfMinusOne, "WordWrap: ", "WordWrap"},
    {31, kAnyShownKind, F::Enumerated, "BackStyle: ", "BackStyle", &kBackStyleNames},
    {32, kAnyShownKind, F::Text, "DataSource: ", "DataSource"},
    {33, kAnyShownKind, F::Text, "DataField: ", "DataField"},
    {35, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {36, kAnyShownKind, F::TrueIfNotZero, "UseMnemonic: ", "UseMnemonic"},
    {37, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {37, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {37, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {37, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough: ", "FontStrikethrough"},
    {37, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {37, kAnyShownKind, F::TrueIfMinusOne, "   Bold: ", "FontBold"},
    {37, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {38, kAnyShownKind, F::Colour, "WhatsThisHelp: &H", "WhatsThisHelpID"},
    {39, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {41, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {42, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {43, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {44, kAnyShownKind, F::Text, "DataMember: ", "DataMember"},
    {45, kAnyShownKind, F::DataFormat, "", ""},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kLabelListing[] = {255, 20, 39, 24, 3,  31, 19, 1,  33, 45, 44, 32, 27, 26, 9,  37, 4,
                                          5,   2,  22, 23, 28, 21, 35, 11, 43, 41, 18, 29, 42, 36, 10, 38, 30};

// The listing holds each of the 34 distinct row ids once. Alignment's 20 comes right after Name,
// and id 5 stands at Height's alphabetical place, between ForeColor and Index. The kind text and
// its id list are empty, as every row is marked kAnyShownKind.
constexpr KindDisplay kLabel{"Label", kLabelRows, kLabelListing, "", {}};

}  // namespace

// Returns a reference to a namespace-scope constexpr table, which lives for the whole program.
const KindDisplay& LabelDisplay() { return kLabel; }

}  // namespace redere6
