/*
 * Lists the image control properties to annotate, each an id, a value shape and item names, and
 * builds the "Image" AnnotationTable under the control naming policy.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Picture takes id 2, ahead of position at 3, so the next row is 7; DataSource, DataField,
// DataMember and ToolTipText are narrow texts, Tag a wide one.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},
    {2, ValueShape::Picture, {")_Picture"}},
    {3, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {7, ValueShape::Plain, {")_Enabled"}},
    {8, ValueShape::Plain, {")_Visible"}},
    {9, ValueShape::Plain, {")_MousePointer"}},
    {10, ValueShape::Plain, {")_Stretch"}},
    {12, ValueShape::Plain, {")_DragMode"}},
    {13, ValueShape::Picture, {")_DragIcon"}},
    {14, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {15, ValueShape::Plain, {")_BorderStyle"}},
    {16, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSource"}},
    {17, ValueShape::NarrowText, {")_DataFieldLength", ")_DataField"}},
    {19, ValueShape::Picture, {")_MouseIcon"}},
    {20, ValueShape::Plain, {")_WhatsThisHelp"}},
    {21, ValueShape::Plain, {")_Appearance"}},
    {23, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {24, ValueShape::Plain, {")_OLEDragMode"}},
    {25, ValueShape::Plain, {")_OLEDropMode"}},
    {26, ValueShape::NarrowText, {")_DataMemberLength", ")_DataMember"}},
    {27, ValueShape::Plain, {")_DataFormat"}},
};
}  // namespace

const AnnotationTable& ImageAnnotations() {
    // Shared table, built on the first call.
    static const AnnotationTable table{"Image", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
