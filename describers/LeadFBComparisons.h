#pragma once

// Sentences the two FB comparison ranges share: the lines of each operand type, and block makers
// that put a comparison together from its type, its relation and its own result lines.

#include <cstdint>

#include "describers/OpcodeBlock.h"

namespace redere6::leadfb {

// How the two compared values are taken, and how the result is given back, for one operand type.
struct ComparedType {
    Sentences Operands;
    Sentences Result;
};

inline constexpr ComparedType kIntegers{
    "'First Integer is popped off stack.\n'Second Integer is popped off stack.",
    "'Result of operation is pushed onto stack.\n'Stack operations: Pop x2, Push x1."};
inline constexpr ComparedType kFourByteValues{
    "'First 4-Byte data value is found on FloatingPoint register stack.\n"
    "'Second 4-Byte data value is found on FloatingPoint register stack.",
    "'Result of operation is pushed onto stack.\n'Stack operations: Push x1."};
inline constexpr ComparedType kEightByteValues{
    "'First 8-Byte data value is found on FloatingPoint register stack.\n"
    "'Second 8-Byte data value is found on FloatingPoint register stack.",
    "'Result of operation is pushed onto stack.\n'Stack operations: Push x1."};
inline constexpr ComparedType kCurrencyValues{
    "'First Currency value (8 bytes) is popped off stack.\n'Second Currency value (8 bytes) is popped off stack.",
    "'Result of operation is pushed onto stack.\n'Stack operations: Pop x4, Push x1."};
inline constexpr ComparedType kCurrencyDataValues{
    "'First Currency data value (8 bytes) is popped off stack.\n"
    "'Second Currency data value (8 bytes) is popped off stack.",
    "'Result of operation is pushed onto stack.\n'Stack operations: Pop x4, Push x1."};
inline constexpr ComparedType kStrings{
    "'Pointer to first String is popped off stack.\n'Pointer to second String is popped off stack.",
    "'Result of operation is pushed onto stack.\n'Stack operations: Pop x2, Push x1."};
inline constexpr ComparedType kVariantsOnStack{
    "'Address of first VariantDescriptor is copied from stack.\n"
    "'Address of second VariantDescriptor is copied from stack.",
    "'Result of operation is pushed onto stack.\n'Stack operations: Pop x2, Push x1."};
inline constexpr ComparedType kCurrencyAndEightBytes{
    "'Currency value (2 8-Byte values) is popped off stack.\n"
    "'8-Byte data value is found on FloatingPoint register stack.",
    "'Result of operation is pushed onto stack.\n'Stack operations: Pop x2, Push x1."};

// A relation's operation line and the datum that stands for it in the source.
struct Relation {
    Sentences Operation;
    Sentences Datum;
};

// The offset operand of the Variant forms that store their result in memory, and the two
// Variants they pop.
inline constexpr Sentences kVariantsAtOffset =
    "@Offset\n'Address of first VariantDescriptor is popped off stack.\n"
    "'Address of second VariantDescriptor is popped off stack.";

// Where a Variant form stores its result, as its wording has it, and what it pushes.
inline constexpr Sentences kStoredAsResultOfOperation =
    "'VariantDescriptor flag of result of operation (&h0B) is stored at offset.\n"
    "'VariantDescriptor value of result of operation is stored at offset + 8.\n"
    "'Address of offset is pushed onto stack.\n'Stack operations: Pop x2, Push x1.";
inline constexpr Sentences kStoredAsResultWithFlag =
    "'VariantDescriptor flag of result (&h0B) is stored at offset.\n"
    "'VariantDescriptor value of result is stored at offset + 8.\n"
    "'Address of offset is pushed onto stack.\n'Stack operations: Pop x2, Push x1.";
inline constexpr Sentences kStoredAsResult =
    "'VariantDescriptor flag of result is stored at offset.\n"
    "'VariantDescriptor value of result is stored at offset + 8.\n"
    "'Address of offset is pushed onto stack.\n'Stack operations: Pop x2, Push x1.";

// A comparison of two values on the stacks: `outcome` holds its TRUE and FALSE lines.
constexpr OpcodeBlock Comparison(std::uint8_t opcode, const ComparedType& type, const Relation& relation,
                                 Sentences outcome) {
    return {opcode, kNoOperands, {type.Operands, relation.Operation, outcome, type.Result}, relation.Datum};
}

// A comparison of two Variants whose result is stored at the offset its operand gives.
constexpr OpcodeBlock VariantComparison(std::uint8_t opcode, const Relation& relation, Sentences outcome,
                                        Sentences stored) {
    return {opcode, Operands(2), {kVariantsAtOffset, relation.Operation, outcome, stored}, relation.Datum};
}

}  // namespace redere6::leadfb
