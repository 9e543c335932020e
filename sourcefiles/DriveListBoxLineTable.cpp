/*
 * Builds the DriveListBox's line table once and returns a reference to it. The table holds the
 * type name, the two-blank separator, the number 4, rows that map each numbered id to the fills
 * that make that id's lines, and the write order, sorted by property name with case ignored.
 * FontFills supplies the font's fills under one id, and FontBlock places that group where "Font"
 * sorts.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

using namespace rows;

const LineTable& DriveListBoxLineTable() {
    // A function-local static, built on the first call and shared by every later one. Id 4 yields
    // Height, Left, Top and Width from a single row. Enabled, Visible, TabStop and
    // CausesValidation are constant texts through Fixed, with no field read.
    static const LineTable table{
        "DriveListBox",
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
         {23, {Fixed("DragMode", kAutomatic3)}},
         {24, {Entry("DragIcon", "DragIcon")}},
         {25, {Fixed("TabStop", kFalse3)}},
         {26, {Quoted("Tag", "Tag")}},
         {28, {Number("HelpContextID", "HelpContextID")}},
         {29, {Entry("MouseIcon", "MouseIcon")}},
         {30, FontFills()},
         {31, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {32, {Fixed("Appearance", kFlat2)}},
         {34, {Quoted("ToolTipText", "ToolTipText")}},
         {35, {Fixed("OLEDropMode", kManual3)}},
         {37, {Fixed("CausesValidation", kFalse3)}}},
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
         Always("OLEDropMode"),
         Always("TabIndex"),
         Always("TabStop"),
         Always("Tag"),
         Always("ToolTipText"),
         Always("Top"),
         Always("Visible"),
         Always("WhatsThisHelpID"),
         Always("Width")}};
    return table;
}

}  // namespace redere6
