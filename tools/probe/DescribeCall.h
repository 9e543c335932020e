#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace probe {

// What describing one instruction writes: its Object Details lines at the most detailed option
// (label, opcode line, description lines) and its lines for the rebuilt source file (the datum).
struct Described {
    std::vector<std::string> Details;
    std::vector<std::string> Source;
};

// Decodes and describes the instruction that `code` holds, `code` being all its procedure has
// left, against a fixed synthetic image.
Described DescribeBytes(std::span<const std::uint8_t> code);

}  // namespace probe
