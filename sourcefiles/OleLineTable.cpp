#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& OleLineTable() {
    static const LineTable table{"Ole", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
