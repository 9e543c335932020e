/*
 * Builds the constant block table for opcodes FB 00 to FB 3F: the logical operations Implication,
 * Equivalence, Xor, Or and And, then EqualTo and the first part of NotEqualTo. Three local helpers
 * each build an OpcodeBlock from an opcode, an operation line and a datum, and each fixes the
 * operand count and the surrounding stack lines for one operand kind. The comparison rows go
 * through Comparison and VariantComparison, each with a Relation that pairs an operation line with
 * a datum line. LeadFB00to3FBlocks hands the finished constexpr array to its caller and changes
 * nothing.
 */
#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/LeadFBComparisons.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

using namespace leadfb;

// Implication and Equivalence pop both integers and push the result.
constexpr Sentences kImplication = "'<Implication> operation is performed.";
constexpr Sentences kEquivalence = "'<Equivalence> operation is performed.";

// Wraps the operation line in the operand and result lines of kIntegers, so the Integer forms of
// Implication and Equivalence differ only in their middle sentence; these forms take kNoOperands.
constexpr OpcodeBlock IntegerLogic(std::uint8_t opcode, Sentences operation, Sentences datum) {
    return {opcode, kNoOperands, {kIntegers.Operands, operation, kIntegers.Result}, datum};
}

// Xor, Or and And pop the first integer and overwrite the second with the result.
constexpr OpcodeBlock OverwritingLogic(std::uint8_t opcode, Sentences operation, Sentences datum) {
    // Only the middle line varies. The stack line reads Pop x1, overwrite rather than
    // IntegerLogic's pop-and-push, because the result replaces the second Integer in place.
    return {opcode,
            kNoOperands,
            {"'First Integer is popped off stack.", operation,
             "'Result of operation overwrites second Integer.\n'Stack operations: Pop x1, overwrite."},
            datum};
}
// The Integer forms name the second Integer at the new top of stack, which only holds after
// OverwritingLogic's first pop. The Variant rows of Xor, Or and And pass a plain operation line
// instead.
constexpr Sentences kXorWithSecond = "'<Xor> operation is performed with second Integer located at new top of stack.";
constexpr Sentences kOrWithSecond = "'<Or> operation is performed with second Integer located at new top of stack.";
constexpr Sentences kAndWithSecond = "'<And> operation is performed with second Integer located at new top of stack.";

// The logical operations on two Variants store their result at the offset their operand gives.
constexpr OpcodeBlock VariantLogic(std::uint8_t opcode, Sentences operation, Sentences datum) {
    // Variant forms take Operands(2), where the Integer forms take kNoOperands. The flag and the
    // value of the result lie 8 bytes apart: with an offset of 0x40, the flag goes to 0x40 and the
    // value to 0x48, and the offset's address is pushed after two pops.
    return {opcode,
            Operands(2),
            {kVariantsAtOffset, operation,
             "'VariantDescriptor flag of result of operation is stored at offset.\n"
             "'VariantDescriptor value of result of operation is stored at offset + 8.\n"
             "'Address of offset is pushed onto stack.\n'Stack operations: Pop x2, Push x1."},
            datum};
}

// Each operation has one datum, shared by all four of its forms; only And is called
// Logical/Bitwise.
constexpr Sentences kImplicationDatum = "'Logical operation: Implication.";
constexpr Sentences kEquivalenceDatum = "'Logical operation: Equivalence.";
constexpr Sentences kXorDatum = "'Logical operation: Xor.";
constexpr Sentences kOrDatum = "'Logical operation: Or.";
constexpr Sentences kAndDatum = "'Logical/Bitwise operation: And.";

// Both relations here carry an Arithmetic datum. The FB 40-7F table defines its own kNotEqualTo
// with a Logical datum, and the anonymous namespaces keep the two apart, so rows 36-3F and 40-42
// word NotEqualTo differently.
constexpr Relation kEqualTo{"'<EqualTo> operation is performed.", "'Arithmetic operation: EqualTo."};
constexpr Relation kNotEqualTo{"'<NotEqualTo> operation is performed.", "'Arithmetic operation: NotEqualTo."};

// Result lines per operand kind. Each names the TRUE(-1) case first and then its exact complement
// as FALSE(0).
constexpr Sentences kStringsEqual =
    "'Result of operation = TRUE(-1) if Strings are equal.\n"
    "'Result of operation = FALSE(0) if Strings are not equal.";
constexpr Sentences kStringsNotEqual =
    "'Result of operation = TRUE(-1) if Strings are not equal.\n"
    "'Result of operation = FALSE(0) if Strings are equal.";
constexpr Sentences kVariantsEqual =
    "'Result of operation = TRUE(-1) if Variants are equal.\n"
    "'Result of operation = FALSE(0) if Variants are not equal.";
constexpr Sentences kVariantsNotEqual =
    "'Result of operation = TRUE(-1) if Variants are not equal.\n"
    "'Result of operation = FALSE(0) if Variants are equal.";
constexpr Sentences kEightByteValuesEqual =
    "'Result of operation = TRUE(-1) if 8-Byte data values are equal.\n"
    "'Result of operation = FALSE(0) if 8-Byte data values are not equal.";
constexpr Sentences kFourByteValuesNotEqual =
    "'Result of operation = TRUE(-1) if 4-Byte data values are not equal.\n"
    "'Result of operation = FALSE(0) if 4-Byte data values are equal.";
