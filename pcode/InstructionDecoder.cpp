#include "pcode/InstructionDecoder.h"

#include <algorithm>
#include <array>

#include "pcode/OpcodeTables.h"

namespace redere6 {

namespace {

using Rows = std::array<OpcodeEntry, 256>;

// The table of a first byte: the one-byte table, or the table of the lead byte FB to FF.
const Rows& TableOf(std::uint8_t first) {
    static const std::array<const Rows*, 6> tables{&OpcodeRows(OpcodeTable::OneByte), &OpcodeRows(OpcodeTable::LeadFB),
                                                   &OpcodeRows(OpcodeTable::LeadFC),  &OpcodeRows(OpcodeTable::LeadFD),
                                                   &OpcodeRows(OpcodeTable::LeadFE),  &OpcodeRows(OpcodeTable::LeadFF)};
    return *tables[IsLeadByte(first) ? first - 0xFA : 0];
}

}  // namespace

void DecodeInstruction(std::span<const std::uint8_t> code, DecodedInstruction& out) {
    const std::size_t available = code.size();
    const auto at = [&](std::uint32_t i) -> std::uint32_t { return i < available ? code[i] : 0; };

    const auto first = static_cast<std::uint8_t>(at(0));
    const bool lead = IsLeadByte(first);
    const std::uint32_t header = lead ? 2 : 1;  // the bytes in front of the operands
    out.Lead = lead ? first : 0;
    if (lead && available < 2) {
        // The code ends right after the lead byte: there is no opcode, hence no row.
        out.Opcode = 0;
        out.Row = nullptr;
        out.Count = 0;
        out.Length = 1;
        out.Whole = false;
        out.OperandBytes = {};
        return;
    }
    out.Opcode = static_cast<std::uint8_t>(lead ? at(1) : first);
    const OpcodeEntry& row = TableOf(first)[out.Opcode];
    out.Row = &row;

    std::uint32_t operandStart = header;
    std::uint32_t operandCount = 0;
    if (row.Length == kVariableLength) {
        operandCount = at(header) | (at(header + 1) << 8);
        operandStart = header + 2;
        out.Count = operandCount + header;
    } else {
        const auto length = static_cast<std::uint32_t>(std::max(row.Length, 1));
        operandCount = length - 1;
        out.Count = length;
    }
    out.Length = operandStart + operandCount;
    out.Whole = out.Length <= available;

    const std::size_t start = std::min<std::size_t>(operandStart, available);
    out.OperandBytes = code.subspan(start, std::min<std::size_t>(operandCount, available - start));
}

}  // namespace redere6
