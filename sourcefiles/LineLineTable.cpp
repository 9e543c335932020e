#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& LineLineTable() {
    static const LineTable table{"Line", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
