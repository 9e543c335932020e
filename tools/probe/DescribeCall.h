#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

// What describing one instruction writes: its Object Details lines (label, opcode line,
// description lines, as the option lists them), its lines for the rebuilt source file (the
// datum) and its operand items for the script.
struct Described {
    std::vector<std::string> Details;
    std::vector<std::string> Source;
    // "none", the operand sizes in bytes ("2 2"), or "list" and the list's byte count ("list 6").
    std::string Script;
};

// Decodes and describes the instruction that `code` holds, `code` being all its procedure has
// left, against the probe's image (ProbeImage.h), at `offset` in its procedure, with the Object
// Details option given and Composite 4.
Described DescribeBytes(std::span<const std::uint8_t> code, int objectDetailsOption = 3, std::uint64_t offset = 0);

// The Object Details lines of the instruction at options 1, 2 and 3: described once as
// DescribeBytes does, the description handed to the Object Details list at each option in turn.
std::array<std::vector<std::string>, 3> DetailsAtEachOption(std::span<const std::uint8_t> code, std::uint64_t offset);

// The name of the describer of an instruction ("DescribeOneByte00to3F").
std::string_view DescriberName(std::uint8_t lead, std::uint8_t opcode);

}  // namespace probe
