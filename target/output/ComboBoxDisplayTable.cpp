// Object Details of a ComboBox's properties.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// Style 1 and 2 have their own texts, and every other value, 0 included, shows the fallback "0
// -Dropdown Combo". For example, a Style of 3 prints "Style: 0 -Dropdown Combo". The spacing
// around the hyphens is part of the printed text.
constexpr EnumText kStyles[] = {{1, "1 - Simple Combo"}, {2, "2 -Dropdown List"}};
constexpr Enumeration kStyleNames{kStyles, "0 -Dropdown Combo"};

// Style takes id 1 here, where the button kinds put Caption. The ItemList rows for List (id 22)
// and ItemData (id 33) each add one line per item, and none when their list is empty. DragMode and
// OLEDragMode share kAutomaticModeNames, so 1 reads Automatic and any other value reads Manual.
// Labels such as "HelpConcomboID: " are printed exactly as written, while the field name after
// them is what the record is read by. Under id 5 the sign fix precedes the four position rows so
// they read the corrected values.
constexpr DisplayRow kComboBoxRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Enumerated, "Style: ", "Style", &kStyleNames},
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
    {12, kAnyShownKind, F::Text, "Text: ", "Text"},
    {19, kAnyShownKind, F::Number, "TabIndex: ", "TabIndex"},
    {22, kAnyShownKind, F::ItemList, "List: ", "List"},
    {23, kAnyShownKind, F::TrueIfMinusOne, "Sorted: ", "Sorted"},
    {28, kAnyShownKind, F::Enumerated, "DragMode: ", "DragMode", &kAutomaticModeNames},
    {29, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {30, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {31, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {33, kAnyShownKind, F::ItemList, "ItemData: ", "ItemData"},
    {35, kAnyShownKind, F::Number, "HelpConcomboID: ", "HelpContextID"},
    {36, kAnyShownKind, F::Enumerated, "IMEMode: ", "IMEMode", &kImeModeNames},
    {37, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {38, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {38, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {38, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {38, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {38, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {38, kAnyShownKind, F::TrueIfMinusOne, "   Bold: ", "FontBold"},
    {38, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {39, kAnyShownKind, F::Text, "DataSource: ", "DataSource"},
    {40, kAnyShownKind, F::Text, "DataField: ", "DataField"},
    {42, kAnyShownKind, F::Colour, "WhatsThisHelpID: &H", "WhatsThisHelpID"},
    {43, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {45, kAnyShownKind, F::TrueIfNotZero, "IntegralHeight: ", "IntegralHeight"},
    {46, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {47, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {48, kAnyShownKind, F::Enumerated, "OLEDragMode: ", "OLEDragMode", &kAutomaticModeNames},
    {49, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {50, kAnyShownKind, F::TrueIfMinusOne, "Locked: ", "Locked"},
    {52, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
    {53, kAnyShownKind, F::Text, "DataMember: ", "DataMember"},
    {54, kAnyShownKind, F::DataFormat, "", ""},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kComboBoxListing[] = {255, 43, 3,  52, 40, 54, 53, 39, 29, 28, 9,  38, 4,  5,  35, 36, 2, 45,
                                             33,  22, 50, 37, 11, 48, 49, 46, 23, 1,  19, 30, 31, 12, 47, 10, 42};

// With no kind text, every id in the listing is passed "". The listing keeps Height's slot for the
// single id 5, which yields all four position lines there.
constexpr KindDisplay kComboBox{"ComboBox", kComboBoxRows, kComboBoxListing, "", {}};

}  // namespace

// Hands out the ComboBox table by reference. The table is constexpr and file-local, so the
// returned reference stays valid for the whole run.
const KindDisplay& ComboBoxDisplay() { return kComboBox; }

}  // namespace redere6
