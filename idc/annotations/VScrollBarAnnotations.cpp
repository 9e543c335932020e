#include "idc/AnnotationTable.h"

namespace redere6 {

// A vertical scroll bar's items are those of a horizontal one.
const AnnotationTable& VScrollBarAnnotations() {
    static const AnnotationTable table{"VScrollBar", NamePolicy::ControlKind, HScrollBarAnnotations().Rows, {}};
    return table;
}

}  // namespace redere6
