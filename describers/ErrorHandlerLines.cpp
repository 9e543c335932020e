/*
 * Writes the OnError line and datum, choosing among three wordings by the first operand.
 */
#include "describers/ErrorHandlerLines.h"

namespace redere6 {

void DescribeErrorHandlerFrom(BlockWriter& w, int line) {
    w.SetNextLine(line);
    // 0xFFFE turns the handler off and 0xFFFF resumes at the next line. Any other value is the
    // handler's offset.
    if (w.P1() == 0xFFFE) {
        w.Line("'Error handler will be turned off.");
        w.Datum("'Error handler: Goto 0.");
    } else if (w.P1() == 0xFFFF) {
        w.Line("'Error handler will cause code flow to jump to next codeline.");
        w.Datum("'Error handler: Resume Next.");
    } else {
        w.Line("'Error handler will cause code flow jump to {L1}.");
        w.Datum("'Error handler: Goto {d1}.");
    }
}

}  // namespace redere6
