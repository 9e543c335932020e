#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kTimerFields[] = {
    {"Name", FieldType::Text, 0, ""},
};

}  // namespace

const RecordLayout& TimerRecordFields() {
    static const RecordLayout layout{"Timer", kTimerFields};
    return layout;
}

RowTable TimerRows() { return {}; }

}  // namespace redere6
