#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

const LineTable& PictureBoxLineTable() {
    static const LineTable table{"PictureBox", "  ", 4, {}, {}};
    return table;
}

}  // namespace redere6
