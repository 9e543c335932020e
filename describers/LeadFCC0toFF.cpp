/*
 * Defines the constant description table for opcodes 0xC0 through 0xFF, returned by
 * LeadFCC0toFFBlocks. The rows cover string LINEINPUT#, ERROR, application end, ERASE, the Gosub
 * return, LBound and UBound, the typed procedure exits from 0xCC to 0xD5, and the loads and stores
 * at a memory offset from 0xE0 to 0xFF. Every load and store row except 0xFD and 0xFE starts with
 * the "@Offset" directive, then the opcode's own lines, then a stack line that is either a short
 * constant below or built into a longer one. Opcodes 0xC5 to 0xC7, 0xD2, 0xD6 to 0xDF, 0xEE and
 * 0xEF have no row.
 */
#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

// LBound and UBound: the operation's own line between the pops and the push.
constexpr Sentences kBoundOperands =
    "'Element number of desired array is popped off stack.\n'Pointer to array descriptor is popped off stack.";

// The typed exits: the return value's type, then where it goes.
constexpr Sentences kStringReturned = "'Return value is String data type.";

// The local loads and stores: the frame offset, then the opcode's own lines.
constexpr Sentences kOffset = "@Offset";
// Closes the one-push loads 0xE0 to 0xE3, 0xE6 to 0xE8 and 0xEC. The 8-byte loads carry Push x2
// inside kLoad8Byte, and 0xED spells out its own Push x4, so neither appends this constant.
constexpr Sentences kPushOne = "'Stack operations: Push x1.";
// Closes the single-pop rows, among them ERROR, ERASE, the Gosub return and most stores. The
// 8-byte stores report Pop x2 inside kStore8Byte instead.
constexpr Sentences kPopOne = "'Stack operations: Pop x1.";
// Has no stack line of its own, so each row that uses it (0xE2, 0xE3, 0xE7 and 0xE8) appends
// kPushOne after it.
constexpr Sentences kLoad4Byte =
    "'4-Byte data value is retrieved from memory at offset.\n'4-Byte data value is pushed onto stack.";
// Ends with its own two-push stack line, since the 8-byte value fills two stack slots. 0xE4 and
// 0xE5 therefore end with this constant and add nothing after it.
constexpr Sentences kLoad8Byte =
    "'8-Byte data value is retrieved from memory at offset.\n'8-Byte data value is pushed onto stack.\n"
    "'Stack operations: Push x2.";
// Used by 0xE6 and 0xEC, which push the address of the offset rather than the value stored there.
// Each of them follows it with kPushOne.
constexpr Sentences kLoadReference =
    "'Data at offset is reference to variable.\n'Address of offset is pushed onto stack.";
// Body of the 4-byte stores 0xF2 and 0xF3, each followed by kPopOne.
constexpr Sentences kStore4Byte =
    "'4-Byte data value to be stored is popped off stack.\n'4-Byte data value is stored into memory at offset.";
// Holds its own Pop x2 line because the 8-byte value spans two stack slots. 0xF4 and 0xF5 end with
// it.
constexpr Sentences kStore8Byte =
    "'8-Byte data value to be stored  is popped off stack (= 2 pops).\n"
    "'8-Byte data value is stored into memory at offset location.\n'Stack operations: Pop x2.";
// Closes 0xF9 and 0xFA, whose value comes from ST0 rather than the stack, which is why their stack
// line says None.
constexpr Sentences kStoredFromRegister = "'Data is stored into memory at offset location.\n'Stack operations: None.";
// Datum of 0xF8 and 0xFF, the two stores of an object or function address. 0xFB and 0xFC also
// store an address, but as a Variant, and carry no datum.
constexpr Sentences kSetDatum = "'Keyword: \"SET\".";

