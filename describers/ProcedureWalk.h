#pragma once

#include <cstdint>
#include <span>

#include "describers/Description.h"
#include "describers/DescriptionSink.h"
#include "describers/WalkControl.h"
#include "pcode/PcodeContext.h"

namespace redere6 {

// Before each procedure: the first instruction gets offset 0.
void ResetOpcodeState(PcodeState& state);

// Splits off the instruction at the start of `code` (the bytes its procedure has left, as far as
// the file holds them) into CurrentOpcode, at the Offset the walk has advanced to, and describes
// it by its describer into `out`. Then sets the exit flags of a described exit, remembers the
// opcode byte as PreviousOpcode (a lead byte without its opcode byte leaves none) and moves
// Offset past the instruction. An instruction cut off by the procedure's end or the file's end
// is described as INVALID CODE FLOW and is not Whole.
void DescribeNextInstruction(PcodeContext& pcode, std::span<const std::uint8_t> code, Description& out);

// Walks the P-code of one procedure, `length` bytes from codeOffset, and hands the description
// of every instruction to each sink in turn; the walk's own lines (banners, head and closing
// lines) are the caller's. Clears ProcedureEndSeen before each instruction; once an exit was
// described and at most three bytes remain, it describes those bytes only when they begin an
// exit, and ends; such an exit does not make the procedure a Function. An instruction cut off
// by the procedure's end or the file's end is described as INVALID CODE FLOW and ends the walk.
// Tells the control its progress before each instruction and yields after each; returns at once
// when the control says stop. Leaves OpcodeAddress at the address the closing banner belongs to.
// Every instruction is formed in `formed`, whose texts keep their storage from walk to walk.
// Without sinks the walk only tells where the procedure ends and whether it returns a value: it
// decodes each instruction and describes only the exits, with the same flags, progress, yields
// and end as a walk that describes every instruction.
void WalkProcedureCode(PcodeContext& pcode, FileOffset codeOffset, std::uint32_t length, DescriptionSinks sinks,
                       WalkControl& control, Description& formed);

}  // namespace redere6
