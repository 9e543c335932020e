#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kHScrollBarFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& HScrollBarRecordFields() {
    static const RecordLayout layout{"HScrollBar", kHScrollBarFields};
    return layout;
}

RowTable HScrollBarRows() { return {}; }

}  // namespace redere6
