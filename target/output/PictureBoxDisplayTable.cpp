// Object Details of a PictureBox's properties.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// Each table pairs a stored value with its shown text; the value spelled out in the Enumeration's
// second text is the one left out of the array, as 0 is here for Align.
constexpr EnumText kAligns[] = {
    {1, "1 - Align Top"}, {2, "2 - Align Bottom"}, {3, "3 - Align Left"}, {4, "4 - Align Right"}};
constexpr Enumeration kAlignNames{kAligns, "0 - None"};

constexpr EnumText kFixedSingle[] = {{0, "0 - None"}};
// BorderStyle lists only 0; the value left out, 1, is carried by the second text as 1 - Fixed
// Single.
constexpr Enumeration kBorderStyleNames{kFixedSingle, "1 - Fixed Single"};

constexpr EnumText kLinkModes[] = {{1, "1 - Automatic"}, {2, "2 - Manual"}, {3, "3 - Notify"}};
constexpr Enumeration kLinkModeNames{kLinkModes, "0 - None"};

constexpr EnumText kAutomatic[] = {{1, "1 - Automatic"}};
// Shared by the DragMode and OLEDragMode rows below, so both show 0 as Manual and 1 as Automatic.
constexpr Enumeration kDragModeNames{kAutomatic, "0 - Manual"};

constexpr EnumText kDropModes[] = {{1, "1 - Manual"}, {2, "2 - Automatic"}};
constexpr Enumeration kDropModeNames{kDropModes, "0 - None"};

constexpr EnumText kDrawStyles[] = {{1, "1 - Dash"},         {2, "2 - Dot"},         {3, "3 - Dash-Dot"},
                                    {4, "4 - Dash-Dot-Dot"}, {5, "5 - Transparent"}, {6, "Inside Solid"}};
constexpr Enumeration kDrawStyleNames{kDrawStyles, "0 - Solid"};

// FillStyle lists 0 and 2 to 7; the missing 1 is given as the second text, 1 - Transparent.
constexpr EnumText kFillStyles[] = {{0, "0 - Solid"},           {2, "2 - Horizontal Line"},   {3, "3 - Vertical Line"},
                                    {4, "4 - Upward Diagonal"}, {5, "5 - Downward Diagonal"}, {6, "6 - Cross"},
                                    {7, "7 - Diagonal Cross"}};
constexpr Enumeration kFillStyleNames{kFillStyles, "1 - Transparent"};

// DrawMode runs from 1 to 16 with 13 left out of the array, and 13 - Copy Pen is given as the
// second text.
constexpr EnumText kDrawModes[] = {{1, "1 - Blackness"},       {2, "2 - Not Merge Pen"}, {3, "3 - Mask Not Pen"},
                                   {4, "4 - Not Copy Pen"},    {5, "5 - Mask Pen Not"},  {6, "6 - Invert"},
                                   {7, "7 - Xor Pen"},         {8, "8 - Not Mask Pen"},  {9, "9 - Mask Pen"},
                                   {10, "10 - Not Xor Pen"},   {11, "11 - Nop"},         {12, "12 - Merge Not Pen"},
                                   {14, "14 - Merge Pen Not"}, {15, "15 - Merge Pen"},   {16, "16 - Whiteness"}};
constexpr Enumeration kDrawModeNames{kDrawModes, "13 - Copy Pen"};

// ScaleMode lists 0 and 2 to 7; the missing 1 is given as the second text, 1 - Twip.
constexpr EnumText kScaleModes[] = {{0, "0 - User"}, {2, "2 - Point"},      {3, "3 - Pixel"},     {4, "4 - Character"},
                                    {5, "5 - Inch"}, {6, "6 - Millimeter"}, {7, "7 - Centimeter"}};
constexpr Enumeration kScaleModeNames{kScaleModes, "1 - Twip"};

