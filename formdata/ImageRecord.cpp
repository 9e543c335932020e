#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kImageFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"Picture", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& ImageRecordFields() {
    static const RecordLayout layout{"Image", kImageFields};
    return layout;
}

RowTable ImageRows() { return {}; }

}  // namespace redere6
