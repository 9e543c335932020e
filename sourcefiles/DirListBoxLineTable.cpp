#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& DirListBoxLineTable() {
    static const LineTable table{"DirListBox", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
