/*
 * Builds the constant table that describes the FC opcodes 00 through 3F, mostly type conversions
 * such as CStr, CCur, CByte, CInt, CLng, CSng, CDbl and Val; LeadFC00to3FBlocks hands it out. Each
 * entry combines an operand-source sentence, an operation sentence and a result-and-stack
 * sentence, then a datum naming the conversion. These come from the constants above the table or
 * from SharedSentences.h. Because many opcodes share one constant, editing a sentence changes
 * every opcode that names it. Opcodes needing different wording get a separate constant or an
 * inline string.
 */
#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

// The conversions: where the value comes from (line 2), the operation (line 3), where the result
// goes and the stack (the tail), and the datum naming the function, each a group of its own.
constexpr Sentences kDoubleInST0 = "'8-Byte data value is found on FloatingPoint register ST0.";
// Kept apart from kSingleAtST0 because the wording differs ("on" versus "at"). This one serves
// CByte 0F and 10; that one serves CCur 07 and 08.
constexpr Sentences kSingleInST0 = "'4-Byte data value is found on FloatingPoint register ST0.";
constexpr Sentences kSingleAtST0 = "'4-Byte data value is found at FloatingPoint register ST0.";
constexpr Sentences kDoubleOnFpuStack = "'8-Byte data value is found on FloatingPoint register stack.";
// The popped forms end with a tail that counts a pop. The found form (0E, 14) leaves the Integer
// in place and pairs with kDataRemainsOnStack.
constexpr Sentences kIntegerPopped = "'Integer value is popped off stack.";
constexpr Sentences kIntegerIsFound = "'Integer value is found on stack.";
// An 8-byte Currency takes two 4-byte stack slots, so 01 and 39, which pop it, report Pop x2.
constexpr Sentences kCurrencyPopped = "'Currency value (8-Bytes) is popped off stack.";
constexpr Sentences kVariantPopped = "'Address of VariantDescriptor is popped off stack.";
constexpr Sentences kStringPopped = "'Pointer to string is popped off stack.";
constexpr Sentences kAddressOfStringPopped = "'Address of string is popped off stack.";

constexpr Sentences kCStrPerformed = "'<CStr> operation is performed.";
constexpr Sentences kCCurPerformed = "'<CCur> operation is performed.";
constexpr Sentences kCBytePerformed = "'<CByte> operation is performed.";
constexpr Sentences kCIntPerformed = "'<CInt> operation is performed.";
constexpr Sentences kCLngPerformed = "'<CLng> operation is performed.";
constexpr Sentences kCSngPerformed = "'<CSng> operation is performed.";
constexpr Sentences kCDblPerformed = "'<CDbl> operation is performed.";

// Used by popped Integer and String sources whose result fits one slot: 13, 16, 1B, 1C, 1D and 23.
constexpr Sentences kPushedIntoPopOne =
    "'Result of operation is pushed into stack.\n"
    "'Stack operations: Pop x1, Push x1.";
// For 07 and 08 the Single comes from ST0, so nothing is popped and the 8-byte Currency result
// counts as 2 pushes. kTwoPushedPopOne adds the pop for sources taken off the stack (04, 05, 0B).
constexpr Sentences kTwoPushed =
    "'Result of operation is pushed into stack (= 2 pushes).\n"
    "'Stack operations: Push x2.";
constexpr Sentences kTwoPushedPopOne =
    "'Result of operation is pushed into stack (= 2 pushes).\n"
    "'Stack operations: Pop x1, Push x2.";
// Used by Val (2B, 33) and by the 4-byte source of 3E. The operand leaves the CPU stack and the
// result goes to the FloatingPoint stack, so only a pop is counted.
constexpr Sentences kStoredOnFpuStackPopOne =
    "'Result of operation is stored in FloatingPoint register stack.\n"
    "'Stack operations: Pop x1.";
// Used by CDbl 3A and 3B, where the 8-byte value already has the target size.
constexpr Sentences kRemainsOnFpuStack =
    "'Data remains on FloatingPoint register stack.\n"
    "'Stack operations: None.";

// Whole bodies that two opcodes share.
constexpr Sentences kDoubleToSingle =
    "'8-byte data value is found on FloatingPoint register stack.\n"
    "'8-byte data value is converted to 4-byte data value.\n"
    "'4-byte data value remains on FloatingPoint register stack.\n"
    "'Stack operations: None.";
// Serves 2F and 30, as kDoubleToSingle serves 27 and 28. Each fills only the first sentence group,
// so the remaining groups of those entries take their default.
constexpr Sentences kSingleToDouble =
    "'4-byte data value is found on FloatingPoint register stack.\n"
    "'4-byte data value is converted to 8-byte data value.\n"
    "'8-byte data value remains on FloatingPoint register stack.\n"
    "'Stack operations: None.";
