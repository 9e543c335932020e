/*
 * Builds the "Form" table from a single plain row, id 0 named "_Unfilled", under the form naming
 * policy.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& FormAnnotations() {
    static const AnnotationTable table{"Form", NamePolicy::FormKind, kRows, {}};
    return table;
}

}  // namespace redere6
