#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& FileListBoxLineTable() {
    static const LineTable table{"FileListBox", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
