/*
 * Lists the command button properties to annotate, each as an id, a value shape and the names of
 * its items, and builds the "CommandButton" AnnotationTable from them under the control naming
 * policy. There is no ForeColor row, and position sits at id 4.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Position at 4 is followed by 8, so 5 to 7 carry no row; Picture, DisabledPicture and DownPicture
// at 34 to 36 are picture-shaped like the two icons.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
    {2, ValueShape::Plain, {")_Index"}},
    {3, ValueShape::Plain, {")_BackColor"}},
    {4, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {8, ValueShape::Plain, {")_Enabled"}},
    {9, ValueShape::Plain, {")_Visible"}},
    {10, ValueShape::Plain, {")_MousePointer"}},
    {17, ValueShape::Plain, {")_TabIndex"}},
    {19, ValueShape::Plain, {")_Default"}},
    {20, ValueShape::Plain, {")_Cancel"}},
    {22, ValueShape::Plain, {")_DragMode"}},
    {23, ValueShape::Picture, {")_DragIcon"}},
    {24, ValueShape::Plain, {")_TabStop"}},
    {25, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {27, ValueShape::Plain, {")_HelpContextID"}},
    {28, ValueShape::Picture, {")_MouseIcon"}},
    {29, ValueShape::Plain, {")_Font"}},
    {30, ValueShape::Plain, {")_WhatsThisHelp"}},
    {31, ValueShape::Plain, {")_Appearance"}},
    {33, ValueShape::Plain, {")_RightToLeft"}},
    {34, ValueShape::Picture, {")_Picture"}},
    {35, ValueShape::Picture, {")_DisabledPicture"}},
    {36, ValueShape::Picture, {")_DownPicture"}},
    {37, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {38, ValueShape::Plain, {")_OLEDropMode"}},
    {39, ValueShape::Plain, {")_MaskColor"}},
    {40, ValueShape::Plain, {")_UseMaskColor"}},
    {41, ValueShape::Plain, {")_Style"}},
    {42, ValueShape::Plain, {")_CausesValidation"}},
};
}  // namespace

const AnnotationTable& CommandButtonAnnotations() {
    // A static local: one table for all callers, made on the first call.
    static const AnnotationTable table{"CommandButton", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
