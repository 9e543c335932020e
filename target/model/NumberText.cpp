/*
 * Forms number texts that do not depend on locale: hexadecimal and run-time-style decimal of
 * doubles, and eight-digit decimal branch labels, which can also be appended in place to a
 * caller's string.
 */
#include "target/model/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "target/model/HexText.h"

namespace redere6 {

std::string HexOf(double value) {
    const double whole = std::nearbyint(value);  // half to even
    if (!std::isfinite(whole)) return "0";
    double low = std::fmod(whole, 4294967296.0);
    // fmod keeps the sign, so -1 stays -1, and adding 2^32 gives FFFFFFFF.
    if (low < 0) low += 4294967296.0;
    return Hex(static_cast<std::uint32_t>(low));
}

std::string DecimalOf(double value) {
    // Minus zero compares equal to 0, so it also gives "0" rather than "-0".
    if (value == 0) return "0";
    std::array<char, 40> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    std::string text(buffer.data(), result.ptr);
    // to_chars writes the exponent as "1e+15", while the run time's form is upper case.
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

void AppendDecimal(std::string& out, std::int64_t value) {
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

namespace {

void AppendDigits8(std::string& out, std::uint64_t value) {
    std::array<char, 8> digits;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        *digit = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits.data(), digits.size());
}

}  // namespace

std::string Digits8(std::uint64_t value) {
    std::string text;
    AppendDigits8(text, value);
    return text;
}

std::string LabelOf(std::uint64_t offset) {
    std::string label;
    AppendLabel(label, offset);
    return label;
}

void AppendLabel(std::string& out, std::uint64_t offset) {
    out += 'L';
    AppendDigits8(out, offset);
}

std::string OpcodeLabelOf(std::uint64_t offset) { return LabelOf(offset).append(": "); }

}  // namespace redere6
