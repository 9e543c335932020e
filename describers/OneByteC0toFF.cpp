/*
 * Supplies the descriptive text for one-byte opcodes 0xC0 through 0xFA as a constant table, one
 * block per opcode in ascending order. The range covers integer division and modulus, Not/And/Or,
 * six comparison relations, type conversions and literal pushes. Each relation takes five opcodes
 * in the same order of operand kinds: two integer forms, a FloatingPoint register pair, a pair of
 * Currencies, and a Currency against an 8-byte register value. Each of these entries is built from
 * a lead-in naming the operands, the relation's operation line, a TRUE(-1)/FALSE(0) result line
 * and a stack line. OneByteC0toFFBlocks returns the finished table.
 */
#include "describers/OneByteBlocks.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

// The comparisons: the relation's operation line and datum.
constexpr Sentences kEqualTo = "'<EqualTo> operation is performed.";
// This is the middle group of 0xCB–0xCF. Like every operation line here, it sits between the
// operand lead-in and the result line, so each entry prints operands, then operation, then result,
// then stack.
constexpr Sentences kNotEqualTo = "'<NotEqualTo> operation is performed.";
// This is the operation line for 0xD0–0xD4. The relation reads with the second (deeper) value on
// the left: with 2 pushed and then 5, the second value is 2 and the result is TRUE(-1). In the
// mixed entry 0xD4 the Currency is the left side.
constexpr Sentences kLessThan = "'<LessThan> operation is performed.";
// This is the operation line for 0xD5–0xD9. Equal values give TRUE(-1) here, whereas the entries
// using kLessThan give FALSE(0) for them.
constexpr Sentences kLessThanOrEqualTo = "'<LessThanOrEqualTo> operation is performed.";
// This is the operation line for 0xDA–0xDE. Its register form 0xDC is the only entry that takes
// kSinglesOnRegisterStack as its lead-in.
constexpr Sentences kGreaterThan = "'<GreaterThan> operation is performed.";
// This is the operation line for 0xDF–0xE3, the last comparison group; the type conversions start
// at 0xE4.
constexpr Sentences kGreaterThanOrEqualTo = "'<GreaterThanOrEqualTo> operation is performed.";

// This is the datum for 0xC6 and 0xC8–0xCA. Entry 0xC7 ends with a Logical operation line instead,
// so a change here does not reach it.
constexpr Sentences kEqualToDatum = "'Arithmetic operation: EqualTo.";
// This is the datum for all five NotEqualTo entries, 0xCB–0xCF.
constexpr Sentences kNotEqualToDatum = "'Arithmetic operation: NotEqualTo.";
// This is the datum for the five LessThan entries, 0xD0–0xD4.
constexpr Sentences kLessThanDatum = "'Arithmetic operation: LessThan.";
// This is the datum for the five LessThanOrEqualTo entries, 0xD5–0xD9.
constexpr Sentences kLessThanOrEqualToDatum = "'Arithmetic operation: LessThanOrEqualTo.";
// This is the datum for the five GreaterThan entries, 0xDA–0xDE.
constexpr Sentences kGreaterThanDatum = "'Arithmetic operation: GreaterThan.";
// This is the datum for 0xDF–0xE3. Like the other relation datums it uses "Arithmetic operation"
// wording, whereas the And and Or entries use "Logical" wording.
constexpr Sentences kGreaterThanOrEqualToDatum = "'Arithmetic operation: GreaterThanOrEqualTo.";

// The comparisons: the operand kind's lines before the operation line and, after the result
// lines, the result's push and the kind's stack line.
constexpr Sentences kSinglesAtRegisters =
    "'First 4-Byte data value is located at FloatingPoint register ST0.\n"
    "'Second 4-Byte data value is located at FloatingPoint register ST1.\n"
    "'Data values are popped off FloatingPoint registers.";
// This is the lead-in for the 8-byte register comparisons 0xCD, 0xD7 and 0xE1. Both operands leave
// the FloatingPoint registers rather than the stack, so these entries close with kResultPushOne
// instead of one of the pop-count lines used by the stack-based forms.
constexpr Sentences kDoublesOnRegisters =
    "'First 8-Byte data value is found on FloatingPoint register ST0.\n"
    "'Second 8-Byte data value is found on FloatingPoint register ST1.\n"
    "'Data values are popped off FloatingPoint registers.";
