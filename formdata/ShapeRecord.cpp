/*
 * Defines a Shape's record layout with each field's default, and the table that maps each id of a
 * Shape's stream to its encoding and field; ShapeRecordFields and ShapeRows hand them out. The
 * position row sits at id 4, after the two colour dwords, while a scroll bar's is id 2, so the
 * same id means different properties in different kinds' tables.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

constexpr RecordField kShapeFields[] = {
    {"Name", FieldType::Text, 0, "Shape1"}, {"BackColor", FieldType::Double, -2147483643},
    {"BackStyle", FieldType::Integer, 0},   {"BorderColor", FieldType::Double, -2147483640},
    {"BorderStyle", FieldType::Integer, 1}, {"BorderWidth", FieldType::Double, 1},
    {"DrawMode", FieldType::Integer, 13},   {"FillColor", FieldType::Double, 0},
    {"FillStyle", FieldType::Integer, 1},   {"Height", FieldType::Double, 0},
    {"Index", FieldType::Integer, -1},      {"Left", FieldType::Double, 0},
    {"Shape", FieldType::Integer, 0},       {"Tag", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},          {"Visible", FieldType::Integer, -1},
    {"Width", FieldType::Double, 0},
};

// The Index is a plain word: a Shape's own stream does not mark it a control-array member.
constexpr PropertyRow kShapeRows[] = {
    {1, Encoding::Word, "Index"},        {2, Encoding::DWord, "BackColor"},  {3, Encoding::DWord, "BorderColor"},
    {4, Encoding::ControlPosition, ""},  {8, Encoding::Flag, "Visible"},     {10, Encoding::WideText, "Tag"},
    {11, Encoding::Byte, "Shape"},       {12, Encoding::Byte, "DrawMode"},   {13, Encoding::Byte, "BorderStyle"},
    {14, Encoding::Word, "BorderWidth"}, {15, Encoding::DWord, "FillColor"}, {16, Encoding::Byte, "BackStyle"},
    {17, Encoding::Byte, "FillStyle"},
};

}  // namespace

const RecordLayout& ShapeRecordFields() {
    // A function-local static is built on the first call, its initialization guarded by the
    // language against concurrent callers, and the returned reference stays valid for the rest of
    // the program.
    static const RecordLayout layout{"Shape", kShapeFields};
    return layout;
}

RowTable ShapeRows() { return kShapeRows; }

}  // namespace redere6
