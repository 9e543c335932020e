#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& MenuLineTable() {
    static const LineTable table{"Menu", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
