/*
 * Gives the vertical scroll bar its record, the shared scroll-bar fields with default Name
 * VSCROLL1, and the shared scroll-bar rows.
 */
#include "formdata/RecordFields.h"
#include "formdata/ScrollBarRows.h"

namespace redere6 {

namespace {

constexpr auto kVScrollBarFields = ScrollBarFields("VSCROLL1");

}  // namespace

const RecordLayout& VScrollBarRecordFields() {
    static const RecordLayout layout{"VScrollBar", kVScrollBarFields};
    return layout;
}

RowTable VScrollBarRows() { return kScrollBarRows; }

}  // namespace redere6
