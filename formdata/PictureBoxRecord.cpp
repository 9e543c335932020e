/*
 * Gives PictureBox a record of a name and three picture fields with an empty row table, so any id
 * other than the end code finds no row and is an order error.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kPictureBoxFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"Picture", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& PictureBoxRecordFields() {
    static const RecordLayout layout{"PictureBox", kPictureBoxFields};
    return layout;
}

RowTable PictureBoxRows() { return {}; }

}  // namespace redere6
