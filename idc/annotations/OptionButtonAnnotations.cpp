/*
 * Describes how an OptionButton's property records are annotated. kRows maps each property id byte
 * to the shape of its value and the names of the items that value yields. OptionButtonAnnotations
 * wraps the rows once in an AnnotationTable under the control naming policy, with an empty
 * unannotated-id list.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Text rows name the length item before the text. The Position row names Left, Top, Width and
// Height in that order. Ids with no row, such as 6 to 8, get no names from this table.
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
    {19, ValueShape::Plain, {")_Value"}},
    {21, ValueShape::Plain, {")_DragMode"}},
    {22, ValueShape::Picture, {")_DragIcon"}},
    {23, ValueShape::Plain, {")_TabStop"}},
    {24, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {25, ValueShape::Plain, {")_Alignment"}},
    {26, ValueShape::Plain, {")_HelpContextID"}},
    {28, ValueShape::Picture, {")_MouseIcon"}},
    {29, ValueShape::Plain, {")_Font"}},
    {30, ValueShape::Plain, {")_WhatsThisHelp"}},
    {31, ValueShape::Plain, {")_Appearance"}},
    {33, ValueShape::Plain, {")_RightToLeft"}},
    {34, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {35, ValueShape::Picture, {")_Picture"}},
    {36, ValueShape::Picture, {")_DisabledPicture"}},
    {37, ValueShape::Picture, {")_DownPicture"}},
    {38, ValueShape::Plain, {")_Style"}},
    {39, ValueShape::Plain, {")_OLEDropMode"}},
    {40, ValueShape::Plain, {")_MaskColor"}},
    {41, ValueShape::Plain, {")_UseMaskColor"}},
    {42, ValueShape::Plain, {")_CausesValidation"}},
};
}  // namespace

const AnnotationTable& OptionButtonAnnotations() {
    static const AnnotationTable table{"OptionButton", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
