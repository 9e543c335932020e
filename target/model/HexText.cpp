/*
 * Converts between hex text and numbers, and writes bytes and GUIDs as upper-case hex. The
 * string-returning forms build through their Append or Assign forms, which write into a caller's
 * string so that a line of several values grows in one place.
 */
#include "target/model/HexText.h"

#include <cmath>
#include <cstdio>

namespace redere6 {

double HexDigitValue(std::string_view digit) {
    if (digit == "F") return 15;
    if (digit == "E") return 14;
    if (digit == "D") return 13;
    if (digit == "C") return 12;
    if (digit == "B") return 11;
    if (digit == "A") return 10;
    double value = 0;
    for (char c : digit) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Padding with seven zeros and then keeping the last eight makes short text count as high-order
// zeros: "1F" becomes "0000001F", read right to left as 15 + 1*16 = 31. A lower-case digit counts
// as 0.
double HexTextToNumber(std::string& text) {
    text = "0000000" + text;
    if (text.size() > 8) text = text.substr(text.size() - 8);
    double result = 0;
    double weight = 1;
    for (std::size_t k = text.size(); k-- > 0;) {
        result += HexDigitValue(std::string_view(text).substr(k, 1)) * weight;
        weight *= 16;
    }
    return result;
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string Hex(std::uint64_t value) {
    std::string text;
    AppendHex(text, value);
    return text;
}

void AppendHex(std::string& text, std::uint64_t value) {
    // A line may hold several values: the digits are formed in place, without a format to read.
    char buffer[16];
    // Sixteen places hold every nibble of a 64-bit value, and the do-while writes one digit even
    // for 0.
    std::size_t at = sizeof buffer;
    do {
        buffer[--at] = kHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    text.append(buffer + at, sizeof buffer - at);
}

void AppendHexByte(std::string& text, std::uint8_t byte) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0xF];
}

std::string NumberToHex32(double value) {
    const double whole = std::nearbyint(value);  // half to even, as the run time rounds
    // This also catches NaN, which fails every comparison.
    if (!(whole >= 0)) return "0";
    const auto number = static_cast<std::uint64_t>(whole) & 0xFFFFFFFFull;
    if (number < 65536) return Hex(number);
    char low[8];
    // The low 16 bits always fill four digits, so 0x10005 gives "1" and then "0005".
    std::snprintf(low, sizeof low, "%04llX", static_cast<unsigned long long>(number & 0xFFFF));
    return Hex(number >> 16) + low;
}

std::string GuidText(const std::array<std::uint8_t, 16>& bytes) {
    std::string text;
    AssignGuidText(text, bytes);
    return text;
}

void AssignGuidText(std::string& text, const std::array<std::uint8_t, 16>& bytes) {
    // The three little-endian fields, then the last eight bytes as they stand.
    static constexpr std::array<std::size_t, 16> kTextOrder{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    text.clear();
    for (std::size_t k = 0; k < kTextOrder.size(); ++k) {
        // Dashes go in after the 4th, 6th and 8th bytes written, which leaves the last eight bytes
        // unbroken.
        if (k == 4 || k == 6 || k == 8) text += '-';
        AppendHexByte(text, bytes[kTextOrder[k]]);
    }
}

}  // namespace redere6
