#pragma once

// What the describers write for one instruction as a block of text, the format of the golden
// tests/data/describer/*.out files: a head line "== " and the hex bytes, the Object Details
// lines as they stand, then "datum " and each line for the rebuilt source file.

#include <cstdint>
#include <span>
#include <string>

namespace probe {

// The block, every line ended by LF.
std::string DescriberBlock(std::span<const std::uint8_t> code);

}  // namespace probe
