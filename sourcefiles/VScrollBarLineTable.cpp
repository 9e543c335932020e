#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& VScrollBarLineTable() {
    static const LineTable table{"VScrollBar", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
