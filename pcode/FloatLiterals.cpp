#include "pcode/FloatLiterals.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "pcode/DescriptionFailure.h"

namespace redere6 {

namespace {

// The eight bytes from operand byte `first` as an IEEE double. The exponent field of infinity and
// NaN has no value here.
double DoubleAt(const DecodedInstruction& instruction, std::size_t first) {
    std::uint64_t bits = 0;
    for (std::size_t k = 8; k-- > 0;) bits = (bits << 8) | instruction.ValueByte(first + k);
    if (((bits >> 52) & 0x7FF) == 0x7FF) throw DescriptionFailure("the double literal is not a number");
    return std::bit_cast<double>(bits);
}

}  // namespace

double DecodeSingle(const DecodedInstruction& instruction) {
    std::uint32_t bits = 0;
    for (std::size_t k = 4; k-- > 0;) bits = (bits << 8) | instruction.ValueByte(k);
    const int exponent = static_cast<int>((bits >> 23) & 0xFF);
    const double mantissa = 1 + static_cast<double>(bits & 0x7FFFFF) / 8388608.0;
    const double value = ((bits >> 31) ? -mantissa : mantissa) * std::ldexp(1.0, exponent - 127);
    return std::floor(value * 1000000 + 0.5) / 1000000;
}

double DecodeDouble(const DecodedInstruction& instruction) { return DoubleAt(instruction, 2); }

double DoubleFromBytes(const DecodedInstruction& instruction) { return DoubleAt(instruction, 0); }

}  // namespace redere6
