#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& ImageLineTable() {
    static const LineTable table{"Image", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