// The Variants on the stack close FALSE(0) with two parentheses.
constexpr Sentences kStackVariantsEqual =
    "'Result of operation = TRUE(-1) if Variants are equal.\n"
    "'Result of operation = FALSE(0)) if Variants are not equal.";

// Each logical operation fills an 8-opcode slot: Implication 00-07, Equivalence 08-0F, Xor 10-17,
// Or 18-1F and And 20-27. Integer forms sit at +1 to +3 and the Variant form at +7, so +0 and +4
// to +6 have no rows. The comparisons then run in groups of 13 in a fixed order: three Integer
// forms, two 8- or 4-Byte forms, Currency, Variant, String, Variant, String, two Variants on
// stack, and Currency with 8-Byte. EqualTo fills 29-35, and NotEqualTo runs from 36 into the next
// table's 42.
constexpr OpcodeBlock kBlocks[] = {
    IntegerLogic(0x01, kImplication, kImplicationDatum),
    IntegerLogic(0x02, kImplication, kImplicationDatum),
    IntegerLogic(0x03, kImplication, kImplicationDatum),
    VariantLogic(0x07, kImplication, kImplicationDatum),
    IntegerLogic(0x09, kEquivalence, kEquivalenceDatum),
    IntegerLogic(0x0A, kEquivalence, kEquivalenceDatum),
    IntegerLogic(0x0B, kEquivalence, kEquivalenceDatum),
    VariantLogic(0x0F, kEquivalence, kEquivalenceDatum),
    OverwritingLogic(0x11, kXorWithSecond, kXorDatum),
    OverwritingLogic(0x12, kXorWithSecond, kXorDatum),
    OverwritingLogic(0x13, kXorWithSecond, kXorDatum),
    VariantLogic(0x17, "'<Xor> operation is performed.", kXorDatum),
    OverwritingLogic(0x19, kOrWithSecond, kOrDatum),
    OverwritingLogic(0x1A, kOrWithSecond, kOrDatum),
    OverwritingLogic(0x1B, kOrWithSecond, kOrDatum),
    VariantLogic(0x1F, "'<Or> operation is performed.", kOrDatum),
    OverwritingLogic(0x21, kAndWithSecond, kAndDatum),
    OverwritingLogic(0x22, kAndWithSecond, kAndDatum),
    OverwritingLogic(0x23, kAndWithSecond, kAndDatum),
    VariantLogic(0x27, "'<And> operation is performed.", kAndDatum),
    Comparison(0x29, kIntegers, kEqualTo, kIntegersEqual),
    Comparison(0x2A, kIntegers, kEqualTo, kIntegersEqual),
    Comparison(0x2B, kIntegers, kEqualTo, kIntegersEqual),
    Comparison(0x2C, kEightByteValues, kEqualTo, kEightByteValuesEqual),
    Comparison(0x2D, kEightByteValues, kEqualTo, kEightByteValuesEqual),
    Comparison(0x2E, kCurrencyValues, kEqualTo,
               "'Result of operation = TRUE(-1) if Currency values are equal.\n"
               "'Result of operation = FALSE(0) if Currency values are not equal."),
    VariantComparison(0x2F, kEqualTo, kVariantsEqual, kStoredAsResultOfOperation),
    Comparison(0x30, kStrings, kEqualTo, kStringsEqual),
    VariantComparison(0x31, kEqualTo, kVariantsEqual, kStoredAsResultOfOperation),
    Comparison(0x32, kStrings, kEqualTo, kStringsEqual),
    Comparison(0x33, kVariantsOnStack, kEqualTo, kStackVariantsEqual),
    Comparison(0x34, kVariantsOnStack, kEqualTo, kStackVariantsEqual),
    Comparison(0x35, kCurrencyAndEightBytes, kEqualTo,
               "'Result of operation = TRUE(-1) if Currency value equals 8-Byte data value.\n"
               "'Result of operation = FALSE(0) if Currency value does not equal 8-Byte data value."),
    Comparison(0x36, kIntegers, kNotEqualTo, kIntegersNotEqual),
    Comparison(0x37, kIntegers, kNotEqualTo, kIntegersNotEqual),
    Comparison(0x38, kIntegers, kNotEqualTo, kIntegersNotEqual),
    Comparison(0x39, kFourByteValues, kNotEqualTo, kFourByteValuesNotEqual),
    Comparison(0x3A, kFourByteValues, kNotEqualTo, kFourByteValuesNotEqual),
    Comparison(0x3B, kCurrencyDataValues, kNotEqualTo,
               "'Result of operation = TRUE(-1) if Currency data values are not equal.\n"
               "'Result of operation = FALSE(0) if Currency data values are equal."),
    VariantComparison(0x3C, kNotEqualTo, kVariantsNotEqual, kStoredAsResultOfOperation),
    Comparison(0x3D, kStrings, kNotEqualTo, kStringsNotEqual),
    VariantComparison(0x3E, kNotEqualTo, kVariantsNotEqual, kStoredAsResultOfOperation),
    Comparison(0x3F, kStrings, kNotEqualTo, kStringsNotEqual),
};

}  // namespace

// Returns the array as its BlockTable; opcodes without a row, such as 00 or 28, are absent from
// it.
BlockTable LeadFB00to3FBlocks() { return kBlocks; }

}  // namespace redere6
