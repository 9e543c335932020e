#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& TextBoxLineTable() {
    static const LineTable table{"TextBox", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