// Serves 29 and 31. A Currency holds its value scaled by 10000, hence the division: a stored 25000
// becomes 2.5. Adding 8 to the stack pointer drops the two 4-byte slots, which is why it counts as
// two pops.
constexpr Sentences kCurrencyToDouble =
    "'Currency data value is found on stack.\n"
    "'Currency data value is copied to FloatingPoint register stack.\n"
    "'Value on FloatingPoint register stack is divided by 10000.\n"
    "'Stack pointer is incremented by 8.\n"
    "'Stack result is equivalent to two pops.\n"
    "'Stack operations: Pop x2.";
// Follows kVariantPopped in 2A and 32, and its Pop x1 counts that pop of the Variant address.
constexpr Sentences kVariantValueInST0 =
    "'VariantDescriptor value is determined.\n"
    "'VariantDescriptor value is stored in FloatingPoint register ST0.\n"
    "'Stack operations: Pop x1.";

// Datum lines naming each conversion, shared by every opcode that performs it.
constexpr Sentences kToCStr = "'Type Conversion: CStr.";
constexpr Sentences kToCCur = "'Type Conversion: CCur.";
constexpr Sentences kToCByte = "'Type Conversion: CByte.";
constexpr Sentences kToCInt = "'Type Conversion: CInt.";
constexpr Sentences kToCLng = "'Type Conversion: CLng.";
constexpr Sentences kToCSng = "'Type Conversion: CSng.";
constexpr Sentences kToCDbl = "'Type Conversion: CDbl.";
// Used by 29, 2A, 31 and 32, which leave an 8-byte value in a FloatingPoint register.
constexpr Sentences kToEightByteData = "'Type Conversion: 8-Byte data.";
constexpr Sentences kValDatum = "'Arithmetic operation: Val.";

