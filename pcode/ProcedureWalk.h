#pragma once

#include <cstdint>

#include "target/run/RunContext.h"

namespace redere6 {

// Walks the P-code of one procedure, `length` bytes from the file offset codeOffset, and has
// every instruction described; the walk's own lines (banners, head and closing lines) are the
// caller's. Clears ProcedureEndSeen before each instruction; once an exit was described and at
// most three bytes remain, it describes those bytes only when they begin an exit, and ends.
// An instruction cut off by the procedure's end or the file's end is described as INVALID CODE
// FLOW and ends the walk. Yields after every instruction and returns at once when ErrorStatus is
// then not 0. Leaves the reading position behind the last instruction and OpcodeAddress at the
// address the closing banner belongs to.
void WalkProcedureCode(RunContext& ctx, std::uint32_t codeOffset, std::uint32_t length);

}  // namespace redere6
