#include "describers/ProcedureWalk.h"

#include <algorithm>

#include "describers/DescriberFrame.h"
#include "describers/Describers.h"
#include "pcode/ExitInstructions.h"
#include "pcode/InstructionDecoder.h"

namespace redere6 {

namespace {

// The procedure's bytes from `at` that the file holds, at most `bytesLeft` of them.
std::span<const std::uint8_t> CodeAt(const PcodeContext& pcode, FileOffset at, std::uint32_t bytesLeft) {
    const std::span<const std::uint8_t> inFile = pcode.File.BytesFrom(at);
    return inFile.first(std::min<std::size_t>(bytesLeft, inFile.size()));
}

// The byte `ahead` bytes into the code when the procedure still holds it, else 0.
std::uint8_t PeekByte(std::span<const std::uint8_t> code, std::size_t ahead) {
    return ahead < code.size() ? code[ahead] : 0;
}

void ApplyExit(PcodeState& state, ExitKind exit) {
    switch (exit) {
        case ExitKind::ValueExit: state.ProcedureIsFunction = true; [[fallthrough]];
        case ExitKind::Exit: state.ProcedureEndSeen = true; break;
        case ExitKind::None: break;
    }
}

void Deliver(const Description& description, DescriptionSinks sinks) {
    for (DescriptionSink* sink : sinks) sink->Take(description);
}

// Remembers the opcode byte of the instruction just decoded and moves Offset past it.
void MovePastInstruction(PcodeState& state) {
    DecodedInstruction& instruction = state.CurrentOpcode;
    // A lead byte without its opcode byte leaves no opcode behind.
    if (instruction.Row) state.PreviousOpcode = instruction.Opcode;
    instruction.Offset += instruction.Length;
}

void DescribeDecoded(PcodeContext& pcode, Description& out) {
    const DecodedInstruction& instruction = pcode.State.CurrentOpcode;
    DescribeInstruction(pcode, instruction, DescriberFor(instruction.Lead, instruction.Opcode), out);
    ++pcode.State.InstructionsDescribed;
    ApplyExit(pcode.State, out.Exit);
    MovePastInstruction(pcode.State);
}

// The next instruction as a walk without sinks needs it, which reads nothing of a description but
// its exit kind. Only an exit's description gives one, and it reads nothing but the exit's own
// bytes: the exits alone are described, so that one that fails still ends nothing, as it would
// with every line shown. Any other instruction is only decoded, which tells the walk its length
// and whether it is whole.
void StepUnshown(PcodeContext& pcode, std::span<const std::uint8_t> code, Description& out) {
    DecodedInstruction& instruction = pcode.State.CurrentOpcode;
    DecodeInstruction(code, instruction);
    if (ExitKindOf(instruction.Lead, instruction.Opcode) != ExitKind::None)
        DescribeDecoded(pcode, out);
    else
        MovePastInstruction(pcode.State);
}

}  // namespace

void ResetOpcodeState(PcodeState& state) { state.CurrentOpcode = DecodedInstruction(); }

void DescribeNextInstruction(PcodeContext& pcode, std::span<const std::uint8_t> code, Description& out) {
    DecodeInstruction(code, pcode.State.CurrentOpcode);
    DescribeDecoded(pcode, out);
}

void WalkProcedureCode(PcodeContext& pcode, FileOffset codeOffset, std::uint32_t length, DescriptionSinks sinks,
                       WalkControl& control, Description& formed) {
    PcodeState& state = pcode.State;
    const bool shown = !sinks.empty();
    ResetOpcodeState(state);
    state.ProcedureEndSeen = false;
    std::uint32_t walked = 0;
    while (walked < length) {
        const std::uint32_t bytesLeft = length - walked;
        const std::span<const std::uint8_t> code = CodeAt(pcode, codeOffset + walked, bytesLeft);
        state.OpcodeAddress = pcode.Model.ImageBase + codeOffset.Value() + walked;
        control.Progress(static_cast<double>(walked) / length);
        if (state.ProcedureEndSeen && bytesLeft <= 3) {
            // The last bytes of a procedure after an exit: described only when they begin an exit.
            const std::uint8_t first = PeekByte(code, 0);
            const bool lead = IsLeadByte(first);
            const std::uint8_t opcode = lead ? PeekByte(code, 1) : first;
            state.LastReadValue = opcode;
            if (EndsProcedureTail(lead ? first : 0, opcode)) {
                // Real programs hold filler here that reads as an exit: it never makes a Function.
                const bool function = state.ProcedureIsFunction;
                DescribeNextInstruction(pcode, code, formed);
                state.ProcedureIsFunction = function;
                Deliver(formed, sinks);
                state.OpcodeAddress += 1;
            }
            break;
        }
        state.ProcedureEndSeen = false;
        state.LastReadValue = PeekByte(code, 0);
        if (shown) {
            DescribeNextInstruction(pcode, code, formed);
            Deliver(formed, sinks);
        } else {
            StepUnshown(pcode, code, formed);
        }
        if (!state.CurrentOpcode.Whole) break;
        walked += state.CurrentOpcode.Length;
        if (!control.Yield()) return;
    }
    control.Progress(0);
}

}  // namespace redere6
