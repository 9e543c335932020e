/*
 * Lists the check box properties to annotate, each row a property id, the shape of its value and
 * its item names: one name for plain and picture rows, a length then the text for text rows, four
 * for the position row. The accessor wraps the rows, the kind name "CheckBox" and the control
 * naming policy in one AnnotationTable.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Ids rise from row to row; position takes id 5 and the next row is 9, so 6 to 8 have no row, and
// neither do 12 to 17.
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
    {28, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSource"}},
    {29, ValueShape::NarrowText, {")_DataFieldLength", ")_DataField"}},
    {31, ValueShape::Picture, {")_MouseIcon"}},
    {32, ValueShape::Plain, {")_Font"}},
    {33, ValueShape::Plain, {")_WhatsThisHelp"}},
    {34, ValueShape::Plain, {")_Appearance"}},
    {36, ValueShape::Plain, {")_RightToLeft"}},
    {37, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {38, ValueShape::Picture, {")_Picture"}},
    {39, ValueShape::Picture, {")_DisabledPicture"}},
    {40, ValueShape::Picture, {")_DownPicture"}},
    {41, ValueShape::Plain, {")_Style"}},
    {42, ValueShape::Plain, {")_OLEDropMode"}},
    {43, ValueShape::Plain, {")_MaskColor"}},
    {44, ValueShape::Plain, {")_UseMaskColor"}},
    {45, ValueShape::Plain, {")_CausesValidation"}},
    {46, ValueShape::NarrowText, {")_DataMemberLength", ")_DataMember"}},
    {47, ValueShape::Plain, {")_DataFormat"}},
};
}  // namespace

const AnnotationTable& CheckBoxAnnotations() {
    // Built once on the first call as a function-local static and shared by every later caller;
    // the empty braces list no unannotated ids.
    static const AnnotationTable table{"CheckBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