// Among the typed exits, 0xCC, 0xCD and 0xD1 push the return value to the caller with one or two
// pushes, and 0xCF and 0xD0 use kStoredInRegister. 0xCE and 0xD3 to 0xD5 say only that a String is
// returned, and all of them share kExitDatum. 0xC4 declares a single 1-byte operand. 0xFD and 0xFE
// write "@Unknown" literally instead of using a named constant.
constexpr OpcodeBlock kBlocks[] = {
    {0xC0,
     kNoOperands,
     {"'String destination address is popped off stack.\n'File handle number is popped off stack.\n"
      "'<LineInput> operation is performed.\n'Retrieved data is stored at destination address.\n"
      "'Stack operations: Pop x2."},
     "'Keyword: \"LINEINPUT#\"."},
    {0xC1, kNoOperands, {"'Error number is popped off stack.", kPopOne}, "'Keyword: \"ERROR\"."},
    {0xC2,
     kNoOperands,
     {"'Application is terminated.\n'Appropriate classes are destroyed.\n'Appropriate memory is freed."}},
    {0xC3,
     kNoOperands,
     {"'Address of ArrayDescriptor is popped off stack.\n'Array elements are initialized to default data.", kPopOne},
     "'Keyword: \"ERASE\"."},
    {0xC4, Operands(1), {kLargeBos}},
    {0xC8, kNoOperands, {"'Stack operations: None."}, "'Flow control: End application."},
    {0xC9,
     kNoOperands,
     {"'<Return From Gosub> address is popped off stack.\n"
      "'Program execution continues from <Return From Gosub> address.",
      kPopOne},
     "'Flow control: Return."},
    {0xCA,
     kNoOperands,
     {kBoundOperands, "'<LBound> operation is performed.", kResultPopTwoPushOne},
     "'Keyword: \"LBOUND()\"."},
    {0xCB,
     kNoOperands,
     {kBoundOperands, "'<UBound> operation is performed.", kResultPopTwoPushOne},
     "'Keyword: \"UBOUND()\"."},
    {0xCC,
     kNoOperands,
     {"'Return value is 1-Byte Unsigned Integer data type.", kPushedToCaller,
      "'Stack operations: Push x1 (caller stack)."},
     kExitDatum},
    {0xCD,
     kNoOperands,
     {"'Return value is 2-Byte Integer data type.", kPushedToCaller, "'Stack operations: Push x1 (caller stack)."},
     kExitDatum},
    {0xCE, kNoOperands, {kStringReturned}, kExitDatum},
    {0xCF, kNoOperands, {"'Return value is 4-Byte data type.", kStoredInRegister}, kExitDatum},
    {0xD0, kNoOperands, {"'Return value is 8-Byte data type.", kStoredInRegister}, kExitDatum},
    {0xD1,
     kNoOperands,
     {"'Return value is Currency data type.", kPushedToCaller, "'Stack operations: Push x2 (caller stack)."},
     kExitDatum},
    {0xD3, kNoOperands, {kStringReturned}, kExitDatum},
    {0xD4, kNoOperands, {kStringReturned}, kExitDatum},
    {0xD5, kNoOperands, {kStringReturned}, kExitDatum},
    {0xE0, Operands(2), {kOffset, "'Data is retrieved from memory at offset.\n'Data is pushed onto stack.", kPushOne}},
    {0xE1,
     Operands(2),
     {kOffset, "'2-Byte Integer value is retrieved from memory at offset.\n'2-Byte Integer value is pushed onto stack.",
      kPushOne}},
    {0xE2, Operands(2), {kOffset, kLoad4Byte, kPushOne}},
    {0xE3, Operands(2), {kOffset, kLoad4Byte, kPushOne}},
    {0xE4, Operands(2), {kOffset, kLoad8Byte}},
    {0xE5, Operands(2), {kOffset, kLoad8Byte}},
    {0xE6, Operands(2), {kOffset, kLoadReference, kPushOne}},
    {0xE7, Operands(2), {kOffset, kLoad4Byte, kPushOne}},
    {0xE8, Operands(2), {kOffset, kLoad4Byte, kPushOne}},
    {0xE9,
     Operands(2),
     {kOffset,
      "'4-Byte data value is located at offset.\n'4-Byte data value is copied onto FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    {0xEA,
     Operands(2),
     {kOffset,
      "'8-Byte data value is located at offset.\n'8-Byte data value is copied onto FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    {0xEB,
     Operands(2),
     {kOffset,
      "'Address of object is found at offset location.\n'Address of object is stored into CurrentObject pointer.\n"
      "'Object becomes the CurrentObject.\n'Stack operations: None."}},
    {0xEC, Operands(2), {kOffset, kLoadReference, kPushOne}},
    {0xED,
     Operands(2),
     {kOffset, "'VariantDescriptor at offset is copied to stack (= 4 pushes).\n'Stack operations: Push x4."}},
    {0xF0,
     Operands(2),
     {kOffset,
      "'1-Byte Unsigned Integer value to be stored is popped off stack.\n"
      "'1-Byte Unsigned Integer value is stored into memory at offset.",
      kPopOne}},
    {0xF1,
     Operands(2),
     {kOffset,
      "'2-Byte Integer value to be stored is popped off stack.\n"
      "'2-Byte Integer value is stored into memory at offset.",
      kPopOne}},
    {0xF2, Operands(2), {kOffset, kStore4Byte, kPopOne}},
    {0xF3, Operands(2), {kOffset, kStore4Byte, kPopOne}},
    {0xF4, Operands(2), {kOffset, kStore8Byte}},
    {0xF5, Operands(2), {kOffset, kStore8Byte}},
    {0xF6,
     Operands(2),
     {kOffset,
      "'Address of VariantDescriptor is popped off stack.\n"
      "'VariantDescriptor data is stored into memory at offset location.",
      kPopOne}},
    {0xF7,
     Operands(2),
     {kOffset, "'Address of string is popped off stack.\n'Address of string is stored into memory at offset location.",
      kPopOne}},
    {0xF8,
     Operands(2),
     {kOffset, "'Pointer to object is popped off stack.\n'Pointer to object is stored into memory at offset location.",
      kPopOne},
     kSetDatum},
    {0xF9, Operands(2), {kOffset, "'Data to be stored is popped off FloatingPoint register ST0.", kStoredFromRegister}},
    {0xFA,
     Operands(2),
     {kOffset, "'Data to be stored (8 bytes) is popped off FloatingPoint register ST0.", kStoredFromRegister}},
    {0xFB,
     Operands(2),
     {kOffset,
      "'Object address is popped off stack.\n'Object address is typed as Variant.\n"
      "'VariantDescriptor of Object is stored into memory at offset location.",
      kPopOne}},
    {0xFC,
     Operands(2),
     {kOffset,
      "'Address of object or object's function is found at top of stack.\n'Address is popped off stack.\n"
      "'Address is converted to Variant data type.\n"
      "'VariantDescriptor of address is stored into memory at offset location.",
      kPopOne}},
    // Their two operand bytes stand only in the opcode line.
    {0xFD, kNoOperands, {"@Unknown"}},
    {0xFE, kNoOperands, {"@Unknown"}},
    {0xFF,
     Operands(2),
     {kOffset,
      "'Object/function/method address is popped off stack.\n"
      "'Object/function/method address is stored into memory at offset location.",
      kPopOne},
     kSetDatum},
};

}  // namespace

// Returns kBlocks unchanged.
BlockTable LeadFCC0toFFBlocks() { return kBlocks; }

}  // namespace redere6
