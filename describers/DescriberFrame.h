#pragma once

#include "describers/Describers.h"
#include "target/run/RunContext.h"

namespace redere6 {

// Describes CurrentOpcode with its describer, the one frame all 24 share: the opcode line, the
// label and the description lines go to Object Details by ObjectDetailsOption, the datum to the
// current source list when CompositeOption is 4, the items to the script; exits set the walk's
// flags; Offset moves past the instruction and the reading position is put back.
//
// A description that fails (an instruction cut off by the procedure's end, a read outside the
// target, a DescriptionFailure or any other exception of the details) is replaced by the INVALID
// CODE FLOW lines and the describer's failure sentence as datum; ErrorStatus holds 581 meanwhile
// and 0 again afterwards, and the reader is left without an overrun.
void DescribeInstruction(RunContext& ctx, const Describer& describer);

}  // namespace redere6
