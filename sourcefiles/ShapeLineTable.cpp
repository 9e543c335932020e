#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& ShapeLineTable() {
    static const LineTable table{"Shape", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
