/*
 * Builds the constant table of opcode blocks for the FB opcodes C0 through FF, which
 * LeadFBC0toFFBlocks hands out whole. Each OpcodeBlock pairs an opcode with its operand count, up
 * to four groups of explanatory sentences and a datum line naming the operation. Sentence groups
 * that several opcodes share are defined once above the table, here or in LeadFBArithmetic.h and
 * SharedSentences.h. Editing one of those constants therefore changes every opcode that names it.
 * Only kBlocks leaves the anonymous namespace, through the accessor at the end.
 */
#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/LeadFBArithmetic.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

using namespace leadfb;

// Unary minus on the stack or on the FloatingPoint register.
constexpr Sentences kUnaryMinusPerformed = "'<Unary Minus> operation is performed.";
// Shared by C7 and C8. The initializer lists three groups, so the fourth slot of the array keeps
// its default value. Unlike C0, which uses the 4-byte kLongOnStack, this describes a 2-byte
// Integer, yet both leave the result in place with no stack change.
constexpr std::array<Sentences, 4> kUnaryMinusOfInteger = {"'2-Byte Integer value is found on stack.",
                                                           kUnaryMinusPerformed, kRemainsOnStack};
// Shared by C9 and CA. The value never touches the CPU stack, so the last group reports no stack
// operations. The Currency form CB, by contrast, pops and pushes two slots.
constexpr std::array<Sentences, 4> kUnaryMinusOfRegister = {
    "'4-Byte data value is located at FloatingPoint register ST0.", kUnaryMinusPerformed,
    "'Result of operation remains on register ST0.\n'Stack operations: None."};

// Raising to a power on the FloatingPoint register stack.
constexpr Sentences kPowerOfRegisters =
    "'Data at FloatingPoint register ST1 is raised to the power of data at FloatingPoint register ST0.\n"
    "'Result of operation resides at FloatingPoint register ST0.";

// Abs, Fix and Int: of an Integer on the stack, of a value on the FloatingPoint register (line 2
// stays empty), of a Currency popped and pushed again.
constexpr std::array<Sentences, 4> kAbsoluteOfRegister = {
    "\n'4-Byte data value is found at FloatingPoint register ST0.\n'<Absolute> operation is performed.\n"
    "'Result of operation remains at FloatingPoint register ST0.\n'Stack operations: None."};
// Shared by kFixOfRegister and kIntOfRegister together with kRemainsInRegister below. Only the
// middle group differs between the two arrays, so the register wording of Fix and Int changes
// together here.
constexpr Sentences kDoubleInRegister = "\n'8-Byte data value is found at FloatingPoint register ST0.";
// Closes the Fix and Int register forms. The operation works in place on ST0, hence no stack
// operations.
constexpr Sentences kRemainsInRegister = "'Result remains at FloatingPoint register ST0.\n'Stack operations: None.";
// Used by DE and DF, while kIntOfRegister serves E6 and E7. Both arrays leave their fourth slot at
// its default.
constexpr std::array<Sentences, 4> kFixOfRegister = {kDoubleInRegister, "'<Fix> operation is performed.",
                                                     kRemainsInRegister};
constexpr std::array<Sentences, 4> kIntOfRegister = {kDoubleInRegister, "'<Int> operation is performed.",
                                                     kRemainsInRegister};
// A Currency value is 8 bytes and each pop moves one 4-byte slot, so 8 / 4 = 2 pops. D1 adds a
// one-slot Integer to the same two Currency slots, which gives its Pop x3.
constexpr Sentences kCurrencyPopped =
    "'Currency value (8 bytes) is found on stack.\n'Currency value is popped off stack (= 2 pops).";
// Paired with kCurrencyPopped for D8, E0 and E8, giving Pop x2, Push x2. The 8-byte result takes
// back two slots, so the stack depth is unchanged overall.
constexpr Sentences kCurrencyPushed =
    "'Result of operation is pushed onto stack (= 2 pushes).\n'Stack operations: Pop x2, Push x2.";

