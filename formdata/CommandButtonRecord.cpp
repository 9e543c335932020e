/*
 * Lays out the CommandButton record fields and the property rows of its stream, in the same form
 * as the other control kinds. The layout is a function-local static shared by all callers, and the
 * rows are a constant array returned as a RowTable.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// The fields are listed with Name first and the rest in alphabetical order, each with its default.
// The Font fields are split into separate named entries, while the stream carries them in one Font
// row.
constexpr RecordField kCommandButtonFields[] = {
    {"Name", FieldType::Text, 0, "Command1"},
    {"Appearance", FieldType::Integer, 1},
    {"BackColor", FieldType::Double, -2147483633},
    {"Cancel", FieldType::Integer, 0},
    {"Caption", FieldType::Text, 0, "Command1"},
    {"CausesValidation", FieldType::Integer, -1},
    {"Default", FieldType::Integer, 0},
    {"DisabledPicture", FieldType::Text, 0, "(None)"},
    {"DownPicture", FieldType::Text, 0, "(None)"},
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
    {"Height", FieldType::Double, 0},
    {"HelpContextID", FieldType::Double, 0},
    {"Index", FieldType::Integer, -1},
    {"Left", FieldType::Double, 0},
    {"MaskColor", FieldType::Double, 12632256},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"Picture", FieldType::Text, 0, "(None)"},
    {"RightToLeft", FieldType::Integer, 0},
    {"Style", FieldType::Integer, 0},
    {"TabIndex", FieldType::Integer, 0},
    {"TabStop", FieldType::Integer, -1},
    {"Tag", FieldType::Text, 0, ""},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"UseMaskColor", FieldType::Integer, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// Property ids belong to each kind: here ControlPosition is id 4 and Enabled is id 8, where the
// ComboBox uses 5 and 9. A row for one kind therefore cannot be looked up in another kind's table.
// Flag rows give a fourth member of -1 or 1 on some entries (Default, Cancel, DragMode, Style) and
// leave it out on others.
constexpr PropertyRow kCommandButtonRows[] = {
    {1, Encoding::Text, "Caption"},
    {2, Encoding::Index, "Index"},
    {3, Encoding::DWord, "BackColor"},
    {4, Encoding::ControlPosition, ""},
    {8, Encoding::Flag, "Enabled"},
    {9, Encoding::Flag, "Visible"},
    {10, Encoding::Byte, "MousePointer"},
    {17, Encoding::Word, "TabIndex"},
    {19, Encoding::Flag, "Default", -1},
    {20, Encoding::Flag, "Cancel", -1},
    {22, Encoding::Flag, "DragMode", 1},
    {23, Encoding::Picture, "DragIcon"},
    {24, Encoding::Flag, "TabStop"},
    {25, Encoding::WideText, "Tag"},
    {27, Encoding::DWord, "HelpContextID"},
    {28, Encoding::Picture, "MouseIcon"},
    {29, Encoding::Font, ""},
    {30, Encoding::DWord, "WhatsThisHelpID"},
    {31, Encoding::Flag, "Appearance"},
    {33, Encoding::Flag, "RightToLeft", -1},
    {34, Encoding::Picture, "Picture"},
    {35, Encoding::Picture, "DisabledPicture"},
    {36, Encoding::Picture, "DownPicture"},
    {37, Encoding::Text, "ToolTipText"},
    {38, Encoding::Flag, "OLEDropMode", 1},
    {39, Encoding::DWord, "MaskColor"},
    {40, Encoding::Flag, "UseMaskColor", -1},
    {41, Encoding::Flag, "Style", 1},
    {42, Encoding::Flag, "CausesValidation"},
};

}  // namespace

// The layout is built on the first call and the same reference is returned afterwards.
const RecordLayout& CommandButtonRecordFields() {
    static const RecordLayout layout{"CommandButton", kCommandButtonFields};
    return layout;
}

// The array of 29 rows becomes the RowTable that the kind table stores for CommandButton.
RowTable CommandButtonRows() { return kCommandButtonRows; }

}  // namespace redere6
