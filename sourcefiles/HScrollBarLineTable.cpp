#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& HScrollBarLineTable() {
    static const LineTable table{"HScrollBar", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
