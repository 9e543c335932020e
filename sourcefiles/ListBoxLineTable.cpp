/*
 * Builds the ListBox kind's line table once, in a function-local static, and returns it by
 * reference on each call. Rows keyed by number map one record field to one or more named slots.
 * The second list sets the order of the written slots by name. The seven Font lines and the seven
 * DataFormat lines each go in as one block where their name falls. The unnamed namespace holds the
 * kind's own MultiSelect texts and a DataFormat list with its Format prefix.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

constexpr EnumText kMultiSelectRows[] = {{2, "2  'Extended"}};
// Only MultiSelect 2 has a row. Value 1, value 0 and any other value the row does not name take
// the second text, "1  'simple".
const Enumeration kListMultiSelect{kMultiSelectRows, "1  'simple"};

// The seven DataFormat lines with the ListBox's blanks; the writer indents them once more.
std::vector<SlotFill> DataFormatFills() {
    // Gives the same seven fills as rows::DataFormatFills called with the prefix "    Format
    // =  ".
    std::vector<SlotFill> fills = {
        Exact(Whole("Type", "DataFormatType"), "    Type            =  "),
        // The data-format reader doubles the quotes of a format text itself.
        Exact(Make("Format", ValueForm::QuotedAsRead, "DataFormatFormat"), "    Format          =  "),
        Exact(Fixed("HaveTrueFalseNull", " 0"), "    HaveTrueFalseNull="),
        Exact(Whole("FirstDayOfWeek", "DataFormatFirstDayOfWeek"), "    FirstDayOfWeek  =   "),
        Exact(Whole("FirstWeekOfYear", "DataFormatFirstWeekOfYear"), "    FirstWeekOfYear =   "),
        Exact(Number("LCID", "DataFormatLCID"), "    LCID            =  "),
        Exact(Whole("SubFormatType", "DataFormatSubFormatType"), "    SubFormatType   =  ")};
    // Slots are set by position, so this list must keep the order of kDataFormatSlots. Index 1,
    // the Format fill, is the slot that DataFormatBlock writes from.
    for (std::size_t i = 0; i < fills.size(); ++i) fills[i].Slot = kDataFormatSlots[i];
    return fills;
}

}  // namespace

const LineTable& ListBoxLineTable() {
    // Id 4 fills four slots from one row: Height, Left, Top and Width. Ids 39 and 54 each fill
    // seven slots, which the write list reaches through FontBlock and DataFormatBlock rather than
    // by name.
    static const LineTable table{
        "ListBox",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {3, {Colour("ForeColor", "ForeColor", ValueForm::ControlColour)}},
         {4, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {8, {Fixed("Enabled", kFalse3)}},
         {9, {Fixed("Visible", kFalse3)}},
         {10, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {17, {Whole("TabIndex", "TabIndex")}},
         {20, {Entry("List", "List")}},
         {21, {Fixed("Sorted", kTrue3)}},
         {24, {Fixed("DragMode", kAutomatic3)}},
         {25, {Entry("DragIcon", "DragIcon")}},
         {26, {Fixed("TabStop", kFalse3)}},
         {27, {Quoted("Tag", "Tag")}},
         {28, {Whole("Columns", "Columns")}},
         {29, {Enum("MultiSelect", "MultiSelect", kListMultiSelect)}},
         {33, {Entry("ItemData", "ItemData")}},
         {35, {Number("HelpContextID", "HelpContextID")}},
         {37, {Enum("IMEMode", "IMEMode", kImeMode)}},
         {38, {Entry("MouseIcon", "MouseIcon")}},
         {39, FontFills()},
         {40, {Quoted("DataSource", "DataSource")}},
         {41, {Quoted("DataField", "DataField")}},
         {43, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {44, {Fixed("Appearance", kFlat2)}},
         {46, {Fixed("IntegralHeight", kFalse2)}},
         {47, {Fixed("RightToLeft", kTrue2)}},
         {48, {Quoted("ToolTipText", "ToolTipText")}},
         {49, {Fixed("OLEDragMode", kAutomatic3)}},
         {50, {Fixed("OLEDropMode", kManual3)}},
         {51, {Fixed("Style", "1   'Checkbox")}},
         {52, {Fixed("CausesValidation", kFalse3)}},
         {53, {Quoted("DataMember", "DataMember")}},
         {54, DataFormatFills()}},
        {Always("Appearance"),  Always("BackColor"),    Always("CausesValidation"),
         Always("Columns"),     Always("DataField"),    DataFormatBlock(),
         Always("DataMember"),  Always("DataSource"),   Always("DragIcon"),
         Always("DragMode"),    Always("Enabled"),      FontBlock(),
         Always("ForeColor"),   Always("Height"),       Always("HelpContextID"),
         Always("IMEMode"),     Always("Index"),        Always("IntegralHeight"),
         Always("ItemData"),    Always("Left"),         Always("List"),
         Always("MouseIcon"),   Always("MousePointer"), Always("MultiSelect"),
         Always("OLEDragMode"), Always("OLEDropMode"),  Always("RightToLeft"),
         Always("Sorted"),      Always("Style"),        Always("TabIndex"),
         Always("TabStop"),     Always("Tag"),          Always("ToolTipText"),
         Always("Top"),         Always("Visible"),      Always("WhatsThisHelpID"),
         Always("Width")}};
    // The static outlives every caller, so the returned reference stays valid.
    return table;
}

}  // namespace redere6
