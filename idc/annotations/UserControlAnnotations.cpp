#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& UserControlAnnotations() {
    static const AnnotationTable table{"UserControl", NamePolicy::FormKind, kRows, {}};
    return table;
}

}  // namespace redere6
