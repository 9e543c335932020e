/*
 * Describes the Variant literals, conversions, indexed Variant loads, record assignment, object
 * checks and string searches among opcodes 0xC0 to 0xFF as a table of OpcodeBlock rows. Most rows
 * are templates alone. The describers compute what the placeholders do not: numeric literal values
 * decoded from operand bytes, a Currency text, a date checked against a 32-bit range, pop totals
 * and a data pool slot's file offset. Each describer sets a fixed line number with SetNextLine
 * before writing. The date describer throws DescriptionFailure instead of writing a value it
 * cannot show.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/SharedSentences.h"
#include "pcode/CurrencyText.h"
#include "pcode/DataPool.h"
#include "pcode/DescriptionFailure.h"
#include "pcode/FloatLiterals.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// The Variant literals: an offset into memory, then a value of 2, 4 or 8 bytes behind it.
constexpr Sentences kWordLiteralHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.";
// The 4-byte form, for rows 0xC1 and 0xC2.
constexpr Sentences kDWordLiteralHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 4 bytes.\n"
    "'Parameter 1 is offset into memory.";
// The 8-byte form, for rows 0xC3, 0xC4 and 0xC5.
constexpr Sentences kQWordLiteralHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 8 bytes.\n"
    "'Parameter 1 is offset into memory.";
// Shared by rows 0xC0, 0xC2, 0xC4 and 0xC6; row 0xC1 spells out the same steps itself.
constexpr Sentences kVariantLiteralTail =
    "'VariantDescriptor value is stored into memory at offset location + 8.\n"
    "'Address of offset is pushed onto stack.\n"
    "'Stack operations: Push x1.";

// An offset into memory (Parameter 1) and an index into the data pool (Parameter 2).
constexpr Sentences kOffsetAndPoolIndex =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.\n"
    "'Parameter 2 is index into data pool.\n"
    "'Offset = &h{P1}.\n"
    "'Index = &h{P2}.\n"
    "@PoolSlot2";

// Closing lines of rows 0xF9 and 0xFA, which differ only in how they reach the VariantDescriptor.
constexpr Sentences kObjectTypeRule =
    "'Data type must be either \"Object\" or \"DataBase Object\".\n"
    "'Invalid data type generates error #424, \"Object required\".\n"
    "'Stack operations: None.";

// InStr with its four operands on the stack, and its Variant form that stores into an offset.
constexpr Sentences kInStrPops =
    "'Compare method flag is popped off stack.\n"
    "'Address of string to find is popped off stack.\n"
    "'Address of string to search is popped off stack.\n"
    "'Start position for search is popped off stack.";
// The Variant forms 0xFC and 0xFE carry one operand, the offset named by @Offset, ahead of the
// same four pops.
constexpr Sentences kInStrVariantPops =
    "@Offset\n"
    "'Compare method flag is popped off stack.\n"
    "'Address of Variant string to find is popped off stack.\n"
    "'Address of Variant string to search is popped off stack.\n"
    "'Start position for search is popped off stack.";
// Operation line of the Byte forms, 0xFB and 0xFC.
constexpr Sentences kByteInStr = "'<Byte InStr> operation is performed.";
// Operation line of 0xFD and 0xFE.
constexpr Sentences kInStr = "'<InStr> operation is performed.";
// Ending of the forms without operands, 0xFB and 0xFD, where the result goes on the stack.
constexpr Sentences kInStrPushed =
    "'Result of operation is pushed onto stack.\n"
    "'Stack operations: Pop x4, Push x1.";
// Ending of the Variant forms, which store the result at the offset and push that address.
constexpr Sentences kInStrStored =
    "Result of operation is stored into offset location.\n"
    "'Address of offset location is pushed onto stack.\n"
    "'Stack operations: Pop x4, Push x1.";
// Datum of 0xFB, 0xFD and 0xFE; 0xFC has its own.
constexpr Sentences kInStringDatum = "'String function: InString.";

constexpr Sentences kUndetailed = "@Unknown";

// The instruction as seen from operand byte `first` on: a decoder of the bytes from 0 reads those
// from `first`.
DecodedInstruction ValueBytesFrom(const DecodedInstruction& instruction, std::size_t first) {
    // Works on a copy, so the caller's instruction keeps its own span and count.
    DecodedInstruction shifted = instruction;
    // std::min clamps the start, so a `first` past the end gives an empty span rather than an
    // out-of-range subspan.
    shifted.OperandBytes = instruction.OperandBytes.subspan(std::min(first, instruction.OperandBytes.size()));
    // Count drops by `first` and stops at 0 instead of wrapping as an unsigned value would; with
    // first 2, a Count of 6 becomes 4.
    shifted.Count = instruction.Count > first ? instruction.Count - static_cast<std::uint32_t>(first) : 0;
    return shifted;
}

// Line 7 and the datum of a numeric Variant literal.
void WriteLiteralValue(BlockWriter& w, double value, std::string_view datumHead) {
    // Formatted once so the line and the datum show the same digits.
    const std::string text = DecimalOf(value);
    w.SetNextLine(7);
    w.Line("'Variant data value = " + text + ".");
    w.Datum(std::string(datumHead) + text + ".");
}

void DescribeLitVarI2(BlockWriter& w) {
    // The word is read as signed: 0xFFFF gives -1.
    WriteLiteralValue(w, static_cast<std::int16_t>(w.P2()), "'Variant Integer data: ");
}

void DescribeLitVarI4(BlockWriter& w) {
    // The four bytes after the 2-byte offset, read as signed: 0xFFFFFFFE gives -2.
    WriteLiteralValue(w, static_cast<std::int32_t>(w.Instruction().OperandDWord(2)), "'Variant Integer data: ");
}

void DescribeLitVarR4(BlockWriter& w) {
    // DecodeSingle reads from the start of the bytes it is given, so the 2-byte offset is skipped
    // first.
    WriteLiteralValue(w, DecodeSingle(ValueBytesFrom(w.Instruction(), 2)), "'Variant 4-byte data: ");
}

void DescribeLitVarR8(BlockWriter& w) { WriteLiteralValue(w, DecodeDouble(w.Instruction()), "'Variant 8-byte data: "); }

// Unlike the numeric literals, this describer writes no datum, and the row's datum is empty.
void DescribeLitVarCy(BlockWriter& w) {
    w.SetNextLine(7);
    // CurrencyToText is given operand byte 2, where the 8-byte value follows the offset.
    w.Line("'8-byte Currency value = " + CurrencyToText(w.Instruction(), 2) + ".");
}

// A whole number of days and its fraction: the hexadecimal is of the rounded value, which must fit
// 32 bits (from 2^31 on as unsigned digits); a date beyond them has no such digits and fails.
void DescribeLitVarDate(BlockWriter& w) {
    const double days = DecodeDouble(w.Instruction());
    // nearbyint rounds in the current rounding mode, which is to nearest by default, so 2.5 gives
    // 2.
    const double whole = std::nearbyint(days);
    // The bounds are -2^31 and 2^32: 3e9 days passes and is shown as unsigned digits, while 5e9
    // throws.
    if (whole < -2147483648.0 || whole >= 4294967296.0)
        throw DescriptionFailure("a date of more days than 32 bits hold");
    w.SetNextLine(7);
    // HexOf gets the unrounded days; the check above has already bounded their rounded value.
    w.Line("'Date value = &h" + HexOf(days) + " (" + DecimalOf(days) + " days).");
}

// Four stack entries per Variant popped, and the array's descriptor besides.
void DescribeVarIndexLoad(BlockWriter& w) {
    // This DescribeVarIndexLoad is in its own unnamed namespace, so it does not clash with the
    // template of the same name used for 0xAE and 0xAF. The count is Parameter 3, the word at byte
    // 4 after two 2-byte offsets; 3 Variants make 12 pops.
    const double pops = 4.0 * w.Instruction().OperandWord(4);
    w.SetNextLine(10);
    w.Line("'Number of Variants to be popped off stack = &h{W4}(= " + DecimalOf(pops) + " pops).");
    w.SetNextLine(16);
    w.Line("'Stack correction is performed (= " + DecimalOf(pops) + " pops).");
    w.SetNextLine(18);
    // One more pop for the array structure's address: 3 Variants give 13 pops, with one push.
    w.Line("'Stack operations: Pop x" + DecimalOf(pops + 1) + ", push x1.");
}

// The slot as a file offset: 0 for an empty slot, a two's complement for one below the image base.
void DescribeAssignRecord(BlockWriter& w) {
    // Slots are four bytes apart, so index 3 is byte 12 of the pool.
    const std::int64_t offset = DataPoolSlotFileOffset(w.Pcode(), 4u * w.P1());
    w.SetNextLine(6);
    // The offset passes through double, and values within 2^53 stay exact.
    w.Line("'Data value at index = &h" + HexOf(static_cast<double>(offset)) + ".");
}

// Rows ascend by opcode. Row 0xC6 has no describer, so its string comes from the {S2} placeholder
// alone, and row 0xF7 takes all its sentences from kVariantStoredAndZeroed.
constexpr OpcodeBlock kBlocks[] = {
    // LitVarI2
    {0xC0,
     Operands(2, 2),
     {kWordLiteralHead,
      "'Parameter 2 is 2-Byte data value.\n"
      "'Offset = &h{P1}.\n"
      "\n"
      "'VariantDescriptor flag 0x02 (Integer) is stored into memory at offset location.",
      kVariantLiteralTail},
     {},
     DescribeLitVarI2},
    // LitVarI4
    {0xC1,
     Operands(2, 4),
     {kDWordLiteralHead,
      "'Parameter 2 is 4-Byte data value.\n"
      "'Offset = &h{P1}.\n"
      "\n"
      "'VariantDescriptor flag 0x03 (Long Integer) is stored into memory at offset location.\n"
      "'VariantDescriptor value is stored at into memory at offset location + 8.\n"
      "'Address of offset is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     {},
     DescribeLitVarI4},
    // LitVarR4
    {0xC2,
     Operands(2, 4),
     {kDWordLiteralHead,
      "'Parameter 2 is 4-Byte data value.\n"
      "'Offset = &h{P1}.\n"
      "\n"
      "'VariantDescriptor flag 0x04 (Single Precision Floating Point) is stored into memory at offset location.",
      kVariantLiteralTail},
     {},
     DescribeLitVarR4},
    // LitVarCy: the offset's value comes between the two role lines.
    {0xC3,
     Operands(2, 8),
     {kQWordLiteralHead,
      "'Offset = &h{P1}.\n"
      "'Parameter 2 is 8 byte Currency value.\n"
      "\n"
      "'8-bytte Currency value is converted to Variant data type.\n"
      "'VariantDescriptor of Currency value is stored into memory as offset location.\n"
      "'Address of VariantDescriptor is pushed onto stack.\n"
      "'Stack operations: Push x1"},
     {},
     DescribeLitVarCy},
    // LitVarR8
    {0xC4,
     Operands(2, 8),
     {kQWordLiteralHead,
      "'Parameter 2 is 8-Byte data value.\n"
      "'Offset = &h{P1}.\n"
      "\n"
      "'VariantDescriptor flag 0x05 (Double Precision Floating Point) is stored into memory at offset location.",
      kVariantLiteralTail},
     {},
     DescribeLitVarR8},
    // LitVarDate
    {0xC5,
     Operands(2, 8),
     {kQWordLiteralHead,
      "'Parameter 2 is 8 byte Date value.\n"
      "'Offset = &h{P1}.\n"
      "\n"
      "'Date value is number of days since 12/30/1899.\n"
      "'Date value is stored in memory at offset location.\n"
      "'Address of offset location is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     {},
     DescribeLitVarDate},
    // LitVarStr: the text goes in as read, its quotation marks not doubled.
    {0xC6,
     Operands(2, 2),
     {kOffsetAndPoolIndex,
      "'Pointer value points to StringText.\n"
      "'StringText at Pointer = \"{S2}\".\n"
      "'VariantDescriptor flag 0x08 (String) is stored into memory at offset location.",
      kVariantLiteralTail},
     "'Variant String data: \"{S2}\"."},
    // CStrBool
    {0xC7,
     kNoOperands,
     {"'Boolean value to be converted is popped off stack.\n"
      "'Boolean value is converted to string text.\n"
      "'Boolean value of 0 is converted to \"FALSE\".\n"
      "'Boolean value of -1 is converted to \"TRUE\".\n"
      "'Pointer to resultant text is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     "'Type Conversion: CStr."},
    // CStrDate
    {0xC8,
     kNoOperands,
     {"Date value to be converted is popped off FloatingPoint stack.\n"
      "'Date value is converted to string text.\n"
      "'Pointer to resultant text is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     "'Type Conversion: CStr."},
    // CDateStr
    {0xC9,
     kNoOperands,
     {"'Address of string data to be converted is popped off stack.\n"
      "'<CDate> operation is performed.\n"
      "'Converted data is stored on FloatingPoint register stack.\n"
      "'Stack operations: Pop x1."},
     "'Type Conversion: CDate."},
    {0xCC, kNoOperands, {kUndetailed}},
    // FreeVarNoPop
    {0xCD,
     kNoOperands,
     {"'Address at top of stack is pointer to VariantDescriptor of Variant to be freed.\n"
      "'Variant at this address will be freed from memory.\n"
      "'Variant is freed by storing zero into memory at address location.\n"
      "'Stack operations: None."}},
    {0xCE, kNoOperands, {kUndetailed}},
    {0xCF, kNoOperands, {kUndetailed}},
    // The word-memory loads and stores.
    {0xD0, kNoOperands, {kUndetailed}},
    {0xD1, kNoOperands, {kUndetailed}},
    {0xD2, kNoOperands, {kUndetailed}},
    {0xD3, kNoOperands, {kUndetailed}},
    {0xD4, kNoOperands, {kUndetailed}},
    {0xD5, kNoOperands, {kUndetailed}},
    {0xD6, kNoOperands, {kUndetailed}},
    {0xD7, kNoOperands, {kUndetailed}},
    {0xD8, kNoOperands, {kUndetailed}},
    {0xD9, kNoOperands, {kUndetailed}},
    {0xDA, kNoOperands, {kUndetailed}},
    {0xDB, kNoOperands, {kUndetailed}},
    {0xDC, kNoOperands, {kUndetailed}},
    {0xDD, kNoOperands, {kUndetailed}},
    {0xE0, kNoOperands, {kUndetailed}},
    {0xE1, kNoOperands, {kUndetailed}},
    {0xE2, kNoOperands, {kUndetailed}},
    {0xE3, kNoOperands, {kUndetailed}},
    {0xE4, kNoOperands, {kUndetailed}},
    {0xE5, kNoOperands, {kUndetailed}},
    {0xE6, kNoOperands, {kUndetailed}},
    {0xE7, kNoOperands, {kUndetailed}},
    {0xE8, kNoOperands, {kUndetailed}},
    {0xE9, kNoOperands, {kUndetailed}},
    {0xEA, kNoOperands, {kUndetailed}},
    {0xEB, kNoOperands, {kUndetailed}},
    {0xEC, kNoOperands, {kUndetailed}},
    {0xED, kNoOperands, {kUndetailed}},
    {0xEE, kNoOperands, {kUndetailed}},
    {0xEF, kNoOperands, {kUndetailed}},
    {0xF0, kNoOperands, {kUndetailed}},
    {0xF1, kNoOperands, {kUndetailed}},
    // VarIndexLdRfVarLock
    {0xF2,
     Operands(2, 2, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 3 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is offset into memory.\n"
      "'Parameter 3 is number of Variants to be popped off stack.\n"
      "'Offset #1 = &h{P1}.\n"
      "'Offset #2 = &h{P2}.",
      "\n"
      "'Address of VariantDescriptor of array structure is popped off stack.\n"
      "'Address of VariantDescriptor containing Index value is copied from (new) top of stack.\n"
      "'VariantDescriptor data value (= address of array structure) is stored into memory at offset location #2.\n"
      "'VariantDescriptor at source Indexed position is copied to destination VariantDescriptor.\n"
      "'Address of destination VariantDescriptor is stored into memory at offset location #1.\n"
      "\n"
      "'Address of offset location #1 is pushed onto stack."},
     {},
     DescribeVarIndexLoad},
    // AssignRecord
    {0xF5,
     Operands(2),
     {"@PoolIndex\n"
      "'Data pool location = &h{pool}.\n"
      "\n"
      "'Address of destination record is popped off stack.\n"
      "'Address of source record is popped off stack.\n"
      "'Record is copied from source address to destination address.\n"
      "'Stack operations: Pop x2."},
     "'Record: Assign.",
     DescribeAssignRecord},
    // DestructAnsiOFrame
    {0xF6,
     Operands(2, 2),
     {kOffsetAndPoolIndex,
      "'Parameter 1 usage is unknown.\n"
      "'Parameter 2 usage is unknown.\n"
      "'Stack operations: None."}},
    // FStVarZero
    {0xF7, Operands(2), {kVariantStoredAndZeroed}},
    // FStVarCopyObj
    {0xF8,
     Operands(2),
     {"@Offset\n"
      "'Address of VariantDescriptor of original object is popped off stack.\n"
      "'VariantDescriptor of copy is stored into memory at offset location.\n"
      "'Stack operations: Pop x1."}},
    // VerifyVarObj
    {0xF9,
     kNoOperands,
     {"'VariantDescriptor at top of stack is accessed.\n"
      "'VariantDescriptor data type is determined.",
      kObjectTypeRule}},
    // VerifyPVarObj
    {0xFA,
     kNoOperands,
     {"'Pointer at top of stack is accessed.\n"
      "'Pointer points to VariantDescriptor.\n"
      "'VariantDescriptor data type is determined.",
      kObjectTypeRule}},
    // FnInStrB4
    {0xFB, kNoOperands, {kInStrPops, kByteInStr, kInStrPushed}, kInStringDatum},
    // FnInStrB4Var
    {0xFC, Operands(2), {kInStrVariantPops, kByteInStr, kInStrStored}, "'String function: Byte InString."},
    // FnInStr4
    {0xFD, kNoOperands, {kInStrPops, kInStr, kInStrPushed}, kInStringDatum},
    // FnInStr4Var
    {0xFE, Operands(2), {kInStrVariantPops, kInStr, kInStrStored}, kInStringDatum},
    // FnStrComp3
    {0xFF,
     kNoOperands,
     {"'String comparison method is popped off stack.\n"
      "'Address of second string is popped off stack.\n"
      "'Address of first string is popped off stack.\n"
      "'String comparison operation is performed.\n"
      "'Result of string comparison operation is pushed onto stack.\n"
      "'Stack operations: Pop x3, Push x1."},
     "'Keyword: \"STRCOMP\"."},
};

}  // namespace

// Returns the table of rows for 0xC0 to 0xFF defined above.
BlockTable LeadFEC0toFFBlocks() { return kBlocks; }

}  // namespace redere6
