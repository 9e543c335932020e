// Object Details of a ListBox's properties.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// "1- Simple" without a blank before the dash.
constexpr EnumText kMultiSelects[] = {{1, "1- Simple"}, {2, "2 - Extended"}};
// Values the array does not list take the second text: MultiSelect 2 reads "2 - Extended", while
// 0, or an unlisted value such as 5, reads "0 - None".
constexpr Enumeration kMultiSelectNames{kMultiSelects, "0 - None"};

// Only Style 1 has its own text; 0 and any other value read "0 - Standard".
constexpr EnumText kStyles[] = {{1, "1 - Checkbox"}};
constexpr Enumeration kStyleNames{kStyles, "0 - Standard"};

// Rows are grouped by their first field, the property id. Id 4 carries one unlabelled
// FixControlSigns row ahead of Left, Top, Height and Width, all four under that single id. Id 39
// carries the font name followed by six indented font rows. List and ItemData use the ItemList
// form, and id 54 is a DataFormat row with neither a label nor a property name.
constexpr DisplayRow kListBoxRows[] = {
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
    {17, kAnyShownKind, F::Number, "TabIndex: ", "TabIndex"},
    {20, kAnyShownKind, F::ItemList, "List: ", "List"},
    {21, kAnyShownKind, F::TrueIfMinusOne, "Sorted: ", "Sorted"},
    {24, kAnyShownKind, F::Enumerated, "DragMode: ", "DragMode", &kAutomaticModeNames},
    {25, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {26, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {27, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {28, kAnyShownKind, F::Number, "Columns: ", "Columns"},
    {29, kAnyShownKind, F::Enumerated, "MultiSelect: ", "MultiSelect", &kMultiSelectNames},
    {33, kAnyShownKind, F::ItemList, "ItemData: ", "ItemData"},
    {35, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {37, kAnyShownKind, F::Enumerated, "IMEMode: ", "IMEMode", &kImeModeNames},
    {38, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {39, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {39, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {39, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {39, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {39, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {39, kAnyShownKind, F::TrueIfNotZero, "   Bold: ", "FontBold"},
    {39, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {40, kAnyShownKind, F::Text, "DataSource: ", "DataSource"},
    {41, kAnyShownKind, F::Text, "DataField: ", "DataField"},
    {43, kAnyShownKind, F::Number, "WhatsThisHelpID: ", "WhatsThisHelpID"},
    {44, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {46, kAnyShownKind, F::TrueIfNotZero, "IntegralHeight: ", "IntegralHeight"},
    {47, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {48, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {49, kAnyShownKind, F::Enumerated, "OLEDragMode: ", "OLEDragMode", &kAutomaticModeNames},
    {50, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {51, kAnyShownKind, F::Enumerated, "Style: ", "Style", &kStyleNames},
    {52, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
    {53, kAnyShownKind, F::Text, "DataMember: ", "DataMember"},
    {54, kAnyShownKind, F::DataFormat, "", ""},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kListBoxListing[] = {255, 44, 2,  52, 28, 41, 54, 53, 40, 25, 24, 8,  39, 3,  4,  35, 37, 1,
                                            46,  33, 20, 38, 10, 29, 49, 50, 47, 21, 51, 17, 26, 27, 48, 9,  43};

// Joins the rows to kListBoxListing, whose 35 ids are exactly the row ids, each once: Name (255)
// first, then by property name, with id 4 placed where Height falls, between ForeColor and
// HelpContextID. The text and the braced field are left empty, as for the other kinds.
constexpr KindDisplay kListBox{"ListBox", kListBoxRows, kListBoxListing, "", {}};

}  // namespace

// Returns a reference to a namespace-scope constant, so callers may hold it for the program's
// whole run; nothing is built per call.
const KindDisplay& ListBoxDisplay() { return kListBox; }

}  // namespace redere6
