/*
 * Gives the DirListBox control's record layout and its property rows: the fields with their types
 * and defaults, and the stream ids that fill them. Every field a row names has an entry in the
 * field table.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Name defaults to "Dir1"; Name, the Font fields and the size and place fields are named by no
// row.
constexpr RecordField kDirListBoxFields[] = {
    {"Name", FieldType::Text, 0, "Dir1"},
    {"Appearance", FieldType::Integer, 1},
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
    {"Index", FieldType::Integer, -1},
    {"Left", FieldType::Double, 0},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"OLEDragMode", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"TabIndex", FieldType::Integer, 0},
    {"TabStop", FieldType::Integer, -1},
    {"Tag", FieldType::Text, 0, ""},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// Ids run ascending from 1 with gaps; here the colours come at 2 and 3 before the position at 4,
// where the Data control reads its position at 2. DragMode, OLEDragMode and OLEDropMode carry a
// fourth value of 1 beside their field name, and the other rows leave it 0.
constexpr PropertyRow kDirListBoxRows[] = {
    {1, Encoding::Index, "Index"},
    {2, Encoding::DWord, "BackColor"},
    {3, Encoding::DWord, "ForeColor"},
    {4, Encoding::ControlPosition, ""},
    {8, Encoding::Flag, "Enabled"},
    {9, Encoding::Flag, "Visible"},
    {10, Encoding::Byte, "MousePointer"},
    {11, Encoding::Word, "TabIndex"},
    {23, Encoding::Flag, "DragMode", 1},
    {24, Encoding::Picture, "DragIcon"},
    {25, Encoding::Flag, "TabStop"},
    {26, Encoding::WideText, "Tag"},
    {28, Encoding::DWord, "HelpContextID"},
    {30, Encoding::Picture, "MouseIcon"},
    {31, Encoding::Font, ""},
    {32, Encoding::DWord, "WhatsThisHelpID"},
    {33, Encoding::Flag, "Appearance"},
    {35, Encoding::Text, "ToolTipText"},
    {36, Encoding::Flag, "OLEDragMode", 1},
    {37, Encoding::Flag, "OLEDropMode", 1},
    {39, Encoding::Flag, "CausesValidation"},
};

}  // namespace

// Built once on the first call; the reference stays valid for the program's life.
const RecordLayout& DirListBoxRecordFields() {
    static const RecordLayout layout{"DirListBox", kDirListBoxFields};
    return layout;
}

// Returns a view of the static row array, valid for the program's life.
RowTable DirListBoxRows() { return kDirListBoxRows; }

}  // namespace redere6
