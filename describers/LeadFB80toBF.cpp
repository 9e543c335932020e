/*
 * Builds the constant block table for FB 80 to FB BF: Like on Strings and Variants, the Case range
 * tests, the arithmetic of Addition, Subtraction, Modulous, Division, Multiplication and
 * FloatingPoint Division, and finally Not. Rows are written directly as OpcodeBlock aggregates of
 * opcode, operand count, up to four line entries and an optional datum. Line arrays and sentences
 * are shared among the rows they describe. LeadFB80toBFBlocks returns the array as is.
 */
#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/LeadFBArithmetic.h"
#include "describers/LeadFBComparisons.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

using namespace leadfb;

// Like on two Strings or two Variants: the operands, the operation, the result.
constexpr Sentences kLikePerformed = "'<Like> operation is performed.";
// Strings are popped, but the Variants' descriptor addresses are only copied from the stack; both
// arrays still end with kResultPopTwoPushOne.
constexpr std::array<Sentences, 4> kLikeStrings = {
    "'Pointer to first String is popped off stack.\n'Pointer to second String is popped off stack.", kLikePerformed,
    "'Result of operation = TRUE(-1) if second String is Like first String.\n"
    "'Result of operation = FALSE(0) if second String is not Like first String.",
    kResultPopTwoPushOne};
// Used by both 81 and 82, so those two rows describe identically.
constexpr std::array<Sentences, 4> kLikeVariants = {
    "'Address of first VariantDescriptor is copied from stack.\n"
    "'Address of second VariantDescriptor is copied from stack.",
    kLikePerformed,
    "'Result of operation = TRUE(-1) if second Variant is Like first Variant.\n"
    "'Result of operation = FALSE(0) if second Variant is not Like first Variant.",
    kResultPopTwoPushOne};

// A Case clause with a lower and an upper limit: the three values popped, compared, a flag pushed.
constexpr Sentences kCaseStackValues =
    "'Pop CASE statement upper range limit value from stack.\n"
    "'Pop CASE statement lower range limit value from stack.\n"
    "'Pop CASE statement target value from stack.";
// Shared by every Case row except 8B, whose comparison speaks of strings and string limits.
constexpr Sentences kCaseValueCompare =
    "'Compare target value to lower and upper range values.\n"
    "'If target value is within range limits, set flag to TRUE.\n"
    "'If target value is outside range limits, set flag to FALSE.";
// Three values are popped and one flag pushed. The Currency row 89 takes two pops per value, 3 × 2
// = 6, so it writes its own Pop x6 line instead.
constexpr Sentences kCaseFlagPushed = "'Push flag value onto stack.\n'Stack operations: Pop x3, push x1.";
// The FloatingPoint Case rows 87 and 88 read their three values from registers ST0 to ST2, in the
// same upper, lower, target order as the stack rows, and reuse the shared compare and push lines.
constexpr std::array<Sentences, 4> kCaseRegisters = {
    "'Pop CASE statement upper range limit value from FloatingPoint register stack ST0.\n"
    "'Pop CASE statement lower range limit value from FloatingPoint register stack ST1.\n"
    "'Pop CASE statement target value from FloatingPoint register stack ST2.",
    kCaseValueCompare, kCaseFlagPushed};
// Datum shared by the Integer Case rows 85 and 86; 84 writes its Byte datum inline.
constexpr Sentences kCaseOfIntegers = "'Keyword: \"CASE (range: from Integer, to Integer)\".";
constexpr Sentences kCaseOfFloatingPoints = "'Keyword: \"CASE (range: from floatingPoint, to FloatingPoint)\".";

// Integer arithmetic: the first operand is popped and the result overwrites the second, or both
// are popped and the result pushed.
constexpr Sentences kFirstIntegerPopped = "'First Integer is popped off stack.";
// Integer addition and subtraction pop only the first operand and write the result over the
// second, hence Pop x1. Modulous, division and multiplication instead pop both and push the
// result.
constexpr Sentences kOverwritesSecond =
    "'Result of operation overwrites second Integer.\n'Stack operations: Pop x1, overwrite.";
