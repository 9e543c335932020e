/*
 * Describes the ListBox control: a record layout holding each ListBox property with its type and
 * default, and a row table mapping the ids of a ListBox stream to encodings and fields. The layout
 * sits in a function-local static and the rows are returned as a RowTable over the constexpr
 * array. Unlike the Frame and Label, the ListBox has no Caption, so its ids begin with Index at 1.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Name leads and the rest run alphabetically, with the font fields grouped after FontName and the
// DataFormat fields after DataField. List and ItemData are text fields, filled by the two List
// rows. BackColor and ForeColor defaults differ from the Frame's and Label's.
constexpr RecordField kListBoxFields[] = {
    {"Name", FieldType::Text, 0, "List1"},
    {"Appearance", FieldType::Integer, 1},
    {"BackColor", FieldType::Double, -2147483643},
    {"CausesValidation", FieldType::Integer, -1},
    {"Columns", FieldType::Integer, 0},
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
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"MultiSelect", FieldType::Integer, 0},
    {"OLEDragMode", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"RightToLeft", FieldType::Integer, 0},
    {"Sorted", FieldType::Integer, 0},
    {"Style", FieldType::Integer, 0},
    {"TabIndex", FieldType::Integer, 0},
    {"TabStop", FieldType::Integer, -1},
    {"Tag", FieldType::Text, 0, ""},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// Ids rise with gaps: 5 to 7, 11 to 16, 18, 19, 22, 23, 30 to 32, 34, 36, 42 and 45 have no row.
// Position at 4, font at 39 and data format at 54 name no field. OLEDropMode is read as a byte
// here, where other kinds read it as a flag; MultiSelect and Style are bytes, and Columns and
// IMEMode words.
constexpr PropertyRow kListBoxRows[] = {
    {1, Encoding::Index, "Index"},
    {2, Encoding::DWord, "BackColor"},
    {3, Encoding::DWord, "ForeColor"},
    {4, Encoding::ControlPosition, ""},
    {8, Encoding::Flag, "Enabled"},
    {9, Encoding::Flag, "Visible"},
    {10, Encoding::Byte, "MousePointer"},
    {17, Encoding::Word, "TabIndex"},
    {20, Encoding::List, "List"},
    {21, Encoding::Flag, "Sorted", -1},
    {24, Encoding::Flag, "DragMode", 1},
    {25, Encoding::Picture, "DragIcon"},
    {26, Encoding::Flag, "TabStop"},
    {27, Encoding::WideText, "Tag"},
    {28, Encoding::Word, "Columns"},
    {29, Encoding::Byte, "MultiSelect"},
    {33, Encoding::List, "ItemData"},
    {35, Encoding::DWord, "HelpContextID"},
    {37, Encoding::Word, "IMEMode"},
    {38, Encoding::Picture, "MouseIcon"},
    {39, Encoding::Font, ""},
    {40, Encoding::Text, "DataSource"},
    {41, Encoding::Text, "DataField"},
    {43, Encoding::DWord, "WhatsThisHelpID"},
    {44, Encoding::Flag, "Appearance"},
    {46, Encoding::Flag, "IntegralHeight"},
    {47, Encoding::Flag, "RightToLeft", -1},
    {48, Encoding::Text, "ToolTipText"},
    {49, Encoding::Flag, "OLEDragMode", 1},
    {50, Encoding::Byte, "OLEDropMode"},
    {51, Encoding::Byte, "Style"},
    {52, Encoding::Flag, "CausesValidation"},
    {53, Encoding::Text, "DataMember"},
    {54, Encoding::DataFormat, ""},
};

}  // namespace

// Built once on first call, then returned by reference.
const RecordLayout& ListBoxRecordFields() {
    static const RecordLayout layout{"ListBox", kListBoxFields};
    return layout;
}

RowTable ListBoxRows() { return kListBoxRows; }

}  // namespace redere6
