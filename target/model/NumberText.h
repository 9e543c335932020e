#pragma once

#include <cstdint>
#include <string>

namespace redere6 {

// The number texts of the description lines. None depends on the user's locale.

// Upper-case hexadecimal without leading zeros of the value taken as a 32-bit number: a fraction
// is rounded half to even, a negative value gives the digits of its two's complement, a value of
// 2^31 or more its unsigned digits. Never fails.
std::string HexOf(double value);

// Decimal as the run time writes a number: at most 15 significant digits, "." before a fraction,
// the exponent form ("1E+15", "1E-05") for very large and very small values; minus zero is "0".
std::string DecimalOf(double value);
// DecimalOf of a whole number below 10^15 in size, appended in place.
void AppendDecimal(std::string& out, std::int64_t value);

// The value as eight decimal digits with leading zeros; of a longer number the rightmost eight.
std::string Digits8(std::uint64_t value);

// "L" and Digits8 of an offset: how branch targets are named.
std::string LabelOf(std::uint64_t offset);
// LabelOf appended in place.
void AppendLabel(std::string& out, std::uint64_t offset);

// The label line of the instruction at an offset: LabelOf and ": ".
std::string OpcodeLabelOf(std::uint64_t offset);

}  // namespace redere6
