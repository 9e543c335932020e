/*
 * Supplies the descriptive text for one-byte opcodes 0x80 through 0xBF as a constant table, one
 * block per opcode in ascending order. Each block pairs the opcode with the byte widths of its
 * operands and a list of sentence groups, whose lines are joined by newlines. From 0x9D on, except
 * the element stores 0xA2–0xA6, each block also carries a closing datum line naming the operation.
 * Sentences used by several opcodes are named constants, so editing one, such as the
 * descriptor-table lead-in, changes every entry that uses it at once. OneByte80toBFBlocks hands
 * the finished table out, and nothing in it is mutable.
 */
#include "describers/BlockWriter.h"
#include "describers/OneByteBlocks.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

// Loads and stores through a pointer at an offset into memory (ILd, ISt).
constexpr Sentences kPointerLoad = "@Offset\n'Pointer value is retrieved from offset location.";

// Loads and stores at an offset into the object's descriptor table (MemLd, MemSt).
constexpr Sentences kDescriptorOffset =
    "'Parameter 1 = 2 bytes.\n'Parameter 1 is offset into object's Descriptor table.\n'Offset = &h{P1}.";
// This is the second group for the descriptor-table loads 0x89–0x8B and 0x8D, after
// kDescriptorOffset. Entry 0x8C writes its own variant of this line in place of the constant, so
// an edit here does not reach 0x8C.
constexpr Sentences kDescriptorLoad = "'Pointer to object's Descriptor table is retrieved.";
// This is the second group for the five descriptor-table stores 0x8E–0x92. Their third group gives
// the width and where the value comes from: 0x8E–0x90 pop it off the stack, taking one pop or two
// for 8 bytes, while 0x91 and 0x92 take it from the FloatingPoint register stack and report no
// stack operations.
constexpr Sentences kDescriptorStore =
    "'Address at offset in object's Descriptor table is pointer to memory location for data storage.";

// Loads and stores at an offset into memory plus an index (FMemLd, FMemSt).
constexpr Sentences kIndexedOperands =
    "'Parameter 1 = 2 bytes.\n'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.\n'Parameter 2 is index.\n"
    "'Offset = &h{P1}.\n'Index = &h{P2}.";
// This follows kIndexedOperands in the five indexed loads 0x93–0x97, and the third group of each
// adds the index to the address read here. Entries that put 8-byte or Currency data on the stack,
// such as 0x95, report two pushes. The entries that load into the register stack (0x96, 0x97)
// report none.
constexpr Sentences kIndexedLoad = "'Address value is read from offset location in memory.";
// This is the store counterpart for 0x98–0x9C. Unlike kIndexedLoad, it already states the index
// addition, so each entry's third group only says where the stored value comes from and how many
// pops it takes. That is one pop for a 2- or 4-byte integer, two for 8-byte data, and none when
// the value comes from the register stack.
constexpr Sentences kIndexedStore =
    "'Address pointer is retrieved from memory at offset.\n"
    "'Index value is added to address pointer to obtain new memory location.";

// Single-element array loads and stores (Ary1Ld, Ary1St) and the multi-dimension addresses.
constexpr Sentences kRetrieveElement = "'Array: Retrieve element.";
// This is the datum for the two element-address opcodes 0xA7 and 0xA8. Their stack line gives the
// pop count through the {dims1} placeholder instead of a fixed number. The element loads 0x9D–0xA1
// end with kRetrieveElement, while the element stores 0xA2–0xA6 carry no datum at all.
constexpr Sentences kAssignElement = "'Array: Assign element.";

