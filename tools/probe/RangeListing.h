#pragma once

// The listing of one describer's range: every opcode of the range of 64 (one-byte: 00 to FA only)
// described under a few fixed operand patterns against the probe's image (ProbeImage.h), the
// format of the golden tests/data/describer/range-*.out files. RangeListing's preamble tells the
// image, the patterns and the layout of the blocks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

// A describer's range: its lead byte (0 for the one-byte opcodes) and its first opcode.
struct RangeStart {
    std::uint8_t Lead = 0;
    std::uint8_t First = 0;
};

// LEAD "00" or "FB" to "FF" and FIRST "00", "40", "80" or "C0", two hex digits each; nullopt for
// anything else.
std::optional<RangeStart> ParseRangeStart(std::string_view lead, std::string_view first);

// The procedure offset every instruction of a listing is described at.
inline constexpr std::uint64_t kListingOffset = 18;

// One instruction of a listing: an opcode with the operand bytes of the patterns named, which all
// give it these bytes.
struct RangeCase {
    std::uint8_t Opcode = 0;
    std::vector<std::string_view> Patterns;
    std::vector<std::uint8_t> Bytes;
};

// The instructions of a listing in its order: by opcode, then by the first pattern that gives them.
std::vector<RangeCase> RangeCases(RangeStart range);

// The whole listing, every line ended by LF.
std::string RangeListing(RangeStart range);

}  // namespace probe
