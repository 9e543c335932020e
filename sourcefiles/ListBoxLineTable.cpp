#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& ListBoxLineTable() {
    static const LineTable table{"ListBox", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
