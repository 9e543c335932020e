#pragma once

#include <cstdint>

namespace redere6 {

// The number whose IEEE 754 single-precision bits the pattern holds. The biased exponent 255 is
// decoded by the same rule as the others: no infinity and no NaN, every pattern gives a number.
double SingleFromBits(std::uint32_t pattern);

}  // namespace redere6
