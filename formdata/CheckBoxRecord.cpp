/*
 * Gives the CheckBox a record layout of six text fields, built once as a function-local static.
 * CheckBoxRows returns an empty table, so FindRow finds no row for any property id of a CheckBox
 * stream.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kCheckBoxFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DisabledPicture", FieldType::Text, 0, "(None)"},
    {"DownPicture", FieldType::Text, 0, "(None)"},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"Picture", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& CheckBoxRecordFields() {
    static const RecordLayout layout{"CheckBox", kCheckBoxFields};
    return layout;
}

// A default-constructed RowTable has no rows, and every FindRow lookup on it returns null.
RowTable CheckBoxRows() { return {}; }

}  // namespace redere6
