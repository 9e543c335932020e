/*
 * Builds the FileListBox's line table once, in the same shape as the other control tables: the
 * type name, the two-blank separator, the number 4, id-keyed rows of fills, and a write order
 * sorted by property name with case ignored. Its MultiSelect text set is kept local to this file.
 * Normal, Archive, Hidden, System and ReadOnly are constant texts through Fixed, not read from
 * fields.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

// MultiSelect 2 writes Extended. The Enumeration's second text covers every value without a row,
// so 0 and 1 both give the Simple text.
constexpr EnumText kMultiSelectRows[] = {{2, "2   'Extended"}};
const Enumeration kFileMultiSelect{kMultiSelectRows, "1   'Simple"};

}  // namespace

// Hidden, Pattern, ReadOnly and System carry three blanks after "=", the other lines two.
const LineTable& FileListBoxLineTable() {
    // Exact hands Pattern, ReadOnly, Hidden and System a complete line start, overriding the
    // table's separator for those four lines only. Ids belong to one control: DragMode is 30 here
    // but 23 in the DriveListBox, so a row cannot be copied between tables without renumbering.
    static const LineTable table{
        "FileListBox",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {3, {Colour("ForeColor", "ForeColor", ValueForm::ControlColour)}},
         {4, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {8, {Fixed("Enabled", kFalse3)}},
         {9, {Fixed("Visible", kFalse3)}},
         {10, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {11, {Whole("TabIndex", "TabIndex")}},
         {13, {Exact(Quoted("Pattern", "Pattern"), "    Pattern         =   ")}},
         {15, {Fixed("Normal", kFalse3)}},
         {16, {Exact(Fixed("ReadOnly", kFalse3), "    ReadOnly        =   ")}},
         {17, {Fixed("Archive", kFalse3)}},
         {18, {Exact(Fixed("Hidden", kTrue2), "    Hidden          =   ")}},
         {19, {Exact(Fixed("System", kTrue2), "    System          =   ")}},
         {30, {Fixed("DragMode", kAutomatic3)}},
         {31, {Entry("DragIcon", "DragIcon")}},
         {32, {Fixed("TabStop", kFalse3)}},
         {33, {Quoted("Tag", "Tag")}},
         {35, {Number("HelpContextID", "HelpContextID")}},
         {36, {Enum("MultiSelect", "MultiSelect", kFileMultiSelect)}},
         {40, {Entry("MouseIcon", "MouseIcon")}},
         {41, FontFills()},
         {42, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {43, {Fixed("Appearance", kFlat2)}},
         {45, {Quoted("ToolTipText", "ToolTipText")}},
         {46, {Fixed("OLEDragMode", kAutomatic3)}},
         {47, {Fixed("OLEDropMode", kManual3)}},
         {48, {Fixed("CausesValidation", kFalse3)}}},
        {Always("Appearance"),    Always("Archive"),
         Always("BackColor"),     Always("CausesValidation"),
         Always("DragIcon"),      Always("DragMode"),
         Always("Enabled"),       FontBlock(),
         Always("ForeColor"),     Always("Height"),
         Always("HelpContextID"), Always("Hidden"),
         Always("Index"),         Always("Left"),
         Always("MouseIcon"),     Always("MousePointer"),
         Always("MultiSelect"),   Always("Normal"),
         Always("OLEDragMode"),   Always("OLEDropMode"),
         Always("Pattern"),       Always("ReadOnly"),
         Always("System"),        Always("TabIndex"),
         Always("TabStop"),       Always("Tag"),
         Always("ToolTipText"),   Always("Top"),
         Always("Visible"),       Always("WhatsThisHelpID"),
         Always("Width")}};
    return table;
}

}  // namespace redere6
