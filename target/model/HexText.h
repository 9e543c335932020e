#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace redere6 {

// "F" to "A" give 15 to 10 (upper case only); any other text its leading decimal number, else 0.
double HexDigitValue(std::string_view digit);

// Hex text to number over its rightmost eight digits; the text is left padded to those eight.
double HexTextToNumber(std::string& text);

// Upper-case hex of 0 .. 2^32-1; 65536 and above: hex of the high 16 bits, then exactly 4 digits.
std::string NumberToHex32(double value);

// Upper-case hex without leading zeros (0 gives "0").
std::string Hex(std::uint64_t value);
// Hex of the value, appended to `text`.
void AppendHex(std::string& text, std::uint64_t value);

// Appends a byte as two upper-case hex digits ("0A").
void AppendHexByte(std::string& text, std::uint8_t byte);

// The text of a GUID's 16 bytes: 8, 4 and 4 upper-case hexadecimal digits of the little-endian
// fields, then the last eight bytes in file order, joined by "-" ("33AD4ED1-6699-11CF-B70C00AA0060D393").
std::string GuidText(const std::array<std::uint8_t, 16>& bytes);
// The same text in place of `text`'s, which keeps its storage.
void AssignGuidText(std::string& text, const std::array<std::uint8_t, 16>& bytes);

}  // namespace redere6