// Entries run in ascending opcode order; gaps such as 03, 09 and 0C have no block. Every entry
// takes kNoOperands, so none of these reads an offset operand the way the FB Variant forms do.
// Groups not listed keep their default, and 34 and 35 pass {} as their datum.
constexpr OpcodeBlock kBlocks[] = {
    {0x00,
     kNoOperands,
     {kDoubleInST0, kCStrPerformed,
      "'Address of resultant string is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     kToCStr},
    {0x01,
     kNoOperands,
     {kCurrencyPopped, kCStrPerformed,
      "'Address of resultant string is pushed onto stack.\n"
      "'Stack operations: Pop x2, Push x1."},
     kToCStr},
    {0x02,
     kNoOperands,
     {kVariantPopped, kCStrPerformed,
      "'Address of resultant string is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     "'Type Conversion:  CStr."},
    {0x04, kNoOperands, {kIntegerPopped, kCCurPerformed, kTwoPushedPopOne}, kToCCur},
    {0x05, kNoOperands, {kIntegerPopped, kCCurPerformed, kTwoPushedPopOne}, kToCCur},
    {0x06,
     kNoOperands,
     {kIntegerPopped, kCCurPerformed,
      "'Resultant currency value is stored onto stack ( = 2 pushes).\n"
      "'Stack operations: Pop x1, Push x2."},
     kToCCur},
    {0x07, kNoOperands, {kSingleAtST0, kCCurPerformed, kTwoPushed}, kToCCur},
    {0x08, kNoOperands, {kSingleAtST0, kCCurPerformed, kTwoPushed}, kToCCur},
    {0x0A,
     kNoOperands,
     {kVariantPopped, kCCurPerformed,
      "'Result of operation is stored into stack at two successive locations ( = 2 pushes).\n"
      "'Stack operations: Pop x1, Push x2."},
     kToCCur},
    {0x0B, kNoOperands, {kStringPopped, kCCurPerformed, kTwoPushedPopOne}, kToCCur},
    {0x0D,
     kNoOperands,
     {"'Integer value found on stack.", "'High order byte is verified to be zero.", kDataRemainsOnStack},
     kToCByte},
    {0x0E, kNoOperands, {kIntegerIsFound, "'High order word is verified to be zero.", kDataRemainsOnStack}, kToCByte},
    {0x0F, kNoOperands, {kSingleInST0, kCBytePerformed, kResultPushOne}, kToCByte},
    {0x10, kNoOperands, {kSingleInST0, kCBytePerformed, kResultPushOne}, kToCByte},
    {0x11,
     kNoOperands,
     {"'Currency value (8 bytes) is popped off stack.", kCBytePerformed, kResultPopTwoPushOne},
     kToCByte},
    {0x12, kNoOperands, {kVariantPopped, kCBytePerformed, kResultPopOnePushOne}, kToCByte},
    {0x13, kNoOperands, {kStringPopped, kCBytePerformed, kPushedIntoPopOne}, kToCByte},
    {0x14, kNoOperands, {kIntegerIsFound, "'No operation is performed (= NOP).", kDataRemainsOnStack}, kToCInt},
    {0x16, kNoOperands, {kIntegerPopped, kCIntPerformed, kPushedIntoPopOne}, kToCInt},
    {0x17, kNoOperands, {kDoubleInST0, kCIntPerformed, kResultPushOne}, kToCInt},
    {0x18, kNoOperands, {kDoubleInST0, kCIntPerformed, kResultPushOne}, kToCInt},
    {0x19, kNoOperands, {kCurrencyPopped, kCIntPerformed, kResultPopTwoPushOne}, kToCInt},
    {0x1A, kNoOperands, {kVariantPopped, kCIntPerformed, kResultPopOnePushOne}, kToCInt},
    {0x1B, kNoOperands, {kStringPopped, kCIntPerformed, kPushedIntoPopOne}, kToCInt},
    {0x1C, kNoOperands, {kIntegerPopped, kCLngPerformed, kPushedIntoPopOne}, kToCLng},
    {0x1D, kNoOperands, {kIntegerPopped, kCLngPerformed, kPushedIntoPopOne}, kToCLng},
    {0x1F, kNoOperands, {kDoubleInST0, kCLngPerformed, kResultPushOne}, kToCLng},
    {0x20, kNoOperands, {kDoubleInST0, kCLngPerformed, kResultPushOne}, kToCLng},
    {0x21, kNoOperands, {kCurrencyPopped, kCLngPerformed, kResultPopTwoPushOne}, kToCLng},
    {0x22, kNoOperands, {kVariantPopped, kCLngPerformed, kResultPopOnePushOne}, kToCLng},
    {0x23, kNoOperands, {kStringPopped, kCLngPerformed, kPushedIntoPopOne}, kToCLng},
    {0x24, kNoOperands, {kIntegerPopped, kCSngPerformed, kResultInST0PopOne}, kToCSng},
    {0x25, kNoOperands, {kIntegerPopped, kCSngPerformed, kResultInST0PopOne}, kToCSng},
    {0x26, kNoOperands, {kIntegerPopped, kCDblPerformed, kResultInST0PopOne}, kToCDbl},
    {0x27, kNoOperands, {kDoubleToSingle}, kToCSng},
    {0x28, kNoOperands, {kDoubleToSingle}, kToCSng},
    {0x29, kNoOperands, {kCurrencyToDouble}, kToEightByteData},
    {0x2A, kNoOperands, {kVariantPopped, kVariantValueInST0}, kToEightByteData},
    {0x2B,
     kNoOperands,
     {kAddressOfStringPopped, "'<Val> operation is performed..", kStoredOnFpuStackPopOne},
     kValDatum},
    {0x2C, kNoOperands, {kIntegerPopped, kCSngPerformed, kResultInST0PopOne}, kToCSng},
    {0x2D, kNoOperands, {kIntegerPopped, kCSngPerformed, kResultInST0PopOne}, kToCSng},
    {0x2E, kNoOperands, {kIntegerPopped, kCDblPerformed, kResultInST0PopOne}, kToCDbl},
    {0x2F, kNoOperands, {kSingleToDouble}, kToCDbl},
    {0x30, kNoOperands, {kSingleToDouble}, kToCDbl},
    {0x31, kNoOperands, {kCurrencyToDouble}, kToEightByteData},
    {0x32, kNoOperands, {kVariantPopped, kVariantValueInST0}, kToEightByteData},
    {0x33, kNoOperands, {kAddressOfStringPopped, "'<Val> operation is performed.", kStoredOnFpuStackPopOne}, kValDatum},
    {0x34,
     kNoOperands,
     {kVariantPopped, "'VariantDescriptor data value is determined.",
      "'VariantDescriptor data value is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     {}},
    {0x35,
     kNoOperands,
     {"'Address of VariantDescriptor of array structure is popped off stack.",
      "'VariantDescriptor data value (= address of array structure) is pushed onto stack.",
      "'Stack operations: Pop x1, Push x1."},
     {}},
    {0x38, kNoOperands, {"'Boolean value found on stack.", kCBytePerformed, kDataRemainsOnStack}, kToCByte},
    {0x39,
     kNoOperands,
     {kCurrencyPopped, kCDblPerformed,
      "'Result of operation is stored in FloatingPoint register stack.\n"
      "'Stack operations: Pop x2."},
     kToCDbl},
    {0x3A, kNoOperands, {kDoubleOnFpuStack, kCDblPerformed, kRemainsOnFpuStack}, kToCDbl},
    {0x3B, kNoOperands, {kDoubleOnFpuStack, kCDblPerformed, kRemainsOnFpuStack}, kToCDbl},
    {0x3C, kNoOperands, {kIntegerPopped, kCSngPerformed, kResultInST0PopOne}, kToCSng},
    {0x3D, kNoOperands, {kIntegerPopped, kCSngPerformed, kResultInST0PopOne}, kToCSng},
    {0x3E, kNoOperands, {"'4-Byte data value is popped off stack.", kCSngPerformed, kStoredOnFpuStackPopOne}, kToCSng},
    {0x3F,
     kNoOperands,
     {"'Data value is found on FloatingPoint register stack.", kCSngPerformed,
      "'Result of operation remains on FloatingPoint register stack.\n"
      "'Stack operations: None."},
     kToCSng},
};

}  // namespace

// Returns kBlocks, which has static storage duration and is fixed at compile time. Anything
// returned that refers to it therefore stays valid for the whole run.
BlockTable LeadFC00to3FBlocks() { return kBlocks; }

}  // namespace redere6
