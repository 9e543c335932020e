#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kDirListBoxFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& DirListBoxRecordFields() {
    static const RecordLayout layout{"DirListBox", kDirListBoxFields};
    return layout;
}

RowTable DirListBoxRows() { return {}; }

}  // namespace redere6