constexpr Sentences kAddIntegers = "'First Integer is added to second Integer located at new top of stack.";
constexpr Sentences kSubtractIntegers = "'First Integer is subtracted from second Integer located at new top of stack.";
// Counts 4-byte stack slots. Currency spends two slots per 8-byte value: addition overwrites after
// Pop x2, and the multiplication at B3 makes Pop x4 and a result of Push x2.
constexpr Sentences kIntegerPushed = "'Stack operations: Pop x2, Push x1.";
// The second Integer is the dividend: with a second of 7 and a first of 2, kModIntegers pushes 1
// and kDivideIntegers pushes 3.
constexpr Sentences kModIntegers =
    "'Second Integer is divided by first Integer.\n'Remainder (modulous) is pushed onto stack.";
constexpr Sentences kDivideIntegers =
    "'Second Integer is divided by first Integer.\n'Integer result is pushed onto stack.";
constexpr Sentences kMultiplyIntegers =
    "'Second Integer is multiplied by first Integer.\n'Result of operation is pushed onto stack.";

// Arithmetic on the FloatingPoint register stack, one line array per pair of opcodes.
constexpr Sentences kFourByteRegisters =
    "'First 4-Byte data value is located at FloatingPoint register ST0.\n"
    "'Second 4-Byte data value is located at FloatingPoint register ST1.";
// Each register array fills all four line entries and is shared by its operation's two register
// forms at +3 and +4 of the slot, such as 91 and 92 for Addition.
constexpr std::array<Sentences, 4> kAddRegisters = {
    "'4-Byte data values to be added are found on FloatingPoint register stack.", kFourByteRegisters,
    "'Data at FloatingPoint register ST0 is added to data at FloatingPoint register ST1.", kRegisterResult};
constexpr std::array<Sentences, 4> kSubtractRegisters = {
    "'4-Byte data values to be subtracted are found on FloatingPoint register stack.", kFourByteRegisters,
    "'Data at FloatingPoint register ST0 is subtracted from data at FloatingPoint register ST1.", kRegisterResult};
// Multiplication and division name ST1 as the left-hand value, just as the Integer forms name the
// second Integer first.
constexpr std::array<Sentences, 4> kMultiplyRegisters = {
    "'4-Byte data values to be multiplied are found on FloatingPoint register stack.", kFourByteRegisters,
    "'Data at FloatingPoint register ST1 is multiplied by data at FloatingPoint register ST0.", kRegisterResult};
// The 8-Byte division keeps the word "multiplied" of its second line.
constexpr std::array<Sentences, 4> kDivideRegisters = {
    "'8-Byte data values to be multiplied are found on FloatingPoint register stack.",
    "'First 8-Byte data value is located at FloatingPoint register ST0.\n"
    "'Second 8-Byte data value is located at FloatingPoint register ST1.",
    "'Data at FloatingPoint register ST1 is divided by data at FloatingPoint register ST0.", kRegisterResult};

// Currency addition and subtraction.
constexpr Sentences kCurrencyOverwrite =
    "'Result of operation overwrites second Currency.\n'Stack operations: Pop x2, overwrite 8 bytes.";

// Variant arithmetic: the offset of the result Variant, the two operands popped, the result stored.
constexpr Sentences kVariantDivided = "'Second VariantDescriptor value is divided by first VariantDescriptor value.";

// Datum lines for this table. Multiplication and Not rows use kMultiplication and kNot, which come
// through the included headers.
constexpr Sentences kLike = "'Logical operation: Like.";
constexpr Sentences kAddition = "'Arithmetic operation: Addition.";
constexpr Sentences kSubtraction = "'Arithmetic operation: Subtraction.";
constexpr Sentences kModulous = "'Arithmetic operation: Modulous.";
constexpr Sentences kDivision = "'Arithmetic operation: Division.";
constexpr Sentences kFloatingPointDivision = "'Arithmetic operation: FloatingPoint Division.";

