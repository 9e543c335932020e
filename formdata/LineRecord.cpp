#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kLineFields[] = {
    {"Name", FieldType::Text, 0, ""},
};

}  // namespace

const RecordLayout& LineRecordFields() {
    static const RecordLayout layout{"Line", kLineFields};
    return layout;
}

RowTable LineRows() { return {}; }

}  // namespace redere6
