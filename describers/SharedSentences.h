#pragma once

#include "describers/OpcodeBlock.h"

// Sentences that more than one table says word for word: one-byte and lead-byte tables alike.
namespace redere6 {

// LargeBos: a no-operation whose one operand byte is unused.
inline constexpr Sentences kLargeBos =
    "'Parameter 1 = 1 byte.\n"
    "'Parameter 1 is unused.\n"
    "'Parameter 1 = &h{P1}.\n"
    "'Current value of Instruction Pointer is saved.\n"
    "'The next opcode is retrieved.\n"
    "'Program flow continues normally.\n"
    "'Stack operations: None.";

// The typed exits: where the return value goes, and their datum.
inline constexpr Sentences kExitDatum = "'Flow control: Exit procedure.";
inline constexpr Sentences kPushedToCaller =
    "'Return value is pushed onto caller's stack.\n"
    "'Stack push occurs immediately before caller's next opcode is executed.";
inline constexpr Sentences kStoredInRegister =
    "'Return value is stored into FloatingPoint register.\n"
    "'FloatingPoint store occurs immediately before caller's next opcode is executed.\n"
    "'Stack operations: None.";

// The conditional branches: their head, then the lines and the datum of a branch on FALSE and on
// TRUE.
inline constexpr Sentences kConditionalBranch =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 1 is offset into current code procedure for branch.\n"
    "'Offset points to {L1}.\n"
    "'TRUE(-1)/FALSE(0) data is popped off stack.";
inline constexpr Sentences kBranchOnFalse =
    "'If data is FALSE, branch code flow to location indicated by offset.\n"
    "'If data is not FALSE, continue code flow to next sequential instruction.";
inline constexpr Sentences kBranchOnFalseDatum = "'Flow control: If False Goto {L1}.";
inline constexpr Sentences kBranchOnTrue =
    "'If data is TRUE, branch code flow to location indicated by offset.\n"
    "'If data is not TRUE, continue code flow to next sequential instruction.";
inline constexpr Sentences kBranchOnTrueDatum = "'Flow control: If True Goto {L1}.";

// Stores through the data pool: the slot holds the variable's address.
inline constexpr Sentences kPoolStoreTarget =
    "@PoolIndex\n"
    "'Data pool location = &h{pool}.\n"
    "'Address at index is memory location for data storage.\n"
    "'Memory location for data storage = &h{V1}.";

// The result lines of the Integer comparisons for equality.
inline constexpr Sentences kIntegersEqual =
    "'Result of operation = TRUE(-1) if Integers are equal.\n"
    "'Result of operation = FALSE(0) if Integers are not equal.";
inline constexpr Sentences kIntegersNotEqual =
    "'Result of operation = TRUE(-1) if Integers are not equal.\n"
    "'Result of operation = FALSE(0) if Integers are equal.";

// Currency addition and subtraction: where the two operands stand.
inline constexpr Sentences kCurrencyOperands =
    "'First Currency value (8 bytes) is located at top of stack.\n"
    "'Second Currency value (8 bytes) is located at stack + 8.\n"
    "'First Currency value is popped off stack.";

// The array element stores: the array and the index, then the value of its type.
inline constexpr Sentences kElementStore =
    "'Address of array structure is popped off stack.\n'Index of array element is popped off stack.";
inline constexpr Sentences kStoreLongElement =
    "'4-Byte Integer value to be stored is popped off stack.\n"
    "'4-Byte Integer value is stored into indexed location.\n'Stack operations: Pop x3";
inline constexpr Sentences kStoreCurrencyElement =
    "'Currency value to be stored is popped off stack (= 2 pops).\n"
    "'Currency value is stored into indexed location.\n'Stack operations: Pop x4";

// A copy of as many bytes as Parameter 1 says, between two popped addresses.
inline constexpr Sentences kByteCopy =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 1 is number of bytes to copy.\n"
    "'Byte count  = &h{P1}.\n"
    "'Destination address is popped off stack.\n"
    "'Source address is popped off stack.\n"
    "'<Copy> operation is performed.\n"
    "'Stack operations: Pop x2.";

// AryDescTemp: a popped element pointer goes into the ArrayDescriptor at the offset.
inline constexpr Sentences kArrayDescriptorTemp =
    "@Offset\n"
    "'Offset location in memory is address of ArrayDescriptor.\n"
    "'Pointer to array element data value is popped from stack.\n"
    "'Pointer to array element data value is stored into ArrayDescriptor.\n"
    "'Offset location (address of ArrayDescriptor) is pushed onto stack.\n"
    "'Stack operations: Pop x1, Push x1.";

// CVarCy: a Currency becomes a Variant at the offset, stored at + 8 and + 12.
inline constexpr Sentences kCurrencyToVariant =
    "@Offset\n"
    "'Source data is popped off stack in two successive locations.\n"
    "'VariantDescriptor flag 0x06 (Currency) is stored into memory at offset location.\n"
    "'VariantDescriptor MSB value is stored into memory at offset location + 8.\n"
    "'VariantDescriptor LSB value is stored into memory at offset location + 12.\n"
    "'Address of VariantDescriptor is pushed onto stack.\n"
    "'Stack operations: Pop x2, Push x1.";

// MemLdPr: a function address from the object's Descriptor table becomes the object pointer.
inline constexpr Sentences kDescriptorFunctionLoad =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 1 is offset into object's Descriptor table.\n"
    "'Offset = &h{P1}.\n"
    "'Function address is copied from offset location in object's Descriptor table.\n"
    "'Function address is stored into object pointer.\n"
    "'Stack operations: None.";

// The casts: the slot holds the address of an interface identifier, which is not read.
inline constexpr Sentences kCast =
    "@PoolIndex2\n"
    "@PoolSlot1\n"
    "'Pointer value points to Interface Identifier.\n"
    "'Reference address to item is popped off stack.\n"
    "'Reference address to newly cast object is pushed onto stack.\n"
    "'Stack operations: Pop x1, Push x1.";

// A string Variant's address is pushed and the Variant freed.
inline constexpr Sentences kStringVariantFreed =
    "'Address of string VariantDescriptor is popped off stack.\n"
    "'VariantDescriptor data value is address of string variant.\n"
    "'VariantDescriptor data value is pushed onto stack.\n"
    "'VariantDescriptor data type flag is set to zero (= free variant).\n"
    "'Stack operations: Pop x1, Push x1.";

// Two 2-byte parameters, the first an offset into memory.
inline constexpr Sentences kOffsetPairHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.";

// A string copy to the address two offsets derive: Parameter 2 is the offset from the pointer at
// Parameter 1's.
inline constexpr Sentences kDerivedStringCopy =
    "'Parameter 2 is offset from derived pointer.\n"
    "'Offset #1 = &h{P1}.\n"
    "'Address from pointer at offset #1 is base address for offset #2.\n"
    "'Offset #2 = &h{P2}.\n"
    "'Offset #2 is added to base address to determine destination address. \n"
    "'Address of source string is popped off stack.\n"
    "'String-copy operations is performed.";

// The result lines of the Integer comparisons for order.
inline constexpr Sentences kIntegerLessThan =
    "'Result of operation = TRUE(-1) if second Integer is LessThan first Integer.\n"
    "'Result of operation = FALSE(0) if second Integer is GreaterThan or EqualTo first Integer.";
inline constexpr Sentences kIntegerLessThanOrEqualTo =
    "'Result of operation = TRUE(-1) if second Integer is LessThan or EqualTo first Integer.\n"
    "'Result of operation = FALSE(0) if second Integer is GreaterThan first Integer.";
inline constexpr Sentences kIntegerGreaterThan =
    "'Result of operation = TRUE(-1) if second Integer is GreaterThan first Integer.\n"
    "'Result of operation = FALSE(0) if second Integer is LessThan or EqualTo first Integer.";
inline constexpr Sentences kIntegerGreaterThanOrEqualTo =
    "'Result of operation = TRUE(-1) if second Integer is GreaterThan or EqualTo first Integer.\n"
    "'Result of operation = FALSE(0) if second Integer is LessThan first Integer.";

// The two Integer operands of an arithmetic or comparison, popped.
inline constexpr Sentences kBothIntegersPopped =
    "'First Integer is popped off stack.\n'Second Integer is popped off stack.";

// The ends of the operations that leave their result on the stack: what they pop and push.
inline constexpr Sentences kResultPopTwoPushOne =
    "'Result of operation is pushed onto stack.\n'Stack operations: Pop x2, Push x1.";
inline constexpr Sentences kResultPopOnePushOne =
    "'Result of operation is pushed onto stack.\n"
    "'Stack operations: Pop x1, Push x1.";
inline constexpr Sentences kResultPushOne =
    "'Result of operation is pushed onto stack.\n"
    "'Stack operations: Push x1.";

// The ends of the conversions that leave their result on the FloatingPoint register or the stack.
inline constexpr Sentences kResultInST0PopOne =
    "'Result of operation is stored in FloatingPoint register ST0.\n"
    "'Stack operations: Pop x1.";
inline constexpr Sentences kDataRemainsOnStack =
    "'Data remains on stack.\n"
    "'Stack operations: None.";

// The FloatingPoint operations on two registers: ST0 is dropped, the result stays in ST1's place.
inline constexpr Sentences kRegisterResult =
    "'ST0 is popped off FloatingPoint register stack and ignored.\n"
    "'Data at FloatingPoint register ST1 now appears in FloatingPoint register ST0.\n"
    "'Stack operations: None.";

// Abs of an Integer: the value stays on the stack.
inline constexpr Sentences kAbsoluteOfInteger =
    "'Integer value is found on stack.\n'<Absolute> operation is performed.";

// The array elements: the address of an element of as many dimensions as Parameter 1 says, and
// the descriptor and the index a one-index load pops.
inline constexpr Sentences kElementAddress =
    "'Parameter 1 = 2 bytes.\n'Parameter 1 is number of dimensions in array.\n'Number dimensions = &h{P1}.\n"
    "'Address of ArrayDescriptor is popped off stack.\n"
    "'Value of each dimension is popped off stack in reverse order.\n'Address of desired array element is calculated.";
inline constexpr Sentences kElementLoad =
    "'Address of ArrayDescriptor is popped off stack.\n'Index of array element is popped off stack.";

// Stores through a pointer at an offset into memory (ISt).
inline constexpr Sentences kPointerStore = "@Offset\n'Address of offset is memory location for data storage.";

// Parameter 1 indexes the data-pool slot, shown with its value.
inline constexpr Sentences kPoolPointer = "@PoolIndex\n@PoolSlot1";

// LdFixedStr: a string of as many characters as Parameter 1 says is copied to new memory.
inline constexpr Sentences kFixedStringLoad =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 1 is count of string characters to load.\n"
    "'Count  = &h{P1}.\n"
    "'Address of source string is popped off stack.\n"
    "'New string memory space is allocated.\n"
    "'Source string is copied into memory at allocated space.\n"
    "'Address of new memory space is pushed onto stack.\n"
    "'Stack operations: Pop x1, Push x1.";

// FStVarZero: the popped Variant is stored at the offset and its address zeroed.
inline constexpr Sentences kVariantStoredAndZeroed =
    "@Offset\n"
    "'Address of VariantDescriptor is popped off stack.\n"
    "'VariantDescriptor data is stored into memory at offset location.\n"
    "'Address of VariantDescriptor is set to zero.\n"
    "'Stack operations: Pop x1.";

// The exits with a callback value: where it is and how big; the copy to the caller follows.
inline constexpr Sentences kCallbackExitHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.\n"
    "'Parameter 2 is byte count of number of bytes in procedure return value.\n"
    "'Offset = &h{P1}.\n"
    "'Byte count = &h{P2}.\n"
    "'Procedure is exited with CallBack value.\n"
    "'Callback value is function result.\n"
    "'Callback value is found in memory at offset location.";

}  // namespace redere6
