// Object Details of an OptionButton's properties, misspellings included.
#include "target/output/ButtonDisplayTexts.h"
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;
using namespace buttontexts;

// Rows are grouped by property id. Id 5 holds the unlabelled FixControlSigns row ahead of Left,
// Top, Height and Width. Id 29 holds the font name and six indented font rows; of these, FontBold
// uses TrueIfMinusOne where the other flags use TrueIfNotZero. WhatsThisHelpID is shown through
// the Colour form behind an "&H" label. Enumerations with no local definition, such as
// kDragModeNames, kStyleNames and kLeftRightAlignmentNames, come from the included headers, with
// buttontexts brought in whole.
constexpr DisplayRow kOptionButtonRows[] = {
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
    {19, kAnyShownKind, F::TrueIfNotZero, "Value: ", "Value"},
    {21, kAnyShownKind, F::Enumerated, "Dragmode: ", "DragMode", &kDragModeNames},
    {22, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {23, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {24, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {25, kAnyShownKind, F::Enumerated, "Alignment: ", "Alignment", &kLeftRightAlignmentNames},
    {26, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {28, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {29, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {29, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {29, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {29, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {29, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {29, kAnyShownKind, F::TrueIfMinusOne, "   Bold: ", "FontBold"},
    {29, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {30, kAnyShownKind, F::Colour, "WhatsThisHelp: &H", "WhatsThisHelpID"},
    {31, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {33, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {34, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {35, kAnyShownKind, F::Text, "Picture: ", "Picture"},
    {36, kAnyShownKind, F::Text, "DisabledPicture: ", "DisabledPicture"},
    {37, kAnyShownKind, F::Text, "DownPicture: ", "DownPicture"},
    {38, kAnyShownKind, F::Enumerated, "Style: ", "Style", &kStyleNames},
    {39, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {40, kAnyShownKind, F::Colour, "MaskColor: &H", "MaskColor"},
    {41, kAnyShownKind, F::TrueIfNotZero, "UseMaskColor: ", "UseMaskColor"},
    {42, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kOptionButtonListing[] = {255, 25, 31, 3,  1,  42, 36, 37, 22, 21, 9,  29, 4,  5,  26, 2,
                                                 40,  28, 11, 39, 35, 33, 38, 18, 23, 24, 34, 41, 19, 10, 30};

// Joins the rows with kOptionButtonListing, whose 31 ids are exactly the row ids, each once: Name
// (255) first, then by property name, with id 5 where Height falls, between ForeColor and
// HelpContextID.
constexpr KindDisplay kOptionButton{"OptionButton", kOptionButtonRows, kOptionButtonListing, "", {}};

}  // namespace

// Returns a reference to the namespace-scope table, valid for the program's whole run; nothing is
// built per call.
const KindDisplay& OptionButtonDisplay() { return kOptionButton; }

}  // namespace redere6
