#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kFrameFields[] = {
    {"Name", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
};

}  // namespace

const RecordLayout& FrameRecordFields() {
    static const RecordLayout layout{"Frame", kFrameFields};
    return layout;
}

RowTable FrameRows() { return {}; }

}  // namespace redere6
