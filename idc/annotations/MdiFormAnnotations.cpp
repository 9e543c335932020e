/*
 * Lists the MDIForm properties to annotate, each an id with a value shape and item names, and
 * builds the "MDIForm" AnnotationTable under the form naming policy, the same policy the "Form"
 * table uses. Its names begin with "_" alone, without the ")" the control tables put in front.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// There is no Index row; position comes late, at 53, with no row for 54 to 58, Picture, Icon,
// MouseIcon and Palette are the picture-shaped rows, and Caption and LinkTopic are narrow texts
// while Tag is wide.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::NarrowText, {"_CaptionLength", "_Caption"}},
    {3, ValueShape::Plain, {"_BackColor"}},
    {4, ValueShape::Plain, {"_ForeColor"}},
    {9, ValueShape::Plain, {"_Enabled"}},
    {10, ValueShape::Plain, {"_WindowState"}},
    {11, ValueShape::Plain, {"_MousePointer"}},
    {12, ValueShape::Plain, {"_ScrollBars"}},
    {25, ValueShape::Plain, {"_Flags"}},
    {27, ValueShape::Plain, {"_DrawStyle"}},
    {28, ValueShape::Plain, {"_DrawWidth"}},
    {29, ValueShape::Plain, {"_FillStyle"}},
    {30, ValueShape::Plain, {"_FillColor"}},
    {31, ValueShape::Plain, {"_DrawMode"}},
    {33, ValueShape::Picture, {"_Picture"}},
    {34, ValueShape::Plain, {"_BorderStyle"}},
    {35, ValueShape::Picture, {"_Icon"}},
    {36, ValueShape::NarrowText, {"_LinkTopicLength", "_LinkTopic"}},
    {37, ValueShape::Plain, {"_LinkMode"}},
    {38, ValueShape::Plain, {"_MaxButton"}},
    {39, ValueShape::Plain, {"_MinButton"}},
    {40, ValueShape::Plain, {"_ControlBox"}},
    {42, ValueShape::Plain, {"_HasDC"}},
    {46, ValueShape::Plain, {"_Visible"}},
    {47, ValueShape::WideText, {"_TagLength", "_Tag"}},
    {48, ValueShape::Plain, {"_MDIChild"}},
    {49, ValueShape::Plain, {"_KeyPreview"}},
    {50, ValueShape::Plain, {"_ClipControl"}},
    {51, ValueShape::Plain, {"_HelpContextID"}},
    {53, ValueShape::Position, {"_Left", "_Top", "_Width", "_Height"}},
    {59, ValueShape::Picture, {"_MouseIcon"}},
    {60, ValueShape::Plain, {"_AutoShowChildren"}},
    {61, ValueShape::Plain, {"_LockControls"}},
    {62, ValueShape::Plain, {"_NegotiateMenu"}},
    {63, ValueShape::Plain, {"_NegotiateToolBar"}},
    {64, ValueShape::Plain, {"_Font"}},
    {65, ValueShape::Plain, {"_Appearance"}},
    {66, ValueShape::Plain, {"_WhatsThisButton"}},
    {67, ValueShape::Plain, {"_WhatsThisHelp"}},
    {68, ValueShape::Plain, {"_ShowInTaskbar"}},
    {69, ValueShape::Plain, {"_RightToLeft"}},
    {70, ValueShape::Plain, {"_StartupPosition"}},
    {71, ValueShape::Plain, {"_OLEDropMode"}},
    {72, ValueShape::Picture, {"_Palette"}},
    {73, ValueShape::Plain, {"_PaletteMode"}},
    {74, ValueShape::Plain, {"_moveable"}},
};
}  // namespace

const AnnotationTable& MdiFormAnnotations() {
    // A function-local static, constructed on the first call and reused by every caller after it.
    static const AnnotationTable table{"MDIForm", NamePolicy::FormKind, kRows, {}};
    return table;
}

}  // namespace redere6
