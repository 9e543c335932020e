#pragma once

#include "describers/Describers.h"
#include "describers/Description.h"
#include "pcode/PcodeContext.h"

namespace redere6 {

// Describes an instruction with its describer, the one frame all 24 share, into `out` (emptied
// first; the walk hands one value from instruction to instruction so that its texts keep their
// storage): the label, the opcode line, the description lines, the datum, the script items and
// the exit kind.
//
// A description that fails (an instruction cut off by the procedure's end, a read outside the
// target or a DescriptionFailure of the details) is replaced by the INVALID
// CODE FLOW lines and the describer's failure sentence as datum, with no exit kind, and marked
// Failed; the context's ReadOutside is cleared again. Any other exception is a fault of the
// describer and leaves the frame.
void DescribeInstruction(PcodeContext& pcode, const DecodedInstruction& instruction, const Describer& describer,
                         Description& out);

}  // namespace redere6
