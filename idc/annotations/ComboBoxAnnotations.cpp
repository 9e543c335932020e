/*
 * Lists the combo box properties to annotate: each row pairs a property id with its value shape
 * and the items it names, a single item for plain and picture rows, a length and a text for text
 * rows, four for position. The rows become one shared AnnotationTable named "ComboBox" under the
 * control naming policy.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Id 1 is Style here, not a caption; after position at 5 the next row is 9, leaving 6 to 8 empty,
// and Tag at 31 is the only wide text beside the narrow Text at 12.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Style"}},
    {2, ValueShape::Plain, {")_Index"}},
    {3, ValueShape::Plain, {")_BackColor"}},
    {4, ValueShape::Plain, {")_ForeColor"}},
    {5, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {9, ValueShape::Plain, {")_Enabled"}},
    {10, ValueShape::Plain, {")_Visible"}},
    {11, ValueShape::Plain, {")_MousePointer"}},
    {12, ValueShape::NarrowText, {")_TextLength", ")_Text"}},
    {19, ValueShape::Plain, {")_TabIndex"}},
    {22, ValueShape::Plain, {")_List"}},
    {23, ValueShape::Plain, {")_Sorted"}},
    {28, ValueShape::Plain, {")_DragMode"}},
    {29, ValueShape::Picture, {")_DragIcon"}},
    {30, ValueShape::Plain, {")_TabStop"}},
    {31, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {33, ValueShape::Plain, {")_ItemData"}},
    {35, ValueShape::Plain, {")_HelpContextID"}},
    {36, ValueShape::Plain, {")_IMEMode"}},
    {37, ValueShape::Picture, {")_MouseIcon"}},
    {38, ValueShape::Plain, {")_Font"}},
    {39, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSource"}},
    {40, ValueShape::NarrowText, {")_DataFieldLength", ")_DataField"}},
    {42, ValueShape::Plain, {")_WhatsThisHelp"}},
    {43, ValueShape::Plain, {")_Appearance"}},
    {45, ValueShape::Plain, {")_IntegralHeight"}},
    {46, ValueShape::Plain, {")_RightToLeft"}},
    {47, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {48, ValueShape::Plain, {")_OLEDragMode"}},
    {49, ValueShape::Plain, {")_OLEDropMode"}},
    {50, ValueShape::Plain, {")_Locked"}},
    {52, ValueShape::Plain, {")_CausesValidation"}},
    {53, ValueShape::NarrowText, {")_DataMemberLength", ")_DataMember"}},
    {54, ValueShape::Plain, {")_DataFormat"}},
};
}  // namespace

const AnnotationTable& ComboBoxAnnotations() {
    // Constructed on the first call and returned by reference to every caller afterwards.
    static const AnnotationTable table{"ComboBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