// Integer arithmetic: the first operand is popped and the result overwrites the second, or both
// are popped and the result pushed.
constexpr Sentences kFirstIntegerPopped = "'First Integer is popped off stack.";
// This closes the integer addition and subtraction entries 0xA9, 0xAA, 0xAD and 0xAE, after
// kFirstIntegerPopped and the operation line. One pop plus an overwrite in place shrinks the stack
// by one slot: with two integers pushed, one slot remains, holding the result.
constexpr Sentences kOverwritesSecond = "'Result overwrites second Integer.\n'Stack operations: Pop x1, overwrite.";
// This is the closing stack line for integer multiplication 0xB1 and 0xB2 and integer division
// 0xBF, which pop both operands and push the result. The net change in depth matches
// kOverwritesSecond (two slots in, one out), but the text records the separate pops and push.
constexpr Sentences kIntegerPushed = "'Stack operations: Pop x2, Push x1.";

// Currency addition and subtraction.
constexpr Sentences kCurrencyOverwrite =
    "'Result overwrites second Currency value.\n'Stack operations: Pop x2, overwrite 8 bytes.";

// Unary minus and absolute value.
constexpr Sentences kUnaryMinusPerformed = "'<Unary Minus> operation is performed.";
// This is shared by the integer unary-minus entries 0xB7 and 0xB8 and the absolute-value entries
// 0xBB and 0xBC, where the value is changed in place. The register cases 0xB9 and 0xBD name ST0
// instead. The Currency cases 0xBA and 0xBE spell out two pops and two pushes, because an 8-byte
// Currency takes two stack slots.
constexpr Sentences kRemainsOnStack = "'Result remains on stack.\n'Stack operations: None.";

// The datum lines here form the optional last field of an entry, one per arithmetic kind; this one
// ends 0xA9–0xAC, covering two integer forms, an 8-byte register form and a Currency form.
constexpr Sentences kAddition = "'Arithmetic operation: Addition.";
// This ends 0xAD–0xB0. In the integer and Currency forms the first (top) value is subtracted from
// the second, so operand order matters: with 7 pushed and then 3, the first value is 3 and the
// result is 7 − 3 = 4.
constexpr Sentences kSubtraction = "'Arithmetic operation: Subtraction.";
// This ends 0xB1–0xB5. It covers integers, 8-byte register values, two Currencies (0xB4: 2 × 2
// slots gives four pops, and the result takes two pushes) and a Currency times an Integer (0xB5:
// two slots plus one gives three pops and two pushes).
constexpr Sentences kMultiplication = "'Arithmetic operation: Multiplication.";
// Only 0xBF uses this datum in this range. The second integer is divided by the first, so with 7
// pushed and then 2, 7 is divided by 2, not 2 by 7.
constexpr Sentences kDivision = "'Arithmetic operation: Division.";
// Only 0xB6 uses this datum, and there ST1 is divided by ST0. The entry takes its result line from
// kRegisterResult, as do the other register arithmetic entries 0xAB, 0xAF and 0xB3.
constexpr Sentences kFloatingPointDivision = "'Arithmetic operation: FloatingPoint Division.";
// This ends 0xB7–0xBA, one entry per operand kind: 2-byte integer, 4-byte integer, 8-byte register
// value and Currency.
constexpr Sentences kUnaryMinus = "'Arithmetic operation: Unary Minus.";
// This ends 0xBB–0xBE. The register form 0xBD describes clearing the sign bit of ST0, while the
// Currency form 0xBE pops and pushes two slots each.
constexpr Sentences kAbsolute = "'Arithmetic operation: Absolute.";

