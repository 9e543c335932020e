#pragma once

#include <array>
#include <string_view>

namespace redere6 {

// The Length of a row of variable length: its opcode byte is followed by a 16-bit little-endian
// byte count N and then N bytes.
inline constexpr int kVariableLength = -1;

// One row of an opcode table. Length counts the opcode byte and its operand bytes, not a lead
// byte; Description is one sentence without the apostrophe that the describers print before it.
struct OpcodeEntry {
    int Length;
    std::string_view Mnemonic;
    std::string_view Description;

    bool operator==(const OpcodeEntry&) const = default;
};

// The row of every opcode that the instruction set leaves unassigned.
inline constexpr OpcodeEntry kUnusedOpcode{1, "InvalidExcode", "Unused/Unassigned opcode."};

enum class OpcodeTable { OneByte, LeadFB, LeadFC, LeadFD, LeadFE, LeadFF };

// The 256 rows of a table, indexed by the opcode byte (for a lead table, the byte after the lead).
const std::array<OpcodeEntry, 256>& OpcodeRows(OpcodeTable table);

const std::array<OpcodeEntry, 256>& OneByteOpcodes();
const std::array<OpcodeEntry, 256>& LeadFBOpcodes();
const std::array<OpcodeEntry, 256>& LeadFCOpcodes();
const std::array<OpcodeEntry, 256>& LeadFDOpcodes();
const std::array<OpcodeEntry, 256>& LeadFEOpcodes();
const std::array<OpcodeEntry, 256>& LeadFFOpcodes();

}  // namespace redere6
