#include "tests/corpus/InstructionCensus.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace testcorpus {

void InstructionCensus::Count(const ObjectDetails& details) {
    for (const DetailsProcedure& procedure : details.Procedures)
        for (const OpcodeLine& instruction : procedure.Instructions) {
            ++Walked;
            // Each of the four cases adds to exactly one counter. Walked counts the instruction
            // whatever its case.
            switch (ReachOf(instruction)) {
                case DescriptionReach::Body: ++WithBody; break;
                case DescriptionReach::UnusedRow: ++UnusedRows; break;
                case DescriptionReach::UnknownRow: ++UnknownRows; break;
                case DescriptionReach::LineOneOnly:
                    ++WithoutBody;
                    // The key is lead, opcode and mnemonic, so the same opcode listed under two
                    // mnemonics is counted apart.
                    ++WithoutBodyByOpcode[{instruction.Lead, instruction.Opcode, instruction.Mnemonic}];
                    break;
            }
        }
}

void InstructionCensus::Add(const InstructionCensus& other) {
    Walked += other.Walked;
    WithBody += other.WithBody;
    UnusedRows += other.UnusedRows;
    UnknownRows += other.UnknownRows;
    WithoutBody += other.WithoutBody;
    // Per-opcode counts are summed key by key; a key new to this tally is created at zero first.
    for (const auto& [opcode, count] : other.WithoutBodyByOpcode) WithoutBodyByOpcode[opcode] += count;
}

std::string InstructionCensus::Text(int listed) const {
    // A 200-byte buffer. snprintf truncates any longer line, for example one with a very long
    // mnemonic.
    char line[200];
    std::snprintf(line, sizeof line,
                  "instructions walked %d: with body %d, unused rows %d, \"(unknown)\" rows %d, without body %d\n",
                  Walked, WithBody, UnusedRows, UnknownRows, WithoutBody);
    std::string text = line;
    std::vector<std::pair<int, std::tuple<int, int, std::string>>> opcodes;
    for (const auto& [opcode, count] : WithoutBodyByOpcode) opcodes.emplace_back(count, opcode);
    // Sorts by count, highest first. Being stable, it keeps the map's order (lead, then opcode,
    // then mnemonic) among equal counts.
    std::stable_sort(opcodes.begin(), opcodes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const int shown = std::min(listed, static_cast<int>(opcodes.size()));
    for (int k = 0; k < shown; ++k) {
        const auto& [count, opcode] = opcodes[static_cast<std::size_t>(k)];
        const auto& [lead, code, mnemonic] = opcode;
        // A lead of 0 prints only the opcode byte. Opcode 10 with lead 0 prints "0A"; with lead
        // 251 it prints "FB 0A".
        if (lead == 0)
            std::snprintf(line, sizeof line, "    without body: %02X %s x%d\n", code, mnemonic.c_str(), count);
        else
            std::snprintf(line, sizeof line, "    without body: %02X %02X %s x%d\n", lead, code, mnemonic.c_str(),
                          count);
        text += line;
    }
    // For example, 25 opcodes with `listed` 20 give "... and 5 more opcodes". When `listed` is 0
    // or less, only this line follows the totals.
    if (static_cast<int>(opcodes.size()) > shown)
        text += "    ... and " + std::to_string(opcodes.size() - static_cast<std::size_t>(shown)) + " more opcodes\n";
    return text;
}

}  // namespace testcorpus
