/*
 * Builds the Timer's line table on the first call; each of its six properties is named again in
 * the closing Always list.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& TimerLineTable() {
    using namespace rows;
    // Left and Top are the only position rows; there is no Height or Width row.
    static const LineTable table{
        "Timer",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Fixed("Enabled", kFalse3)}},
         {3, {Number("Interval", "Interval")}},
         {5, {Quoted("Tag", "Tag")}},
         {7, {Number("Left", "Left")}},
         {8, {Number("Top", "Top")}}},
        {Always("Enabled"), Always("Index"), Always("Interval"), Always("Left"), Always("Tag"), Always("Top")}};
    return table;
}

}  // namespace redere6
