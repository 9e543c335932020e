/*
 * Lists the drive list box properties to annotate, each an id with a value shape and item names,
 * and builds the "DriveListBox" AnnotationTable from them under the control naming policy. Up to
 * HelpContextID at 28 its ids and rows match the directory list box's.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// WhatsThisHelpID is named ")_WhatsThisHelp", without "ID".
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
    {29, ValueShape::Picture, {")_MouseIcon"}},
    {30, ValueShape::Plain, {")_Font"}},
    {31, ValueShape::Plain, {")_WhatsThisHelp"}},
    {32, ValueShape::Plain, {")_Appearance"}},
    {34, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}},
    {35, ValueShape::Plain, {")_OLEDropMode"}},
    {37, ValueShape::Plain, {")_CausesValidation"}},
};
}  // namespace

const AnnotationTable& DriveListBoxAnnotations() {
    // The static local is created on the first call, and the same table is returned to every
    // caller after it.
    static const AnnotationTable table{"DriveListBox", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