// Only 0xDC uses this lead-in. The other 4-byte register comparisons, 0xC8 and 0xD2, take
// kSinglesAtRegisters, which names ST0 and ST1 where this one says only "register stack".
constexpr Sentences kSinglesOnRegisterStack =
    "'First 4-Byte data value is found on FloatingPoint register stack.\n"
    "'Second 4-Byte data value is found on FloatingPoint register stack.\n"
    "'Data values are popped off FloatingPoint registers.";

// This is the lead-in for 0xC9, 0xD3 and 0xDD. Two 8-byte Currencies take two stack slots each,
// which accounts for the four pops in kResultPopFourPushOne.
constexpr Sentences kCurrencies =
    "'First Currency value (8 bytes) is popped off stack.\n'Second Currency value (8 bytes) is popped off stack.";
// This has the same operands as kCurrencies in "data value" wording and is used by 0xCE, 0xD8 and
// 0xE2. Each comparison relation therefore uses exactly one of the two Currency lead-ins.
constexpr Sentences kCurrencyDataValues =
    "'First Currency data value (8 bytes) is popped off stack.\n"
    "'Second Currency data value (8 bytes) is popped off stack.";
// This closes all six Currency-pair comparisons. Two Currencies × 2 slots gives 4 pops, and the
// single TRUE(-1)/FALSE(0) result takes one push, so the stack ends three slots lower.
constexpr Sentences kResultPopFourPushOne =
    "'Result of operation is pushed onto stack.\n'Stack operations: Pop x4, Push x1.";

// This is the lead-in for the six mixed comparisons 0xCA, 0xCF, 0xD4, 0xD9, 0xDE and 0xE3, where
// the Currency is always the left side of the relation. Only the Currency leaves the stack (two
// slots), while the 8-byte value leaves the register stack. That is why these entries close with
// kResultPopTwoPushOne and not the four-pop line.
constexpr Sentences kCurrencyAndDouble =
    "'Currency value (2 8-Byte values) is popped off stack.\n"
    "'8-Byte data value is found on FloatingPoint register stack.\n"
    "'8-Byte data value is popped off FloatingPoint register stack.";

// Integer division and modulus.
constexpr Sentences kDivided = "'Second Integer is divided by first Integer.";
// This is shared by the modulus opcodes 0xC1 and 0xC2, which otherwise match 0xC0 group for group;
// 0xC0 pushes the quotient instead. With 7 pushed and then 2 (second value 7, first value 2), 0xC0
// describes 7 divided by 2 and 0xC1 the remainder 1.
constexpr Sentences kRemainderPushed = "'Remainder (modulous) is pushed onto stack.";
// This is the stack line for 0xC0–0xC2. Both integer operands leave the stack and one result
// returns, so the stack ends one slot shorter than before.
constexpr Sentences kPopTwoPushOne = "'Stack operations: Pop x2, Push x1.";
// This is the datum for 0xC1 and 0xC2 only; 0xC0 gives its Division datum inline.
constexpr Sentences kModulusDatum = "'Arithmetic operation: Modulous.";

