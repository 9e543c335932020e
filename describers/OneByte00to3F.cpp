/*
 * Supplies the description rows for the one-byte opcodes 0x00 to 0x3F. Each row ties an opcode
 * byte to its operand layout, its sentence text, an optional datum line and an optional describer
 * that writes operand-dependent lines. Most rows are fixed text built from shared Sentences
 * constants, which come from the included headers or from the anonymous namespace here. Only rows
 * 0x09 to 0x0D, 0x10, 0x24 and 0x28 name a describer. OneByte00to3FBlocks hands the whole table to
 * callers.
 */
#include <cstdint>
#include <string>

#include "describers/BlockWriter.h"
#include "describers/FreeListSentences.h"
#include "describers/ImpAdCalls.h"
#include "describers/ObjectCalls.h"
#include "describers/OneByteBlocks.h"
#include "describers/SharedSentences.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// Used by the conditional branches 0x1C and 0x1D as their last sentence, after the shared branch
// text. Each of them takes the tested value off the stack.
constexpr Sentences kPopOne = "'Stack operations: Pop x1.";

// Calls through the current object's virtual table.
constexpr Sentences kVTableOffset =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 1 is offset into CurrentObject's VTable.\n"
    "'Offset = &h{P1}.";
// Follows kVTableOffset in rows 0x0E and 0x11. Rows 0x0F and 0x12 spell out their own second piece
// instead, because they also report a pushed return value and so end with "Push x1" rather than
// "None".
constexpr Sentences kMethodAccessed =
    "'Method at offset in CurrentObject's VTable is accessed.\n"
    "'Stack operations: None.";
// Datum line for rows 0x0E, 0x10, 0x11 and 0x12. Row 0x0F has no datum. Row 0x0D leaves its datum
// empty and relies on DescribeVCallHresult for the naming.
constexpr Sentences kCallObjectMethod = "'Call: Object Method.";

// The free lists: the list's own first line, then the shared second.
// AryLock and AryUnlock alike say "to be locked".
constexpr Sentences kArrayLockTarget = "'Data at offset location is pointer to array descriptor of array to be locked.";

// An Integer Variant literal is stored signed: True (FFFF) is -1.
void DescribeLitVarI2(BlockWriter& w) {
    // Row 0x28 declares Parameter 2 as a 2-byte data value. The cast keeps its low 16 bits as a
    // signed number before DecimalOf formats it. For example, 0x0005 gives 5, 0x7FFF gives 32767
    // and 0x8000 gives -32768.
    const std::string value = DecimalOf(static_cast<std::int16_t>(w.P2()));
    // This is the only line of the body that depends on the operand. It follows the row's fixed
    // sentences, which end with the offset line taken from Parameter 1.
    w.Line("'Variant data value = " + value + ".");
    // These store and push sentences are the same for every value. They use flag 0x02 because the
    // literal is always an Integer Variant.
    w.Lines(
        "'VariantDescriptor flag 0x02 (Integer) is stored into memory at offset location.\n"
        "'VariantDescriptor value is stored into memory at offset location + 8.\n"
        "'Address of offset location is pushed onto stack.\n"
        "'Stack operations: Push x1.");
    // The datum reuses the same decimal text, so the body and the datum line always agree on the
    // value shown.
    w.Datum("'Variant Integer data: " + value + ".");
}

