#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& MenuAnnotations() {
    static const AnnotationTable table{"Menu", NamePolicy::Menu, kRows, {}};
    return table;
}

}  // namespace redere6
