/*
 * Defines a TextBox's record layout with each field's default, and the table that maps each id of
 * a TextBox's stream to its encoding and field; TextBoxRecordFields and TextBoxRows hand them out.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Name comes first and the rest run in alphabetical order; only the DataFormat fields carry a
// fifth member, true, and they match the members of DataFormatBlock as the Font fields match those
// of FontBlock.
constexpr RecordField kTextBoxFields[] = {
    {"Name", FieldType::Text, 0, "Text1"},
    {"Alignment", FieldType::Integer, 0},
    {"Appearance", FieldType::Integer, 1},
    {"BackColor", FieldType::Double, -2147483643},
    {"BorderStyle", FieldType::Integer, 1},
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
    {"HideSelection", FieldType::Integer, -1},
    {"IMEMode", FieldType::Integer, 3},
    {"Index", FieldType::Integer, -1},
    {"Left", FieldType::Double, 0},
    {"LinkItem", FieldType::Text, 0, ""},
    {"LinkMode", FieldType::Integer, 0},
    {"LinkTimeout", FieldType::Double, 50},
    {"LinkTopic", FieldType::Text, 0, ""},
    {"Locked", FieldType::Integer, 0},
    {"MaxLength", FieldType::Double, 0},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"MultiLine", FieldType::Integer, 0},
    {"OLEDragMode", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"PasswordChar", FieldType::Text, 0, " "},
    {"RightToLeft", FieldType::Integer, 0},
    {"ScrollBars", FieldType::Integer, 0},
    {"TabIndex", FieldType::Integer, 0},
    {"TabStop", FieldType::Integer, -1},
    {"Tag", FieldType::Text, 0, ""},
    {"Text", FieldType::Text, 0, "Text1"},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// Ids rise with gaps (5 to 7, 12 to 17, 25 to 28, 39, 43, 49); an id with no row is the stream's
// OrderError. Rows 46 and 56 name no field because ReadEncodedValue decodes Font into the shared
// FontBlock and DataFormat into the DataFormatBlock, not into the value. PasswordChar reads as
// CharText, so a stored text keeps only its first character and an empty one becomes a space,
// matching its default. Text rows are a word followed by the text ReadAnsiZ reads, and
// ControlPosition at id 4 is either four words or a 0x8000 marker and four dwords.
constexpr PropertyRow kTextBoxRows[] = {
    {1, Encoding::Index, "Index"},
    {2, Encoding::DWord, "BackColor"},
    {3, Encoding::DWord, "ForeColor"},
    {4, Encoding::ControlPosition, ""},
    {8, Encoding::Flag, "Enabled"},
    {9, Encoding::Flag, "Visible"},
    {10, Encoding::Byte, "MousePointer"},
    {11, Encoding::Text, "Text"},
    {18, Encoding::Word, "TabIndex"},
    {19, Encoding::Flag, "BorderStyle"},
    {20, Encoding::Text, "LinkTopic"},
    {21, Encoding::Text, "LinkItem"},
    {22, Encoding::Byte, "LinkMode"},
    {23, Encoding::Flag, "MultiLine", -1},
    {24, Encoding::Byte, "ScrollBars"},
    {29, Encoding::Flag, "DragMode", 1},
    {30, Encoding::Picture, "DragIcon"},
    {31, Encoding::Word, "LinkTimeout"},
    {32, Encoding::Flag, "TabStop"},
    {33, Encoding::WideText, "Tag"},
    {34, Encoding::CharText, "PasswordChar"},
    {35, Encoding::Flag, "HideSelection"},
    {36, Encoding::Byte, "Alignment"},
    {37, Encoding::DWord, "MaxLength"},
    {38, Encoding::DWord, "HelpContextID"},
    {40, Encoding::Byte, "IMEMode"},
    {41, Encoding::Text, "DataSource"},
    {42, Encoding::Text, "DataField"},
    {44, Encoding::Picture, "MouseIcon"},
    {45, Encoding::Flag, "Locked", -1},
    {46, Encoding::Font, ""},
    {47, Encoding::DWord, "WhatsThisHelpID"},
    {48, Encoding::Flag, "Appearance"},
    {50, Encoding::Flag, "RightToLeft", -1},
    {51, Encoding::Text, "ToolTipText"},
    {52, Encoding::Flag, "OLEDragMode", 1},
    {53, Encoding::Byte, "OLEDropMode"},
    {54, Encoding::Flag, "CausesValidation"},
    {55, Encoding::Text, "DataMember"},
    {56, Encoding::DataFormat, ""},
};

}  // namespace

// Built once on the first call and shared by every caller for the rest of the program.
const RecordLayout& TextBoxRecordFields() {
    static const RecordLayout layout{"TextBox", kTextBoxFields};
    return layout;
}

RowTable TextBoxRows() { return kTextBoxRows; }

}  // namespace redere6
