/*
 * Annotates a TextBox's property records. kRows pairs each property id byte with the shape of its
 * value and the names of its items. TextBoxAnnotations wraps the rows once in an AnnotationTable
 * under the control naming policy, with no ids left unannotated.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Every text row but Tag is NarrowText, and each names its length item first; the row at 34 pairs
// ")_PasswordCharLength" with ")_Password". Position comes at id 4 here but at 5 on OptionButton
// and PictureBox, so the same property can have different ids from control to control.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},
    {2, ValueShape::Plain, {")_BackColor"}},
    {3, ValueShape::Plain, {")_ForeColor"}},
    {4, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {8, ValueShape::Plain, {")_Enabled"}},
    {9, ValueShape::Plain, {")_Visible"}},
    {10, ValueShape::Plain, {")_MousePointer"}},
    {11, ValueShape::NarrowText, {")_TextLength", ")_Text"}},
    {18, ValueShape::Plain, {")_TabIndex"}},
    {19, ValueShape::Plain, {")_BorderStyle"}},
    {20, ValueShape::NarrowText, {")_LinkTopicLength", ")_LinkTopic"}},
    {21, ValueShape::NarrowText, {")_LinkItemLength", ")_LinkItem"}},
    {22, ValueShape::Plain, {")_LinkMode"}},
    {23, ValueShape::Plain, {")_MultiLine"}},
    {24, ValueShape::Plain, {")_ScrollBars"}},
    {29, ValueShape::Plain, {")_DragMode"}},
    {30, ValueShape::Picture, {")_DragIcon"}},
    {31, ValueShape::Plain, {")_LinkTimeout"}},
    {32, ValueShape::Plain, {")_TabStop"}},
    {33, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {34, ValueShape::NarrowText, {")_PasswordCharLength", ")_Password"}},
    {35, ValueShape::Plain, {")_HideSelection"}},
    {36, ValueShape::Plain, {")_Alignment"}},
    {37, ValueShape::Plain, {")_MaxLength"}},
    {38, ValueShape::Plain, {")_HelpContextID"}},
    {40, ValueShape::Plain, {")_IMEMode"}},
    {41, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSource"}},
    {42, ValueShape::NarrowText, {")_DataFieldLength", ")_DataField"}},
    {44, ValueShape::Picture, {")_MouseIcon"}},
    {45, ValueShape::Plain, {")_Locked"}},
    {46, ValueShape::Plain, {")_Font"}},
    {47, ValueShape::Plain, {")_WhatsThisHelp"}},
    {48, ValueShape::Plain, {")_Appearance"}},
    {50, ValueShape::Plain, {")_RightToLeft"}},
    {51, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {52, ValueShape::Plain, {")_OLEDragMode"}},
    {53, ValueShape::Plain, {")_OLEDropMode"}},
    {54, ValueShape::Plain, {")_CausesValidation"}},
    {55, ValueShape::NarrowText, {")_DataMemberLength", ")_DataMember"}},
    {56, ValueShape::Plain, {")_DataFormat"}},
};
}  // namespace

const AnnotationTable& TextBoxAnnotations() {
    // Built on the first call and returned by reference to every caller after.
    static const AnnotationTable table{"TextBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
