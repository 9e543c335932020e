/*
 * Gives the annotation of a PictureBox's property records. kRows pairs each property id byte with
 * its value shape and item names. PictureBoxAnnotations builds one AnnotationTable from them under
 * the control naming policy, together with kUnannotated, the ids listed as taking no script items.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// The ids ascend with gaps. The Position row at 5 yields four items, and each NarrowText row
// yields a length item and a text item, so one row here names one, two or four items.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_BackColor"}},
    {2, ValueShape::Plain, {")_Index"}},
    {3, ValueShape::Picture, {")_Picture"}},
    {4, ValueShape::Plain, {")_ForeColor"}},
    {5, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {9, ValueShape::Plain, {")_Enabled"}},
    {10, ValueShape::Plain, {")_Visible"}},
    {11, ValueShape::Plain, {")_MousePointer"}},
    {18, ValueShape::Plain, {")_TabIndex"}},
    {26, ValueShape::Plain, {")_Flags"}},
    {28, ValueShape::Plain, {")_DrawStyle"}},
    {29, ValueShape::Plain, {")_DrawWidth"}},
    {30, ValueShape::Plain, {")_FillStyle"}},
    {31, ValueShape::Plain, {")_FillColor"}},
    {32, ValueShape::Plain, {")_DrawMode"}},
    {34, ValueShape::Plain, {")_CausesValidation"}},
    {35, ValueShape::Plain, {")_AutoSize"}},
    {36, ValueShape::Plain, {")_BorderStyle"}},
    {37, ValueShape::NarrowText, {")_LinkTopicLength", ")_LinkTopic"}},
    {38, ValueShape::NarrowText, {")_LinkItemLength", ")_LinkItem"}},
    {39, ValueShape::Plain, {")_LinkMode"}},
    {42, ValueShape::Plain, {")_DragMode"}},
    {43, ValueShape::Picture, {")_DragIcon"}},
    {44, ValueShape::Plain, {")_LinkTimeout"}},
    {45, ValueShape::Plain, {")_TabStop"}},
    {46, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {48, ValueShape::Plain, {")_ClipControls"}},
    {49, ValueShape::Plain, {")_HelpContextID"}},
    {50, ValueShape::Plain, {")_Align"}},
    {52, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSource"}},
    {53, ValueShape::NarrowText, {")_DataFieldLength", ")_DataField"}},
    {55, ValueShape::Picture, {")_MouseIcon"}},
    {56, ValueShape::Plain, {")_Negotiate"}},
    {57, ValueShape::Plain, {")_Font"}},
    {58, ValueShape::Plain, {")_WhatsThisHelp"}},
    {59, ValueShape::Plain, {")_Appearance"}},
    {61, ValueShape::Plain, {")_RightToLeft"}},
    {62, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {63, ValueShape::Plain, {")_OLEDragMode"}},
    {64, ValueShape::Plain, {")_OLEDropMode"}},
    {65, ValueShape::NarrowText, {")_DataMemberLength", ")_DataMember"}},
    {66, ValueShape::Plain, {")_DataFormat"}},
    {68, ValueShape::Plain, {")_HasDC"}},
};
// The scale block (26) is decoded and shown without script items, not even its id byte's.
constexpr std::uint8_t kUnannotated[] = {26};
}  // namespace

const AnnotationTable& PictureBoxAnnotations() {
    // This table passes kUnannotated as the fourth argument, where the OptionButton, Shape and
    // TextBox tables pass an empty list. As a function-local static, it is built on the first call
    // and shared by every later one.
    static const AnnotationTable table{"PictureBox", NamePolicy::ControlKind, kRows, kUnannotated};
    return table;
}

}  // namespace redere6
