// Object Details of a CheckBox's properties, misspellings included ("ToolTipcheck").
#include "target/output/ButtonDisplayTexts.h"
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;
using namespace buttontexts;

// Enumerated looks a value up in this list and falls back to the Enumeration's second text when it
// is not found. So 1 shows "Checked", 2 shows "Grayed", and 0 or any other value, such as 5, shows
// "Unchecked". Unlike most enumerations here, these texts carry no "n - " prefix.
constexpr EnumText kValues[] = {{1, "Checked"}, {2, "Grayed"}};
constexpr Enumeration kValueNames{kValues, "Unchecked"};

// Rows run in id order, and rows sharing an id make up one property's lines. Under id 5 the
// FixControlSigns row comes before Left, Top, Height and Width because it writes corrected signs
// back into the record those rows then read. Moving it below Left would print Left unfixed. Each
// label, including "   Strikethrough " without its colon, is printed exactly as written. Colour
// labels end in "&H" because the form appends hex, so WhatsThisHelpID (id 33) shows in hex here.
// FontBold shows True only for -1, while Italic, Underline and Strikethrough show True for any
// non-zero value.
constexpr DisplayRow kCheckBoxRows[] = {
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
    {19, kAnyShownKind, F::Enumerated, "Value: ", "Value", &kValueNames},
    {21, kAnyShownKind, F::Enumerated, "DragMode: ", "DragMode", &kDragModeNames},
    {22, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {23, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {24, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {25, kAnyShownKind, F::Enumerated, "Alignment: ", "Alignment", &kLeftRightAlignmentNames},
    {26, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {28, kAnyShownKind, F::Text, "DataSource: ", "DataSource"},
    {29, kAnyShownKind, F::Text, "DataField: ", "DataField"},
    {31, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {32, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {32, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {32, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {32, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {32, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {32, kAnyShownKind, F::TrueIfMinusOne, "   Bold: ", "FontBold"},
    {32, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {33, kAnyShownKind, F::Colour, "WhatsThisHelpID: &H", "WhatsThisHelpID"},
    {34, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {36, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {37, kAnyShownKind, F::Text, "ToolTipcheck: ", "ToolTipText"},
    {38, kAnyShownKind, F::Text, "Picture: ", "Picture"},
    {39, kAnyShownKind, F::Text, "DisabledPicture: ", "DisabledPicture"},
    {40, kAnyShownKind, F::Text, "DownPicture: ", "DownPicture"},
    {41, kAnyShownKind, F::Enumerated, "Style: ", "Style", &kStyleNames},
    {42, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {43, kAnyShownKind, F::Colour, "MaskColor: &H", "MaskColor"},
    {44, kAnyShownKind, F::TrueIfMinusOne, "UseMaskColor: ", "UseMaskColor"},
    {45, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
    {46, kAnyShownKind, F::Text, "DataMember: ", "DataMember"},
    {47, kAnyShownKind, F::DataFormat, "", ""},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kCheckBoxListing[] = {255, 25, 34, 3,  1,  45, 29, 47, 46, 28, 39, 40, 22, 21, 9,  32, 4, 5,
                                             26,  2,  43, 31, 11, 42, 38, 36, 41, 18, 23, 24, 37, 44, 19, 10, 33};

// There is no listing kind text and no kind-text ids, so the listing passes "" for every id.
// QuietIds keeps its empty default, so no id is silenced while the stream is read.
constexpr KindDisplay kCheckBox{"CheckBox", kCheckBoxRows, kCheckBoxListing, "", {}};

}  // namespace

// Returns the file-local constant table. ControlKindDisplay reaches it through its registry entry
// for ControlKind::CheckBox, so callers never see the table's name.
const KindDisplay& CheckBoxDisplay() { return kCheckBox; }

}  // namespace redere6
