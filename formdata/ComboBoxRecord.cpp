#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kComboBoxFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& ComboBoxRecordFields() {
    static const RecordLayout layout{"ComboBox", kComboBoxFields};
    return layout;
}

RowTable ComboBoxRows() { return {}; }

}  // namespace redere6
