/*
 * Maps each property id byte of a UserDocument to a value shape and item names beginning "_".
 * UserDocumentAnnotations builds one AnnotationTable from them under the form naming policy, with
 * no unannotated ids.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Besides the palette and mouse icon, ids 33 and 35 take pictures. Ids 76 to 79 carry the
// scrolling settings as plain values, and Tag is the only text row.
constexpr AnnotationRow kRows[] = {
    {3, ValueShape::Plain, {"_BackColor"}},
    {4, ValueShape::Plain, {"_ForeColor"}},
    {10, ValueShape::Plain, {"_WindowState"}},
    {11, ValueShape::Plain, {"_MousePointer"}},
    {25, ValueShape::Plain, {"_Flags"}},
    {27, ValueShape::Plain, {"_DrawStyle"}},
    {28, ValueShape::Plain, {"_DrawWidth"}},
    {29, ValueShape::Plain, {"_FillStyle"}},
    {30, ValueShape::Plain, {"_FillColor"}},
    {31, ValueShape::Plain, {"_DrawMode"}},
    {33, ValueShape::Picture, {"_Picture"}},
    {35, ValueShape::Picture, {"_Icon"}},
    {42, ValueShape::Plain, {"_HasDC"}},
    {46, ValueShape::Plain, {"_Visible"}},
    {47, ValueShape::WideText, {"_TagLength", "_Tag"}},
    {49, ValueShape::Plain, {"_KeyPreview"}},
    {50, ValueShape::Plain, {"_ClipControl"}},
    {53, ValueShape::Position, {"_Left", "_Top", "_Width", "_Height"}},
    {59, ValueShape::Picture, {"_MouseIcon"}},
    {61, ValueShape::Plain, {"_LockControls"}},
    {64, ValueShape::Plain, {"_Font"}},
    {65, ValueShape::Plain, {"_Appearance"}},
    {66, ValueShape::Plain, {"_WhatsThisButton"}},
    {67, ValueShape::Plain, {"_WhatsThisHelp"}},
    {69, ValueShape::Plain, {"_RightToLeft"}},
    {70, ValueShape::Plain, {"_HasDC"}},
    {71, ValueShape::Plain, {"_OLEDropMode"}},
    {72, ValueShape::Picture, {"_Palette"}},
    {73, ValueShape::Plain, {"_PaletteMode"}},
    {76, ValueShape::Plain, {"_ScrollBars"}},
    {77, ValueShape::Plain, {"_ContinuousScroll"}},
    {78, ValueShape::Plain, {"_HScrollSmallChange"}},
    {79, ValueShape::Plain, {"_VScrollSmallChange"}},
};
}  // namespace

const AnnotationTable& UserDocumentAnnotations() {
    // Built on the first call; later calls return the same table.
    static const AnnotationTable table{"UserDocument", NamePolicy::FormKind, kRows, {}};
    return table;
}

}  // namespace redere6
