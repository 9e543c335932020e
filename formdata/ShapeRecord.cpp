#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kShapeFields[] = {
    {"Name", FieldType::Text, 0, ""},
};

}  // namespace

const RecordLayout& ShapeRecordFields() {
    static const RecordLayout layout{"Shape", kShapeFields};
    return layout;
}

RowTable ShapeRows() { return {}; }

}  // namespace redere6
