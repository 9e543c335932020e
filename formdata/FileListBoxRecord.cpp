/*
 * Gives the FileListBox control's record layout and property rows, in the same form as the other
 * controls: a field table with types and defaults, and a row table mapping stream ids to encodings
 * and fields. Every field a row names has an entry in the field table.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Pattern defaults to "*.*" and Name to "File1"; of the file attribute fields, Normal, ReadOnly
// and Archive default to -1 while Hidden and System default to 0.
constexpr RecordField kFileListBoxFields[] = {
    {"Name", FieldType::Text, 0, "File1"},
    {"Appearance", FieldType::Integer, 1},
    {"Archive", FieldType::Integer, -1},
    {"BackColor", FieldType::Double, -2147483643},
    {"CausesValidation", FieldType::Integer, -1},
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
    {"ForeColor", FieldType::Double, -2147483640},
    {"Height", FieldType::Double, 0},
    {"HelpContextID", FieldType::Double, 0},
    {"Hidden", FieldType::Integer, 0},
    {"Index", FieldType::Integer, -1},
    {"Left", FieldType::Double, 0},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"MultiSelect", FieldType::Integer, 0},
    {"Normal", FieldType::Integer, -1},
    {"OLEDragMode", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"Pattern", FieldType::Text, 0, "*.*"},
    {"ReadOnly", FieldType::Integer, -1},
    {"System", FieldType::Integer, 0},
    {"TabIndex", FieldType::Integer, 0},
    {"TabStop", FieldType::Integer, -1},
    {"Tag", FieldType::Text, 0, ""},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// The attribute flags sit together at ids 15 to 19, Hidden and System with a fourth value of -1
// and the three before them without it. Id 14 and ids 20 to 29 have no row. Pattern at 13 is a
// plain text, while Tag at 33 is a wide text.
constexpr PropertyRow kFileListBoxRows[] = {
    {1, Encoding::Index, "Index"},
    {2, Encoding::DWord, "BackColor"},
    {3, Encoding::DWord, "ForeColor"},
    {4, Encoding::ControlPosition, ""},
    {8, Encoding::Flag, "Enabled"},
    {9, Encoding::Flag, "Visible"},
    {10, Encoding::Byte, "MousePointer"},
    {11, Encoding::Word, "TabIndex"},
    {13, Encoding::Text, "Pattern"},
    {15, Encoding::Flag, "Normal"},
    {16, Encoding::Flag, "ReadOnly"},
    {17, Encoding::Flag, "Archive"},
    {18, Encoding::Flag, "Hidden", -1},
    {19, Encoding::Flag, "System", -1},
    {30, Encoding::Flag, "DragMode", 1},
    {31, Encoding::Picture, "DragIcon"},
    {32, Encoding::Flag, "TabStop"},
    {33, Encoding::WideText, "Tag"},
    {35, Encoding::DWord, "HelpContextID"},
    {36, Encoding::Byte, "MultiSelect"},
    {40, Encoding::Picture, "MouseIcon"},
    {41, Encoding::Font, ""},
    {42, Encoding::DWord, "WhatsThisHelpID"},
    {43, Encoding::Flag, "Appearance"},
    {45, Encoding::Text, "ToolTipText"},
    {46, Encoding::Flag, "OLEDragMode", 1},
    {47, Encoding::Flag, "OLEDropMode", 1},
    {48, Encoding::Flag, "CausesValidation"},
};

}  // namespace

// Built once on the first call and shared for the program's life.
const RecordLayout& FileListBoxRecordFields() {
    static const RecordLayout layout{"FileListBox", kFileListBoxFields};
    return layout;
}

// A view over the static row array.
RowTable FileListBoxRows() { return kFileListBoxRows; }

}  // namespace redere6
