/*
 * Describes a menu item: a record layout of its fields in the order the reader keeps and a row
 * table mapping menu stream ids to encodings and fields. The layout is held in a function-local
 * static and the rows returned as a RowTable over the constexpr array.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// The menu item's record keeps its own order; Index is a double and UnknownText outlives a reset.
constexpr RecordField kMenuFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"Index", FieldType::Double, -1},
    {"Visible", FieldType::Integer, -1},
    {"UnknownText", FieldType::Text, 0, "", true},
    {"Caption", FieldType::Text, 0, ""},
    {"Checked", FieldType::Integer, 0},
    {"Enabled", FieldType::Integer, -1},
    {"SeparatorBar", FieldType::Integer, 0},
    {"IndentNext", FieldType::Integer, 0},
    {"Shortcut", FieldType::Integer, 0},
    {"WindowList", FieldType::Integer, 0},
    {"HelpContextID", FieldType::Double, 0},
    {"NegotiatePosition", FieldType::Integer, 0},
};

// Id 9 has no row. The IndentNext row is the only row among these tables that carries a RowHook,
// beside its flag value. Shortcut is a word and NegotiatePosition a byte.
constexpr PropertyRow kMenuRows[] = {
    {1, Encoding::Index, "Index"},
    {2, Encoding::Flag, "Visible"},
    {3, Encoding::Text, "Caption"},
    {4, Encoding::Flag, "Checked", -1},
    {5, Encoding::Flag, "Enabled"},
    {6, Encoding::Flag, "SeparatorBar", -1},
    {7, Encoding::Flag, "IndentNext", -1, "", RowHook::MenuIndentNext},
    {8, Encoding::Word, "Shortcut"},
    {10, Encoding::WideText, "UnknownText"},
    {11, Encoding::Flag, "WindowList", -1},
    {12, Encoding::DWord, "HelpContextID"},
    {13, Encoding::Byte, "NegotiatePosition"},
};

}  // namespace

// Built on first call and shared by reference afterwards.
const RecordLayout& MenuRecordFields() {
    static const RecordLayout layout{"Menu", kMenuFields};
    return layout;
}

RowTable MenuRows() { return kMenuRows; }

}  // namespace redere6
