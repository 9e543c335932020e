#pragma once

#include <cstdint>

#include "target/run/RunContext.h"

namespace redere6 {

// Walks the P-code of one procedure, `length` bytes from the file offset codeOffset, of the
// object at ObjectInfoOffset: every description goes to Object Details, the current source list
// and the script; the progress bar follows the walk, which yields after every instruction and
// stops when the run status is then not 0.
void RunProcedureWalk(RunContext& ctx, std::uint32_t codeOffset, std::uint32_t length);

// Walks one event handler, given the file offset of its event stub.
void ListEventProcedure(RunContext& ctx, std::uint64_t stubOffset);
// Writes and walks one procedure of the current object, given the file offset of its descriptor.
void EmitProcedure(RunContext& ctx, std::uint64_t descriptorOffset);
// The notice for an event handler that holds native code.
void AddNativeCodeNotice(RunContext& ctx);

// The descriptor offset minus the P-code length at descriptor + 8; -1 when that is 0 or less, or
// when the descriptor lies outside the file.
std::int64_t CodeStartOfDescriptor(RunContext& ctx, std::uint64_t descriptorOffset);

// The two lines of a procedure whose code cannot be walked.
void AddInconsistentCodeLines(RunContext& ctx);

}  // namespace redere6