constexpr OpcodeBlock kBlocks[] = {
    {0x00, Operands(1), {kLargeBos}},
    {0x02, Operands(1), {kLargeBos}},
    {0x04,
     Operands(2),
     {"@Offset\n"
      "'Data at offset is reference to variable.\n"
      "'Address of offset is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0x05,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of reference to item.\n"
      "'Pointer value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0x06,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is offset into object's Descriptor table.\n"
      "'Offset = &h{P1}.\n"
      "'Pointer to object's Descriptor table is retrieved.\n"
      "'Offset value is added to pointer value.\n"
      "'Resultant address is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0x07,
     Operands(2, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is offset from reference address.\n"
      "'Offset (memory) = &h{P1}.\n"
      "'Offset (reference address) = &h{P2}.\n"
      "'Reference address value is read from offset location in memory.\n"
      "'Reference address Offset is added to reference address value to obtain location of pointer data.\n"
      "'Pointer data is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0x08,
     Operands(2),
     {"@Offset\n"
      "'Address of object is found at offset location.\n"
      "'Address of object is stored into CurrentObject pointer.\n"
      "'Object becomes the CurrentObject.\n"
      "'Stack operations: None."}},
    {0x09, Operands(2, 2), {}, {}, DescribeImpAdCall},
    {0x0A, Operands(2, 2), {}, {}, DescribeImpAdCall},
    {0x0B, Operands(2, 2), {}, {}, DescribeImpAdCall},
    {0x0C, Operands(2, 2), {}, {}, DescribeImpAdCall},
    {0x0D, Operands(2, 2), {kVTableCallHead}, {}, DescribeVCallHresult},
    {0x0E, Operands(2), {kVTableOffset, kMethodAccessed}, kCallObjectMethod},
    {0x0F,
     Operands(2),
     {kVTableOffset,
      "'Method at offset in CurrentObject's VTable is called.\n"
      "'Method return value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0x10, Operands(2, 2), {kVTableCallHead}, kCallObjectMethod, DescribeThisVCallHresult},
    {0x11, Operands(2), {kVTableOffset, kMethodAccessed}, kCallObjectMethod},
    {0x12,
     Operands(2),
     {kVTableOffset,
      "'Method at offset in CurrentObject's VTable is accessed.\n"
      "'Method's return value is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     kCallObjectMethod},
    {0x13,
     kNoOperands,
     {"'Return value is function/process dependent.\n"
      "'Stack operations: Method dependent."},
     kExitDatum},
    {0x14,
     kNoOperands,
     {kPushedToCaller, "'Stack operations: Push x1 (caller stack)."},
     "'Flow control: End procedure."},
    {0x15,
     kNoOperands,
     {"'Return value is 2-Byte Integer data type.", kPushedToCaller, "'Stack operations: Push x1 (caller stack)."},
     kExitDatum},
    {0x16, kNoOperands, {"'Return value is 4-Byte data type.", kStoredInRegister}, kExitDatum},
    {0x17, kNoOperands, {"'Return value is 8-Byte data type.", kStoredInRegister}, kExitDatum},
    {0x18,
     kNoOperands,
     {"'Return value is Currency data type.", kPushedToCaller, "'Stack operations: Push x2 (caller stack)."},
     kExitDatum},
    {0x19,
     Operands(2),
     {"@Offset\n"
      "'Object/function/method address is popped off stack.\n"
      "'Object/function/method address is stored into memory at offset location.\n"
      "'Stack operations: Pop x1."},
     "'Keyword: \"SET\"."},
    {0x1A,
     Operands(2),
     {"@Offset\n"
      "'Data at offset location represents address to be freed.\n"
      "'Address at this offset will be freed from memory.\n"
      "'Address is freed by storing zero into memory at offset location.\n"
      "'Stack operations: None."}},
    {0x1B,
     Operands(2),
     {"@PoolIndex\n"
      "'Pointer to string is pushed onto stack.\n"
      "'Data pool location = &h{pool}.\n"
      "'Pointer value at index = &h{V1}.\n"
      "'Pointer value is pushed onto stack.\n"
      "'Pointer points to StringText.\n"
      "'StringText at Pointer = \"{S1}\".\n"
      "'Stack operations: Push x1."},
     "'String data: \"{S1}\"."},
    {0x1C, Operands(2), {kConditionalBranch, kBranchOnFalse, kPopOne}, kBranchOnFalseDatum},
    {0x1D, Operands(2), {kConditionalBranch, kBranchOnTrue, kPopOne}, kBranchOnTrueDatum},
    {0x1E,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is offset into current procedure.\n"
      "'Offset = &h{P1}.\n"
      "'Offset indicates target line of branch.\n"
      "'Target line =  {L1}.\n"
      "'Stack operations: None."},
     "'Flow control: Branch to {L1}."},
    {0x1F,
     Operands(2),
     {kPoolPointer,
      "'Address of destination record is popped off stack.\n"
      "'Address of source record is popped off stack.\n"
      "'Unicode text in source is converted to Ansi text in destination.\n"
      "'Stack operations: Pop x2."}},
    {0x20,
     Operands(2),
     {kPoolPointer,
      "'Address of source record is popped off stack.\n"
      "'Address of destination record is popped off stack.\n"
      "'Ansi text in source is converted to Unicode text in destination.\n"
      "'Stack operations: Pop x2."}},
    {0x21,
     kNoOperands,
     {"'Address of object is retrieved from the \"THIS\" object pointer.\n"
      "'Address of object is stored into CurrentObject pointer.\n"
      "'The \"THIS\" object becomes the CurrentObject.\n"
      "'Stack operations: None."}},
    {0x22,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of item.\n"
      "'Address of item is stored in CurrentObject pointer.\n"
      "'Stack operations: None."}},
    {0x23,
     Operands(2),
     {"@Offset\n"
      "'Address of string is read from stack.\n"
      "'Address of string is stored into memory at offset location.\n"
      "'Stack operations: None."}},
    {0x24, Operands(2), {kNewIfNullHead}, {}, DescribeNewIfNullPr},
    {0x25,
     kNoOperands,
     {"'Address of VariantDescriptor is popped off stack.\n"
      "'VariantDescriptor data is pushed onto stack (= 4 pushes).\n"
      "'Stack operations: Pop x1, Push x4."}},
    {0x26, Operands(2), {kArrayDescriptorTemp}},
    {0x27,
     Operands(2),
     {"@Offset\n"
      "'VariantDescriptor flag 0x0A (Error) is stored into memory at offset location.\n"
      "'VariantDescriptor value &h80020004 is stored into memory at offset location + 8.\n"
      "'Address of VariantDescriptor is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     "'Variant String data: (NULL)."},
    {0x28,
     Operands(2, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is 2-Byte data value.\n"
      "'Offset = &h{P1}."},
     {},
     DescribeLitVarI2},
    {0x29, kOperandList, {kFreedAddresses}},
    {0x2A,
     kNoOperands,
     {"'Address of second string is popped off stack.\n"
      "'Address of first string is popped off stack.\n"
      "'String concatination operation is performed.\n"
      "'Address of resultant string is pushed onto stack.\n"
      "'Stack operations: Pop x2, Push x1."},
     "'String function: Concatinate."},
    {0x2B,
     Operands(2),
     {"@Offset2\n"
      "'2-Byte data value is popped off stack.\n"
      "'2-Byte data value is stored into memory at offset location.\n"
      "'Address of offset location is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push X1."}},
    {0x2C,
     Operands(4),
     {"'Parameter 1 = 4 bytes.\n"
      "'Parameter 1 is property description (2 bytes = ID, 2 bytes = type).\n"
      "'Property description = &h{D0}.\n"
      "'Property type = &h{P2}.\n"
      "'Property ID = &h{P1}.\n"
      "'VariantDescriptor of PropertyValue is popped from top of stack (= 4 pops).\n"
      "'PropertyValue is assigned to property of CurrentObject.\n"
      "'Stack operations: Pop x4."}},
    {0x2D,
     Operands(2),
     {"@Offset2", kArrayLockTarget,
      "'LockFlag in array descriptor is cleared.\n"
      "'Array can now be deleted.\n"
      "'Stack operations: None."}},
    {0x2E,
     Operands(2),
     {"@Offset2", kArrayLockTarget,
      "'LockFlag in array descriptor is set.\n"
      "'Array cannot be deleted until LockFlag is cleared.\n"
      "'Stack operations: None."}},
    {0x2F,
     Operands(2),
     {"@Offset2\n"
      "'Data at offset location represents pointer to string to be freed.\n"
      "'String at this offset will be released from memory.\n"
      "'String is freed by storing zero into offset location.\n"
      "'Stack operations: None."}},
    {0x30,
     Operands(2),
     {"@Offset2\n"
      "'8-Byte data value is popped off stack (= 2 pops).\n"
      "'8-Byte data value is stored into memory at offset location.\n"
      "'Address of offset is pushed onto stack.\n"
      "'Stack operations: Pop x2, Push X1."}},
    {0x31,
     Operands(2),
     {"@Offset2\n"
      "'Address of string is popped off stack.\n"
      "'Address of string is stored into memory at offset location.\n"
      "'Stack operations: Pop x1."}},
    {0x32, kOperandList, {kFreedStrings}},
    {0x33, Operands(2), {kFixedStringLoad}},
    {0x34,
     kNoOperands,
     {"'Address of pointer to temporary buffer is popped off stack.\n"
      "'Pointer to source string is popped off stack.\n"
      "'String conversion is performed.\n"
      "'Converted string is stored in temporary buffer.\n"
      "'Stack operations: Pop x2."},
     "'String conversion: VB to Ansi."},
    {0x35,
     Operands(2),
     {"@Offset2\n"
      "'Data at offset represents pointer to VariantDescriptor of Variant to be freed.\n"
      "'Variant at this offset will be freed from memory.\n"
      "'Variant is freed by storing zero into memory at offset location.\n"
      "'Stack operations: None."}},
    {0x36, kOperandList, {kFreedVariants}},
    {0x37,
     kNoOperands,
     {"'Stack pointer is decremented by 4.\n"
      "'4-Byte data source is FloatingPoint register stack.\n"
      "'Data is copied to stack at new stack pointer position.\n"
      "'Result is equivalent to one stack push.\n"
      "'Stack operations: Push x1."}},
    {0x38, Operands(2), {kByteCopy}},
    {0x39,
     kNoOperands,
     {"'Stack pointer is decremented by 8.\n"
      "'8-Byte data source is FloatingPoint register stack.\n"
      "'Data is copied to stack at new stack pointer position.\n"
      "'Result is equivalent to two stack pushes.\n"
      "'Stack operations: Push x2."}},
    {0x3A,
     Operands(2, 2),
     {kOffsetPairHead,
      "'Parameter 2 is index into data pool.\n"
      "'Offset  = &h{P1}.\n"
      "'Index = &h{P2}.\n"
      "'Data pool location = &h{pool}.\n"
      "'Pointer value at index = &h{V2}.\n"
      "'Pointer value points to StringText.\n"
      "'StringText at Pointer = \"{S2}\".\n"
      "'VariantDescriptor flag (&h08) is stored into memory at offset.\n"
      "'VariantDescriptor value (address of string) is stored into memory at offset + &h08.\n"
      "'Address of offset is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     "'Variant String data: \"{S2}\"."},
    {0x3B,
     kNoOperands,
     {"'Address of ArrayDescriptor is popped off stack.\n"
      "'Index of array element is popped off stack.\n"
      "'Address of source string is popped off stack.\n"
      "'Source string is copied to destination string.\n"
      "'Address of destination string is stored into array at index location.\n"
      "'Stack operations: Pop x3."},
     "'Array: Assign element."},
    {0x3C,
     kNoOperands,
     {"'Most recent system error is retrieved.\n"
      "'Error value is saved into memory.\n"
      "'Stack operations: None."}},
    {0x3D, Operands(2), {kCast}},
    {0x3E,
     Operands(2),
     {"@Offset\n"
      "'Data value at offset location is pushed onto stack.\n"
      "'Zero is stored into memory at offset location.\n"
      "'Stack operations: Push x1."}},
    {0x3F, Operands(2), {kCurrencyToVariant}, "'Type Conversion: CVar."},
};

}  // namespace

// Returns the file-local table. kBlocks is a constexpr array with static storage, so it exists for
// the whole run and needs no setup before this is called.
BlockTable OneByte00to3FBlocks() { return kBlocks; }

}  // namespace redere6
