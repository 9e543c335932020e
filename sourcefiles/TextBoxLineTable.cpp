/*
 * Builds the TextBox control's line table on the first call, using four local enumerations for
 * Alignment, LinkMode, ScrollBars and OLEDropMode. Each of these pairs its rows with a text for a
 * value the rows leave out, such as 0 'Align Left. The rows mix single property lines with the
 * lists from FontFills and DataFormatFills, and the closing list includes FontBlock and
 * DataFormatBlock among its Always entries.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

// The Alignment and LinkMode texts have three blanks before the quote; the ScrollBars and
// OLEDropMode texts have two.
constexpr EnumText kAlignmentRows[] = {{1, "1   'Align Right"}, {2, "2   'Center"}};
const Enumeration kTextBoxAlignment{kAlignmentRows, "0   'Align Left"};
constexpr EnumText kLinkModeRows[] = {{1, "1   'Automatic"}, {2, "2   'Manual"}};
const Enumeration kTextBoxLinkMode{kLinkModeRows, "3   'Notify"};
// Value 0 appears neither in these rows nor in the extra text, 3 'Both.
constexpr EnumText kScrollBarRows[] = {{1, "1  'Horizontal"}, {2, "2  'Vertical"}};
const Enumeration kScrollBars{kScrollBarRows, "3  'Both"};
constexpr EnumText kOleDropModeRows[] = {{1, "1  'Manual"}};
// Only value 1 has a row. The extra text comes from the shared texts: 2 'Automatic, with two
// blanks.
const Enumeration kOleDropMode{kOleDropModeRows, kDropAutomatic2};

}  // namespace

const LineTable& TextBoxLineTable() {
    // The row numbers have gaps. Row 46 takes its list from FontFills, and row 56 takes its list
    // from DataFormatFills with a Format prefix. The closing list is alphabetical, with
    // DataFormatBlock between DataField and DataMember and FontBlock between Enabled and
    // ForeColor.
    static const LineTable table{
        "TextBox",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {3, {Colour("ForeColor", "ForeColor", ValueForm::ControlColour)}},
         {4, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {8, {Fixed("Enabled", kFalse3)}},
         {9, {Fixed("Visible", kFalse3)}},
         {10, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {11, {Quoted("Text", "Text")}},
         {18, {Whole("TabIndex", "TabIndex")}},
         {19, {Fixed("BorderStyle", kNone2)}},
         {20, {Quoted("LinkTopic", "LinkTopic")}},
         {21, {Quoted("LinkItem", "LinkItem")}},
         {22, {Enum("LinkMode", "LinkMode", kTextBoxLinkMode)}},
         {23, {Fixed("MultiLine", kTrue2)}},
         {24, {Enum("ScrollBars", "ScrollBars", kScrollBars)}},
         {29, {Fixed("DragMode", kAutomatic2)}},
         {30, {Entry("DragIcon", "DragIcon")}},
         {31, {Number("LinkTimeout", "LinkTimeout")}},
         {32, {Fixed("TabStop", kFalse3)}},
         {33, {Quoted("Tag", "Tag")}},
         {34, {Quoted("PasswordChar", "PasswordChar")}},
         {35, {Fixed("HideSelection", kFalse3)}},
         {36, {Enum("Alignment", "Alignment", kTextBoxAlignment)}},
         {37, {Number("MaxLength", "MaxLength")}},
         {38, {Number("HelpContextID", "HelpContextID")}},
         {40, {Enum("IMEMode", "IMEMode", kImeMode)}},
         {41, {Quoted("DataSource", "DataSource")}},
         {42, {Quoted("DataField", "DataField")}},
         {44, {Entry("MouseIcon", "MouseIcon")}},
         {45, {Fixed("Locked", kTrue2)}},
         {46, FontFills()},
         {47, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {48, {Fixed("Appearance", kFlat2)}},
         {50, {Fixed("RightToLeft", kTrue2)}},
         {51, {Quoted("ToolTipText", "ToolTipText")}},
         {52, {Fixed("OLEDragMode", kAutomatic3)}},
         {53, {Enum("OLEDropMode", "OLEDropMode", kOleDropMode)}},
         {54, {Fixed("CausesValidation", kFalse3)}},
         {55, {Quoted("DataMember", "DataMember")}},
         {56, DataFormatFills("    Format          =  ")}},
        {Always("Alignment"),
         Always("Appearance"),
         Always("BackColor"),
         Always("BorderStyle"),
         Always("CausesValidation"),
         Always("DataField"),
         DataFormatBlock(),
         Always("DataMember"),
         Always("DataSource"),
         Always("DragIcon"),
         Always("DragMode"),
         Always("Enabled"),
         FontBlock(),
         Always("ForeColor"),
         Always("Height"),
         Always("HelpContextID"),
         Always("HideSelection"),
         Always("IMEMode"),
         Always("Index"),
         Always("Left"),
         Always("LinkItem"),
         Always("LinkMode"),
         Always("LinkTimeout"),
         Always("LinkTopic"),
         Always("Locked"),
         Always("MaxLength"),
         Always("MouseIcon"),
         Always("MousePointer"),
         Always("MultiLine"),
         Always("OLEDragMode"),
         Always("OLEDropMode"),
         Always("PasswordChar"),
         Always("RightToLeft"),
         Always("ScrollBars"),
         Always("TabIndex"),
         Always("TabStop"),
         Always("Tag"),
         Always("Text"),
         Always("ToolTipText"),
         Always("Top"),
         Always("Visible"),
         Always("WhatsThisHelpID"),
         Always("Width")}};
    return table;
}

}  // namespace redere6
