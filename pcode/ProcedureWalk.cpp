/*
 * Walks one procedure's bytes instruction by instruction, sending each through DecodeOpcode. Once
 * an exit was described and at most three bytes remain, only an exit among them is described, and
 * the walk stops. A cut-off instruction, or a nonzero ErrorStatus after yielding, also ends it.
 * The early return leaves the progress fraction as it was.
 */
#include "pcode/ProcedureWalk.h"

#include "pcode/ExitInstructions.h"
#include "pcode/InstructionDecoder.h"
#include "pcode/OpcodeDispatch.h"

namespace redere6 {

namespace {

// The byte `ahead` bytes after the reading position when the procedure still holds it, else 0.
std::uint8_t PeekByte(const RunContext& ctx, std::uint64_t ahead, std::uint32_t bytesLeft) {
    const std::uint64_t at = ctx.Reader.Position() + ahead;
    // Both limits apply: a byte past the procedure or past the file reads as 0.
    return ahead < bytesLeft && at < ctx.Image.size() ? ctx.Image.data()[at] : 0;
}

// The last bytes of a procedure after an exit: described only when they begin an exit.
void DescribeClosingExit(RunContext& ctx, std::uint32_t bytesLeft) {
    const std::uint8_t first = PeekByte(ctx, 0, bytesLeft);
    const bool lead = IsLeadByte(first);
    const std::uint8_t opcode = lead ? PeekByte(ctx, 1, bytesLeft) : first;
    ctx.LastReadValue = opcode;
    if (!EndsProcedureTail(lead ? first : 0, opcode)) return;
    DecodeOpcode(ctx, bytesLeft);
    // Moves OpcodeAddress one past the closing exit's address, where the closing banner belongs.
    ctx.Pcode.OpcodeAddress += 1;
}

}  // namespace

void WalkProcedureCode(RunContext& ctx, std::uint32_t codeOffset, std::uint32_t length) {
    PcodeState& state = ctx.Pcode;
    ResetOpcodeState(ctx);
    state.ProcedureEndSeen = false;
    ctx.Reader.Seek(codeOffset);

    std::uint32_t walked = 0;
    while (walked < length) {
        const std::uint32_t bytesLeft = length - walked;
        state.OpcodeAddress = static_cast<std::uint64_t>(ctx.Model.ImageBase) + codeOffset + walked;
        ctx.Out.Progress.ProcedureProgressFraction = static_cast<double>(walked) / length;
        if (state.ProcedureEndSeen && bytesLeft <= 3) {
            DescribeClosingExit(ctx, bytesLeft);
            break;
        }
        // Cleared before each instruction, so the tail rule applies only directly after an exit,
        // not after any earlier one.
        state.ProcedureEndSeen = false;
        ctx.LastReadValue = PeekByte(ctx, 0, bytesLeft);
        const std::uint32_t instructionLength = DecodeOpcode(ctx, bytesLeft);
        if (!state.CurrentOpcode.Whole) break;
        walked += instructionLength;
        ctx.Yield();
        if (ctx.ErrorStatus != 0) return;
    }
    ctx.Out.Progress.ProcedureProgressFraction = 0;
}

}  // namespace redere6
