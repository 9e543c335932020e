// Object Details of a Frame's properties, misspellings included.
#include "target/output/ButtonDisplayTexts.h"
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;
using namespace buttontexts;

// Ids 5 and 27 each group several rows: the sign fix with the four position rows, and the font
// name with its attributes. DragMode and BorderStyle take their enumerations from buttontexts.
constexpr DisplayRow kFrameRows[] = {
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
    {20, kAnyShownKind, F::Enumerated, "Dragmode: ", "DragMode", &kDragModeNames},
    {21, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {22, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {24, kAnyShownKind, F::TrueIfMinusOne, "ClipControls: ", "ClipControls"},
    {25, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {26, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {27, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {27, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {27, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {27, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {27, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {27, kAnyShownKind, F::TrueIfNotZero, "   Bold: ", "FontBold"},
    {27, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {28, kAnyShownKind, F::Colour, "WhatsThisHelp: &H", "WhatsThisHelpID"},
    {29, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {31, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {32, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {33, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {34, kAnyShownKind, F::Enumerated, "BorderStyle: ", "BorderStyle", &kBorderUnlessFlaggedNames},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kFrameListing[] = {255, 29, 3,  34, 1,  24, 21, 20, 9,  27, 4, 5,
                                          25,  2,  26, 11, 33, 31, 18, 22, 32, 10, 28};

// The listing holds each of the 23 distinct row ids once. Name's 255 comes first, and id 5 stands
// at Height's alphabetical place, between ForeColor and HelpContextID. The kind text and its id
// list are empty, as every row is marked kAnyShownKind.
constexpr KindDisplay kFrame{"Frame", kFrameRows, kFrameListing, "", {}};

}  // namespace

// Returns a reference to a namespace-scope constexpr object that lives for the whole program.
const KindDisplay& FrameDisplay() { return kFrame; }

}  // namespace redere6
