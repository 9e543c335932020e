#pragma once

#include "pcode/DecodedInstruction.h"

namespace redere6 {

// The values of the floating-point literals of the instruction being described. An operand byte
// that the instruction lacks is a DescriptionFailure.

// Operand bytes 0 to 3 as a single (sign, 8-bit exponent, 23-bit fraction, every exponent taken
// as normal), rounded half up at the sixth decimal.
double DecodeSingle(const DecodedInstruction& instruction);

// Operand bytes 2 to 9 (behind the literal's two leading bytes) as a double.
double DecodeDouble(const DecodedInstruction& instruction);

// Operand bytes 0 to 7 as a double.
double DoubleFromBytes(const DecodedInstruction& instruction);

}  // namespace redere6
