/*
 * Describes the Frame control to the form reader. A record layout lists each Frame property with
 * its type and default, and a row table maps each property id in a Frame's stream to an encoding
 * and the field it fills. Both tables are constexpr; the layout is returned through a
 * function-local static and the rows as a RowTable over the array.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Name comes first and the rest run alphabetically, except that the font fields sit together in a
// fixed order after FontName. Both Name and Caption default to Frame1.
constexpr RecordField kFrameFields[] = {
    {"Name", FieldType::Text, 0, "Frame1"},
    {"Appearance", FieldType::Integer, 1},
    {"BackColor", FieldType::Double, -2147483633},
    {"BorderStyle", FieldType::Integer, 1},
    {"Caption", FieldType::Text, 0, "Frame1"},
    {"ClipControls", FieldType::Integer, -1},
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
    {"HelpContextID", FieldType::Double, 0},
    {"Index", FieldType::Integer, -1},
    {"Left", FieldType::Double, 0},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"RightToLeft", FieldType::Integer, 0},
    {"TabIndex", FieldType::Integer, 0},
    {"Tag", FieldType::Text, 0, ""},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// Ids rise through the table with gaps: 6 to 8, 12 to 17, 19, 23 and 30 have no row here. The
// position and font rows name no field. Tag is read as wide text while Caption and ToolTipText use
// plain text.
constexpr PropertyRow kFrameRows[] = {
    {1, Encoding::Text, "Caption"},           {2, Encoding::Index, "Index"},
    {3, Encoding::DWord, "BackColor"},        {4, Encoding::DWord, "ForeColor"},
    {5, Encoding::ControlPosition, ""},       {9, Encoding::Flag, "Enabled"},
    {10, Encoding::Flag, "Visible"},          {11, Encoding::Byte, "MousePointer"},
    {18, Encoding::Word, "TabIndex"},         {20, Encoding::Flag, "DragMode", 1},
    {21, Encoding::Picture, "DragIcon"},      {22, Encoding::WideText, "Tag"},
    {24, Encoding::Flag, "ClipControls"},     {25, Encoding::DWord, "HelpContextID"},
    {26, Encoding::Picture, "MouseIcon"},     {27, Encoding::Font, ""},
    {28, Encoding::DWord, "WhatsThisHelpID"}, {29, Encoding::Flag, "Appearance"},
    {31, Encoding::Flag, "RightToLeft", -1},  {32, Encoding::Text, "ToolTipText"},
    {33, Encoding::Flag, "OLEDropMode", 1},   {34, Encoding::Flag, "BorderStyle"},
};

}  // namespace

// The static is built on first call and shared by every later caller.
const RecordLayout& FrameRecordFields() {
    static const RecordLayout layout{"Frame", kFrameFields};
    return layout;
}

RowTable FrameRows() { return kFrameRows; }

}  // namespace redere6
