#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& TextBoxAnnotations() {
    static const AnnotationTable table{"TextBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
