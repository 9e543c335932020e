#include "sourcefiles/PropertyLineTables.h"
#include "sourcefiles/ScrollBarLineRows.h"

namespace redere6 {

// The VScrollBar's Min line has one blank more after "=".
const LineTable& VScrollBarLineTable() {
    static const LineTable table = ScrollBarLines("VScrollBar", "    Min             =   ", "    WhatsThisHelpID =  ");
    return table;
}

}  // namespace redere6
