#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& DriveListBoxLineTable() {
    static const LineTable table{"DriveListBox", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
