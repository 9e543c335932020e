/*
 * Annotates a UserControl's property records under the form naming policy, with item names
 * beginning "_". kRows gives each id byte its value shape and item names. UserControlAnnotations
 * builds the table once with no unannotated ids.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Id 63 has a row here, "_ClipBehavior", whereas the PropertyPage table lists 63 as unannotated.
// This table has no Caption or Index row, and Tag at 47 is its only text row.
constexpr AnnotationRow kRows[] = {
    {3, ValueShape::Plain, {"_BackColor"}},
    {4, ValueShape::Plain, {"_ForeColor"}},
    {9, ValueShape::Plain, {"_Enabled"}},
    {11, ValueShape::Plain, {"_MousePointer"}},
    {25, ValueShape::Plain, {"_Flags"}},
    {27, ValueShape::Plain, {"_DrawStyle"}},
    {28, ValueShape::Plain, {"_DrawWidth"}},
    {29, ValueShape::Plain, {"_FillStyle"}},
    {30, ValueShape::Plain, {"_FillColor"}},
    {31, ValueShape::Plain, {"_DrawMode"}},
    {33, ValueShape::Picture, {"_Picture"}},
    {34, ValueShape::Plain, {"_BorderStyle"}},
    {42, ValueShape::Plain, {"_HasDC"}},
    {43, ValueShape::Plain, {"_MaskColor"}},
    {44, ValueShape::Picture, {"_MaskPicture"}},
    {47, ValueShape::WideText, {"_TagLength", "_Tag"}},
    {49, ValueShape::Plain, {"_KeyPreview"}},
    {50, ValueShape::Plain, {"_ClipControl"}},
    {53, ValueShape::Position, {"_Left", "_Top", "_Width", "_Height"}},
    {59, ValueShape::Picture, {"_MouseIcon"}},
    {61, ValueShape::Plain, {"_LockControls"}},
    {63, ValueShape::Plain, {"_ClipBehavior"}},
    {64, ValueShape::Plain, {"_Font"}},
    {65, ValueShape::Plain, {"_Appearance"}},
    {69, ValueShape::Plain, {"_RightToLeft"}},
    {70, ValueShape::Plain, {"_HasDC"}},
    {71, ValueShape::Plain, {"_OLEDropMode"}},
    {72, ValueShape::Picture, {"_Palette"}},
    {73, ValueShape::Plain, {"_PaletteMode"}},
    {74, ValueShape::Plain, {"_HitBehavior"}},
    {78, ValueShape::Plain, {"_PropertyPages"}},
    {87, ValueShape::Plain, {"_BackStyle"}},
    {89, ValueShape::Plain, {"_BorderStyle"}},
    // The access keys are a text, yet typed as one array of as many bytes as they have characters,
    // from the length word on.
    {91, ValueShape::Plain, {"_AccessKey"}},
    {92, ValueShape::Plain, {"_EditAtDesignTime"}},
};
}  // namespace

const AnnotationTable& UserControlAnnotations() {
    // The fourth argument is empty, so no id is listed as taking no script items.
    static const AnnotationTable table{"UserControl", NamePolicy::FormKind, kRows, {}};
    return table;
}

}  // namespace redere6