// The table holds one entry per opcode from 0xC0 to 0xFA in ascending order, 59 in all; entries
// 0xEA, 0xED and 0xF8 have no datum. Only the literals 0xF3–0xF7, 0xF9 and 0xFA carry operands,
// and each width matches its placeholder: Operands(1) with {i1}, Operands(2) with {i2},
// Operands(4) with {i4} or {r4}, and Operands(8) with {cy} or {r8}. Entry 0xF7 reads 4 bytes yet
// counts two pushes, because it widens the value to an 8-byte Currency.
constexpr OpcodeBlock kBlocks[] = {
    // Integer division and modulus.
    {0xC0,
     kNoOperands,
     {kBothIntegersPopped, kDivided, "'Integer result is pushed onto stack.", kPopTwoPushOne},
     "'Arithmetic operation: Division."},
    {0xC1, kNoOperands, {kBothIntegersPopped, kDivided, kRemainderPushed, kPopTwoPushOne}, kModulusDatum},
    {0xC2, kNoOperands, {kBothIntegersPopped, kDivided, kRemainderPushed, kPopTwoPushOne}, kModulusDatum},

    // Not, And, Or.
    {0xC3,
     kNoOperands,
     {"'4-Byte Integer value is found on stack.\n'<Not> operation is performed.\n'Result remains on stack.\n"
      "'Stack operations: None."},
     "'Arithmetic operation: Not."},
    {0xC4,
     kNoOperands,
     {"'First Integer is popped off stack.\n"
      "'<And> operation is performed with second Integer located at new top of stack.\n"
      "'Result of operation overwrites second Integer.\n'Stack operations: Pop x1, overwrite."},
     "'Logical/Bitwise operation: And."},
    {0xC5,
     kNoOperands,
     {"'First Integer is popped off stack.\n"
      "'<Or> operation is performed with second Integer located at new top of stack.\n"
      "'Result of operation overwrites second Integer.\n'Stack operations: Pop x1, overwrite."},
     "'Logical operation: Or."},

    // Comparisons: EqualTo.
    {0xC6, kNoOperands, {kBothIntegersPopped, kEqualTo, kIntegersEqual, kResultPopTwoPushOne}, kEqualToDatum},
    {0xC7,
     kNoOperands,
     {kBothIntegersPopped, kEqualTo, kIntegersEqual, kResultPopTwoPushOne},
     "'Logical operation: EqualTo."},
    {0xC8,
     kNoOperands,
     {kSinglesAtRegisters, kEqualTo,
      "'Result of operation = TRUE(-1) if values are equal.\n"
      "'Result of operation = FALSE(0) if values are not equal.",
      kResultPushOne},
     kEqualToDatum},
    {0xC9,
     kNoOperands,
     {kCurrencies, kEqualTo,
      "'Result of operation = TRUE(-1) if Currencys are equal.\n"
      "'Result of operation = FALSE(0) if Currencys are not equal.",
      kResultPopFourPushOne},
     kEqualToDatum},
    {0xCA,
     kNoOperands,
     {kCurrencyAndDouble, kEqualTo,
      "'Result of operation = TRUE(-1) if Currency value equals 8-Byte data value.\n"
      "'Result of operation = FALSE(0) if Currency value does not equal 8-Byte data value.",
      kResultPopTwoPushOne},
     kEqualToDatum},

    // Comparisons: NotEqualTo.
    {0xCB, kNoOperands, {kBothIntegersPopped, kNotEqualTo, kIntegersNotEqual, kResultPopTwoPushOne}, kNotEqualToDatum},
    {0xCC, kNoOperands, {kBothIntegersPopped, kNotEqualTo, kIntegersNotEqual, kResultPopTwoPushOne}, kNotEqualToDatum},
    {0xCD,
     kNoOperands,
     {kDoublesOnRegisters, kNotEqualTo,
      "'Results of comparison = FALSE(0) if data values are the same.\n"
      "'Results of operation = TRUE(-1) if data values are not the same.",
      kResultPushOne},
     kNotEqualToDatum},
    {0xCE,
     kNoOperands,
     {kCurrencyDataValues, kNotEqualTo,
      "'Result of operation = TRUE(-1) if Currency data values are not equal.\n"
      "'Result of operation = FALSE(0) if Currency data values are equal.",
      kResultPopFourPushOne},
     kNotEqualToDatum},
    {0xCF,
     kNoOperands,
     {kCurrencyAndDouble, kNotEqualTo,
      "'Result of operation = TRUE(-1) if Currency value is not equal to 8-Byte data value.\n"
      "'Result of operation = FALSE(0) if Currency value equals 8-Byte data value.",
      kResultPopTwoPushOne},
     kNotEqualToDatum},

    // Comparisons: LessThan.
    {0xD0, kNoOperands, {kBothIntegersPopped, kLessThan, kIntegerLessThan, kResultPopTwoPushOne}, kLessThanDatum},
    {0xD1, kNoOperands, {kBothIntegersPopped, kLessThan, kIntegerLessThan, kResultPopTwoPushOne}, kLessThanDatum},
    {0xD2,
     kNoOperands,
     {kSinglesAtRegisters, kLessThan,
      "'Result of operation = TRUE(-1) if second 8-Byte data value is LessThan first 8-Byte data value.\n"
      "'Result of operation = FALSE(0) if second 8-Byte data value is GreaterThan or EqualTo first 8-Byte data "
      "value.",
      kResultPushOne},
     kLessThanDatum},
    {0xD3,
     kNoOperands,
     {kCurrencies, kLessThan,
      "'Result of operation = TRUE(-1) if second Currency is LessThan first Currency.\n"
      "'Result of operation = FALSE(0) if second Currency is GreaterThan or EqualTo first Currency.",
      kResultPopFourPushOne},
     kLessThanDatum},
    {0xD4,
     kNoOperands,
     {kCurrencyAndDouble, kLessThan,
      "'Result of operation = TRUE(-1) if Currency value is LessThan 8-Byte data value.\n"
      "'Result of operation = FALSE(0) if Currency value is GreaterThan or EqualTo 8-Byte data value.",
      kResultPopTwoPushOne},
     kLessThanDatum},

    // Comparisons: LessThanOrEqualTo.
    {0xD5,
     kNoOperands,
     {kBothIntegersPopped, kLessThanOrEqualTo, kIntegerLessThanOrEqualTo, kResultPopTwoPushOne},
     kLessThanOrEqualToDatum},
    {0xD6,
     kNoOperands,
     {kBothIntegersPopped, kLessThanOrEqualTo, kIntegerLessThanOrEqualTo, kResultPopTwoPushOne},
     kLessThanOrEqualToDatum},
    {0xD7,
     kNoOperands,
     {kDoublesOnRegisters, kLessThanOrEqualTo,
      "'Result of operation = TRUE(-1) if second 8-Byte data value is LessThan or EqualTo first 8-Byte data "
      "value.\n"
      "'Result of operation = FALSE(0) if second 8-Byte data value is GreaterThan first 8-Byte data value.",
      kResultPushOne},
     kLessThanOrEqualToDatum},
    {0xD8,
     kNoOperands,
     {kCurrencyDataValues, kLessThanOrEqualTo,
      "'Result of operation = TRUE(-1) if second Currency is LessThan or EqualTo first Currency.\n"
      "'Result of operation = FALSE(0) if second Currency is GreaterThan first Currency.",
      kResultPopFourPushOne},
     kLessThanOrEqualToDatum},
    {0xD9,
     kNoOperands,
     {kCurrencyAndDouble, kLessThanOrEqualTo,
      "'Result of operation = TRUE(-1) if Currency value is LessThan or EqualTo 8-Byte data value.\n"
      "'Result of operation = FALSE(0) if Currency value is GreaterThan 8-Byte data value.",
      kResultPopTwoPushOne},
     kLessThanOrEqualToDatum},

    // Comparisons: GreaterThan.
    {0xDA,
     kNoOperands,
     {kBothIntegersPopped, kGreaterThan, kIntegerGreaterThan, kResultPopTwoPushOne},
     kGreaterThanDatum},
    {0xDB,
     kNoOperands,
     {kBothIntegersPopped, kGreaterThan, kIntegerGreaterThan, kResultPopTwoPushOne},
     kGreaterThanDatum},
    {0xDC,
     kNoOperands,
     {kSinglesOnRegisterStack, kGreaterThan,
      "'Result of operation = TRUE(-1) if second 4-Byte data value is GreaterThan first 4-Byte data value.\n"
      "'Result of operation = FALSE(0) if second 4-Byte data value is LessThan or EqualTo first 4-Byte data "
      "value.",
      kResultPushOne},
     kGreaterThanDatum},
    {0xDD,
     kNoOperands,
     {kCurrencies, kGreaterThan,
      "'Result of operation = TRUE(-1) if second Currency is GreaterThan first Currency.\n"
      "'Result of operation = FALSE(0) if second Currency is LessThan or EqualTo first Currency.",
      kResultPopFourPushOne},
     kGreaterThanDatum},
    {0xDE,
     kNoOperands,
     {kCurrencyAndDouble, kGreaterThan,
      "'Result of operation = TRUE(-1) if Currency value is GreaterThan 8-Byte data value.\n"
      "'Result of operation = FALSE(0) if Currency value is LessThan or EqualTo 8-Byte data value.",
      kResultPopTwoPushOne},
     kGreaterThanDatum},

    // Comparisons: GreaterThanOrEqualTo.
    {0xDF,
     kNoOperands,
     {kBothIntegersPopped, kGreaterThanOrEqualTo, kIntegerGreaterThanOrEqualTo, kResultPopTwoPushOne},
     kGreaterThanOrEqualToDatum},
    {0xE0,
     kNoOperands,
     {kBothIntegersPopped, kGreaterThanOrEqualTo, kIntegerGreaterThanOrEqualTo, kResultPopTwoPushOne},
     kGreaterThanOrEqualToDatum},
    {0xE1,
     kNoOperands,
     {kDoublesOnRegisters, kGreaterThanOrEqualTo,
      "'Result of operation = TRUE(-1) if second 8-Byte data value is GreaterThan or EqualTo first 8-Byte data "
      "value.\n"
      "'Result of operation = FALSE(0) if second 8-Byte data value is LessThan first 8-Byte data value.",
      kResultPushOne},
     kGreaterThanOrEqualToDatum},
    {0xE2,
     kNoOperands,
     {kCurrencyDataValues, kGreaterThanOrEqualTo,
      "'Result of operation = TRUE(-1) if second Currency is GreaterThan or EqualTo first Currency.\n"
      "'Result of operation = FALSE(0) if second Currency is LessThan first Currency.",
      kResultPopFourPushOne},
     kGreaterThanOrEqualToDatum},
    {0xE3,
     kNoOperands,
     {kCurrencyAndDouble, kGreaterThanOrEqualTo,
      "'Result of operation = TRUE(-1) if Currency value is GreaterThan or EqualTo 8-Byte data value.\n"
      "'Result of operation = FALSE(0) if Currency value is LessThan 8-Byte data value.",
      kResultPopTwoPushOne},
     kGreaterThanOrEqualToDatum},

    // Type conversions.
    {0xE4,
     kNoOperands,
     {"'Integer value is popped off stack.\n'<CInt> operation is performed.\n"
      "'Result of operation is pushed into stack.\n'Stack operations: Pop x1, Push x1."},
     "'Type Conversion: CInt."},
    {0xE5,
     kNoOperands,
     {"'8-Byte data value is found on FloatingPoint register ST0.\n"
      "'8-Byte data value is popped off FloatingPoint register ST0.\n'<CInt> operation is performed.\n"
      "'Result of operation is pushed onto stack.\n'Stack operations: Push x1."},
     "'Type Conversion: CInt."},
    {0xE6,
     kNoOperands,
     {"'Currency value (8-Bytes) is popped off stack.\n'<CInt> operation is performed.\n"
      "'Result of operation is pushed onto stack.\n'Stack operations: Pop x2, Push x1."},
     "'Type Conversion: CInt."},
    {0xE7,
     kNoOperands,
     {"'Integer value is popped off stack.\n'<CLng> operation is performed.\n"
      "'Result of operation is pushed into stack.\n'Stack operations: Pop x1, Push x1."},
     "'Type Conversion: CLng."},
    {0xE8,
     kNoOperands,
     {"'8-Byte data value is found on FloatingPoint register ST0.\n"
      "'8-Byte data value is popped off FloatingPoint register ST0.\n'<CLng> operation is performed.\n"
      "'Result of operation is pushed onto stack.\n'Stack operations: Push x1."},
     "'Type Conversion: CLng."},
    {0xE9,
     kNoOperands,
     {"'Currency value (8-Bytes) is popped off stack.\n'<CLng> operation is performed.\n"
      "'Result of operation is pushed onto stack.\n'Stack operations: Pop x2, Push x1."},
     "'Type Conversion: CLng."},
    {0xEA, kNoOperands, {"'Data value in FloatingPoint register ST0 is multiplied by 1.0.\n'Stack operations: None."}},
    {0xEB,
     kNoOperands,
     {"'Integer value is popped off stack.\n'<CSng> operation is performed.\n"
      "'Converted value is stored in FloatingPoint register ST0.\n'Stack operations: Pop x1."},
     "'Type Conversion: CSng."},
    {0xEC,
     kNoOperands,
     {"'Integer value is popped off stack.\n'<CDbl> operation is performed.\n"
      "'Result of operation is stored in FloatingPoint register ST0.\n'Stack operations: Pop x1."},
     "'Type Conversion: CDbl."},
    {0xED, kNoOperands, {"'Data value in FloatingPoint register ST0 is multiplied by 1.0.\n'Stack operations: None."}},
    {0xEE,
     kNoOperands,
     {"'Currency data value is found on stack.\n'Currency data value is copied to FloatingPoint register stack.\n"
      "'Value on FloatingPoint register stack is divided by 10000.\n'Stack pointer is incremented by 8.\n"
      "'Stack result is equivalent to two pops.\n'Stack operations: Pop x2."},
     "'Type Conversion: 8-Byte data."},
    {0xEF,
     kNoOperands,
     {"'Integer value is found on stack.\n'<CCur> operation is performed.\n"
      "'Resultant data is stored into stack at two successive locations.\n'Stack operations: Pop x1, Push x2."},
     "'Type Conversion: CCur."},
    {0xF0,
     kNoOperands,
     {"'Integer value is popped off stack.\n'<CCur> operation is performed.\n"
      "'Resultant currency value is stored onto stack ( = 2 pushes).\n'Stack operations: Pop x1, Push x2."},
     "'Type Conversion: CCur."},
    {0xF1,
     kNoOperands,
     {"'4-Byte data value is found at FloatingPoint register ST0.\n"
      "'4-Byte data value is popped off FloatingPoint register ST0.\n'<CCur> operation is performed.\n"
      "'Result of operation is stored into stack at two successive locations.\n'Stack operations: Push x2."},
     "'Type Conversion: CCur."},
    {0xF2,
     kNoOperands,
     {"'8-Byte data value is found on FloatingPoint register ST0.\n'<CDate> operation is performed.\n"
      "'Data remains on FloatingPoint register ST0.\n'Stack operations: None."},
     "'Type Conversion: CDate."},

    // Literals: the value as the compiler stores it, signed.
    {0xF3,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n'Parameter 1 is Integer value.\n'Integer value = {i2}.\n"
      "'Integer value is pushed onto stack.\n'Stack operations: Push x1."},
     "'Integer data: {i2}."},
    {0xF4,
     Operands(1),
     {"'Parameter 1 = 1 byte.\n'Parameter 1 is 1-Byte Byte value.\n'Byte value = {i1}.\n"
      "'Byte value is pushed onto stack.\n'Stack operations: Push x1."},
     "'Byte data: {i1}."},
    {0xF5,
     Operands(4),
     {"'Parameter 1 = 4 bytes.\n'Parameter 1 is Integer value.\n'Integer value = {i4}.\n"
      "'Integer value is pushed onto stack.\n'Stack operations: Push x1."},
     "'Integer data: {i4}."},
    {0xF6,
     Operands(8),
     {"'Parameter 1 = 8 bytes.\n'Parameter 1 is 8-Byte Currency value.\n'8-Byte Currency value = {cy}.\n"
      "'8-Byte Currency value is pushed onto stack (= 2 pushes).\n'Stack operations: Push x2"},
     "'Currency data: {cy}."},
    {0xF7,
     Operands(4),
     {"'Parameter 1 = 4 bytes.\n'Parameter 1 is 4-Byte signed Currency value.\n"
      "'4-Byte signed Currency value = {i4}.\n"
      "'4-Byte signed Currency value is converted to 8-Byte signed Currency value.\n"
      "'8-Byte signed Currency value is pushed onto stack (= 2 pushes).\n'Stack operations: Push x2"},
     "'Currency data: {i4}."},
    {0xF8, kNoOperands, {"@Unknown"}},
    {0xF9,
     Operands(4),
     {"'Parameter 1 = 4 bytes.\n'Parameter 1 is 4-Byte data value.\n'4-Byte data value = {r4}.\n"
      "'4-Byte data value is stored in FloatingPoint register stack.\n'Stack operations: None."},
     "'FloatingPoint data: {r4}."},
    {0xFA,
     Operands(8),
     {"'Parameter 1 = 8 bytes.\n'Parameter 1 is 8-Byte data value.\n'8-Byte data value = {r8}.\n"
      "'8-Byte data value is stored in FloatingPoint register stack.\n'Stack operations: None."},
     "'FloatingPoint data: {r8}."},
};

}  // namespace

// This returns the table defined above. kBlocks has static storage duration, so whatever the
// returned table holds of it stays valid for the whole program, and every call yields the same 59
// entries.
BlockTable OneByteC0toFFBlocks() { return kBlocks; }

}  // namespace redere6
