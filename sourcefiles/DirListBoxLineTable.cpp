/*
 * Describes the property lines of a DirListBox control as a LineTable. Numbered keys map to the
 * fills that make the lines, and the property names follow again in case-blind alphabetical order,
 * with the font block placed where "Font" sorts.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

using namespace rows;

// Left, Top and Width begin with ten blanks and pad the name to ten, keeping "=" in its column;
// DragMode has two blanks before its comment.
const LineTable& DirListBoxLineTable() {
    // A function-local static, built once on the first call. Key 4 holds four fills, and only
    // Height keeps the ordinary form while the other three carry an Exact prefix. Those prefixes
    // end in "=" and two blanks, where the Exact prefixes of CommandButton and Data end in three.
    // The keys rise with gaps, for example from 11 straight to 23.
    static const LineTable table{
        "DirListBox",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {3, {Colour("ForeColor", "ForeColor", ValueForm::ControlColour)}},
         {4,
          {Number("Height", "Height"), Exact(Number("Left", "Left"), "          Left      =  "),
           Exact(Number("Top", "Top"), "          Top       =  "),
           Exact(Number("Width", "Width"), "          Width     =  ")}},
         {8, {Fixed("Enabled", kFalse3)}},
         {9, {Fixed("Visible", kFalse3)}},
         {10, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {11, {Whole("TabIndex", "TabIndex")}},
         {23, {Fixed("DragMode", kAutomatic2)}},
         {24, {Entry("DragIcon", "DragIcon")}},
         {25, {Fixed("TabStop", kFalse3)}},
         {26, {Quoted("Tag", "Tag")}},
         {28, {Number("HelpContextID", "HelpContextID")}},
         {30, {Entry("MouseIcon", "MouseIcon")}},
         {31, FontFills()},
         {32, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {33, {Fixed("Appearance", kFlat2)}},
         {35, {Quoted("ToolTipText", "ToolTipText")}},
         {36, {Fixed("OLEDragMode", kAutomatic3)}},
         {37, {Fixed("OLEDropMode", kManual3)}},
         {39, {Fixed("CausesValidation", kFalse3)}}},
        {Always("Appearance"),
         Always("BackColor"),
         Always("CausesValidation"),
         Always("DragIcon"),
         Always("DragMode"),
         Always("Enabled"),
         FontBlock(),
         Always("ForeColor"),
         Always("Height"),
         Always("HelpContextID"),
         Always("Index"),
         Always("Left"),
         Always("MouseIcon"),
         Always("MousePointer"),
         Always("OLEDragMode"),
         Always("OLEDropMode"),
         Always("TabIndex"),
         Always("TabStop"),
         Always("Tag"),
         Always("ToolTipText"),
         Always("Top"),
         Always("Visible"),
         Always("WhatsThisHelpID"),
         Always("Width")}};
    // Every call returns the same object, so a caller may keep the reference for the whole run.
    return table;
}

}  // namespace redere6
