#include "sourcefiles/PropertyLineTables.h"
#include "sourcefiles/ScrollBarLineRows.h"

namespace redere6 {

// The HScrollBar's WhatsThisHelpID line has its "=" two columns further right.
const LineTable& HScrollBarLineTable() {
    static const LineTable table = ScrollBarLines("HScrollBar", "    Min             =  ", "    WhatsThisHelpID   =  ");
    return table;
}

}  // namespace redere6
