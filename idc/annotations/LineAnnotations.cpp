/*
 * Lists the line control's annotated properties and builds the "Line" AnnotationTable under the
 * control naming policy; X1, Y1, X2 and Y2 are four plain rows at ids 3 to 6 rather than one
 * position row, and id 8 has no row.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},        {2, ValueShape::Plain, {")_BorderColor"}},
    {3, ValueShape::Plain, {")_X1"}},           {4, ValueShape::Plain, {")_Y1"}},
    {5, ValueShape::Plain, {")_X2"}},           {6, ValueShape::Plain, {")_Y2"}},
    {7, ValueShape::Plain, {")_Visible"}},      {9, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {10, ValueShape::Plain, {")_DrawMode"}},    {11, ValueShape::Plain, {")_BorderStyle"}},
    {12, ValueShape::Plain, {")_BorderWidth"}},
};
}  // namespace

const AnnotationTable& LineAnnotations() {
    static const AnnotationTable table{"Line", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
