/*
 * Builds the Line kind's line table on the first call and returns that same static table on every
 * later call. Each numbered row turns a record field into one named line. The write steps then
 * list which slots are written, in name order.
 */
#include "sourcefiles/GraphicLineTexts.h"
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& LineLineTable() {
    using namespace rows;
    // Visible is the only constant row; every other row reads a record field. All eleven slots are
    // written without a condition.
    static const LineTable table{
        "Line",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Colour("BorderColor", "BorderColor", ValueForm::ControlColour)}},
         // The end points are kept in twips and written in the unit of the container's scale.
         {3, {Make("X1", ValueForm::ContainerX, "X1")}},
         {4, {Make("Y1", ValueForm::ContainerY, "Y1")}},
         {5, {Make("X2", ValueForm::ContainerX, "X2")}},
         {6, {Make("Y2", ValueForm::ContainerY, "Y2")}},
         {7, {Fixed("Visible", kFalse3)}},
         {9, {Quoted("Tag", "Tag")}},
         {10, {Enum("DrawMode", "DrawMode", kGraphicDrawMode)}},
         {11, {Enum("BorderStyle", "BorderStyle", kGraphicBorderStyle)}},
         {12, {Number("BorderWidth", "BorderWidth")}}},
        {Always("BorderColor"), Always("BorderStyle"), Always("BorderWidth"), Always("DrawMode"), Always("Index"),
         Always("Tag"), Always("Visible"), Always("X1"), Always("X2"), Always("Y1"), Always("Y2")}};
    return table;
}

}  // namespace redere6
