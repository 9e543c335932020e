#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kCommandButtonFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DisabledPicture", FieldType::Text, 0, "(None)"},
    {"DownPicture", FieldType::Text, 0, "(None)"},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"Picture", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& CommandButtonRecordFields() {
    static const RecordLayout layout{"CommandButton", kCommandButtonFields};
    return layout;
}

RowTable CommandButtonRows() { return {}; }

}  // namespace redere6
