#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kTimerFields[] = {
    {"Name", FieldType::Text, 0, "Timer1"}, {"Enabled", FieldType::Integer, -1}, {"Index", FieldType::Integer, -1},
    {"Interval", FieldType::Double, 0},     {"Left", FieldType::Double, 0},      {"Tag", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
};

// A Timer has no size: its Left and Top are two dwords of their own.
constexpr PropertyRow kTimerRows[] = {
    {1, Encoding::Index, "Index"},  {2, Encoding::Flag, "Enabled"}, {3, Encoding::DWord, "Interval"},
    {5, Encoding::WideText, "Tag"}, {7, Encoding::DWord, "Left"},   {8, Encoding::DWord, "Top"},
};

}  // namespace

const RecordLayout& TimerRecordFields() {
    static const RecordLayout layout{"Timer", kTimerFields};
    return layout;
}

RowTable TimerRows() { return kTimerRows; }

}  // namespace redere6
