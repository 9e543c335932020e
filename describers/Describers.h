#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "describers/OpcodeDescription.h"
#include "describers/OpcodeSet.h"

namespace redere6 {

// An opcode whose line 1 shows another row of its table: a grouped opcode shows the row of the
// group's first member.
struct LineOneRow {
    std::uint8_t Opcode;
    std::uint8_t Row;
};

// One of the 24 describers: the instructions of one lead byte (0 for the one-byte opcodes) whose
// opcode lies in one range of 64.
struct Describer {
    std::string_view Name;
    std::uint8_t Lead;
    std::uint8_t FirstOpcode;  // 0x00, 0x40, 0x80 or 0xC0
    // The opcodes this describer treats as unassigned: its own list, not the table's unused rows.
    OpcodeSet Unassigned;
    // The datum sentence of a description that failed.
    std::string_view FailureSentence;
    // The sentences of the describer's opcodes beyond line 1; null while it has none.
    OpcodeDetails Details;
    // The opcodes whose line 1 is not their own row's description.
    std::span<const LineOneRow> LineOneRows = {};
};

// The describer of an instruction.
const Describer& DescriberFor(std::uint8_t lead, std::uint8_t opcode);

}  // namespace redere6
