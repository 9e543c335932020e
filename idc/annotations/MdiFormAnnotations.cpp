#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& MdiFormAnnotations() {
    static const AnnotationTable table{"MDIForm", NamePolicy::FormKind, kRows, {}};
    return table;
}

}  // namespace redere6
