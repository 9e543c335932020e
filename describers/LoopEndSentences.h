#pragma once

#include "describers/OpcodeBlock.h"

// The ends of counted FOR/NEXT loops, one-byte and lead-byte alike: Parameter 1 is the loop's
// scratch area, Parameter 2 the code offset of the loop's start.
namespace redere6 {

inline constexpr Sentences kLoopEndHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.\n"
    "'Parameter 2 is offset to start of loop.\n"
    "'Offset (memory) = &h{P1}.";
inline constexpr Sentences kLoopStart = "'Offset (start of loop) = &h{P2}.";
inline constexpr Sentences kLoopEndTail =
    "'Offset location in memory is used as scratchpad.\n"
    "'Address of variable is popped off stack.\n"
    "'Address of variable is used to hold current loopcount value.\n"
    "'Start of loop is {L2}.\n"
    "'Stack operations: Pop x1.";
inline constexpr Sentences kLoopEndDatum = "'Loop Control: End FOR/NEXT loop.";

}  // namespace redere6