// Len of a String.
constexpr Sentences kLengthOfString =
    "'Address of string is popped off stack.\n'<Len> operation is performed.\n"
    "'Result of operation is pushed onto stack.\n'Stack operations: Pop x1, Push x1.";

// Sgn: the operand, the operation and its results, the stack. The members whose operand sentence
// ends in a line break leave the line after it empty.
constexpr Sentences kSgnResults =
    "'<Sgn> operation is performed.\n"
    "'Result of operation = 1 if sign of Integer is positive.\n"
    "'Result of operation = -1 if sign of Integer is negative.\n"
    "'Result of operation is pushed onto stack.";
// Closes the Sgn forms that pop their operand from the stack (F2, F3, F4) and the CStr forms FC to
// FE. In each, one value is popped and one result is pushed.
constexpr Sentences kPopOnePushOne = "'Stack operations: Pop x1, Push x1.";
// Closes the forms whose operand sits in a FloatingPoint register (F5, F6, FF). Nothing is popped
// from the CPU stack; only the result is pushed.
constexpr Sentences kPushOne = "'Stack operations: Push x1.";
// Shared by F2 and F3. F7 builds its own array because a Currency operand takes two pops, so its
// last group reads Pop x2, Push x1 instead of kPopOnePushOne.
constexpr std::array<Sentences, 4> kSgnOfUnsigned = {"'Unsigned Integer is popped off stack.\n", kSgnResults,
                                                     kPopOnePushOne};

// Conversions to String.
constexpr Sentences kCStrPerformed =
    "'<CStr> operation is performed.\n'Address of resultant string is pushed onto stack.";

// The Variant forms: the offset of the result Variant, the operand popped, the operation, the
// result stored.
constexpr Sentences kVariantOperand = "@Offset\n'Address of VariantDescriptor is popped off stack.";
// Closes every single-Variant form (C4, CC, D9, E1, E9, EB, ED), where one Variant address is
// popped and the offset pushed. The two-Variant forms CE and EF use kOffsetPushedAfterTwo from
// LeadFBArithmetic.h instead.
constexpr Sentences kOffsetPushedAfterOne =
    "'Address of offset is pushed onto stack.\n'Stack operations: Pop x1, Push x1.";

// Datum lines, the last field of each block, naming the operation an opcode carries out. Opcodes
// that share an operation reuse one constant.
constexpr Sentences kUnaryMinus = "'Arithmetic operation: Unary Minus.";
constexpr Sentences kPowerOf = "'Arithmetic operation: PowerOf.";
constexpr Sentences kAbsolute = "'Arithmetic operation: Absolute.";
constexpr Sentences kFix = "'Arithmetic operation: Fix.";
constexpr Sentences kInt = "'Arithmetic operation: Int.";
constexpr Sentences kLen = "'Arithmetic operation: Len.";
constexpr Sentences kSgn = "'Arithmetic operation: Sgn.";
// Used by both the Variant form EF and the String form F0.
constexpr Sentences kConcatinate = "'String function: Concatinate.";
constexpr Sentences kCStr = "'Type Conversion: CStr.";

