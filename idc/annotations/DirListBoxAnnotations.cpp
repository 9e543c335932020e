/*
 * Lists the directory list box properties to annotate, each an id with a value shape and item
 * names, and builds the "DirListBox" AnnotationTable from them under the control naming policy.
 * MouseIcon, for example, is id 30 here but 29 in the drive list box table, and OLEDragMode at 36
 * has no row there at all.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// From id 29 on the ids differ from a drive list box's.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},
    {2, ValueShape::Plain, {")_BackColor"}},
    {3, ValueShape::Plain, {")_ForeColor"}},
    {4, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {8, ValueShape::Plain, {")_Enabled"}},
    {9, ValueShape::Plain, {")_Visible"}},
    {10, ValueShape::Plain, {")_MousePointer"}},
    {11, ValueShape::Plain, {")_TabIndex"}},
    {23, ValueShape::Plain, {")_DragMode"}},
    {24, ValueShape::Picture, {")_DragIcon"}},
    {25, ValueShape::Plain, {")_TabStop"}},
    {26, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {28, ValueShape::Plain, {")_HelpContextID"}},
    {30, ValueShape::Picture, {")_MouseIcon"}},
    {31, ValueShape::Plain, {")_Font"}},
    {32, ValueShape::Plain, {")_WhatsThisHelp"}},
    {33, ValueShape::Plain, {")_Appearance"}},
    {35, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {36, ValueShape::Plain, {")_OLEDragMode"}},
    {37, ValueShape::Plain, {")_OLEDropMode"}},
    {39, ValueShape::Plain, {")_CausesValidation"}},
};
}  // namespace

const AnnotationTable& DirListBoxAnnotations() {
    // One table per program, built on the first call and returned by reference.
    static const AnnotationTable table{"DirListBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
