/*
 * Overwrites a description's lines with the fixed four-line INVALID CODE FLOW notice, used when an
 * instruction cannot be described.
 */
#include "pcode/InvalidCodeFlow.h"

namespace redere6 {

void SetInvalidCodeFlow(DescriptionLines& lines) {
    lines.Clear();
    lines[1] = "'==>INVALID CODE FLOW<==";
    lines[2] = "'==>ANALYSIS OF THIS OPCODE CANNOT CONTINUE<==";
    lines[3] = "'==>THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE<==";
    lines[4] = "'==>THIS ENTIRE CODE PROCEDURE SHOULD BE SUSPECT FOR NON-OPERATION IN THE TARGET PROGRAM<==";
}

}  // namespace redere6
