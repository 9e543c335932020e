/*
 * Lists the list box properties to annotate, each an id with a value shape and item names, and
 * builds the "ListBox" AnnotationTable under the control naming policy.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Position at 4 leaves 5 to 7 empty; List, Sorted, Columns, MultiSelect and ItemData are plain
// values, Tag at 27 is the only wide text, and the longest gap is 11 to 16, before TabIndex at 17.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},
    {2, ValueShape::Plain, {")_BackColor"}},
    {3, ValueShape::Plain, {")_ForeColor"}},
    {4, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {8, ValueShape::Plain, {")_Enabled"}},
    {9, ValueShape::Plain, {")_Visible"}},
    {10, ValueShape::Plain, {")_MousePointer"}},
    {17, ValueShape::Plain, {")_TabIndex"}},
    {20, ValueShape::Plain, {")_List"}},
    {21, ValueShape::Plain, {")_Sorted"}},
    {24, ValueShape::Plain, {")_DragMode"}},
    {25, ValueShape::Picture, {")_DragIcon"}},
    {26, ValueShape::Plain, {")_TabStop"}},
    {27, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {28, ValueShape::Plain, {")_Columns"}},
    {29, ValueShape::Plain, {")_MultiSelect"}},
    {33, ValueShape::Plain, {")_ItemData"}},
    {35, ValueShape::Plain, {")_HelpContextID"}},
    {37, ValueShape::Plain, {")_IMEMode"}},
    {38, ValueShape::Picture, {")_MouseIcon"}},
    {39, ValueShape::Plain, {")_Font"}},
    {40, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSource"}},
    {41, ValueShape::NarrowText, {")_DataFieldLength", ")_DataField"}},
    {43, ValueShape::Plain, {")_WhatsThisHelp"}},
    {44, ValueShape::Plain, {")_Appearance"}},
    {46, ValueShape::Plain, {")_IntegralHeight"}},
    {47, ValueShape::Plain, {")_RightToLeft"}},
    {48, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {49, ValueShape::Plain, {")_OLEDragMode"}},
    {50, ValueShape::Plain, {")_OLEDropMode"}},
    {51, ValueShape::Plain, {")_Style"}},
    {52, ValueShape::Plain, {")_CausesValidation"}},
    {53, ValueShape::NarrowText, {")_DataMemberLength", ")_DataMember"}},
    {54, ValueShape::Plain, {")_DataFormat"}},
};
}  // namespace

const AnnotationTable& ListBoxAnnotations() {
    // Built once on the first call; every later call returns the same table by reference.
    static const AnnotationTable table{"ListBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
