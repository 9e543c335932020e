/*
 * Builds the Shape control's line table on the first call and returns that same table on every
 * later call. Its Shape and FillStyle values use enumerations local to this file, with two blanks
 * before the quote. DrawMode and BorderStyle use the shared graphic enumerations.
 */
#include "sourcefiles/GraphicLineTexts.h"
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

// A FillStyle or Shape without a text of its own gives a line ending after the blanks.
constexpr EnumText kFillStyleRows[] = {
    {0, "0  'Solid"},           {2, "2  'Horizontal Line"},   {3, "3  'Vertical Line"},
    {4, "4  'Upward Diagonal"}, {5, "5  'Downward Diagonal"}, {6, "6  'Cross"},
    {7, "7  'Diagonal Cross"},
};
// These rows have two blanks before the quote, where the form-level FillStyle rows have three;
// value 1 has no row here.
const Enumeration kShapeFillStyle{kFillStyleRows, ""};

constexpr EnumText kShapeRows[] = {
    {1, "1  'Square"}, {2, "2  'Oval"}, {3, "3  'Circle"}, {4, "4  'Rounded Rectangle"}, {5, "5  'Rounded Square"},
};
const Enumeration kShapeShape{kShapeRows, ""};

}  // namespace

const LineTable& ShapeLineTable() {
    using namespace rows;
    // This function-local static is built once, on the first call. The closing list names all
    // sixteen properties of the rows with Always.
    static const LineTable table{
        "Shape",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {3, {Colour("BorderColor", "BorderColor", ValueForm::ControlColour)}},
         // The Width line has one blank less before "=".
         {4,
          {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"),
           Exact(Number("Width", "Width"), "    Width          =  ")}},
         {8, {Fixed("Visible", kFalse3)}},
         {10, {Quoted("Tag", "Tag")}},
         {11, {Enum("Shape", "Shape", kShapeShape)}},
         {12, {Enum("DrawMode", "DrawMode", kGraphicDrawMode)}},
         {13, {Enum("BorderStyle", "BorderStyle", kGraphicBorderStyle)}},
         {14, {Number("BorderWidth", "BorderWidth")}},
         {15, {Colour("FillColor", "FillColor", ValueForm::ControlColour)}},
         {16, {Fixed("BackStyle", "1  'Opaque")}},
         {17, {Enum("FillStyle", "FillStyle", kShapeFillStyle)}}},
        {Always("BackColor"), Always("BackStyle"), Always("BorderColor"), Always("BorderStyle"), Always("BorderWidth"),
         Always("DrawMode"), Always("FillColor"), Always("FillStyle"), Always("Height"), Always("Index"),
         Always("Left"), Always("Shape"), Always("Tag"), Always("Top"), Always("Visible"), Always("Width")}};
    return table;
}

}  // namespace redere6
