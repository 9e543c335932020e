#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& CheckBoxLineTable() {
    static const LineTable table{"CheckBox", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
