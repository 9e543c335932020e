#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kTextBoxFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& TextBoxRecordFields() {
    static const RecordLayout layout{"TextBox", kTextBoxFields};
    return layout;
}

RowTable TextBoxRows() { return {}; }

}  // namespace redere6
