#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& DataLineTable() {
    static const LineTable table{"Data", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