// Arithmetic gives each operation an 8-opcode slot from 8E on: Addition 8E-95, Subtraction 96-9D,
// Modulous 9E-A5, Division A6-AD, Multiplication AE-B5 and FloatingPoint Division B6-BD. Within a
// slot, Integer forms sit at +0 to +2, register forms at +3 and +4, Currency at +5 and the Variant
// form at +6; a missing form has no row, so Modulous has only 9E-A0 and A4. Variant rows take
// Operands(2) and push the offset's address after two pops. Modulous A4 and Integer Division AC
// word their own stored-result lines.
constexpr OpcodeBlock kBlocks[] = {
    {0x80, kNoOperands, kLikeStrings, kLike},
    {0x81, kNoOperands, kLikeVariants, kLike},
    {0x82, kNoOperands, kLikeVariants, kLike},
    {0x84,
     kNoOperands,
     {kCaseStackValues, kCaseValueCompare, kCaseFlagPushed},
     "'Keyword: \"CASE (range: from Byte, to Byte)\"."},
    {0x85, kNoOperands, {kCaseStackValues, kCaseValueCompare, kCaseFlagPushed}, kCaseOfIntegers},
    {0x86, kNoOperands, {kCaseStackValues, kCaseValueCompare, kCaseFlagPushed}, kCaseOfIntegers},
    {0x87, kNoOperands, kCaseRegisters, kCaseOfFloatingPoints},
    {0x88, kNoOperands, kCaseRegisters, kCaseOfFloatingPoints},
    {0x89,
     kNoOperands,
     {"'Pop CASE statement upper range limit value from stack ( = 2 pops).\n"
      "'Pop CASE statement lower range limit value from stack ( = 2 pops).\n"
      "'Pop CASE statement target value from stack ( = 2 pops).",
      kCaseValueCompare, "'Push flag value onto stack.\n'Stack operations: Pop x6, push x1."},
     "'Keyword: \"CASE (range: from Currency, to Currency)\"."},
    // The closing parenthesis of line 4 stands unopened.
    {0x8A,
     kNoOperands,
     {"'Pop address of CASE statement upper range limit VariantDescriptor from stack.\n"
      "'Pop address of CASE statement lower range limit VariantDescriptor from stack.\n"
      "'Pop address of CASE statement target VariantDescriptor from stack).",
      kCaseValueCompare, kCaseFlagPushed},
     "'Keyword: \"CASE (range: from Variant, to Variant)\"."},
    {0x8B,
     kNoOperands,
     {"'Pop address of CASE statement upper range limit string from stack.\n"
      "'Pop address of CASE statement lower range limit string from stack.\n"
      "'Pop address of CASE statement target string from stack.",
      "'Compare target string to lower and upper string values.\n"
      "'If target string is within string limits, set flag to TRUE.\n"
      "'If target string is outside string limits, set flag to FALSE.",
      kCaseFlagPushed},
     "'Keyword: \"CASE (range: from String, to String)\"."},
    {0x8C, kNoOperands, {"@Unknown"}},
    {0x8D, kNoOperands, {"@Unknown"}},
    {0x8E, kNoOperands, {kFirstIntegerPopped, kAddIntegers, kOverwritesSecond}, kAddition},
    {0x8F, kNoOperands, {kFirstIntegerPopped, kAddIntegers, kOverwritesSecond}, kAddition},
    {0x90, kNoOperands, {kFirstIntegerPopped, kAddIntegers, kOverwritesSecond}, kAddition},
    {0x91, kNoOperands, kAddRegisters, kAddition},
    {0x92, kNoOperands, kAddRegisters, kAddition},
    {0x93,
     kNoOperands,
     {kCurrencyOperands, "'First Currency value is added to second Currency value at new top of stack.",
      kCurrencyOverwrite},
     kAddition},
    {0x94,
     Operands(2),
     {kVariantsAtOffset, "'First VariantDescriptor value is added to second VariantDescriptor value.",
      kVariantResultStored, kOffsetPushedAfterTwo},
     kAddition},
    {0x96, kNoOperands, {kFirstIntegerPopped, kSubtractIntegers, kOverwritesSecond}, kSubtraction},
    {0x97, kNoOperands, {kFirstIntegerPopped, kSubtractIntegers, kOverwritesSecond}, kSubtraction},
    {0x98, kNoOperands, {kFirstIntegerPopped, kSubtractIntegers, kOverwritesSecond}, kSubtraction},
    {0x99, kNoOperands, kSubtractRegisters, kSubtraction},
    {0x9A, kNoOperands, kSubtractRegisters, kSubtraction},
    {0x9B,
     kNoOperands,
     {kCurrencyOperands, "'First Currency value is subtracted from second Currency value at new top of stack.",
      kCurrencyOverwrite},
     kSubtraction},
    {0x9C,
     Operands(2),
     {kVariantsAtOffset, "'First VariantDescriptor value is subtracted from second VariantDescriptor value.",
      kVariantResultStored, kOffsetPushedAfterTwo},
     kSubtraction},
    {0x9E, kNoOperands, {kBothIntegersPopped, kModIntegers, kIntegerPushed}, kModulous},
    {0x9F, kNoOperands, {kBothIntegersPopped, kModIntegers, kIntegerPushed}, kModulous},
    {0xA0, kNoOperands, {kBothIntegersPopped, kModIntegers, kIntegerPushed}, kModulous},
    {0xA4,
     Operands(2),
     {kVariantsAtOffset, kVariantDivided,
      "'VariantDescriptor flag of remainder (modulous) is stored at offset.\n"
      "'VariantDescriptor value of remainder (modulous) is stored at offset + 8.",
      kOffsetPushedAfterTwo},
     kModulous},
    {0xA6, kNoOperands, {kBothIntegersPopped, kDivideIntegers, kIntegerPushed}, kDivision},
    {0xA7, kNoOperands, {kBothIntegersPopped, kDivideIntegers, kIntegerPushed}, kDivision},
    {0xA8, kNoOperands, {kBothIntegersPopped, kDivideIntegers, kIntegerPushed}, kDivision},
    {0xAC,
     Operands(2),
     {kVariantsAtOffset, kVariantDivided,
      "'VariantDescriptor flag of Integer result is stored at offset.\n"
      "'VariantDescriptor value of Integer result is stored at offset + 8.",
      kOffsetPushedAfterTwo},
     "'Arithmetic operation: Integer Division."},
    {0xAE, kNoOperands, {kBothIntegersPopped, kMultiplyIntegers, kIntegerPushed}, kMultiplication},
    {0xAF, kNoOperands, {kBothIntegersPopped, kMultiplyIntegers, kIntegerPushed}, kMultiplication},
    {0xB0, kNoOperands, {kBothIntegersPopped, kMultiplyIntegers, kIntegerPushed}, kMultiplication},
    {0xB1, kNoOperands, kMultiplyRegisters, kMultiplication},
    {0xB2, kNoOperands, kMultiplyRegisters, kMultiplication},
    {0xB3,
     kNoOperands,
     {"'First Currency value (8 bytes) is popped off stack.\n'Second Currency value (8 bytes) is popped off stack.\n"
      "'Both Currency values are copied to FloatingPoint register stack.\n'<Multiplication> operation is performed.\n"
      "'Result of operation is pushed onto stack (= 2 pushes).\n'Stack operations: Pop x4, Push x2."},
     kMultiplication},
    {0xB4,
     Operands(2),
     {kVariantsAtOffset, "'Second VariantDescriptor value is multiplied by first VariantDescriptor value.",
      kVariantResultStored, kOffsetPushedAfterTwo},
     kMultiplication},
    {0xB9, kNoOperands, kDivideRegisters, kFloatingPointDivision},
    {0xBA, kNoOperands, kDivideRegisters, kFloatingPointDivision},
    {0xBC, Operands(2), {kVariantsAtOffset, kVariantDivided, kVariantResultStored, kOffsetPushedAfterTwo}, kDivision},
    {0xBE, kNoOperands, {"'Unsigned Integer value is found on stack.", kNotPerformed, kRemainsOnStack}, kNot},
    {0xBF, kNoOperands, {kLongOnStack, kNotPerformed, kRemainsOnStack}, kNot},
};

}  // namespace

// Returns the array as its BlockTable. Opcodes left out, such as 83, 95 and B5-B8, have no row,
// and the table closes with the two Not rows BE and BF, which differ only in their operand line.
BlockTable LeadFB80toBFBlocks() { return kBlocks; }

}  // namespace redere6
