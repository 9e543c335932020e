/*
 * Lists the data control's annotated properties, each row an id, a value shape and its item names,
 * and builds the "Data" AnnotationTable from them under the control naming policy. Connect,
 * DatabaseName and RecordSource are wide texts like Tag, while Caption and ToolTipText are narrow.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Index comes first and position second, at 2, so the next row is 6; the two color rows only
// appear late, at 28 and 29.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},
    {2, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {6, ValueShape::Plain, {")_Enabled"}},
    {7, ValueShape::Plain, {")_Visible"}},
    {8, ValueShape::Plain, {")_MousePointer"}},
    {16, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {18, ValueShape::WideText, {")_ConnectLength", ")_Connect"}},
    {19, ValueShape::WideText, {")_DatabaseNameLength", ")_DatabaseName"}},
    {22, ValueShape::Plain, {")_Exclusive"}},
    {23, ValueShape::Plain, {")_ReadOnly"}},
    {24, ValueShape::WideText, {")_RecordSourceLength", ")_RecordSourceName"}},
    {25, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
    {27, ValueShape::Plain, {")_Options"}},
    {28, ValueShape::Plain, {")_BackColor"}},
    {29, ValueShape::Plain, {")_ForeColor"}},
    {30, ValueShape::Plain, {")_DragMode"}},
    {31, ValueShape::Picture, {")_DragIcon"}},
    {32, ValueShape::Picture, {")_MouseIcon"}},
    {33, ValueShape::Plain, {")_Font"}},
    {34, ValueShape::Plain, {")_Align"}},
    {35, ValueShape::Plain, {")_BOFAction"}},
    {36, ValueShape::Plain, {")_EOFAction"}},
    {37, ValueShape::Plain, {")_RecordsetType"}},
    {38, ValueShape::Plain, {")_WhatsThisHelp"}},
    {39, ValueShape::Plain, {")_Appearance"}},
    {40, ValueShape::Plain, {")_Negotiate"}},
    {41, ValueShape::Plain, {")_RightToLeft"}},
    {42, ValueShape::Plain, {")_OLEDropMode"}},
    {43, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {44, ValueShape::Plain, {")_DefaultType"}},
    {45, ValueShape::Plain, {")_DefaultCursorType"}},
};
}  // namespace

const AnnotationTable& DataAnnotations() {
    // Built on first use and kept for the program's life; the empty braces list no unannotated
    // ids.
    static const AnnotationTable table{"Data", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
