#pragma once

#include <string>
#include <string_view>

#include "idc/ScriptWriter.h"
#include "pcode/DecodedInstruction.h"
#include "pcode/DescriptionLines.h"
#include "target/run/RunContext.h"

namespace redere6 {

struct OpcodeEntry;

// One instruction's description while its describer builds it: the frame forms the label and
// line 1, the describer's details add the rest.
struct OpcodeDescription {
    RunContext& Ctx;
    const DecodedInstruction& Instruction;
    const OpcodeEntry& Row;
    ScriptWriter& Script;
    DescriptionLines Lines;
    // The comment line for the rebuilt source file; "" for none.
    std::string Datum;

    // Line `number` as four blanks and the sentence.
    void SetLine(int number, std::string_view sentence) { Lines[number].assign("    ").append(sentence); }
    void SetDatum(std::string_view sentence) { Datum.assign("    ").append(sentence); }
};

// A describer's own part of a description: lines 2 onward, the datum, the operand items of the
// script and the decoding state its opcodes change. Raises DescriptionFailure, or reads outside
// the target, when the instruction cannot be described.
using OpcodeDetails = void (*)(OpcodeDescription&);

}  // namespace redere6
