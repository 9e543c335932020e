/*
 * Decodes a 32-bit IEEE single pattern into a double by splitting sign, biased exponent and 23-bit
 * fraction.
 */
#include "formdata/SingleFromBits.h"

#include <cmath>

namespace redere6 {

double SingleFromBits(std::uint32_t pattern) {
    const double sign = (pattern & 0x80000000u) != 0 ? -1.0 : 1.0;
    const int exponent = static_cast<int>((pattern >> 23) & 0xFFu);
    const double fraction = std::ldexp(static_cast<double>(pattern & 0x7FFFFFu), -23);
    // Exponent 0 is subnormal: no implied leading 1.
    if (exponent == 0) return sign * std::ldexp(fraction, -126);
    return sign * std::ldexp(1.0 + fraction, exponent - 127);
}

}  // namespace redere6
