/*
 * Maps each property id byte of a Shape to its value shape and item names. ShapeAnnotations builds
 * the table once under the control naming policy, with no unannotated ids.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Its only text row, Tag, is WideText.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},        {2, ValueShape::Plain, {")_BackColor"}},
    {3, ValueShape::Plain, {")_BorderColor"}},  {4, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {8, ValueShape::Plain, {")_Visible"}},      {10, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {11, ValueShape::Plain, {")_Shape"}},       {12, ValueShape::Plain, {")_DrawMode"}},
    {13, ValueShape::Plain, {")_BorderStyle"}}, {14, ValueShape::Plain, {")_BorderWidth"}},
    {15, ValueShape::Plain, {")_FillColor"}},   {16, ValueShape::Plain, {")_BackStyle"}},
    {17, ValueShape::Plain, {")_FillStyle"}},
};
}  // namespace

const AnnotationTable& ShapeAnnotations() {
    static const AnnotationTable table{"Shape", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
