/*
 * Defines the OptionButton's property record and its id table. The fields give types and defaults,
 * and the rows tie each stream id to an encoding and a field. The reader stores each decoded value
 * into the record built from this layout, and Reset restores these defaults before every control,
 * because no field here is kept on reset.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// TabIndex is an Integer field here, so StoreNumber refuses a Word value above 32767: a TabIndex
// of 40000 fails the read, where the OLE record's Double TabIndex would take it. The Font fields
// have no rows of their own, since StoreFont fills all seven of them from the font block.
constexpr RecordField kOptionButtonFields[] = {
    {"Name", FieldType::Text, 0, "Option1"},
    {"Alignment", FieldType::Integer, 0},
    {"Appearance", FieldType::Integer, 1},
    {"BackColor", FieldType::Double, -2147483633},
    {"Caption", FieldType::Text, 0, "Option1"},
    {"CausesValidation", FieldType::Integer, -1},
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
    {"ForeColor", FieldType::Double, -2147483630},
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
    {"Value", FieldType::Integer, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// Id 5 fills the four position fields. Id 29 takes the font block into the Font fields. Flag rows
// store their FlagValue on presence: Value -1, Alignment 1, Style 1, RightToLeft -1. Rows with no
// fourth value store 0, so id 10 turns Visible from its default of -1 to 0. Ids 22, 28 and 35 to
// 37 are picture rows, which are read by ReadPictureValue with the OptionButton's own picture
// properties.
constexpr PropertyRow kOptionButtonRows[] = {
    {1, Encoding::Text, "Caption"},           {2, Encoding::Index, "Index"},
    {3, Encoding::DWord, "BackColor"},        {4, Encoding::DWord, "ForeColor"},
    {5, Encoding::ControlPosition, ""},       {9, Encoding::Flag, "Enabled"},
    {10, Encoding::Flag, "Visible"},          {11, Encoding::Byte, "MousePointer"},
    {18, Encoding::Word, "TabIndex"},         {19, Encoding::Flag, "Value", -1},
    {21, Encoding::Flag, "DragMode", 1},      {22, Encoding::Picture, "DragIcon"},
    {23, Encoding::Flag, "TabStop"},          {24, Encoding::WideText, "Tag"},
    {25, Encoding::Flag, "Alignment", 1},     {26, Encoding::DWord, "HelpContextID"},
    {28, Encoding::Picture, "MouseIcon"},     {29, Encoding::Font, ""},
    {30, Encoding::DWord, "WhatsThisHelpID"}, {31, Encoding::Flag, "Appearance"},
    {33, Encoding::Flag, "RightToLeft", -1},  {34, Encoding::Text, "ToolTipText"},
    {35, Encoding::Picture, "Picture"},       {36, Encoding::Picture, "DisabledPicture"},
    {37, Encoding::Picture, "DownPicture"},   {38, Encoding::Flag, "Style", 1},
    {39, Encoding::Flag, "OLEDropMode", 1},   {40, Encoding::DWord, "MaskColor"},
    {41, Encoding::Flag, "UseMaskColor", -1}, {42, Encoding::Flag, "CausesValidation"},
};

}  // namespace

// The layout is built on the first call and lives for the rest of the run.
const RecordLayout& OptionButtonRecordFields() {
    static const RecordLayout layout{"OptionButton", kOptionButtonFields};
    return layout;
}

// Returns a view of the static row array; nothing is copied.
RowTable OptionButtonRows() { return kOptionButtonRows; }

}  // namespace redere6
