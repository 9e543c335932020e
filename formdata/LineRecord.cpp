#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kLineFields[] = {
    {"Name", FieldType::Text, 0, "Line1"},
    {"BorderColor", FieldType::Double, -2147483640},
    {"BorderStyle", FieldType::Integer, 1},
    {"BorderWidth", FieldType::Integer, 1},
    // The scale of the Line's container, in which its end points are written.
    {"ContainerScaleLeft", FieldType::Double, 0},
    {"ContainerScaleMode", FieldType::Integer, 1},
    {"ContainerScaleTop", FieldType::Double, 0},
    {"ContainerTwipsPerUnitX", FieldType::Double, 0},
    {"ContainerTwipsPerUnitY", FieldType::Double, 0},
    {"DrawMode", FieldType::Integer, 13},
    {"Index", FieldType::Integer, -1},
    {"Tag", FieldType::Text, 0, ""},
    {"Visible", FieldType::Integer, -1},
    {"X1", FieldType::Double, 0},
    {"X2", FieldType::Double, 0},
    {"Y1", FieldType::Double, 0},
    {"Y2", FieldType::Double, 0},
};

// The end points are always dwords; the Index is a plain word, as the Shape's.
constexpr PropertyRow kLineRows[] = {
    {1, Encoding::Word, "Index"},        {2, Encoding::DWord, "BorderColor"}, {3, Encoding::DWord, "X1"},
    {4, Encoding::DWord, "Y1"},          {5, Encoding::DWord, "X2"},          {6, Encoding::DWord, "Y2"},
    {7, Encoding::Flag, "Visible"},      {9, Encoding::WideText, "Tag"},      {10, Encoding::Byte, "DrawMode"},
    {11, Encoding::Byte, "BorderStyle"}, {12, Encoding::Word, "BorderWidth"},
};

}  // namespace

const RecordLayout& LineRecordFields() {
    static const RecordLayout layout{"Line", kLineFields};
    return layout;
}

RowTable LineRows() { return kLineRows; }

}  // namespace redere6
