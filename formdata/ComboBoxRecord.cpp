/*
 * Describes the ComboBox in two tables. The record layout gives each field's name, type and
 * default. The row table maps each property id of the control's stream to an encoding, and to a
 * field name where one applies. ComboBoxRecordFields builds its RecordLayout once and returns the
 * same object on every call. ComboBoxRows hands out the constant row array as a RowTable. Several
 * rows use an empty name with a composite encoding (ControlPosition, Font, DataFormat) instead of
 * naming one field.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Text fields give their default as the fourth member, and numeric fields give it as the third.
// The eight DataFormat fields add a fifth member set to true, which no other field in this table
// sets. Their defaults are 0 or empty for every type.
constexpr RecordField kComboBoxFields[] = {
    {"Name", FieldType::Text, 0, "Combo1"},
    {"Appearance", FieldType::Integer, 1},
    {"BackColor", FieldType::Double, -2147483643},
    {"CausesValidation", FieldType::Integer, -1},
    {"DataField", FieldType::Text, 0, "0"},
    {"DataFormatFormat", FieldType::Text, 0, "", true},
    {"DataFormatType", FieldType::Integer, 0, {}, true},
    {"DataFormatSubFormatType", FieldType::Integer, 0, {}, true},
    {"DataFormatHaveTrueFalseNull", FieldType::Integer, 0, {}, true},
    {"DataFormatLCID", FieldType::Double, 0, {}, true},
    {"DataFormatFirstDayOfWeek", FieldType::Integer, 0, {}, true},
    {"DataFormatFirstWeekOfYear", FieldType::Integer, 0, {}, true},
    {"DataMember", FieldType::Text, 0, ""},
    {"DataSource", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(NONE)"},
    {"DragMode", FieldType::Integer, 0},
    {"Enabled", FieldType::Integer, -1},
    {"FontName", FieldType::Text, 0, "MS Sans Serif"},
    {"FontSize", FieldType::Double, 8},
    {"FontItalic", FieldType::Integer, 0},
    {"FontUnderline", FieldType::Integer, 0},
    {"FontStrikethrough", FieldType::Integer, 0},
    {"FontCharset", FieldType::Integer, -1},
    {"FontBold", FieldType::Integer, 0},
    {"ForeColor", FieldType::Double, -2147483640},
    {"Height", FieldType::Double, 0},
    {"HelpContextID", FieldType::Double, 0},
    {"IMEMode", FieldType::Integer, 3},
    {"Index", FieldType::Integer, -1},
    {"IntegralHeight", FieldType::Integer, -1},
    {"ItemData", FieldType::Text, 0, ""},
    {"Left", FieldType::Double, 0},
    {"List", FieldType::Text, 0, ""},
    {"Locked", FieldType::Integer, 0},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"OLEDragMode", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"RightToLeft", FieldType::Integer, 0},
    {"Sorted", FieldType::Integer, 0},
    {"Style", FieldType::Integer, 0},
    {"TabIndex", FieldType::Integer, 0},
    {"TabStop", FieldType::Integer, -1},
    {"Tag", FieldType::Text, 0, ""},
    {"Text", FieldType::Text, 0, "Combo1"},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// IMEMode is stored as a dword here, unlike the ListBox's word; its field still holds 16 bits.
constexpr PropertyRow kComboBoxRows[] = {
    {1, Encoding::Byte, "Style"},
    {2, Encoding::Index, "Index"},
    {3, Encoding::DWord, "BackColor"},
    {4, Encoding::DWord, "ForeColor"},
    {5, Encoding::ControlPosition, ""},
    {9, Encoding::Flag, "Enabled"},
    {10, Encoding::Flag, "Visible"},
    {11, Encoding::Byte, "MousePointer"},
    {12, Encoding::Text, "Text", 0, {}, RowHook::NoValueWhileDropdownList},
    {19, Encoding::Word, "TabIndex"},
    {22, Encoding::List, "List"},
    {23, Encoding::Flag, "Sorted", -1},
    {28, Encoding::Flag, "DragMode", 1},
    {29, Encoding::Picture, "DragIcon"},
    {30, Encoding::Flag, "TabStop"},
    {31, Encoding::WideText, "Tag"},
    {33, Encoding::List, "ItemData"},
    {35, Encoding::DWord, "HelpContextID"},
    {36, Encoding::DWord, "IMEMode"},
    {37, Encoding::Picture, "MouseIcon"},
    {38, Encoding::Font, ""},
    {39, Encoding::Text, "DataSource"},
    {40, Encoding::Text, "DataField"},
    {42, Encoding::DWord, "WhatsThisHelpID"},
    {43, Encoding::Flag, "Appearance"},
    {45, Encoding::Flag, "IntegralHeight"},
    {46, Encoding::Flag, "RightToLeft", -1},
    {47, Encoding::Text, "ToolTipText"},
    {48, Encoding::Flag, "OLEDragMode", 1},
    {49, Encoding::Byte, "OLEDropMode"},
    {50, Encoding::Flag, "Locked", -1},
    {52, Encoding::Flag, "CausesValidation"},
    {53, Encoding::Text, "DataMember"},
    {54, Encoding::DataFormat, ""},
};

}  // namespace

// A function-local static is initialized on the first call, and that initialization is thread-safe
// in standard C++. The returned reference stays valid for the rest of the program.
const RecordLayout& ComboBoxRecordFields() {
    static const RecordLayout layout{"ComboBox", kComboBoxFields};
    return layout;
}

// Row ids ascend with gaps, for example 5 to 9 and 12 to 19. FindRow scans linearly for the first
// matching id, so an id missing from the table returns null.
RowTable ComboBoxRows() { return kComboBoxRows; }

}  // namespace redere6
