/*
 * Lists the HScrollBar properties to annotate, each an id with a value shape and item names, and
 * builds the "HScrollBar" AnnotationTable under the control naming policy. There are no color rows
 * and no text rows but Tag, and Min, Max, SmallChange, LargeChange and Value take ids 10 to 14 as
 * plain values.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// The rows of both scroll bar kinds: only the control's name tells their items apart.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},
    {2, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {6, ValueShape::Plain, {")_Enabled"}},
    {7, ValueShape::Plain, {")_Visible"}},
    {8, ValueShape::Plain, {")_MousePointer"}},
    {9, ValueShape::Plain, {")_TabIndex"}},
    {10, ValueShape::Plain, {")_Min"}},
    {11, ValueShape::Plain, {")_Max"}},
    {12, ValueShape::Plain, {")_SmallChange"}},
    {13, ValueShape::Plain, {")_LargeChange"}},
    {14, ValueShape::Plain, {")_Value"}},
    {16, ValueShape::Plain, {")_DragMode"}},
    {17, ValueShape::Picture, {")_DragIcon"}},
    {18, ValueShape::Plain, {")_TabStop"}},
    {19, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {21, ValueShape::Plain, {")_HelpContextID"}},
    {22, ValueShape::Picture, {")_MouseIcon"}},
    {23, ValueShape::Plain, {")_WhatsThisHelp"}},
    {25, ValueShape::Plain, {")_RightToLeft"}},
    {26, ValueShape::Plain, {")_CausesValidation"}},
};
}  // namespace

const AnnotationTable& HScrollBarAnnotations() {
    // Built on the first call as a static local; later calls get the same table.
    static const AnnotationTable table{"HScrollBar", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
