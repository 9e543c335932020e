// Object Details of a CommandButton's properties; its WhatsThisHelpID is shown in decimal.
#include "target/output/ButtonDisplayTexts.h"
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;
using namespace buttontexts;

// There is no ForeColor row, so the position block is id 4, right after BackColor at id 3, and
// every later id sits one lower than in the CheckBox table. Default and Cancel show True only when
// their field is -1. WhatsThisHelpID (id 30) is a Number row, so it prints in decimal after a
// label without "&H". Style goes through buttontexts::kStyleNames: 1 shows "1 - Graphical" and any
// other value shows "0 - Standard".
constexpr DisplayRow kCommandButtonRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Text, "Caption: ", "Caption"},
    {2, kAnyShownKind, F::Index, "Index: ", "Index"},
    {3, kAnyShownKind, F::Colour, "BackColor: &H", "BackColor"},
    {4, kAnyShownKind, F::FixControlSigns, "", ""},
    {4, kAnyShownKind, F::Number, "Left: ", "Left"},
    {4, kAnyShownKind, F::Number, "Top: ", "Top"},
    {4, kAnyShownKind, F::Number, "Height: ", "Height"},
    {4, kAnyShownKind, F::Number, "Width: ", "Width"},
    {8, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {9, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {10, kAnyShownKind, F::Enumerated, "MousePointer: ", "MousePointer", &kMousePointerNames},
    {17, kAnyShownKind, F::Number, "TabIndex: ", "TabIndex"},
    {19, kAnyShownKind, F::TrueIfMinusOne, "Default: ", "Default"},
    {20, kAnyShownKind, F::TrueIfMinusOne, "Cancel: ", "Cancel"},
    {22, kAnyShownKind, F::Enumerated, "DragMode: ", "DragMode", &kDragModeNames},
    {23, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {24, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {25, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {27, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {28, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {29, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {29, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {29, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {29, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {29, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {29, kAnyShownKind, F::TrueIfMinusOne, "   Bold: ", "FontBold"},
    {29, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {30, kAnyShownKind, F::Number, "WhatsThisHelpID: ", "WhatsThisHelpID"},
    {31, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {33, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {34, kAnyShownKind, F::Text, "Picture: ", "Picture"},
    {35, kAnyShownKind, F::Text, "DisabledPicture: ", "DisabledPicture"},
    {36, kAnyShownKind, F::Text, "DownPicture: ", "DownPicture"},
    {37, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {38, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {39, kAnyShownKind, F::Colour, "MaskColor: &H", "MaskColor"},
    {40, kAnyShownKind, F::TrueIfMinusOne, "UseMaskColor: ", "UseMaskColor"},
    {41, kAnyShownKind, F::Enumerated, "Style: ", "Style", &kStyleNames},
    {42, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kCommandButtonListing[] = {255, 31, 3,  20, 1,  42, 19, 35, 36, 23, 22, 8,  29, 4, 27,
                                                  2,   39, 28, 10, 38, 34, 33, 41, 17, 24, 25, 37, 40, 9, 30};

// No kind text is given, so the listing passes "" for each of its 30 ids. QuietIds stays empty.
constexpr KindDisplay kCommandButton{"CommandButton", kCommandButtonRows, kCommandButtonListing, "", {}};

}  // namespace

// Returns the constant CommandButton table. ControlKindDisplay calls this through the registry
// instead of naming the table.
const KindDisplay& CommandButtonDisplay() { return kCommandButton; }

}  // namespace redere6
