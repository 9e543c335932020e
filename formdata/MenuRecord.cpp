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

}  // namespace

const RecordLayout& MenuRecordFields() {
    static const RecordLayout layout{"Menu", kMenuFields};
    return layout;
}

}  // namespace redere6
