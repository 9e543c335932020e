#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& PictureBoxAnnotations() {
    static const AnnotationTable table{"PictureBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
