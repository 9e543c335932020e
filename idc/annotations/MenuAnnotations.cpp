#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},
    {2, ValueShape::Plain, {")_Visible"}},
    {3, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
    {4, ValueShape::Plain, {")_Checked"}},
    {5, ValueShape::Plain, {")_Enabled"}},
    {6, ValueShape::Plain, {")_SeparatorBar"}},
    {7, ValueShape::Plain, {")_IndentNext"}},
    {8, ValueShape::Plain, {")_ShortcutID"}},
    {11, ValueShape::Plain, {")_WindowList"}},
    {12, ValueShape::Plain, {")_HelpContextID"}},
    {13, ValueShape::Plain, {")_NegotiatePosition"}},
};
// Id 10, a wide text of no known use, is read but neither shown nor annotated.
constexpr std::uint8_t kUnannotated[] = {10};
}  // namespace

const AnnotationTable& MenuAnnotations() {
    static const AnnotationTable table{"Menu", NamePolicy::Menu, kRows, kUnannotated};
    return table;
}

}  // namespace redere6
