#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kOleFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& OleRecordFields() {
    static const RecordLayout layout{"Ole", kOleFields};
    return layout;
}

RowTable OleRows() { return {}; }

}  // namespace redere6
