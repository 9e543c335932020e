/*
 * Describes the Label control: a record layout of every Label property with its type and default,
 * and a row table mapping the ids of a Label's stream to encodings and fields. The layout lives in
 * a function-local static, and the rows are handed out as a RowTable over the constexpr array.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Name leads and the rest run alphabetically, with the font fields kept together after FontName
// and the seven DataFormat fields in their own order after DataField. Caption and Name both
// default to Label1. LinkTimeout defaults to 50 and is held as a double, though its row reads a
// word.
constexpr RecordField kLabelFields[] = {
    {"Name", FieldType::Text, 0, "Label1"},
    {"Alignment", FieldType::Integer, 0},
    {"Appearance", FieldType::Integer, 1},
    {"AutoSize", FieldType::Integer, 0},
    {"BackColor", FieldType::Double, -2147483633},
    {"BackStyle", FieldType::Integer, 1},
    {"BorderStyle", FieldType::Integer, 0},
    {"Caption", FieldType::Text, 0, "Label1"},
    {"DataField", FieldType::Text, 0, ""},
    {"DataFormatFormat", FieldType::Text, 0, "", true},
    {"DataFormatType", FieldType::Integer, 0, {}, true},
    {"DataFormatSubFormatType", FieldType::Integer, 0, {}, true},
    {"DataFormatHaveTrueFalseNull", FieldType::Integer, 0, {}, true},
    {"DataFormatLCID", FieldType::Double, 0, {}, true},
    {"DataFormatFirstDayOfWeek", FieldType::Integer, 0, {}, true},
    {"DataFormatFirstWeekOfYear", FieldType::Integer, 0, {}, true},
    {"DataMember", FieldType::Text, 0, ""},
    {"DataSource", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"DragMode", FieldType::Integer, 0},
    {"Enabled", FieldType::Integer, -1},
    {"FontName", FieldType::Text, 0, "MS Sans Serif"},
    {"FontSize", FieldType::Double, 8},
    {"FontItalic", FieldType::Integer, 0},
    {"FontUnderline", FieldType::Integer, 0},
    {"FontStrikethrough", FieldType::Integer, 0},
    {"FontCharset", FieldType::Integer, -1},
    {"FontBold", FieldType::Integer, 0},
    {"ForeColor", FieldType::Double, -2147483630},
    {"Height", FieldType::Double, 0},
    {"Index", FieldType::Integer, -1},
    {"Left", FieldType::Double, 0},
    {"LinkItem", FieldType::Text, 0, ""},
    {"LinkMode", FieldType::Integer, 0},
    {"LinkTimeout", FieldType::Double, 50},
    {"LinkTopic", FieldType::Text, 0, ""},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"RightToLeft", FieldType::Integer, 0},
    {"TabIndex", FieldType::Integer, 0},
    {"Tag", FieldType::Text, 0, ""},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"UseMnemonic", FieldType::Integer, -1},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
    {"WordWrap", FieldType::Integer, 0},
};

// Ids not listed here, namely 6 to 8, 12 to 17, 25, 34 and 40, have no row. Three rows name no
// field: the position at 5, the font at 37 and the data format at 45. Alignment and LinkMode are
// single bytes; TabIndex and LinkTimeout are words. Tag is the only wide text, while Caption, the
// link texts, data binding names and ToolTipText are read as plain text.
constexpr PropertyRow kLabelRows[] = {
    {1, Encoding::Text, "Caption"},           {2, Encoding::Index, "Index"},
    {3, Encoding::DWord, "BackColor"},        {4, Encoding::DWord, "ForeColor"},
    {5, Encoding::ControlPosition, ""},       {9, Encoding::Flag, "Enabled"},
    {10, Encoding::Flag, "Visible"},          {11, Encoding::Byte, "MousePointer"},
    {18, Encoding::Word, "TabIndex"},         {19, Encoding::Flag, "BorderStyle", 1},
    {20, Encoding::Byte, "Alignment"},        {21, Encoding::Text, "LinkTopic"},
    {22, Encoding::Text, "LinkItem"},         {23, Encoding::Byte, "LinkMode"},
    {24, Encoding::Flag, "AutoSize", -1},     {26, Encoding::Flag, "DragMode", 1},
    {27, Encoding::Picture, "DragIcon"},      {28, Encoding::Word, "LinkTimeout"},
    {29, Encoding::WideText, "Tag"},          {30, Encoding::Flag, "WordWrap", -1},
    {31, Encoding::Flag, "BackStyle", 255},   {32, Encoding::Text, "DataSource"},
    {33, Encoding::Text, "DataField"},        {35, Encoding::Picture, "MouseIcon"},
    {36, Encoding::Flag, "UseMnemonic"},      {37, Encoding::Font, ""},
    {38, Encoding::DWord, "WhatsThisHelpID"}, {39, Encoding::Flag, "Appearance"},
    {41, Encoding::Flag, "RightToLeft", -1},  {42, Encoding::Text, "ToolTipText"},
    {43, Encoding::Flag, "OLEDropMode", 1},   {44, Encoding::Text, "DataMember"},
    {45, Encoding::DataFormat, ""},
};

}  // namespace

// Constructed on first call and shared by reference.
const RecordLayout& LabelRecordFields() {
    static const RecordLayout layout{"Label", kLabelFields};
    return layout;
}

RowTable LabelRows() { return kLabelRows; }

}  // namespace redere6
