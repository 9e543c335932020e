/*
 * Builds the Image's line table once: the type name, the two-blank separator, the number 4,
 * id-keyed rows of fills, and a write order sorted by property name with case ignored. It has no
 * colour, font or TabIndex rows. It does carry the data-binding rows DataSource, DataField and
 * DataMember, plus a data-format group.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

// Only 2 gives Automatic; the reader stores 1 whenever the property is present.
constexpr EnumText kDropModeRows[] = {{2, "2  'Automatic"}};
const Enumeration kImageDropMode{kDropModeRows, "1  'Manual"};

}  // namespace

const LineTable& ImageLineTable() {
    // DataFormatFills gets its own line start at id 27, and DataFormatBlock places that group
    // where "DataFormat" sorts, between DataField and DataMember. OLEDropMode is the only OLE mode
    // read from a field; Stretch, BorderStyle and OLEDragMode are constants through Fixed.
    static const LineTable table{
        "Image",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Entry("Picture", "Picture")}},
         {3, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {7, {Fixed("Enabled", kFalse3)}},
         {8, {Fixed("Visible", kFalse3)}},
         {9, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {10, {Fixed("Stretch", kTrue2)}},
         {12, {Fixed("DragMode", kAutomatic3)}},
         {13, {Entry("DragIcon", "DragIcon")}},
         {14, {Quoted("Tag", "Tag")}},
         {15, {Fixed("BorderStyle", "1  'Fixed Single")}},
         {16, {Quoted("DataSource", "DataSource")}},
         {17, {Quoted("DataField", "DataField")}},
         {19, {Entry("MouseIcon", "MouseIcon")}},
         {20, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {21, {Fixed("Appearance", kFlat2)}},
         {23, {Quoted("ToolTipText", "ToolTipText")}},
         {24, {Fixed("OLEDragMode", kAutomatic2)}},
         {25, {Enum("OLEDropMode", "OLEDropMode", kImageDropMode)}},
         {26, {Quoted("DataMember", "DataMember")}},
         {27, DataFormatFills("    Format          =  ")}},
        {Always("Appearance"),  Always("BorderStyle"),     Always("DataField"),
         DataFormatBlock(),     Always("DataMember"),      Always("DataSource"),
         Always("DragIcon"),    Always("DragMode"),        Always("Enabled"),
         Always("Height"),      Always("Index"),           Always("Left"),
         Always("MouseIcon"),   Always("MousePointer"),    Always("OLEDragMode"),
         Always("OLEDropMode"), Always("Picture"),         Always("Stretch"),
         Always("Tag"),         Always("ToolTipText"),     Always("Top"),
         Always("Visible"),     Always("WhatsThisHelpID"), Always("Width")}};
    return table;
}

}  // namespace redere6
