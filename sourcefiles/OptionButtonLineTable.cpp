/*
 * Gives the OptionButton kind a line table with no rows and no write steps.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& OptionButtonLineTable() {
    static const LineTable table{"OptionButton", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
