/*
 * Collects the used rows of the six opcode tables once, then appends random instructions drawn
 * evenly from those rows.
 */
#pragma once

// Synthetic P-code: instructions of every used opcode row in a fixed random order, their operand
// bytes random, variable-length rows carrying 0 to 16 bytes.

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "pcode/OpcodeTables.h"

namespace redere6 {

struct PcodeRow {
    std::uint8_t Lead, Opcode;
    int Length;
};

inline const std::vector<PcodeRow>& UsedPcodeRows() {
    static const std::vector<PcodeRow> rows = [] {
        std::vector<PcodeRow> used;
        const std::pair<std::uint8_t, OpcodeTable> tables[] = {
            {0x00, OpcodeTable::OneByte}, {0xFB, OpcodeTable::LeadFB}, {0xFC, OpcodeTable::LeadFC},
            {0xFD, OpcodeTable::LeadFD},  {0xFE, OpcodeTable::LeadFE}, {0xFF, OpcodeTable::LeadFF}};
        for (const auto& [lead, table] : tables)
            for (int opcode = 0; opcode < (lead == 0 ? 0xFB : 256); ++opcode) {
                const OpcodeEntry& row = OpcodeRows(table)[static_cast<std::size_t>(opcode)];
                if (!(row == kUnusedOpcode)) used.push_back({lead, static_cast<std::uint8_t>(opcode), row.Length});
            }
        return used;
    }();
    return rows;
}

// Appends one random instruction; returns its length.
inline std::size_t AppendRandomInstruction(std::mt19937& random, std::vector<std::uint8_t>& bytes) {
    const std::vector<PcodeRow>& rows = UsedPcodeRows();
    const std::size_t before = bytes.size();
    const PcodeRow& row = rows[random() % rows.size()];
    if (row.Lead != 0) bytes.push_back(row.Lead);
    bytes.push_back(row.Opcode);
    // Length counts the opcode byte but not the lead byte.
    int operands = row.Length - 1;
    if (row.Length == kVariableLength) {
        operands = static_cast<int>(random() % 17);
        // A variable-length row gets a 16-bit little-endian operand count before its operands, so
        // 5 operands give bytes 05 00 and then five random bytes.
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(operands), 0});
    }
    for (int k = 0; k < operands; ++k) bytes.push_back(static_cast<std::uint8_t>(random()));
    // The result counts the lead byte and any count word as well.
    return bytes.size() - before;
}

}  // namespace redere6
