/*
 * Lists the file list box properties to annotate, each row an id, a value shape and item names,
 * and builds the "FileListBox" AnnotationTable from them under the control naming policy.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Pattern at 13 is a narrow text with its length item first; Normal, ReadOnly, Archive, Hidden and
// System fill ids 15 to 19 as plain values, and ids 20 to 29 have no row.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},
    {2, ValueShape::Plain, {")_BackColor"}},
    {3, ValueShape::Plain, {")_ForeColor"}},
    {4, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {8, ValueShape::Plain, {")_Enabled"}},
    {9, ValueShape::Plain, {")_Visible"}},
    {10, ValueShape::Plain, {")_MousePointer"}},
    {11, ValueShape::Plain, {")_TabIndex"}},
    {13, ValueShape::NarrowText, {")_PatternLength", ")_Pattern"}},
    {15, ValueShape::Plain, {")_Normal"}},
    {16, ValueShape::Plain, {")_ReadOnly"}},
    {17, ValueShape::Plain, {")_Archive"}},
    {18, ValueShape::Plain, {")_Hidden"}},
    {19, ValueShape::Plain, {")_System"}},
    {30, ValueShape::Plain, {")_DragMode"}},
    {31, ValueShape::Picture, {")_DragIcon"}},
    {32, ValueShape::Plain, {")_TabStop"}},
    {33, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {35, ValueShape::Plain, {")_HelpContextID"}},
    {36, ValueShape::Plain, {")_MultiSelect"}},
    {40, ValueShape::Picture, {")_MouseIcon"}},
    {41, ValueShape::Plain, {")_Font"}},
    {42, ValueShape::Plain, {")_WhatsThisHelp"}},
    {43, ValueShape::Plain, {")_Appearance"}},
    {45, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {46, ValueShape::Plain, {")_OLEDragMode"}},
    {47, ValueShape::Plain, {")_OLEDropMode"}},
    {48, ValueShape::Plain, {")_CausesValidation"}},
};
}  // namespace

const AnnotationTable& FileListBoxAnnotations() {
    // Built once, on the first call, and shared by all callers.
    static const AnnotationTable table{"FileListBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
