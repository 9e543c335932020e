#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kFileListBoxFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& FileListBoxRecordFields() {
    static const RecordLayout layout{"FileListBox", kFileListBoxFields};
    return layout;
}

RowTable FileListBoxRows() { return {}; }

}  // namespace redere6
