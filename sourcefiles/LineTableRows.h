#pragma once

#include "sourcefiles/PropertyLineTable.h"
#include "sourcefiles/PropertyValueTexts.h"

// Short constructors for the rows and write steps of the line tables.
namespace redere6::rows {

inline SlotFill Make(std::string_view name, ValueForm form, std::string_view field) {
    SlotFill fill;
    fill.Slot = name;
    fill.Name = name;
    fill.Form = form;
    fill.Field = field;
    return fill;
}
inline SlotFill Quoted(std::string_view name, std::string_view field) { return Make(name, ValueForm::Quoted, field); }
inline SlotFill Whole(std::string_view name, std::string_view field) { return Make(name, ValueForm::Whole, field); }
inline SlotFill Number(std::string_view name, std::string_view field) { return Make(name, ValueForm::Number, field); }
inline SlotFill Colour(std::string_view name, std::string_view field, ValueForm form) {
    return Make(name, form, field);
}
inline SlotFill Fixed(std::string_view name, std::string_view text) {
    SlotFill fill = Make(name, ValueForm::Constant, {});
    fill.Texts[0] = text;
    return fill;
}
// Yes when the field passes the test, else No.
inline SlotFill Flag(std::string_view name, std::string_view field, Test test, std::string_view yes,
                     std::string_view no) {
    SlotFill fill = Make(name, ValueForm::Choice, field);
    fill.Check = test;
    fill.Texts[0] = yes;
    fill.Texts[1] = no;
    return fill;
}
inline SlotFill Enum(std::string_view name, std::string_view field, const Enumeration& table,
                     ValueForm form = ValueForm::Enumeration) {
    SlotFill fill = Make(name, form, field);
    fill.Enum = &table;
    return fill;
}
inline SlotFill Entry(std::string_view name, std::string_view field) { return Make(name, ValueForm::Entry, field); }
inline SlotFill Icon(std::string_view name, std::string_view field) { return Make(name, ValueForm::Icon, field); }
// The same fill under a prefix of its own.
inline SlotFill Exact(SlotFill fill, std::string_view prefix) {
    fill.Start = Prefix::Exact;
    fill.Name = prefix;
    return fill;
}
// A Font member line: the slot of the Font block, the member's name.
inline SlotFill FontPart(SlotFill fill, std::string_view slot) {
    fill.Start = Prefix::FontPart;
    fill.Slot = slot;
    return fill;
}
// The seven Font member lines from the record's font fields.
inline std::vector<SlotFill> FontFills() {
    return {FontPart(Quoted("Name", "FontName"), kFontSlots[0]),
            FontPart(Number("Size", "FontSize"), kFontSlots[1]),
            FontPart(Whole("CharSet", "FontCharset"), kFontSlots[2]),
            FontPart(Flag("Weight", "FontBold", Test::MinusOne, "700", "400"), kFontSlots[3]),
            FontPart(Flag("Underline", "FontUnderline", Test::MinusOne, kTrue3, kFalse4), kFontSlots[4]),
            FontPart(Flag("Italic", "FontItalic", Test::MinusOne, kTrue3, kFalse4), kFontSlots[5]),
            FontPart(Flag("Strikethrough", "FontStrikethrough", Test::MinusOne, kTrue3, kFalse4), kFontSlots[6])};
}

// The seven DataFormat lines in the control layout, the Format line under the kind's own prefix;
// the writer indents them once more.
inline std::vector<SlotFill> DataFormatFills(std::string_view formatPrefix) {
    std::vector<SlotFill> fills{
        Exact(Whole("Type", "DataFormatType"), "    Type            =  "),
        // The data-format reader doubles the quotes of a format text itself.
        Exact(Make("Format", ValueForm::QuotedAsRead, "DataFormatFormat"), formatPrefix),
        Exact(Fixed("HaveTrueFalseNull", " 0"), "    HaveTrueFalseNull="),
        Exact(Whole("FirstDayOfWeek", "DataFormatFirstDayOfWeek"), "    FirstDayOfWeek  =   "),
        Exact(Whole("FirstWeekOfYear", "DataFormatFirstWeekOfYear"), "    FirstWeekOfYear =   "),
        Exact(Number("LCID", "DataFormatLCID"), "    LCID            =  "),
        Exact(Whole("SubFormatType", "DataFormatSubFormatType"), "    SubFormatType   =  ")};
    for (std::size_t i = 0; i < fills.size(); ++i) fills[i].Slot = kDataFormatSlots[i];
    return fills;
}

inline WriteStep Always(std::string_view slot) { return {slot}; }
inline WriteStep IfEnds(std::string_view slot, std::string_view text) { return {slot, When::EndsWith, text}; }
inline WriteStep Unless(std::string_view slot, std::string_view text) { return {slot, When::UnlessEndsWith, text}; }
inline WriteStep FontBlock() { return {kFontSlots[0], When::Always, {}, Block::Font}; }
inline WriteStep DataFormatBlock() { return {kDataFormatSlots[1], When::Always, {}, Block::DataFormat}; }
inline WriteStep Place(std::string_view slot) { return {slot, When::Always, {}, Block::Place}; }

}  // namespace redere6::rows
