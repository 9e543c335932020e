/*
 * Drives the description of one instruction. DecodeOpcode limits the bytes to both the procedure
 * and the file and decodes them into CurrentOpcode. It then moves the reader past the whole
 * computed length. DispatchOpcode hands the instruction to its describer and records its opcode
 * for the next one.
 */
#include "pcode/OpcodeDispatch.h"

#include <algorithm>
#include <span>

#include "describers/DescriberFrame.h"
#include "idc/ScriptWriter.h"
#include "pcode/InstructionDecoder.h"

namespace redere6 {

void ResetOpcodeState(RunContext& ctx) { ctx.Pcode.CurrentOpcode = DecodedInstruction(); }

std::uint32_t DecodeOpcode(RunContext& ctx, std::uint32_t bytesLeft) {
    const std::uint64_t position = ctx.Reader.Position();
    const std::uint32_t fileLength = ctx.Image.size();
    // A reader already past the file's end leaves no bytes in the file, so code is empty and
    // decodes as the byte 0.
    const std::uint64_t inFile = position < fileLength ? fileLength - position : 0;
    const std::span<const std::uint8_t> code(ctx.Image.data() + std::min<std::uint64_t>(position, fileLength),
                                             static_cast<std::size_t>(std::min<std::uint64_t>(bytesLeft, inFile)));
    if (!code.empty() && IsLeadByte(code[0])) ScriptWriter(ctx).AnnotateLeadBytes(code.size() > 1 ? 2 : 1);

    DecodedInstruction& instruction = ctx.Pcode.CurrentOpcode;
    DecodeInstruction(code, instruction);
    ctx.Reader.Seek(position + instruction.Length);
    DispatchOpcode(ctx);
    return instruction.Length;
}

void DispatchOpcode(RunContext& ctx) {
    const DecodedInstruction& instruction = ctx.Pcode.CurrentOpcode;
    DescribeInstruction(ctx, DescriberFor(instruction.Lead, instruction.Opcode));
    // A lead byte without its opcode byte leaves no opcode behind.
    if (instruction.Row) ctx.Pcode.PreviousOpcode = instruction.Opcode;
}

}  // namespace redere6
