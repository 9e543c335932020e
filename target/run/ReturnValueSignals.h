#pragma once

#include <cstdint>

#include "target/run/RunContext.h"

namespace redere6 {

// Whether the bytes around a procedure say it returns a value, for a procedure whose exits did not
// (a standard module's Function ends with the plain EndProc of a Sub): the descriptor's return
// flag, a call that keeps its value anywhere in the program, and, in a standard module only, a
// return slot that is only ever stored to. The first call indexes the program's value calls.
bool BytesSayItReturnsAValue(RunContext& ctx, std::uint64_t descriptorOffset, bool standardModule);

}  // namespace redere6
