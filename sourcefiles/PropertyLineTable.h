#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "target/output/EnumTexts.h"

namespace redere6 {

// How a slot's value text is made from the property record.
enum class ValueForm : std::uint8_t {
    Quoted,            // the field's text between double quotes, a quote inside doubled; its entry's reference
                       // when it has one
    QuotedAsRead,      // the field's text between double quotes, as the reader kept it (its quotes doubled already)
    Bare,              // the field's text as it stands
    Whole,             // the field as a 16-bit whole number
    Number,            // the field as a number text (4800, 8.25)
    SignedNumber,      // the field as a signed 32-bit number: a form's position left or above the screen
    FormColour,        // "&H", the hexadecimal of the field without padding, "&"
    ControlColour,     // "&H", the hexadecimal of the field padded to eight digits, "&"
    Constant,          // Texts[0]; the record is not read
    Choice,            // Texts[0] when the field passes the test, else Texts[1]
    Enumeration,       // Enum's text of the field's value
    NumberedEnum,      // the field's whole number, then Enum's text of its value
    Entry,             // the reference to the companion-file entry of the field's value, when it has one
    Icon,              // Entry, or the default icon's text, which the writers leave out
    ScaleHeight,       // Height in the unit of ScaleMode
    ScaleWidth,        // Width in the unit of ScaleMode
    InnerScaleHeight,  // Height inside the control's border, in the unit of ScaleMode
    InnerScaleWidth,   // Width inside the control's border, in the unit of ScaleMode
    ContainerX,        // the field in twips, across, in the unit of the container's scale
    ContainerY,        // the field in twips, down, in the unit of the container's scale
};

// The test of a Choice.
enum class Test : std::uint8_t { NotZero, MinusOne };

// How a slot's line begins.
enum class Prefix : std::uint8_t {
    Standard,  // 4 blanks, the name padded to 16, "=", the table's separator
    FontPart,  // 7 blanks, the name padded to 17, "=", the table's separator
    Exact,     // the name field is the whole prefix
};

// One slot that a property id fills. Slot names the line record's slot; Name is the property name
// the line carries (or the whole prefix, for Exact).
struct SlotFill {
    std::string_view Slot;
    std::string_view Name;
    Prefix Start = Prefix::Standard;
    ValueForm Form = ValueForm::Constant;
    std::string_view Field = {};
    std::string_view Texts[2] = {};
    Test Check = Test::NotZero;
    const Enumeration* Enum = nullptr;
};

// The slots that one property id fills.
struct LineRow {
    int Id = 0;
    std::vector<SlotFill> Fills;
};

// When the writer appends a filled slot.
enum class When : std::uint8_t { Always, EndsWith, UnlessEndsWith };

// What a step of the writer appends. A Place appends nothing: it stands for a line the run adds
// once it knows it, after the writer is done (a UserControl's ControlContainer, which only the forms
// that nest controls in its instances tell), and the writer tells where that line goes.
enum class Block : std::uint8_t { Line, Font, DataFormat, Place };

struct WriteStep {
    std::string_view Slot;
    When Condition = When::Always;
    std::string_view Text = {};
    Block Kind = Block::Line;
};

// The property lines of one kind: which slots each id fills, and the writer's steps in order.
struct LineTable {
    LineTable(std::string_view kind, std::string_view separator, int indentStep, std::vector<LineRow> rows,
              std::vector<WriteStep> order);

    std::string_view Kind;
    std::string_view Separator;  // after the "=" of a standard line
    int IndentStep = 4;          // blanks of indent per nesting level below the form
    std::vector<LineRow> Rows;
    std::vector<WriteStep> Order;
    std::vector<std::string_view> Slots;  // every slot a row fills, in the order first filled

    // The slot's index, or -1.
    int SlotIndex(std::string_view slot) const;
    // The row of an id, or null when the kind has no line for it.
    const LineRow* RowOf(int id) const;
};

// The slots of the Font and DataFormat blocks, in the order the blocks write them.
inline constexpr std::string_view kFontSlots[] = {"Font.Name",      "Font.Size",   "Font.CharSet",      "Font.Weight",
                                                  "Font.Underline", "Font.Italic", "Font.Strikethrough"};
inline constexpr std::string_view kDataFormatSlots[] = {
    "DataFormat.Type",           "DataFormat.Format",          "DataFormat.HaveTrueFalseNull",
    "DataFormat.FirstDayOfWeek", "DataFormat.FirstWeekOfYear", "DataFormat.LCID",
    "DataFormat.SubFormatType"};

}  // namespace redere6