// Holds one entry per described opcode, in ascending order: the opcode, its operand count, up to
// four sentence groups and the datum. Exactly the entries whose first group starts with @Offset
// take Operands(2); all others take kNoOperands. Opcodes skipped between entries, such as C1 to
// C3, have no block here. Entries listing fewer than four groups leave the rest at their default.
constexpr OpcodeBlock kBlocks[] = {
    {0xC0, kNoOperands, {kLongOnStack, kNotPerformed, kRemainsOnStack}, kNot},
    {0xC4,
     Operands(2),
     {kVariantOperand, kNotPerformed, kVariantResultStored, kOffsetPushedAfterOne},
     "'Logical operation: Not."},
    {0xC7, kNoOperands, kUnaryMinusOfInteger, kUnaryMinus},
    {0xC8, kNoOperands, kUnaryMinusOfInteger, kUnaryMinus},
    {0xC9, kNoOperands, kUnaryMinusOfRegister, kUnaryMinus},
    {0xCA, kNoOperands, kUnaryMinusOfRegister, kUnaryMinus},
    {0xCB,
     kNoOperands,
     {"'Currency value (8 bytes) is popped off stack.", kUnaryMinusPerformed,
      "'Currency value (8 bytes) is pushed onto stack.\n'Stack operations: Pop x2, Push x2."},
     kUnaryMinus},
    {0xCC,
     Operands(2),
     {kVariantOperand, kUnaryMinusPerformed, kVariantResultStored, kOffsetPushedAfterOne},
     kUnaryMinus},
    {0xCE,
     Operands(2),
     {"@Offset\n'Address of first VariantDescriptor is popped off stack.\n"
      "'Address of second VariantDescriptor is popped off stack.\n"
      "'Second VariantDescriptor value is raised to the power of first VariantDescriptor value.",
      kVariantResultStored, kOffsetPushedAfterTwo},
     kPowerOf},
    {0xCF,
     kNoOperands,
     {"'8-Byte data values to be exponentiated are found on FloatingPoint register stack.\n"
      "'First 8-Byte data value is located at FloatingPoint register ST0.\n"
      "'Second 8-Byte data value is located at FloatingPoint register ST1.",
      kPowerOfRegisters, "'Stack operations: None."},
     kPowerOf},
    {0xD0,
     kNoOperands,
     {"'2-Byte Integer value is popped off stack.\n'2-Byte Integer value is stored at FloatingPoint register ST0.\n"
      "'8-Byte data value is located at FloatingPoint register ST1.",
      kPowerOfRegisters, "'Stack operations: Pop x1."},
     kPowerOf},
    {0xD1,
     kNoOperands,
     {"'Integer value is found on stack.\n'Currency value (8 bytes) is found on stack.\n"
      "'Both values are popped off stack (equals 3 pops).\n'Currency value is multiplied by Integer value.\n"
      "'Result of operation is pushed onto stack as Currency (2 pushes).\n'Stack operations: Pop x3, Push x2."},
     kMultiplication},
    {0xD2,
     kNoOperands,
     {"'Reference to second object is popped off stack.\n'Reference to first object is popped off stack.\n"
      "'<Is> operation is performed.\n'Result of operation = TRUE(-1) if Objects are identical.\n"
      "'Result of operation = FALSE(0) if Objects are not identical.\n'Result of operation is pushed onto stack.\n"
      "'Stack operations: Pop x2, Push x1."},
     "'Object Identity operation: Is."},
    {0xD4, kNoOperands, {kAbsoluteOfInteger, kRemainsOnStack}, kAbsolute},
    {0xD5, kNoOperands, {kAbsoluteOfInteger, kRemainsOnStack}, kAbsolute},
    {0xD6, kNoOperands, kAbsoluteOfRegister, kAbsolute},
    {0xD7, kNoOperands, kAbsoluteOfRegister, kAbsolute},
    {0xD8, kNoOperands, {kCurrencyPopped, "'<Absolute> operation is performed.", kCurrencyPushed}, kAbsolute},
    {0xD9,
     Operands(2),
     {kVariantOperand, "'<Absolute> operation is performed.", kVariantResultStored, kOffsetPushedAfterOne},
     kAbsolute},
    {0xDE, kNoOperands, kFixOfRegister, kFix},
    {0xDF, kNoOperands, kFixOfRegister, kFix},
    {0xE0, kNoOperands, {kCurrencyPopped, "'<Fix> operation is performed.", kCurrencyPushed}, kFix},
    {0xE1,
     Operands(2),
     {kVariantOperand, "'<Fix> operation is performed.", kVariantResultStored, kOffsetPushedAfterOne},
     kFix},
    {0xE6, kNoOperands, kIntOfRegister, kInt},
    {0xE7, kNoOperands, kIntOfRegister, kInt},
    {0xE8, kNoOperands, {kCurrencyPopped, "'<Int> operation is performed.", kCurrencyPushed}, kInt},
    {0xE9,
     Operands(2),
     {kVariantOperand, "'<Int> operation is performed.", kVariantResultStored, kOffsetPushedAfterOne},
     kInt},
    {0xEB,
     Operands(2),
     {kVariantOperand, "'<Len> operation is performed.", kVariantResultStored, kOffsetPushedAfterOne},
     kLen},
    {0xEC, kNoOperands, {kLengthOfString}, kLen},
    {0xED,
     Operands(2),
     {kVariantOperand, "'<Len> operation is performed.", kVariantResultStored, kOffsetPushedAfterOne},
     kLen},
    {0xEE, kNoOperands, {kLengthOfString}, kLen},
    {0xEF,
     Operands(2),
     {"@Offset\n'Address of VariantDescriptor of second variant is popped off stack.\n"
      "'Address of VariantDescriptor of first variant is popped off stack.\n"
      "'String concatination operation is performed.\n"
      "'VariantDescriptor flag of resultant string is stored at offset.\n"
      "'VariantDescriptor value of resultant string is stored at offset + 8.",
      kOffsetPushedAfterTwo},
     kConcatinate},
    {0xF0,
     kNoOperands,
     {"'Address of first string is popped off stack.\n'Address of second string is popped off stack.\n"
      "'<Concatination> operation is performed.\n'Address of resultant string is pushed onto stack.\n"
      "'Stack operations: Pop x2, Push x1."},
     kConcatinate},
    {0xF2, kNoOperands, kSgnOfUnsigned, kSgn},
    {0xF3, kNoOperands, kSgnOfUnsigned, kSgn},
    {0xF4, kNoOperands, {"'4-Byte Integer is popped off stack.\n", kSgnResults, kPopOnePushOne}, kSgn},
    {0xF5,
     kNoOperands,
     {"'8-Byte data value is located at FloatingPoint register ST0.\n", kSgnResults, kPushOne},
     kSgn},
    {0xF6,
     kNoOperands,
     {"'4-Byte data value is located at FloatingPoint register ST0.\n", kSgnResults, kPushOne},
     kSgn},
    {0xF7,
     kNoOperands,
     {"'Currency value (8 bytes) is popped off stack.", kSgnResults, "'Stack operations: Pop x2, Push x1."},
     kSgn},
    {0xFA,
     kNoOperands,
     {"'Seek position is popped off stack.\n'Filenumber is popped off stack.\n'<Seek> operation is performed.\n"
      "'Stack operations: Pop x2."},
     "'File operation: Seek."},
    {0xFB,
     kNoOperands,
     {"'New Filename is popped off stack.\n'Old FileName is popped off stack.\n'<Name> operation is performed.\n"
      "'Stack operations: Pop x2."},
     "'File operation: Name."},
    {0xFC, kNoOperands, {"'2-Byte Integer value is popped off stack.", kCStrPerformed, kPopOnePushOne}, kCStr},
    {0xFD, kNoOperands, {"'1-Byte Unsigned Integer value is popped off stack.", kCStrPerformed, kPopOnePushOne}, kCStr},
    {0xFE, kNoOperands, {"'4-Byte Integer value is popped off stack.", kCStrPerformed, kPopOnePushOne}, kCStr},
    {0xFF,
     kNoOperands,
     {"'4-Byte data value is located at FloatingPoint register ST0.", kCStrPerformed, kPushOne},
     kCStr},
};

}  // namespace

// Returns kBlocks, which has static storage duration and is fixed at compile time. Anything
// returned that refers to it therefore stays valid for the whole run.
BlockTable LeadFBC0toFFBlocks() { return kBlocks; }

}  // namespace redere6
