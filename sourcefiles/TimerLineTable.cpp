#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& TimerLineTable() {
    static const LineTable table{"Timer", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
