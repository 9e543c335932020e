/*
 * Gives the Data control's record layout and its property rows. The field table lists each field
 * with its type and default, and the row table maps each property id read from the stream to an
 * encoding and the field it fills. Every field a row names has an entry in the field table, while
 * Name, the Font fields and the four size and place fields are named by no row.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Text fields carry their default in the fourth member and leave the number 0; the others carry it
// in the number, so Enabled, Visible, Index and FontCharset default to -1 here.
constexpr RecordField kDataFields[] = {
    {"Name", FieldType::Text, 0, "Data1"},
    {"Align", FieldType::Integer, 0},
    {"Appearance", FieldType::Integer, 1},
    {"BackColor", FieldType::Double, -2147483643},
    {"BOFAction", FieldType::Integer, 0},
    {"Caption", FieldType::Text, 0, "Data1"},
    {"Connect", FieldType::Text, 0, "Access 2000;"},
    {"DatabaseName", FieldType::Text, 0, ""},
    {"DefaultCursorType", FieldType::Integer, 0},
    {"DefaultType", FieldType::Integer, 2},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"DragMode", FieldType::Integer, 0},
    {"Enabled", FieldType::Integer, -1},
    {"EOFAction", FieldType::Integer, 0},
    {"Exclusive", FieldType::Integer, 0},
    {"FontName", FieldType::Text, 0, "MS Sans Serif"},
    {"FontSize", FieldType::Double, 8},
    {"FontItalic", FieldType::Integer, 0},
    {"FontUnderline", FieldType::Integer, 0},
    {"FontStrikethrough", FieldType::Integer, 0},
    {"FontCharset", FieldType::Integer, -1},
    {"FontBold", FieldType::Integer, 0},
    {"ForeColor", FieldType::Double, -2147483640},
    {"Height", FieldType::Double, 0},
    {"Index", FieldType::Integer, -1},
    {"Left", FieldType::Double, 0},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"Negotiate", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"Options", FieldType::Double, 0},
    {"ReadOnly", FieldType::Integer, 0},
    {"RecordsetType", FieldType::Integer, 1},
    {"RecordSource", FieldType::Text, 0, ""},
    {"RightToLeft", FieldType::Integer, 0},
    {"Tag", FieldType::Text, 0, ""},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// The database texts are counted wide texts; Exclusive and ReadOnly take their byte's truth.
constexpr PropertyRow kDataRows[] = {
    {1, Encoding::Index, "Index"},
    {2, Encoding::ControlPosition, ""},
    {6, Encoding::Flag, "Enabled"},
    {7, Encoding::Flag, "Visible"},
    {8, Encoding::Byte, "MousePointer"},
    {16, Encoding::WideText, "Tag"},
    {18, Encoding::WideText, "Connect"},
    {19, Encoding::WideText, "DatabaseName"},
    {22, Encoding::TruthByte, "Exclusive"},
    {23, Encoding::TruthByte, "ReadOnly"},
    {24, Encoding::WideText, "RecordSource"},
    {25, Encoding::Text, "Caption"},
    {27, Encoding::Word, "Options"},
    {28, Encoding::DWord, "BackColor"},
    {29, Encoding::DWord, "ForeColor"},
    {30, Encoding::Flag, "DragMode", 1},
    {31, Encoding::Picture, "DragIcon"},
    {32, Encoding::Picture, "MouseIcon"},
    {33, Encoding::Font, ""},
    {34, Encoding::Byte, "Align"},
    {35, Encoding::Flag, "BOFAction", 1},
    {36, Encoding::Byte, "EOFAction"},
    {37, Encoding::Byte, "RecordsetType"},
    {38, Encoding::DWord, "WhatsThisHelpID"},
    {39, Encoding::Flag, "Appearance"},
    {40, Encoding::Flag, "Negotiate", -1},
    {41, Encoding::Flag, "RightToLeft", -1},
    {42, Encoding::Flag, "OLEDropMode", 1},
    {43, Encoding::Text, "ToolTipText"},
    {44, Encoding::Byte, "DefaultType"},
    {45, Encoding::Byte, "DefaultCursorType"},
};

}  // namespace

// Built on the first call and kept for the program's life, so the reference returned stays valid;
// the layout is named "Data" over the fields above.
const RecordLayout& DataRecordFields() {
    static const RecordLayout layout{"Data", kDataFields};
    return layout;
}

// A view of the static rows, ids ascending with gaps for ids that have no row. The same property
// takes its own id in each control: Tag is 16 here but 26 for a DirListBox and 33 for a
// FileListBox. Rows with an empty field name, such as the position at 2 and the font at 33, name
// no single field.
RowTable DataRows() { return kDataRows; }

}  // namespace redere6
