#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kVScrollBarFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& VScrollBarRecordFields() {
    static const RecordLayout layout{"VScrollBar", kVScrollBarFields};
    return layout;
}

RowTable VScrollBarRows() { return {}; }

}  // namespace redere6
