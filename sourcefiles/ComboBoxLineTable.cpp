#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& ComboBoxLineTable() {
    static const LineTable table{"ComboBox", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
