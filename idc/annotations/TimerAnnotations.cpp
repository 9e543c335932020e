#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& TimerAnnotations() {
    static const AnnotationTable table{"Timer", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
