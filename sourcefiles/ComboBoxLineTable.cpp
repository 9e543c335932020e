/*
 * Gives the ComboBox's LineTable, built once on the first call. It has the same shape as the
 * CheckBox's but its own indent figures, Style values and seven DataFormat fills. The property
 * rows list what each property number writes. The second list names each property with Always,
 * with the DataFormat and Font blocks where those names fall alphabetically.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

constexpr EnumText kStyleRows[] = {{0, "0   'Dropdown Combo"}, {1, "1   'Simple Combo"}};
// Style 0 and 1 have their own texts, and any other value takes the default: a Style of 2 or 7 is
// written "2   'Dropdown List".
const Enumeration kComboStyle{kStyleRows, "2   'Dropdown List"};

// The seven DataFormat lines with the ComboBox's blanks; the writer indents them once more.
std::vector<SlotFill> DataFormatFills() {
    // Each fill is an Exact prefix that pads its name to one column. "HaveTrueFalseNull=" has no
    // room for a blank before "=", so it takes two after it, and its fixed text " 0" brings the
    // third.
    std::vector<SlotFill> fills = {
        Exact(Whole("Type", "DataFormatType"), "    Type            =   "),
        // The data-format reader doubles the quotes of a format text itself.
        Exact(Make("Format", ValueForm::QuotedAsRead, "DataFormatFormat"), "    Format          =   "),
        Exact(Fixed("HaveTrueFalseNull", " 0"), "    HaveTrueFalseNull=  "),
        Exact(Whole("FirstDayOfWeek", "DataFormatFirstDayOfWeek"), "    FirstDayOfWeek  =   "),
        Exact(Whole("FirstWeekOfYear", "DataFormatFirstWeekOfYear"), "    FirstWeekOfYear =   "),
        Exact(Number("LCID", "DataFormatLCID"), "    LCID            =   "),
        Exact(Whole("SubFormatType", "DataFormatSubFormatType"), "    SubFormatType   =   ")};
    // Slots are given by position from kDataFormatSlots, so reordering the fills changes which
    // slot each one fills. kDataFormatSlots needs at least seven entries, one for each fill.
    for (std::size_t i = 0; i < fills.size(); ++i) fills[i].Slot = kDataFormatSlots[i];
    return fills;
}

}  // namespace

// Three blanks after "=" and three of indent per level; the Begin and End lines keep four.
const LineTable& ComboBoxLineTable() {
    // Unlike the CheckBox's table, the Style row comes first. The DataFormat row takes this file's
    // fills rather than the shared ones with a prefix argument.
    static const LineTable table{
        "ComboBox",
        "   ",
        3,
        {{1, {Enum("Style", "Style", kComboStyle)}},
         {2, {Whole("Index", "Index")}},
         {3, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {4, {Colour("ForeColor", "ForeColor", ValueForm::ControlColour)}},
         {5, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {9, {Fixed("Enabled", kFalse3)}},
         {10, {Fixed("Visible", kFalse3)}},
         {11, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {12, {Quoted("Text", "Text")}},
         {19, {Whole("TabIndex", "TabIndex")}},
         {22, {Entry("List", "List")}},
         {23, {Fixed("Sorted", kTrue2)}},
         {28, {Fixed("DragMode", kAutomatic3)}},
         {29, {Entry("DragIcon", "DragIcon")}},
         {30, {Fixed("TabStop", kFalse3)}},
         {31, {Quoted("Tag", "Tag")}},
         {33, {Entry("ItemData", "ItemData")}},
         {35, {Number("HelpContextID", "HelpContextID")}},
         {36, {Enum("IMEMode", "IMEMode", kImeMode)}},
         {37, {Entry("MouseIcon", "MouseIcon")}},
         {38, FontFills()},
         {39, {Quoted("DataSource", "DataSource")}},
         {40, {Quoted("DataField", "DataField")}},
         {42, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {43, {Fixed("Appearance", kFlat2)}},
         {45, {Fixed("IntegralHeight", kFalse3)}},
         {46, {Fixed("RightToLeft", kTrue2)}},
         {47, {Quoted("ToolTipText", "ToolTipText")}},
         {48, {Fixed("OLEDragMode", kAutomatic3)}},
         {49, {Fixed("OLEDropMode", kManual3)}},
         {50, {Fixed("Locked", kTrue2)}},
         {52, {Fixed("CausesValidation", kFalse3)}},
         {53, {Quoted("DataMember", "DataMember")}},
         {54, DataFormatFills()}},
        {Always("Appearance"),
         Always("BackColor"),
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
         Always("IMEMode"),
         Always("Index"),
         Always("IntegralHeight"),
         Always("ItemData"),
         Always("Left"),
         Always("List"),
         Always("Locked"),
         Always("MouseIcon"),
         Always("MousePointer"),
         Always("OLEDragMode"),
         Always("OLEDropMode"),
         Always("RightToLeft"),
         Always("Sorted"),
         Always("Style"),
         Always("TabIndex"),
         Always("TabStop"),
         Always("Tag"),
         Always("Text"),
         Always("ToolTipText"),
         Always("Top"),
         Always("Visible"),
         Always("WhatsThisHelpID"),
         Always("Width")}};
    // Every caller gets the same static table, and its address stays valid after the call.
    return table;
}

}  // namespace redere6
