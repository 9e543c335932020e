#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kDataFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& DataRecordFields() {
    static const RecordLayout layout{"Data", kDataFields};
    return layout;
}

RowTable DataRows() { return {}; }

}  // namespace redere6
