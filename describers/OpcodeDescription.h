#pragma once

#include <string_view>

#include "describers/Description.h"
#include "pcode/DecodedInstruction.h"
#include "pcode/PcodeContext.h"

namespace redere6 {

struct OpcodeEntry;

// One instruction while its describer builds its description: the frame forms the label and
// line 1, the describer's details add the rest to `Out`.
struct OpcodeDescription {
    PcodeContext& Pcode;
    const DecodedInstruction& Instruction;
    const OpcodeEntry& Row;
    Description& Out;

    // Line `number` as four blanks and the sentence.
    void SetLine(int number, std::string_view sentence) { Out.Lines[number].assign("    ").append(sentence); }
    void SetDatum(std::string_view sentence) { Out.Datum.assign("    ").append(sentence); }
};

// A describer's own part of a description: lines 2 onward, the datum, the operand items of the
// script and the decoding state its opcodes change. Raises DescriptionFailure, or reads outside
// the target, when the instruction cannot be described.
using OpcodeDetails = void (*)(OpcodeDescription&);

}  // namespace redere6
