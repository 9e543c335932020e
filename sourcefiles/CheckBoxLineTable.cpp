/*
 * Gives the CheckBox's LineTable, built once on the first call and shared after that. It holds the
 * property rows, each a property number with the fills it writes. A second list names each
 * property with Always, plus the DataFormat and Font blocks. Value and Alignment take value texts
 * defined here and in ButtonLineTexts.h.
 */
#include "sourcefiles/ButtonLineTexts.h"
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

// The text after the Value's number: 0 and 1 have their own, every other value is grayed.
constexpr EnumText kValueRows[] = {{0, "   'Unchecked"}, {1, "   'Checked"}};
// Value's texts carry no number, and Value's row uses ValueForm::NumberedEnum. kButtonAlignment's
// texts begin with their number, and its row passes no form. A Value of 2 or 5 gets the Grayed
// text.
const Enumeration kCheckBoxValue{kValueRows, "   'Grayed"};

}  // namespace

// The DataFormat row uses the shared DataFormatFills with a Format prefix of two blanks after "=".
// The ComboBox builds its own seven fills with three blanks.
const LineTable& CheckBoxLineTable() {
    // A function-local static is built on the first call, once even when threads race. The Always
    // list is sorted by property name, with the DataFormat and Font blocks placed where those
    // names fall.
    static const LineTable table{
        "CheckBox",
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
         {19, {Enum("Value", "Value", kCheckBoxValue, ValueForm::NumberedEnum)}},
         {21, {Fixed("DragMode", kAutomatic2)}},
         {22, {Entry("DragIcon", "DragIcon")}},
         {23, {Fixed("TabStop", kFalse3)}},
         {24, {Quoted("Tag", "Tag")}},
         {25, {Enum("Alignment", "Alignment", kButtonAlignment)}},
         {26, {Number("HelpContextID", "HelpContextID")}},
         {28, {Quoted("DataSource", "DataSource")}},
         {29, {Quoted("DataField", "DataField")}},
         {31, {Entry("MouseIcon", "MouseIcon")}},
         {32, FontFills()},
         {33, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {34, {Fixed("Appearance", kFlat2)}},
         {36, {Fixed("RightToLeft", kTrue2)}},
         {37, {Quoted("ToolTipText", "ToolTipText")}},
         {38, {Entry("Picture", "Picture")}},
         {39, {Entry("DisabledPicture", "DisabledPicture")}},
         {40, {Entry("DownPicture", "DownPicture")}},
         {41, {Fixed("Style", kGraphical3)}},
         {42, {Fixed("OLEDropMode", kManual3)}},
         {43, {Colour("MaskColor", "MaskColor", ValueForm::ControlColour)}},
         {44, {Fixed("UseMaskColor", kTrue2)}},
         {45, {Fixed("CausesValidation", kFalse3)}},
         {46, {Quoted("DataMember", "DataMember")}},
         {47, DataFormatFills("    Format          =  ")}},
        {Always("Alignment"),
         Always("Appearance"),
         Always("BackColor"),
         Always("Caption"),
         Always("CausesValidation"),
         Always("DataField"),
         DataFormatBlock(),
         Always("DataMember"),
         Always("DataSource"),
         Always("DisabledPicture"),
         Always("DownPicture"),
         Always("DragIcon"),
         Always("DragMode"),
         Always("Enabled"),
         FontBlock(),
         Always("ForeColor"),
         Always("Height"),
         Always("HelpContextID"),
         Always("Index"),
         Always("Left"),
         Always("MaskColor"),
         Always("MouseIcon"),
         Always("MousePointer"),
         Always("OLEDropMode"),
         Always("Picture"),
         Always("RightToLeft"),
         Always("Style"),
         Always("TabIndex"),
         Always("TabStop"),
         Always("Tag"),
         Always("ToolTipText"),
         Always("Top"),
         Always("UseMaskColor"),
         Always("Value"),
         Always("Visible"),
         Always("WhatsThisHelpID"),
         Always("Width")}};
    // The returned reference stays valid for the program's life because the table is static.
    return table;
}

}  // namespace redere6
