/*
 * Builds the Ole kind's line table once and returns the same static table on each call. Four
 * enumerations of its own give the AutoActivate, OLETypeAllowed, SizeMode and UpdateOptions texts.
 * Three of them fall back to an empty text, so a value they don't name leaves just the line's
 * blanks. The write list puts all 37 slots in name order, ignoring case, and has no Font or
 * DataFormat block.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

// A value no text names leaves the line ending after its blanks.
constexpr EnumText kAutoActivateRows[] = {{0, "0  'Manual"}, {1, "1  'GetFocus"}, {3, "3  'Automatic"}};
// AutoActivate 2 has no row, so it writes the empty text, as does any value outside 0, 1 and 3.
const Enumeration kAutoActivate{kAutoActivateRows, ""};
constexpr EnumText kTypeAllowedRows[] = {{0, "0  'Linked"}, {1, "1  'Embedded"}};
// Any OLETypeAllowed value other than 0 or 1 writes the empty text.
const Enumeration kTypeAllowed{kTypeAllowedRows, ""};
constexpr EnumText kSizeModeRows[] = {{1, "1  'Stretch"}, {2, "2  'AutoSize"}, {3, "3  'Zoom"}};
// SizeMode 0 has no row, so it writes the empty text, as does any value past 3.
const Enumeration kSizeMode{kSizeModeRows, ""};
constexpr EnumText kUpdateOptionRows[] = {{1, "1  'Frozen"}};
// Only 1 is named; 0, 2 and every other UpdateOptions value write "2  'Manual". This is the one
// fallback in this file that is not empty.
const Enumeration kUpdateOptions{kUpdateOptionRows, "2  'Manual"};

}  // namespace

const LineTable& OleLineTable() {
    // Row 3 fills Height, Left, Top and Width from one id. Row 45's slot, OleObjectBlob, differs
    // in case from its field, OLEObjectBlob, and the write step uses the slot's spelling.
    static const LineTable table{
        "Ole",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {3, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {7, {Fixed("Visible", kFalse3)}},
         {9, {Fixed("DragMode", kAutomatic2)}},
         {10, {Entry("DragIcon", "DragIcon")}},
         {11, {Quoted("Tag", "Tag")}},
         {12, {Fixed("BorderStyle", kNone2)}},
         {13, {Fixed("Enabled", kFalse3)}},
         {14, {Fixed("TabStop", kFalse3)}},
         {15, {Number("TabIndex", "TabIndex")}},
         {16, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {17, {Quoted("Class", "Class")}},
         {19, {Quoted("SourceDoc", "SourceDoc")}},
         {20, {Quoted("SourceItem", "SourceItem")}},
         {21, {Enum("UpdateOptions", "UpdateOptions", kUpdateOptions)}},
         {22, {Quoted("HostName", "HostName")}},
         {23, {Enum("SizeMode", "SizeMode", kSizeMode)}},
         {24, {Enum("AutoActivate", "AutoActivate", kAutoActivate)}},
         {25, {Fixed("AutoVerbMenu", kFalse3)}},
         {36, {Enum("OLETypeAllowed", "OLETypeAllowed", kTypeAllowed)}},
         {41, {Number("Verb", "Verb")}},
         {44, {Number("MiscFlags", "MiscFlags")}},
         {45, {Entry("OleObjectBlob", "OLEObjectBlob")}},
         {47, {Fixed("CausesValidation", kFalse3)}},
         {50, {Number("HelpContextID", "HelpContextID")}},
         {51, {Fixed("DisplayType", "1  'Icon")}},
         {53, {Fixed("BackStyle", kTransparent2)}},
         {54, {Entry("MouseIcon", "MouseIcon")}},
         {66, {Quoted("DataField", "DataField")}},
         {67, {Quoted("DataSource", "DataSource")}},
         {69, {Fixed("OLEDropAllowed", kTrue2)}},
         {70, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {72, {Fixed("Appearance", kFlat2)}}},
        // The object data's line stands before OLETypeAllowed.
        {Always("Appearance"),
         Always("AutoActivate"),
         Always("AutoVerbMenu"),
         Always("BackColor"),
         Always("BackStyle"),
         Always("BorderStyle"),
         Always("CausesValidation"),
         Always("Class"),
         Always("DataField"),
         Always("DataSource"),
         Always("DisplayType"),
         Always("DragIcon"),
         Always("DragMode"),
         Always("Enabled"),
         Always("Height"),
         Always("HelpContextID"),
         Always("HostName"),
         Always("Index"),
         Always("Left"),
         Always("MiscFlags"),
         Always("MouseIcon"),
         Always("MousePointer"),
         Always("OLEDropAllowed"),
         Always("OleObjectBlob"),
         Always("OLETypeAllowed"),
         Always("SizeMode"),
         Always("SourceDoc"),
         Always("SourceItem"),
         Always("TabIndex"),
         Always("TabStop"),
         Always("Tag"),
         Always("Top"),
         Always("UpdateOptions"),
         Always("Verb"),
         Always("Visible"),
         Always("WhatsThisHelpID"),
         Always("Width")}};
    return table;
}

}  // namespace redere6