// Rows that share an id form one case and are shown together, in table order, when that id is
// read. Id 5 gives the sign fix and then Left, Top, Height and Width. Id 26 gives ScaleMode,
// AutoRedraw and FontTransparent, and id 57 gives the Font block. The FixControlSigns row must
// stay first in id 5, because it rewrites Left and Top in the record before the Number rows print
// them. Every row serves any kind text.
constexpr DisplayRow kPictureBoxRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Colour, "BackColor: &H", "BackColor"},
    {2, kAnyShownKind, F::Index, "Index: ", "Index"},
    {3, kAnyShownKind, F::Text, "Picture: ", "Picture"},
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
    {26, kAnyShownKind, F::Enumerated, "ScaleMode: ", "ScaleMode", &kScaleModeNames},
    {26, kAnyShownKind, F::TrueIfMinusOne, "AutoRedraw: ", "AutoRedraw"},
    {26, kAnyShownKind, F::TrueIfNotZero, "FontTransparent: ", "FontTransparent"},
    {28, kAnyShownKind, F::Enumerated, "DrawStyle: ", "DrawStyle", &kDrawStyleNames},
    {29, kAnyShownKind, F::Number, "DrawWidth: ", "DrawWidth"},
    {30, kAnyShownKind, F::Enumerated, "FillStyle: ", "FillStyle", &kFillStyleNames},
    {31, kAnyShownKind, F::Colour, "FillColor: &H", "FillColor"},
    {32, kAnyShownKind, F::Enumerated, "DrawMode: ", "DrawMode", &kDrawModeNames},
    {34, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
    {35, kAnyShownKind, F::TrueIfMinusOne, "AutoSize: ", "AutoSize"},
    {36, kAnyShownKind, F::Enumerated, "BorderStyle: ", "BorderStyle", &kBorderStyleNames},
    {37, kAnyShownKind, F::Text, "LinkTopic: ", "LinkTopic"},
    {38, kAnyShownKind, F::Text, "LinkItem: ", "LinkItem"},
    {39, kAnyShownKind, F::Enumerated, "LinkMode: ", "LinkMode", &kLinkModeNames},
    {42, kAnyShownKind, F::Enumerated, "Dragmode: ", "DragMode", &kDragModeNames},
    {43, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {44, kAnyShownKind, F::Number, "LinkTimeout: ", "LinkTimeout"},
    {45, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {46, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {48, kAnyShownKind, F::TrueIfNotZero, "ClipControls: ", "ClipControls"},
    {49, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {50, kAnyShownKind, F::Enumerated, "Alignment: ", "Align", &kAlignNames},
    {52, kAnyShownKind, F::Text, "DataSource: ", "DataSource"},
    {53, kAnyShownKind, F::Text, "DataField: ", "DataField"},
    {55, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {56, kAnyShownKind, F::TrueIfMinusOne, "Negotiate: ", "Negotiate"},
    {57, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {57, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {57, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {57, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {57, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {57, kAnyShownKind, F::TrueIfMinusOne, "   Bold: ", "FontBold"},
    {57, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {58, kAnyShownKind, F::Number, "WhatsThisHelpID: ", "WhatsThisHelpID"},
    {59, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {61, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {62, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {63, kAnyShownKind, F::Enumerated, "OLEDragMode: ", "OLEDragMode", &kDragModeNames},
    {64, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kDropModeNames},
    {65, kAnyShownKind, F::Text, "DataMember: ", "DataMember"},
    {66, kAnyShownKind, F::DataFormat, "", ""},
    {68, kAnyShownKind, F::TrueIfNotZero, "HasDC: ", "HasDC"},
};

// Alphabetical by property name; the scale block stands at the place of AutoRedraw.
constexpr std::uint8_t kPictureBoxListing[] = {255, 50, 59, 26, 35, 1,  36, 34, 48, 53, 66, 65, 52, 43, 42,
                                               32,  28, 29, 9,  31, 30, 57, 4,  68, 5,  49, 2,  38, 39, 44,
                                               37,  55, 11, 56, 63, 64, 3,  61, 18, 45, 46, 62, 10, 58};

// Joins the kind's name, its rows and its listing. The listing holds each of the table's 44 ids
// exactly once. The two last members are left empty.
constexpr KindDisplay kPictureBox{"PictureBox", kPictureBoxRows, kPictureBoxListing, "", {}};

}  // namespace

// Hands out the one constant table, which has static storage, so the reference stays valid for the
// whole run.
const KindDisplay& PictureBoxDisplay() { return kPictureBox; }

}  // namespace redere6
