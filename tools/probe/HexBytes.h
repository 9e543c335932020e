#pragma once

// Instruction bytes written as hex text, as the probe and the golden case files hold them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

// "04 01 00", "040100" or "04,01,00": two hex digits a byte, blanks and commas between bytes
// allowed; nullopt for anything else, an odd digit included.
std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view text);

// The bytes as upper-case pairs with one blank between: "04 01 00".
std::string HexText(std::span<const std::uint8_t> bytes);

// One line of a case file: the hex bytes before an optional '#' comment. nullopt for a line
// without bytes (blank or comment only); throws std::invalid_argument when the bytes are not hex.
std::optional<std::vector<std::uint8_t>> ParseCaseLine(std::string_view line);

// The cases of a case file's text, in order.
std::vector<std::vector<std::uint8_t>> ParseCaseFile(std::string_view text);

}  // namespace probe
