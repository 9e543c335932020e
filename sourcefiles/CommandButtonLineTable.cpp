/*
 * Describes the property lines of a CommandButton control as one LineTable, built on first use and
 * handed out by reference after that. Its first list ties numbered keys to the fills that make
 * lines, and one key can yield several lines, as key 4 does for Height, Left, Top and Width. Its
 * second list names the same properties again, in alphabetical order without regard to case, with
 * the font block placed where "Font" sorts.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

using namespace rows;

const LineTable& CommandButtonLineTable() {
    // A function-local static, so the table is built once, on the first call, and the reference
    // returned stays valid for the whole run. The keys rise with gaps, and none of 5 to 7 is used.
    // Each Exact row carries the full start of its line: four blanks, then the name padded to
    // sixteen columns, then "=".
    static const LineTable table{
        "CommandButton",
        "  ",
        4,
        {{1, {Quoted("Caption", "Caption")}},
         {2, {Whole("Index", "Index")}},
         {3, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {4, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {8, {Fixed("Enabled", kFalse3)}},
         {9, {Fixed("Visible", kFalse3)}},
         {10, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {17, {Whole("TabIndex", "TabIndex")}},
         {19, {Fixed("Default", kTrue2)}},
         {20, {Fixed("Cancel", kTrue2)}},
         {22, {Fixed("DragMode", kAutomatic3)}},
         {23, {Entry("DragIcon", "DragIcon")}},
         {24, {Fixed("TabStop", kFalse3)}},
         {25, {Quoted("Tag", "Tag")}},
         {27, {Number("HelpContextID", "HelpContextID")}},
         {28, {Entry("MouseIcon", "MouseIcon")}},
         {29, FontFills()},
         {30, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {31, {Fixed("Appearance", kFlat2)}},
         {33, {Fixed("RightToLeft", kTrue2)}},
         {34, {Entry("Picture", "Picture")}},
         // These two names and UseMaskColor's take three blanks after "=".
         {35, {Exact(Entry("DisabledPicture", "DisabledPicture"), "    DisabledPicture =   ")}},
         {36, {Exact(Entry("DownPicture", "DownPicture"), "    DownPicture     =   ")}},
         {37, {Quoted("ToolTipText", "ToolTipText")}},
         {38, {Fixed("OLEDropMode", kManual3)}},
         {39, {Colour("MaskColor", "MaskColor", ValueForm::ControlColour)}},
         {40, {Exact(Fixed("UseMaskColor", kTrue2), "    UseMaskColor    =   ")}},
         {41, {Fixed("Style", kGraphical3)}},
         {42, {Fixed("CausesValidation", kFalse3)}}},
        {Always("Appearance"),       Always("BackColor"),     Always("Cancel"),          Always("Caption"),
         Always("CausesValidation"), Always("Default"),       Always("DisabledPicture"), Always("DownPicture"),
         Always("DragIcon"),         Always("DragMode"),      Always("Enabled"),         FontBlock(),
         Always("Height"),           Always("HelpContextID"), Always("Index"),           Always("Left"),
         Always("MaskColor"),        Always("MouseIcon"),     Always("MousePointer"),    Always("OLEDropMode"),
         Always("Picture"),          Always("RightToLeft"),   Always("Style"),           Always("TabIndex"),
         Always("TabStop"),          Always("Tag"),           Always("ToolTipText"),     Always("Top"),
         Always("UseMaskColor"),     Always("Visible"),       Always("WhatsThisHelpID"), Always("Width")}};
    // Every call returns the same object, so a caller may keep the reference.
    return table;
}

}  // namespace redere6
