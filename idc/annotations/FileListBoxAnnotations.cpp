#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& FileListBoxAnnotations() {
    static const AnnotationTable table{"FileListBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
