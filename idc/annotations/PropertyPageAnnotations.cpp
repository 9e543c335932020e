/*
 * Annotates a PropertyPage's property records under the form naming policy. Its item names begin
 * with "_" where the control tables' names begin with ")_". PropertyPageAnnotations builds the
 * table once and passes kUnannotated.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// The Position row sits at id 53, as in the other form-kind tables here, rather than at 4 or 5 as
// on controls. Caption is the only NarrowText row.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::NarrowText, {"_CaptionLength", "_Caption"}},
    {3, ValueShape::Plain, {"_BackColor"}},
    {4, ValueShape::Plain, {"_ForeColor"}},
    {11, ValueShape::Plain, {"_MousePointer"}},
    {25, ValueShape::Plain, {"_Flags"}},
    {27, ValueShape::Plain, {"_DrawStyle"}},
    {28, ValueShape::Plain, {"_DrawWidth"}},
    {29, ValueShape::Plain, {"_FillStyle"}},
    {30, ValueShape::Plain, {"_FillColor"}},
    {31, ValueShape::Plain, {"_DrawMode"}},
    {33, ValueShape::Picture, {"_Picture"}},
    {47, ValueShape::WideText, {"_TagLength", "_Tag"}},
    {49, ValueShape::Plain, {"_KeyPreview"}},
    {50, ValueShape::Plain, {"_ClipControl"}},
    {51, ValueShape::Plain, {"_HelpContextID"}},
    {53, ValueShape::Position, {"_Left", "_Top", "_Width", "_Height"}},
    {59, ValueShape::Picture, {"_MouseIcon"}},
    {61, ValueShape::Plain, {"_LockControls"}},
    {64, ValueShape::Plain, {"_Font"}},
    {65, ValueShape::Plain, {"_Appearance"}},
    {69, ValueShape::Plain, {"_RightToLeft"}},
    {70, ValueShape::Plain, {"_HasDC"}},
    {71, ValueShape::Plain, {"_OLEDropMode"}},
    {72, ValueShape::Picture, {"_Palette"}},
    {73, ValueShape::Plain, {"_PaletteMode"}},
};
// The reader keeps id 63 to itself: it marks the stream and has no property.
constexpr std::uint8_t kUnannotated[] = {63};
}  // namespace

const AnnotationTable& PropertyPageAnnotations() {
    static const AnnotationTable table{"PropertyPage", NamePolicy::FormKind, kRows, kUnannotated};
    return table;
}

}  // namespace redere6
