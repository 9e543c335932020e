#pragma once

#include <cstdint>

#include "target/run/RunContext.h"

namespace redere6 {

// Before each procedure: the first instruction gets offset 0 and the label "L00000000: ".
void ResetOpcodeState(RunContext& ctx);

// Splits off the instruction at the reading position, of whose procedure `bytesLeft` bytes
// remain from there, into CurrentOpcode (at the Offset the describers advanced to) and has it
// described. Leaves the reading position behind the instruction and returns its whole length.
// An instruction cut off by the procedure's end or the file's end is described as INVALID CODE
// FLOW and is not Whole.
std::uint32_t DecodeOpcode(RunContext& ctx, std::uint32_t bytesLeft);

// Has CurrentOpcode described by its describer, then remembers its opcode byte as PreviousOpcode.
void DispatchOpcode(RunContext& ctx);

}  // namespace redere6
