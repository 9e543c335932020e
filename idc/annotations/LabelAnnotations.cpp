/*
 * Lists the label properties to annotate, each an id with a value shape and item names, and builds
 * the "Label" AnnotationTable under the control naming policy. Besides Caption and ToolTipText,
 * LinkTopic, LinkItem, DataSource, DataField and DataMember are narrow texts, each with a length
 * item ahead of it; Tag alone is wide.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Position at 5 leaves 6 to 8 empty and the next gap is 12 to 17; LinkMode at 23 and LinkTimeout
// at 28 are plain values.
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
    {19, ValueShape::Plain, {")_BorderStyle"}},
    {20, ValueShape::Plain, {")_Alignment"}},
    {21, ValueShape::NarrowText, {")_LinkTopicLength", ")_LinkTopic"}},
    {22, ValueShape::NarrowText, {")_LinkItemLength", ")_LinkItem"}},
    {23, ValueShape::Plain, {")_LinkMode"}},
    {24, ValueShape::Plain, {")_AutoSize"}},
    {26, ValueShape::Plain, {")_DragMode"}},
    {27, ValueShape::Picture, {")_DragIcon"}},
    {28, ValueShape::Plain, {")_LinkTimeout"}},
    {29, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {30, ValueShape::Plain, {")_WordWrap"}},
    {31, ValueShape::Plain, {")_BackSytle"}},
    {32, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSourceItem"}},
    {33, ValueShape::NarrowText, {")_DataFieldLength", ")_DataFieldItem"}},
    {35, ValueShape::Picture, {")_MouseIcon"}},
    {36, ValueShape::Plain, {")_UseMnemonic"}},
    {37, ValueShape::Plain, {")_Font"}},
    {38, ValueShape::Plain, {")_WhatsThisHelp"}},
    {39, ValueShape::Plain, {")_Appearance"}},
    {41, ValueShape::Plain, {")_RightToLeft"}},
    {42, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {43, ValueShape::Plain, {")_OLEDropMode"}},
    {44, ValueShape::NarrowText, {")_DataMemberLength", ")_DataMember"}},
    {45, ValueShape::Plain, {")_DataFormat"}},
};
}  // namespace

const AnnotationTable& LabelAnnotations() {
    // Made once, on the first call, and shared after it.
    static const AnnotationTable table{"Label", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
