/*
 * Lists the frame properties to annotate, each an id with a value shape and item names, and builds
 * the "Frame" AnnotationTable under the control naming policy.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Id 21 is a picture-shaped Icon and there is no DragIcon row; position at 5 leaves 6 to 8 without
// rows, and BorderStyle at 34 is the last id.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
    {2, ValueShape::Plain, {")_Index"}},
    {3, ValueShape::Plain, {")_BackColor"}},
    {4, ValueShape::Plain, {")_ForeColor"}},
    {5, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {9, ValueShape::Plain, {")_Enabled"}},
    {10, ValueShape::Plain, {")_Visible"}},
    {11, ValueShape::Plain, {")_MousePointer"}},
    {18, ValueShape::Plain, {")_TabIndex"}},
    {20, ValueShape::Plain, {")_DragMode"}},
    {21, ValueShape::Picture, {")_Icon"}},
    {22, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {24, ValueShape::Plain, {")_ClipControls"}},
    {25, ValueShape::Plain, {")_HelpContextID"}},
    {26, ValueShape::Picture, {")_MouseIcon"}},
    {27, ValueShape::Plain, {")_Font"}},
    {28, ValueShape::Plain, {")_WhatsThisHelp"}},
    {29, ValueShape::Plain, {")_Appearance"}},
    {31, ValueShape::Plain, {")_RightToLeft"}},
    {32, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {33, ValueShape::Plain, {")_OLEDropMode"}},
    {34, ValueShape::Plain, {")_BorderStyle"}},
};
}  // namespace

const AnnotationTable& FrameAnnotations() {
    // Made on the first call, then reused.
    static const AnnotationTable table{"Frame", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