// The table holds one entry per opcode from 0x80 to 0xBF in ascending order, 64 in all. Each entry
// gives the opcode, its operand widths in bytes (Operands(2) is one 2-byte operand, Operands(2, 2)
// is two, kNoOperands is none), the sentence groups in print order, and an optional datum. Keep
// each width in step with the sentences' "Parameter n = k bytes" lines and the {P1}/{P2}
// placeholders that print the operands after the &h hex prefix.
constexpr OpcodeBlock kBlocks[] = {
    {0x80,
     Operands(2),
     {kPointerLoad, "'4-Byte Integer value at pointer is pushed onto stack.\n'Stack operations: Push x1"}},
    {0x81,
     Operands(2),
     {kPointerLoad, "'8-Byte Integer value at pointer is pushed onto stack (= 2 pushes).\n'Stack operations: Push x2"}},
    {0x82,
     Operands(2),
     {kPointerLoad, "'4-Byte value at pointer is copied into FloatingPoint register stack.\n'Stack operations: None."}},
    {0x83,
     Operands(2),
     {kPointerLoad, "'8-Byte value at pointer is copied into FloatingPoint register stack.\n'Stack operations: None."}},
    {0x84,
     Operands(2),
     {kPointerStore,
      "'2-Byte Integer value to be stored is popped off stack.\n"
      "'2-Byte Integer value is stored at offset location.\n'Stack operations: Pop x1."}},
    {0x85,
     Operands(2),
     {kPointerStore,
      "'4-Byte Integer value to be stored is popped off stack.\n"
      "'4-Byte Integer value is stored at offset location.\n'Stack operations: Pop x1."}},
    {0x86,
     Operands(2),
     {kPointerStore,
      "'8-Byte Integer value to be stored is popped off stack ( = 2 pops).\n"
      "'8-Byte Integer value is stored at offset location.\n'Stack operations: Pop x2."}},
    {0x87,
     Operands(2),
     {kPointerStore,
      "'4-Byte data value to be stored is popped off FloatingPoint register stack.\n"
      "'4-Byte data value is stored at offset location.\n'Stack operations: None."}},
    {0x88,
     Operands(2),
     {kPointerStore,
      "'8-Byte data value to be stored is popped off FloatingPoint register stack.\n"
      "'8-Byte data value is stored at offset location.\n'Stack operations: None."}},
    {0x89,
     Operands(2),
     {kDescriptorOffset, kDescriptorLoad,
      "'2-Byte Integer value at offset location in object's Descriptor table is determined.\n"
      "'2-Byte Integer value is pushed onto stack.\n'Stack operations: Push x1."}},
    {0x8A,
     Operands(2),
     {kDescriptorOffset, kDescriptorLoad,
      "'Data (Address of String) at offset location in object's Descriptor table is determined.\n"
      "'Data (Address of String) is pushed onto stack.\n'Stack operations: Push x1."}},
    {0x8B,
     Operands(2),
     {kDescriptorOffset, kDescriptorLoad,
      "'8-Byte data value at offset location in object's Descriptor table is determined.\n"
      "'8-Byte data value is pushed onto stack (= 2 pushes).\n'Stack operations: Push x2."}},
    {0x8C,
     Operands(2),
     {kDescriptorOffset, "'Pointer to current object's object's Descriptor table is retrieved.",
      "'4-Byte data value at offset location in object's Descriptor table is determined.\n"
      "'4-Byte data value is stored on FloatingPoint register stack.\n'Stack operations: None."}},
    {0x8D,
     Operands(2),
     {kDescriptorOffset, kDescriptorLoad,
      "'8-Byte data value at offset location in object's Descriptor table is determined.\n"
      "'8-Byte data value is stored on FloatingPoint register stack.\n'Stack operations: None."}},
    {0x8E,
     Operands(2),
     {kDescriptorOffset, kDescriptorStore,
      "'2-Byte Integer value is popped off stack.\n'2-Byte Integer value is stored into memory at pointer address.\n"
      "'Stack operations: Pop x1."}},
    {0x8F,
     Operands(2),
     {kDescriptorOffset, kDescriptorStore,
      "'4-Byte Integer value is popped off stack.\n'4-Byte Integer value is stored into memory at pointer address.\n"
      "'Stack operations: Pop x1."}},
    {0x90,
     Operands(2),
     {kDescriptorOffset, kDescriptorStore,
      "'8-Byte Integer value is popped off stack ( = 2 pops).\n"
      "'8-Byte Integer value is stored into memory at pointer address.\n'Stack operations: Pop x2."}},
    {0x91,
     Operands(2),
     {kDescriptorOffset, kDescriptorStore,
      "'4-Byte Integer value is popped off FloatingPoint register stack.\n"
      "'4-Byte Integer value is stored into memory at pointer address.\n'Stack operations: None."}},
    {0x92,
     Operands(2),
     {kDescriptorOffset, kDescriptorStore,
      "'8-Byte Integer value is popped off FloatingPoint register stack.\n"
      "'8-Byte Integer value is stored into memory at pointer address.\n'Stack operations: None."}},
    {0x93,
     Operands(2, 2),
     {kIndexedOperands, kIndexedLoad,
      "'Index is added to address value to obtain location of 2-Byte Integer data.\n"
      "'2-Byte Integer data is pushed onto stack.\n'Stack operations: Push x1."}},
    {0x94,
     Operands(2, 2),
     {kIndexedOperands, kIndexedLoad,
      "'Index is added to address value to obtain location of 4-Byte data.\n'4-Byte data is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0x95,
     Operands(2, 2),
     {kIndexedOperands, kIndexedLoad,
      "'Index is added to address value to obtain location of Currency data.\n"
      "'Currency data is pushed onto stack (= 2 pushes).\n'Stack operations: Push x2."}},
    {0x96,
     Operands(2, 2),
     {kIndexedOperands, kIndexedLoad,
      "'Index is added to address value to obtain location of 4-Byte data.\n"
      "'4-Byte data is stored onto FloatingPoint register stack.\n'Stack operations: None."}},
    {0x97,
     Operands(2, 2),
     {kIndexedOperands, kIndexedLoad,
      "'Index is added to address value to obtain location of 8-Byte data.\n"
      "'8-Byte data is stored onto FloatingPoint register stack.\n'Stack operations: None."}},
    {0x98,
     Operands(2, 2),
     {kIndexedOperands, kIndexedStore,
      "'2-Byte Integer to be stored is popped off stack.\n"
      "'2-Byte Integer is stored in memory at new memory location.\n'Stack operations: Pop x1."}},
    {0x99,
     Operands(2, 2),
     {kIndexedOperands, kIndexedStore,
      "'4-Byte Integer to be stored is popped off stack.\n"
      "'4-Byte Integer is stored in memory at new memory location.\n'Stack operations: Pop x1."}},
    {0x9A,
     Operands(2, 2),
     {kIndexedOperands, kIndexedStore,
      "'8-Byte data to be stored is popped off stack (= 2 pops).\n"
      "'8-Byte data is stored in memory at new memory location.\n'Stack operations: Pop x2."}},
    {0x9B,
     Operands(2, 2),
     {kIndexedOperands, kIndexedStore,
      "'4-Byte data to be stored is popped off FloatingPoint register stack.\n"
      "'4-Byte data is stored in memory at new memory location.\n'Stack operations: None."}},
    {0x9C,
     Operands(2, 2),
     {kIndexedOperands, kIndexedStore,
      "'8-Byte data to be stored is popped off FloatingPoint register stack.\n"
      "'8-Byte data is stored in memory at new memory location.\n'Stack operations: None."}},
    {0x9D,
     kNoOperands,
     {kElementLoad, "'Value of indexed array item is pushed onto stack.\n'Stack operations: Pop x2, Push x1."},
     kRetrieveElement},
    {0x9E,
     kNoOperands,
     {kElementLoad, "'Value of indexed array item is pushed onto stack.\n'Stack operations: Pop x2, Push x1."},
     kRetrieveElement},
    {0x9F,
     kNoOperands,
     {kElementLoad,
      "'Value of indexed array item is pushed onto stack (8 bytes = 2 pushes).\n'Stack operations: Pop x2, Push x2."},
     kRetrieveElement},
    {0xA0,
     kNoOperands,
     {kElementLoad,
      "'Value of indexed array item is pushed onto FloatingPoint register stack.\n'Stack operations: Pop x2."},
     kRetrieveElement},
    {0xA1,
     kNoOperands,
     {kElementLoad,
      "'Value of indexed array item is pushed onto FloatingPoint register stack.\n'Stack operations: Pop x2."},
     kRetrieveElement},
    {0xA2,
     kNoOperands,
     {kElementStore,
      "'2-byte Integer value to be stored is popped off stack.\n"
      "'2-Byte Integer value is stored into indexed location in array.\n'Stack operations: Pop x3"}},
    {0xA3, kNoOperands, {kElementStore, kStoreLongElement}},
    {0xA4, kNoOperands, {kElementStore, kStoreCurrencyElement}},
    {0xA5,
     kNoOperands,
     {kElementStore,
      "'4-Byte data value to be stored is popped off FloatingPoint register.\n"
      "'4-Byte data value is stored into indexed location.\n'Stack operations: Pop x2"}},
    {0xA6,
     kNoOperands,
     {kElementStore,
      "'8-Byte data value to be stored is popped off FloatingPoint register.\n"
      "'8_Byte data value is stored into indexed location.\n'Stack operations: Pop x2"}},
    {0xA7,
     Operands(2),
     {kElementAddress,
      "'Address of desired array item is stored into CurrentObject pointer.\n'Stack operations: Pop x{dims1}."},
     kAssignElement},
    {0xA8,
     Operands(2),
     {kElementAddress,
      "'Address of desired array item is calculated.\n"
      "'Address of desired array item is pushed onto stack.\n"
      "'Stack operations: Pop x{dims1}, Push x1."},
     kAssignElement},
    {0xA9,
     kNoOperands,
     {kFirstIntegerPopped, "'First Integer is added to second Integer located at new top of stack.", kOverwritesSecond},
     kAddition},
    {0xAA,
     kNoOperands,
     {kFirstIntegerPopped, "'First Integer is added to second Integer located at new top of stack.", kOverwritesSecond},
     kAddition},
    {0xAB,
     kNoOperands,
     {"'8-Byte data values to be added are found on FloatingPoint register stack.\n"
      "'First 8-Byte data value is located at FloatingPoint register ST0.\n"
      "'Second 8-Byte data value is located at FloatingPoint register ST1.",
      "'Data at FloatingPoint register ST0 is added to data at FloatingPoint register ST1.", kRegisterResult},
     kAddition},
    {0xAC,
     kNoOperands,
     {kCurrencyOperands, "'First Currency value is added to second Currency value at new top of stack.",
      kCurrencyOverwrite},
     kAddition},
    {0xAD,
     kNoOperands,
     {kFirstIntegerPopped, "'First Integer is subtracted from second Integer located at new top of stack.",
      kOverwritesSecond},
     kSubtraction},
    {0xAE,
     kNoOperands,
     {kFirstIntegerPopped, "'First Integer is subtracted from second Integer located at new top of stack.",
      kOverwritesSecond},
     kSubtraction},
    {0xAF,
     kNoOperands,
     {"'4-Byte data values to be subtracted are found on FloatingPoint register stack.\n"
      "'First 4-Byte data value is located at FloatingPoint register ST0.\n"
      "'Second 4-Byte data value is located at FloatingPoint register ST1.",
      "'Data at FloatingPoint register ST0 is subtracted from data at FloatingPoint register ST1.", kRegisterResult},
     kSubtraction},
    {0xB0,
     kNoOperands,
     {kCurrencyOperands, "'First Currency value is subtracted from second Currency value at new top of stack.",
      kCurrencyOverwrite},
     kSubtraction},
    {0xB1,
     kNoOperands,
     {kBothIntegersPopped, "'Second Integer is multiplied by first Integer.\n'Result is pushed onto stack.",
      kIntegerPushed},
     kMultiplication},
    {0xB2,
     kNoOperands,
     {kBothIntegersPopped, "'Second Integer is multiplied by first Integer.\n'Result is pushed onto stack.",
      kIntegerPushed},
     kMultiplication},
    {0xB3,
     kNoOperands,
     {"'8-Byte data values to be multiplied are found on FloatingPoint register stack.\n"
      "'First 8-Byte data value is located at FloatingPoint register ST0.\n"
      "'Second 8-Byte data value is located at FloatingPoint register ST1.",
      "'Data at FloatingPoint register ST1 is multiplied by data at FloatingPoint register ST0.", kRegisterResult},
     kMultiplication},
    {0xB4,
     kNoOperands,
     {"'First Currency value (8 bytes) is popped off stack.\n'Second Currency value (8 bytes) is popped off stack.\n"
      "'Both Currency values are copied to FloatingPoint register stack.\n'<Multiplication> operation is performed.\n"
      "'Result of operation is pushed onto stack (= 2 pushes).\n'Stack operations: Pop x4, Push x2."},
     kMultiplication},
    {0xB5,
     kNoOperands,
     {"'Integer value is found on stack.\n'Currency value (8 bytes) is found on stack.\n"
      "'Both values are popped off stack (equals 3 pops).\n'Currency value is multiplied by Integer value.\n"
      "'Result of multiplication is pushed back onto stack (2 pushes).\n'Stack operations: Pop x3, Push x2."},
     kMultiplication},
    // Line 2 stays empty.
    {0xB6,
     kNoOperands,
     {"\n'First 8-Byte data value is located at FloatingPoint register ST0.\n"
      "'Second 8-Byte data value is located at FloatingPoint register ST1.",
      "'Data at FloatingPoint register ST1 is divided by data at FloatingPoint register ST0.", kRegisterResult},
     kFloatingPointDivision},
    {0xB7,
     kNoOperands,
     {"'2-Byte Integer value is found on stack.", kUnaryMinusPerformed, kRemainsOnStack},
     kUnaryMinus},
    {0xB8,
     kNoOperands,
     {"'4-Byte Integer value is found on stack.", kUnaryMinusPerformed, kRemainsOnStack},
     kUnaryMinus},
    {0xB9,
     kNoOperands,
     {"'8-Byte data value is located at FloatingPoint register ST0.", kUnaryMinusPerformed,
      "'Result remains on register ST0.\n'Stack operations: None."},
     kUnaryMinus},
    {0xBA,
     kNoOperands,
     {"'Currency value (8 bytes) is popped off stack.", kUnaryMinusPerformed,
      "'Currency value (8 bytes) is pushed onto stack.\n'Stack operations: Pop x2, Push x2."},
     kUnaryMinus},
    {0xBB, kNoOperands, {kAbsoluteOfInteger, kRemainsOnStack}, kAbsolute},
    {0xBC, kNoOperands, {kAbsoluteOfInteger, kRemainsOnStack}, kAbsolute},
    // Line 2 stays empty.
    {0xBD,
     kNoOperands,
     {"\n'4-Byte data value is found at FloatingPoint register ST0.\n'Sign bit of 4-Byte data value is cleared.\n"
      "'Result remains at FloatingPoint register ST0.\n'Stack operations: None."},
     kAbsolute},
    {0xBE,
     kNoOperands,
     {"'Currency value (8 bytes) is found on stack.\n'Currency value is popped off stack (= 2 pops).\n"
      "'<Absolute> operation is performed.\n'Result is pushed back onto stack (= 2 pushes).\n"
      "'Stack operations: Pop x2, Push x2."},
     kAbsolute},
    {0xBF,
     kNoOperands,
     {kBothIntegersPopped, "'Second Integer is divided by first Integer.\n'Integer result is pushed onto stack.",
      kIntegerPushed},
     kDivision},
};

}  // namespace

// This returns the table defined above. kBlocks is a namespace-scope constant with static storage
// duration, so whatever the returned table holds of it stays valid for the whole program, and
// every call yields the same 64 entries.
BlockTable OneByte80toBFBlocks() { return kBlocks; }

}  // namespace redere6
