#pragma once

#include "describers/OpcodeBlock.h"

// Sentences that the FB arithmetic opcodes of both upper ranges (80-BF and C0-FF) share.
namespace redere6::leadfb {

// The Variant forms store their result Variant at the offset their operand gives.
inline constexpr Sentences kVariantResultStored =
    "'VariantDescriptor flag of result is stored at offset.\n"
    "'VariantDescriptor value of result is stored at offset + 8.";
inline constexpr Sentences kOffsetPushedAfterTwo =
    "'Address of offset is pushed onto stack.\n'Stack operations: Pop x2, Push x1.";

// An operation on a value that stays on the stack (Not, Unary Minus, Abs of Integers).
inline constexpr Sentences kLongOnStack = "'4-Byte Integer value is found on stack.";
inline constexpr Sentences kNotPerformed = "'<Not> operation is performed.";
inline constexpr Sentences kRemainsOnStack = "'Result of operation remains on stack.\n'Stack operations: None.";

inline constexpr Sentences kNot = "'Arithmetic operation: Not.";
inline constexpr Sentences kMultiplication = "'Arithmetic operation: Multiplication.";

}  // namespace redere6::leadfb
