/*
 * Builds the Label's line table once: the type name, the two-blank separator, the number 4,
 * id-keyed rows of fills, and a write order sorted by property name with case ignored. Two
 * enumerations kept in this file supply the Alignment and LinkMode texts. The Label combines link
 * rows, data-binding rows with a data-format group, and the shared font group, placed in the order
 * by DataFormatBlock and FontBlock.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

// Alignment 1 and 2 have rows, and any other value takes the Align Left text. LinkMode 1 and 2
// have rows, and every other value, 0 included, takes the Notify text.
constexpr EnumText kAlignmentRows[] = {{1, "1   'Align Right"}, {2, "2   'Center"}};
const Enumeration kLabelAlignment{kAlignmentRows, "0   'Align Left"};
constexpr EnumText kLinkModeRows[] = {{1, "1   'Automatic"}, {2, "2   'Manual"}};
const Enumeration kLabelLinkMode{kLinkModeRows, "3   'Notify"};

}  // namespace

const LineTable& LabelLineTable() {
    // BorderStyle is written as a whole number through Whole, not through an enumeration.
    // AutoSize, WordWrap and RightToLeft are constants spelled inline as "-1  'True", while
    // UseMnemonic, Enabled and Visible are constant False texts. Id 5 yields Height, Left, Top and
    // Width from one row.
    static const LineTable table{
        "Label",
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
         {19, {Whole("BorderStyle", "BorderStyle")}},
         {20, {Enum("Alignment", "Alignment", kLabelAlignment)}},
         {21, {Quoted("LinkTopic", "LinkTopic")}},
         {22, {Quoted("LinkItem", "LinkItem")}},
         {23, {Enum("LinkMode", "LinkMode", kLabelLinkMode)}},
         {24, {Fixed("AutoSize", "-1  'True")}},
         {26, {Fixed("DragMode", kAutomatic3)}},
         {27, {Entry("DragIcon", "DragIcon")}},
         {28, {Number("LinkTimeout", "LinkTimeout")}},
         {29, {Quoted("Tag", "Tag")}},
         {30, {Fixed("WordWrap", "-1  'True")}},
         {31, {Fixed("BackStyle", kTransparent2)}},
         {32, {Quoted("DataSource", "DataSource")}},
         {33, {Quoted("DataField", "DataField")}},
         {35, {Entry("MouseIcon", "MouseIcon")}},
         {36, {Fixed("UseMnemonic", kFalse3)}},
         {37, FontFills()},
         {38, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {39, {Fixed("Appearance", kFlat2)}},
         {41, {Fixed("RightToLeft", "-1  'True")}},
         {42, {Quoted("ToolTipText", "ToolTipText")}},
         {43, {Fixed("OLEDropMode", kManual3)}},
         {44, {Quoted("DataMember", "DataMember")}},
         {45, DataFormatFills("    Format          =  ")}},
        {Always("Alignment"),    Always("Appearance"),      Always("AutoSize"),    Always("BackColor"),
         Always("BackStyle"),    Always("BorderStyle"),     Always("Caption"),     Always("DataField"),
         DataFormatBlock(),      Always("DataMember"),      Always("DataSource"),  Always("DragIcon"),
         Always("DragMode"),     Always("Enabled"),         FontBlock(),           Always("ForeColor"),
         Always("Height"),       Always("Index"),           Always("Left"),        Always("LinkItem"),
         Always("LinkMode"),     Always("LinkTimeout"),     Always("LinkTopic"),   Always("MouseIcon"),
         Always("MousePointer"), Always("OLEDropMode"),     Always("RightToLeft"), Always("TabIndex"),
         Always("Tag"),          Always("ToolTipText"),     Always("Top"),         Always("UseMnemonic"),
         Always("Visible"),      Always("WhatsThisHelpID"), Always("Width"),       Always("WordWrap")}};
    return table;
}

}  // namespace redere6
