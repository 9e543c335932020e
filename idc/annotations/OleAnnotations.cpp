/*
 * Lists the OLE control properties to annotate, each an id with a value shape and item names, and
 * builds the "OLE" AnnotationTable under the control naming policy.
 */
#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
// Position at 3 leaves 4 to 6 empty; the Class, SourceDoc, SourceItem, HostName, DataField and
// DataSource rows are narrow texts with a length item first, Tag is the only wide text, and ids 26
// to 35 and 55 to 65 have no row.
constexpr AnnotationRow kRows[] = {
    {1, ValueShape::Plain, {")_Index"}},
    {2, ValueShape::Plain, {")_BackColor"}},
    {3, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {7, ValueShape::Plain, {")_Visible"}},
    {9, ValueShape::Plain, {")_DragMode"}},
    {10, ValueShape::Picture, {")_DragIcon"}},
    {11, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {12, ValueShape::Plain, {")_BorderStyle"}},
    {13, ValueShape::Plain, {")_Enabled"}},
    {14, ValueShape::Plain, {")_TabStop"}},
    {15, ValueShape::Plain, {")_TabIndex"}},
    {16, ValueShape::Plain, {")_MousePointer"}},
    {17, ValueShape::NarrowText, {")_ClassLength", ")_Class"}},
    {19, ValueShape::NarrowText, {")_SourceDocLength", ")_SourceDoc"}},
    {20, ValueShape::NarrowText, {")_SourceItemLength", ")_SourceItem"}},
    {21, ValueShape::Plain, {")_UpdateOptions"}},
    {22, ValueShape::NarrowText, {")_HostNameLength", ")_HouseName"}},
    {23, ValueShape::Plain, {")_Sizemode"}},
    {24, ValueShape::Plain, {")_AutoActivate"}},
    {25, ValueShape::Plain, {")_AutoVerb"}},
    {36, ValueShape::Plain, {")_OLETypeAllowed"}},
    {41, ValueShape::Plain, {")_Verb"}},
    {44, ValueShape::Plain, {")_MiscFlags"}},
    {45, ValueShape::Plain, {")_EmbeddedObject"}},
    {47, ValueShape::Plain, {")_CausesValidation"}},
    {50, ValueShape::Plain, {")_HelpContextID"}},
    {51, ValueShape::Plain, {")_DisplayType"}},
    {53, ValueShape::Plain, {")_BackStyle"}},
    {54, ValueShape::Picture, {")_MouseIcon"}},
    {66, ValueShape::NarrowText, {")_DataFieldLength", ")_DataField"}},
    {67, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSource"}},
    {69, ValueShape::Plain, {")_OLEDropAllowed"}},
    {70, ValueShape::Plain, {")_WhatsThisHelp"}},
    {72, ValueShape::Plain, {")_Appearance"}},
};
}  // namespace

const AnnotationTable& OleAnnotations() {
    // Built on the first call and shared by all callers; the empty braces list no unannotated ids.
    static const AnnotationTable table{"OLE", NamePolicy::ControlKind, kRows, {}};
    return table;
}

}  // namespace redere6
