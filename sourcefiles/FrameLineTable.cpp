/*
 * Builds the Frame's line table once: the type name, the two-blank separator, the number 4,
 * id-keyed rows of fills, and the write order sorted by property name with case ignored, with
 * FontBlock where "Font" sorts. Unlike the list boxes, the Frame has a Caption at id 1 and no
 * TabStop or CausesValidation row.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

using namespace rows;

const LineTable& FrameLineTable() {
    // ClipControls reads its field with Test::NotZero, so any non-zero value gives True and zero
    // gives False. Id 5 yields Height, Left, Top and Width from one row. Enabled, Visible,
    // Appearance, RightToLeft, OLEDropMode and BorderStyle are constants through Fixed.
    static const LineTable table{
        "Frame",
        "  ",
        4,
        {{1, {Quoted("Caption", "Caption")}},
         {2, {Whole("Index", "Index")}},
         {3, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {4, {Colour("ForeColor", "ForeColor", ValueForm::ControlColour)}},
         {5, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {9, {Fixed("Enabled", kFalse3)}},
         {10, {Fixed("Visible", kFalse3)}},
         {11, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {18, {Whole("TabIndex", "TabIndex")}},
         {20, {Fixed("DragMode", kAutomatic3)}},
         {21, {Entry("DragIcon", "DragIcon")}},
         {22, {Quoted("Tag", "Tag")}},
         // A bare word, three blanks after "=".
         {24,
          {Exact(Flag("ClipControls", "ClipControls", Test::NotZero, "True", "False"), "    ClipControls    =   ")}},
         {25, {Number("HelpContextID", "HelpContextID")}},
         {26, {Entry("MouseIcon", "MouseIcon")}},
         {27, FontFills()},
         {28, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {29, {Fixed("Appearance", kFlat2)}},
         {31, {Fixed("RightToLeft", kTrue2)}},
         {32, {Quoted("ToolTipText", "ToolTipText")}},
         {33, {Fixed("OLEDropMode", kManual3)}},
         {34, {Fixed("BorderStyle", kNone2)}}},
        {Always("Appearance"),   Always("BackColor"),    Always("BorderStyle"),
         Always("Caption"),      Always("ClipControls"), Always("DragIcon"),
         Always("DragMode"),     Always("Enabled"),      FontBlock(),
         Always("ForeColor"),    Always("Height"),       Always("HelpContextID"),
         Always("Index"),        Always("Left"),         Always("MouseIcon"),
         Always("MousePointer"), Always("OLEDropMode"),  Always("RightToLeft"),
         Always("TabIndex"),     Always("Tag"),          Always("ToolTipText"),
         Always("Top"),          Always("Visible"),      Always("WhatsThisHelpID"),
         Always("Width")}};
    return table;
}

}  // namespace redere6
