#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& FrameLineTable() {
    static const LineTable table{"Frame", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
