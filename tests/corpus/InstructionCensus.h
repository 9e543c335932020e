#pragma once

// Every P-code instruction a run's Object Details walk, each counted by how far its description
// goes: on after line 1 (its body), an unused row's five lines, a row without text of its own, or
// line 1 alone, an instruction left without its body; these are counted per opcode.

#include <map>
#include <string>
#include <tuple>

#include "tests/corpus/DescribedCode.h"

namespace testcorpus {

struct InstructionCensus {
    int Walked = 0, WithBody = 0, UnusedRows = 0, UnknownRows = 0, WithoutBody = 0;
    std::map<std::tuple<int, int, std::string>, int> WithoutBodyByOpcode;  // lead, opcode, mnemonic

    void Count(const ObjectDetails& details);
    void Add(const InstructionCensus& other);
    // One line of figures, then the opcodes left without their body, the most frequent first, up
    // to `listed` of them.
    std::string Text(int listed = 20) const;
};

}  // namespace testcorpus
