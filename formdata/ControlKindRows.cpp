/*
 * Holds the Label and Menu row tables and FindRow, the linear lookup of a property id in any
 * RowTable. Each table pairs an id of the kind's stream with its Encoding and the name of the
 * property it carries.
 */
#include "formdata/PropertyRows.h"

// The property ids of the control kinds read so far.
namespace redere6 {

namespace {

// Label ids run from 1 to 45 with gaps (6 to 8, 12 to 17, 25 and others). BackStyle's Flag row
// carries 255 as its extra member, where other Flag rows carry -1 or 1.
constexpr PropertyRow kLabelRows[] = {
    {1, Encoding::Text, "Caption"},           {2, Encoding::Index, "Index"},
    {3, Encoding::DWord, "BackColor"},        {4, Encoding::DWord, "ForeColor"},
    {5, Encoding::ControlPosition, ""},       {9, Encoding::Flag, "Enabled"},
    {10, Encoding::Flag, "Visible"},          {11, Encoding::Byte, "MousePointer"},
    {18, Encoding::Word, "TabIndex"},         {19, Encoding::Flag, "BorderStyle", 1},
    {20, Encoding::Byte, "Alignment"},        {21, Encoding::Text, "LinkTopic"},
    {22, Encoding::Text, "LinkItem"},         {23, Encoding::Byte, "LinkMode"},
    {24, Encoding::Flag, "AutoSize", -1},     {26, Encoding::Flag, "DragMode", 1},
    {27, Encoding::Picture, "DragIcon"},      {28, Encoding::Word, "LinkTimeout"},
    {29, Encoding::WideText, "Tag"},          {30, Encoding::Flag, "WordWrap", -1},
    {31, Encoding::Flag, "BackStyle", 255},   {32, Encoding::Text, "DataSource"},
    {33, Encoding::Text, "DataField"},        {35, Encoding::Picture, "MouseIcon"},
    {36, Encoding::Flag, "UseMnemonic"},      {37, Encoding::Font, ""},
    {38, Encoding::DWord, "WhatsThisHelpID"}, {39, Encoding::Flag, "Appearance"},
    {41, Encoding::Flag, "RightToLeft", -1},  {42, Encoding::Text, "ToolTipText"},
    {43, Encoding::Flag, "OLEDropMode", 1},   {44, Encoding::Text, "DataMember"},
    {45, Encoding::DataFormat, ""},
};

// Only row 7 has a RowHook. MenuIndentNext is the flag that the menu walk tests on a children-end
// marker to decide whether the next item opens a deeper level.
constexpr PropertyRow kMenuRows[] = {
    {1, Encoding::Index, "Index"},
    {2, Encoding::Flag, "Visible"},
    {3, Encoding::Text, "Caption"},
    {4, Encoding::Flag, "Checked", -1},
    {5, Encoding::Flag, "Enabled"},
    {6, Encoding::Flag, "SeparatorBar", -1},
    {7, Encoding::Flag, "IndentNext", -1, "", RowHook::MenuIndentNext},
    {8, Encoding::Word, "Shortcut"},
    {10, Encoding::WideText, "UnknownText"},
    {11, Encoding::Flag, "WindowList", -1},
    {12, Encoding::DWord, "HelpContextID"},
    {13, Encoding::Byte, "NegotiatePosition"},
};

}  // namespace

// Returns the first row with a matching id, or null if there is none. An empty table, such as the
// CheckBox's, always gives null.
const PropertyRow* FindRow(RowTable rows, std::uint8_t id) {
    for (const PropertyRow& row : rows)
        if (row.Id == id) return &row;
    return nullptr;
}

// Both tables are constant arrays with static storage, so the views returned here stay valid for
// the rest of the program.
RowTable LabelRows() { return kLabelRows; }
RowTable MenuRows() { return kMenuRows; }

}  // namespace redere6
