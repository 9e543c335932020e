#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// A timer has no size: its Left and Top are two plain dwords.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},    {2, ValueShape::Plain, {")_Enabled"}},
    {3, ValueShape::Plain, {")_Interval"}}, {5, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {7, ValueShape::Plain, {")_Left"}},     {8, ValueShape::Plain, {")_Top"}},
};
}  // namespace

const AnnotationTable& TimerAnnotations() {
    static const AnnotationTable table{"Timer", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
