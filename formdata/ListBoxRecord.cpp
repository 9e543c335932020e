#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kListBoxFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& ListBoxRecordFields() {
    static const RecordLayout layout{"ListBox", kListBoxFields};
    return layout;
}

RowTable ListBoxRows() { return {}; }

}  // namespace redere6
