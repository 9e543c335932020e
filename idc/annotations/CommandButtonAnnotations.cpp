#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& CommandButtonAnnotations() {
    static const AnnotationTable table{"CommandButton", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
