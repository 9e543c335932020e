#include "formdata/RecordFields.h"
#include "formdata/ScrollBarRows.h"

namespace redere6 {

namespace {

constexpr auto kHScrollBarFields = ScrollBarFields("HScroll1");

}  // namespace

const RecordLayout& HScrollBarRecordFields() {
    static const RecordLayout layout{"HScrollBar", kHScrollBarFields};
    return layout;
}

RowTable HScrollBarRows() { return kScrollBarRows; }

}  // namespace redere6
