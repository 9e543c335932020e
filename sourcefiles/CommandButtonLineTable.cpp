#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& CommandButtonLineTable() {
    static const LineTable table{"CommandButton", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
