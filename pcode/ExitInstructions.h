#pragma once

#include <cstdint>

namespace redere6 {

// What describing an instruction tells the procedure walk about the procedure's end.
enum class ExitKind {
    None,
    Exit,       // sets ProcedureEndSeen
    ValueExit,  // sets ProcedureEndSeen and ProcedureIsFunction: the exit returns the procedure's value
};

// The exit kind of an instruction by its lead byte (0 for a one-byte instruction) and opcode.
ExitKind ExitKindOf(std::uint8_t lead, std::uint8_t opcode);

// True for the exits that the walk still describes in the last three bytes of a procedure once
// an exit was seen (every exit but FF 31, which only ends the walk when it is met in order).
bool EndsProcedureTail(std::uint8_t lead, std::uint8_t opcode);

}  // namespace redere6
