/*
 * Runs the decoder once over the given bytes and renders its result field by field, using HexText
 * for every byte so that the head bytes and the operand list share one spacing and case.
 */
#include "tools/probe/DecoderLine.h"

#include "pcode/InstructionDecoder.h"
#include "tools/probe/HexBytes.h"

namespace probe {

std::string DecoderLine(std::span<const std::uint8_t> code) {
    redere6::DecodedInstruction decoded;
    redere6::DecodeInstruction(code, decoded);
    const auto hexByte = [](std::uint8_t b) { return HexText(std::span(&b, 1)); };
    std::string line = HexText(code) + ":";
    line += " length=" + std::to_string(decoded.Length);
    line += " count=" + std::to_string(decoded.Count);
    // A Lead of 0 counts as no lead byte, so a one-byte instruction prints lead=--, while opcode
    // and mnemonic depend on Row, so a lone lead byte prints -- and - for them.
    line += " lead=" + (decoded.Lead ? hexByte(decoded.Lead) : "--");
    line += " opcode=" + (decoded.Row ? hexByte(decoded.Opcode) : "--");
    line += " mnemonic=" + (decoded.Row ? std::string(decoded.Mnemonic()) : "-");
    line += " operands=[" + HexText(decoded.OperandBytes) + "]";
    line += decoded.Whole ? " whole" : " cut";
    return line;
}

}  // namespace probe
