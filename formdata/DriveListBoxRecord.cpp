/*
 * Gives a DriveListBox record of only Name, DragIcon and MouseIcon, with an empty default name,
 * and an empty row table.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kDriveListBoxFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& DriveListBoxRecordFields() {
    static const RecordLayout layout{"DriveListBox", kDriveListBoxFields};
    return layout;
}

RowTable DriveListBoxRows() { return {}; }

}  // namespace redere6
