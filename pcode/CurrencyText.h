#pragma once

#include <cstddef>
#include <string>

#include "pcode/DecodedInstruction.h"

namespace redere6 {

// The Currency literal in operand bytes first to first + 7 (a 64-bit two's-complement count of
// ten-thousandths, least significant byte first): an optional "-", the integer part without
// leading zeros (nothing when it is 0), "." and four decimals ("1234.5678", ".5000", "-1.0000").
// An operand byte that the instruction lacks is a DescriptionFailure.
std::string CurrencyToText(const DecodedInstruction& instruction, std::size_t first = 0);

}  // namespace redere6
