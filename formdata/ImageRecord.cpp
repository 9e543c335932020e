/*
 * Describes the Image control: a record layout giving every Image property with its type and
 * default, and a row table mapping each id of an Image's stream to an encoding and a field. The
 * layout is held in a function-local static; the rows are returned as a RowTable over the
 * constexpr array.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// The Image has no font or TabIndex fields, and its table has no font or tab rows to fill them.
// The seven DataFormat fields all carry the fifth member set to true, unlike the other fields.
constexpr RecordField kImageFields[] = {
    {"Name", FieldType::Text, 0, "Picture1"},
    {"Appearance", FieldType::Integer, 1},
    {"BorderStyle", FieldType::Integer, 0},
    {"DataField", FieldType::Text, 0, ""},
    {"DataFormatFormat", FieldType::Text, 0, "", true},
    {"DataFormatType", FieldType::Integer, 0, {}, true},
    {"DataFormatSubFormatType", FieldType::Integer, 0, {}, true},
    {"DataFormatHaveTrueFalseNull", FieldType::Integer, 0, {}, true},
    {"DataFormatLCID", FieldType::Double, 0, {}, true},
    {"DataFormatFirstDayOfWeek", FieldType::Integer, 0, {}, true},
    {"DataFormatFirstWeekOfYear", FieldType::Integer, 0, {}, true},
    {"DataMember", FieldType::Text, 0, ""},
    {"DataSource", FieldType::Text, 0, ""},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"DragMode", FieldType::Integer, 0},
    {"Enabled", FieldType::Integer, -1},
    {"Height", FieldType::Double, 0},
    {"Index", FieldType::Integer, -1},
    {"Left", FieldType::Double, 0},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"OLEDragMode", FieldType::Integer, 0},
    {"OLEDropMode", FieldType::Integer, 0},
    {"Picture", FieldType::Text, 0, "(None)"},
    {"Stretch", FieldType::Integer, 0},
    {"Tag", FieldType::Text, 0, ""},
    {"ToolTipText", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// The Image numbers its ids apart from the other kinds: Index 1, Picture 2, position 3.
constexpr PropertyRow kImageRows[] = {
    {1, Encoding::Index, "Index"},
    {2, Encoding::Picture, "Picture"},
    {3, Encoding::ControlPosition, ""},
    {7, Encoding::Flag, "Enabled"},
    {8, Encoding::Flag, "Visible"},
    {9, Encoding::Byte, "MousePointer"},
    {10, Encoding::Flag, "Stretch", -1},
    {12, Encoding::Flag, "DragMode", 1},
    {13, Encoding::Picture, "DragIcon"},
    {14, Encoding::WideText, "Tag"},
    {15, Encoding::Flag, "BorderStyle", 1},
    {16, Encoding::Text, "DataSource"},
    {17, Encoding::Text, "DataField"},
    {19, Encoding::Picture, "MouseIcon"},
    {20, Encoding::DWord, "WhatsThisHelpID"},
    {21, Encoding::Flag, "Appearance"},
    {23, Encoding::Text, "ToolTipText"},
    {24, Encoding::Flag, "OLEDragMode", 1},
    {25, Encoding::Flag, "OLEDropMode", 1},
    {26, Encoding::Text, "DataMember"},
    {27, Encoding::DataFormat, ""},
};

}  // namespace

// Built once on first call and returned by reference afterwards.
const RecordLayout& ImageRecordFields() {
    static const RecordLayout layout{"Image", kImageFields};
    return layout;
}

RowTable ImageRows() { return kImageRows; }

}  // namespace redere6
