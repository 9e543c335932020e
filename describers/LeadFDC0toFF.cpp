/*
 * Describes the opcodes whose byte runs from 0xC0 to 0xFF as rows of kBlocks, returned by
 * LeadFDC0toFFBlocks: pool Variant and string stores, stores to an offset that then push the
 * offset's address, loop exits, loads and stores through an address held in memory plus an index
 * or offset, object creation, conversions to Variant, and frees. Most two-operand rows open with
 * kOffsetPairHead and then say what Parameter 2 is; the loop exits use kLoopExit instead. Three
 * functions add text to four rows: DescribeNew for 0xF4, NameReferencedObject for 0xF5 and 0xF6,
 * and DescribeNewIfNullPr for 0xF7, each given after an empty datum {}.
 */
#include <cstdint>
#include <string>

#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/ObjectCalls.h"
#include "describers/SharedSentences.h"
#include "pcode/ObjectNames.h"

namespace redere6 {

namespace {

// The PopTmpLdAd family: the popped value's address is what they push.
constexpr Sentences kOffsetAddressPushed = "'Address of offset location is pushed onto stack.";
// Closes 0xC2 and 0xC3, where the 1- or 2-byte value takes one pop and its address one push. 0xC4
// and 0xC7 write the same count out themselves; 0xC5 and 0xC6 pop 2 and 4 for their 8 and 16
// bytes.
constexpr Sentences kPopOnePushX1 = "'Stack operations: Pop x1, Push X1.";
// Closes 0xC8 and 0xC9: their value comes off the FloatingPoint register stack, so the pushed
// address is the only stack operation counted.
constexpr Sentences kPushOne = "'Stack operations: Push x1.";

// The loop exits: Parameter 2 is where the code goes on after the loop.
constexpr Sentences kLoopExit =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.\n"
    "'Parameter 2 is offset to code continuation.\n"
    "'Offset (memory) = &h{P1}.\n"
    "'Offset (code) = &h{P2}.\n"
    "'Code after end of loop is {L2}.\n"
    "'Stack operations: None.";
// The datum of all five loop exits, 0xCB to 0xCF, which share kLoopExit and Operands(2, 2)
// unchanged; in kLoopExit, {L2} sits where the text names the code after the loop, next to
// Parameter 2's &h{P2}.
constexpr Sentences kLoopExitDatum = "'Loop Control: Exit FOR/NEXT loop.";

// The loads and stores through an address held in memory: Parameter 1 is where the address lies,
// Parameter 2 an index added to it or an offset from it.
constexpr Sentences kIndexed =
    "'Parameter 2 is index.\n"
    "'Offset = &h{P1}.\n"
    "'Index = &h{P2}.";
// Takes kIndexed's place in 0xD6, 0xDC, 0xE7, 0xE8 and 0xEF, the rows whose text calls Parameter 2
// an offset from a reference address rather than an index.
constexpr Sentences kFromReference = "'Parameter 2 is offset from reference address.";
// Follows kFromReference in 0xD6 and 0xE7 only. 0xDC writes the same three lines out itself, and
// 0xE8 and 0xEF get theirs from kStoreFunctionAddress, so an edit here changes two rows.
constexpr Sentences kReferenceRead =
    "'Offset (memory) = &h{P1}.\n"
    "'Offset (reference address) = &h{P2}.\n"
    "'Reference address value is read from memory at offset location.";
// Some loads state this without the apostrophe.
constexpr Sentences kAddressRead = "'Address value is read from memory at offset location.";
// Used by 0xD4, 0xD5, 0xD9 and 0xDD; the other indexed loads and 0xF0 use kAddressRead.
constexpr Sentences kAddressReadBare = "Address value is read from memory at offset location.";
// Used by 0xD2, 0xD3, 0xD7 and 0xD8 after kAddressRead; the text counts one push per four bytes,
// hence Push x1.
constexpr Sentences kLoadFourBytes =
    "'Index is added to address value to obtain location of 4-Byte data.\n"
    "'4-Byte data is pushed onto stack.\n"
    "'Stack operations: Push x1.";
// Used by 0xD4 and 0xD5 after kAddressReadBare: 8 bytes at one push per four bytes gives Push x2.
constexpr Sentences kLoadEightBytes =
    "'Index is added to address value to obtain location of 8-Byte data.\n"
    "8-Byte data is pushed onto stack.\n"
    "'Stack operations: Push x2.";
// Used by each indexed store, 0xE0 to 0xE5, 0xE9 and 0xEA, before the row's pop line, so the text
// forms the target location before the value comes off the stack. 0xE6 forms its pointer from the
// offset itself and does not use it.
constexpr Sentences kPointerRetrieved =
    "'Address pointer is retrieved from memory at offset location.\n"
    "'Index value is added to address pointer to obtain new memory location.";
// Ends 0xE2 and 0xE3: one 4-byte value, one pop.
constexpr Sentences kStoreFourBytes =
    "'4-Byte data to be stored is popped off stack.\n"
    "'4-Byte data is stored in memory at new memory location.\n"
    "'Stack operations: Pop x1.";
// Ends 0xE4 and 0xE5: 8 bytes at one pop per four bytes gives Pop x2.
constexpr Sentences kStoreEightBytes =
    "'8-Byte data to be stored is popped off stack (= 2 pops).\n"
    "'8-Byte data is stored in memory at new memory location.\n"
    "'Stack operations: Pop x2.";
// The whole body of 0xE8 and 0xEF after kFromReference. It carries its own offset lines rather
// than using kReferenceRead because the pop line comes between those lines and the reference read,
// and kReferenceRead keeps them together.
constexpr Sentences kStoreFunctionAddress =
    "'Offset (memory) = &h{P1}.\n"
    "'Offset (reference address)  = &h{P2}.\n"
    "'Function address is popped off stack.\n"
    "'Reference address value is read from memory at offset location.\n"
    "'Reference address offset is added to reference address value to obtain location of data storage.\n"
    "'Function address is stored into address indicated by data storage location.\n"
    "'Stack operations: Pop x1.";
// Datum of 0xE8 and 0xEF only.
constexpr Sentences kSetDatum = "'Keyword: \"SET\".";

// NewIfNullRf and NewIfNullAd: line 8, left empty here, names the object.
constexpr Sentences kIfNullReference =
    "\n"
    "'Pointer to object is popped off stack.\n"
    "'If pointer references null object, create new object.";
// Closes 0xF5 and 0xF6 after their push line: one pop for the object pointer, one push for the
// value named just before.
constexpr Sentences kPopOnePushOne = "'Stack operations: Pop x1, Push x1.";

// Datum of the Boolean row 0xF8 (flag &h0B) and the Date row 0xFB (flag 0x07). 0xFA also stores a
// VariantDescriptor but gives the CVERR keyword as its datum instead.
constexpr Sentences kCVarDatum = "'Type Conversion: CVar.";

// New names the class by the object descriptor that begins with the slot's address; no
// descriptor gives the empty name.
void DescribeNew(BlockWriter& w) {
    // The row's first slot yields the 32-bit value that is looked up below as the address where an
    // object descriptor may begin.
    const std::uint32_t item = w.Slot1();
    // ReadOutside is checked straight after the slot read, so a value taken from outside the
    // P-code is never looked up; the row then keeps only its fixed sentences.
    if (w.Pcode().ReadOutside) return;
    // An empty name is not treated as failure: the lines below still write it, quoted as "".
    const std::string name = ObjectNameFromTable(w.Pcode(), item);
    // The lookup reads the P-code too; checking again here means the class line, the push lines
    // and the datum are written all together or not at all.
    if (w.Pcode().ReadOutside) return;
    // For a class named Widget the string passed is four spaces followed by 'Class item being
    // referenced is "Widget".; the indent and the apostrophe are part of the string itself.
    w.BareLine("    'Class item being referenced is \"" + name + "\".");
    // Written after the class line, and only once a name has been read without leaving the P-code.
    w.Lines(
        "'Address of pointer to item is pushed onto stack.\n"
        "'Stack operations: Push x1.");
    // Sets the only datum 0xF4 has, since its row leaves that field {}. A class named Widget gives
    // 'Keyword: "NEW" and "Widget".; an empty name gives "NEW" and "".
    w.Description().SetDatum("'Keyword: \"NEW\" and \"" + name + "\".");
}

// Each row is {byte, operands, sentences[, datum[, describer]]}, with {} in the datum place when a
// describer follows. Rows opening with kOffsetPairHead or kLoopExit declare Operands(2, 2). The
// @Unknown rows and 0xFD, whose text is kStringVariantFreed, declare kNoOperands; the rest declare
// Operands(2). Bytes 0xDE and 0xDF have no row. In 0xFF, {S2} sits inside the quotes of the
// StringText line.
constexpr OpcodeBlock kBlocks[] = {
    {0xC0,
     Operands(2),
     {kPoolPointer,
      "'Pointer value at index is destination address of Variant.\n"
      "'Source address of Variant is popped off stack.\n"
      "'Variant data is copied from source address to destination address.\n"
      "'Stack operations: Pop x1."}},
    {0xC1,
     Operands(2),
     {kPoolPointer,
      "'Index location holds pointer to copy.\n"
      "'Address of source string is popped off stack.\n"
      "'String-copy operation is performed.\n"
      "'Pointer to copy is stored into offset location.\n"
      "'Stack operations: Pop x1."}},
    {0xC2,
     Operands(2),
     {"@Offset2",
      "'1-Byte data value is popped off stack.\n"
      "'1-Byte data value is stored into memory at offset location.",
      kOffsetAddressPushed, kPopOnePushX1}},
    {0xC3,
     Operands(2),
     {"@Offset2",
      "'2-Byte data value is popped off stack.\n"
      "'2-Byte data value is stored into memory at offset location.",
      kOffsetAddressPushed, kPopOnePushX1}},
    {0xC4,
     Operands(2),
     {"@Offset",
      "'Address of data is popped off stack.\n"
      "'Address of data is stored into memory at offset location.",
      kOffsetAddressPushed, "'Stack operations: Pop x1, Push x1."}},
    {0xC5,
     Operands(2),
     {"@Offset2",
      "'8-Byte data value is popped off stack (= 2 pops).\n"
      "'8-Byte data value is stored into memory at offset location.",
      kOffsetAddressPushed, "'Stack operations: Pop x2, Push X1."}},
    {0xC6,
     Operands(2),
     {"@Offset2",
      "'16-Byte Variant data value is popped off stack (= 4 pops).\n"
      "'16-Byte data value is stored into memory at offset location.",
      kOffsetAddressPushed, "'Stack operations: Pop x4, Push X1."}},
    {0xC7,
     Operands(2),
     {"@Offset",
      "'Address of data is popped off stack.\n"
      "'Address of data is stored into memory at offset location.",
      kOffsetAddressPushed, "'Stack operations: Pop x1, Push x1."}},
    {0xC8,
     Operands(2),
     {"@Offset2",
      "'4-Byte data value is popped off FloatingPoint register stack.\n"
      "'4-Byte data value is stored into memory at offset location.",
      kOffsetAddressPushed, kPushOne}},
    {0xC9,
     Operands(2),
     {"@Offset2",
      "'8-Byte data value is popped off FloatingPoint register stack.\n"
      "'8-Byte data value is stored into memory at offset location.",
      kOffsetAddressPushed, kPushOne}},
    {0xCA, Operands(2), {kByteCopy}},
    {0xCB, Operands(2, 2), {kLoopExit}, kLoopExitDatum},
    {0xCC, Operands(2, 2), {kLoopExit}, kLoopExitDatum},
    {0xCD, Operands(2, 2), {kLoopExit}, kLoopExitDatum},
    {0xCE, Operands(2, 2), {kLoopExit}, kLoopExitDatum},
    {0xCF, Operands(2, 2), {kLoopExit}, kLoopExitDatum},
    {0xD0,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kAddressRead,
      "'Index is added to address value to obtain location of 1-Byte Unsigned Integer data.\n"
      "'1-Byte Unsigned Integer data is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0xD1,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kAddressRead,
      "'Index is added to address value to obtain location of 2-Byte Integer data.\n"
      "'2-Byte Integer data is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0xD2, Operands(2, 2), {kOffsetPairHead, kIndexed, kAddressRead, kLoadFourBytes}},
    {0xD3, Operands(2, 2), {kOffsetPairHead, kIndexed, kAddressRead, kLoadFourBytes}},
    {0xD4, Operands(2, 2), {kOffsetPairHead, kIndexed, kAddressReadBare, kLoadEightBytes}},
    {0xD5, Operands(2, 2), {kOffsetPairHead, kIndexed, kAddressReadBare, kLoadEightBytes}},
    {0xD6,
     Operands(2, 2),
     {kOffsetPairHead, kFromReference, kReferenceRead,
      "'Reference offset is added to reference address value to obtain location of pointer data.\n"
      "'Pointer data is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0xD7, Operands(2, 2), {kOffsetPairHead, kIndexed, kAddressRead, kLoadFourBytes}},
    {0xD8, Operands(2, 2), {kOffsetPairHead, kIndexed, kAddressRead, kLoadFourBytes}},
    {0xD9,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kAddressReadBare,
      "'Index is added to address value to obtain location of 4-Byte data.\n"
      "4-Byte data is stored onto FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    {0xDA,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kAddressRead,
      "'Index is added to address value to obtain location of 8-Byte data.\n"
      "'8-Byte data is stored onto FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    {0xDB,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kAddressRead,
      "'Index is added to address value to obtain location of pointer to item.\n"
      "'Data at pointer to item is copied into CurrentObject pointer.\n"
      "'Stack operations: None."}},
    {0xDC,
     Operands(2, 2),
     {kOffsetPairHead, kFromReference,
      "'Offset (memory)  = &h{P1}.\n"
      "'Offset (reference address) = &h{P2}.\n"
      "'Reference address value is read from memory at offset location.",
      "'Reference address offset is added to reference address value to obtain location of pointer data.\n"
      "'Pointer data is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0xDD,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kAddressReadBare,
      "'Index is added to address value to obtain location of Variant data.\n"
      "Variant data is pushed onto stack (= 4 pushes).\n"
      "'Stack operations: Push x4."}},
    {0xE0,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kPointerRetrieved,
      "'1-Byte Unsigned Integer to be stored is popped off stack.\n"
      "'1-Byte Unsigned Integer is stored in memory at new memory location.\n"
      "'Stack operations: Pop x1."}},
    {0xE1,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kPointerRetrieved,
      "'2-Byte Integer to be stored is popped off stack.\n"
      "'2-Byte Integer is stored in memory at new memory location.\n"
      "'Stack operations: Pop x1."}},
    {0xE2, Operands(2, 2), {kOffsetPairHead, kIndexed, kPointerRetrieved, kStoreFourBytes}},
    {0xE3, Operands(2, 2), {kOffsetPairHead, kIndexed, kPointerRetrieved, kStoreFourBytes}},
    {0xE4, Operands(2, 2), {kOffsetPairHead, kIndexed, kPointerRetrieved, kStoreEightBytes}},
    {0xE5, Operands(2, 2), {kOffsetPairHead, kIndexed, kPointerRetrieved, kStoreEightBytes}},
    {0xE6,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed,
      "'Index value is added to offset value to obtain pointer.\n"
      "'Address of VariantDescriptor is popped off stack.\n"
      "'VariantDescriptor data is stored into memory at offset location.\n"
      "'Stack operations: Pop x1."}},
    {0xE7,
     Operands(2, 2),
     {kOffsetPairHead, kFromReference, kReferenceRead,
      "'Reference address offset is added to reference address value to obtain location of data storage.\n"
      "'Address of string to be stored is popped off stack.\n"
      "'Address of string is stored into data storage location.\n"
      "'Stack operations: Pop x1."}},
    {0xE8, Operands(2, 2), {kOffsetPairHead, kFromReference, kStoreFunctionAddress}, kSetDatum},
    {0xE9,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kPointerRetrieved,
      "'4-Byte data to be stored is popped off FloatingPoint register stack.\n"
      "'4-Byte data is stored in memory at new memory location.\n"
      "'Stack operations: None."}},
    {0xEA,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kPointerRetrieved,
      "'8-Byte data to be stored is popped off FloatingPoint register stack.\n"
      "'8-Byte data is stored in memory at new memory location.\n"
      "'Stack operations: None."}},
    {0xEB, kNoOperands, {"@Unknown"}},
    {0xEC, kNoOperands, {"@Unknown"}},
    {0xED, kNoOperands, {"@Unknown"}},
    {0xEE, kNoOperands, {"@Unknown"}},
    {0xEF, Operands(2, 2), {kOffsetPairHead, kFromReference, kStoreFunctionAddress}, kSetDatum},
    {0xF0,
     Operands(2, 2),
     {kOffsetPairHead, kIndexed, kAddressRead,
      "'Index is added to address value to obtain destination address.\n"
      "'Address of VariantDescriptor of source variant is popped off stack.\n"
      "'Variant data is copied from source address to destination address.\n"
      "'Stack operations: Pop x1."}},
    {0xF1,
     Operands(2, 2),
     {kOffsetPairHead, kDerivedStringCopy,
      "'Pointer to copy is stored in memory at destination address.\n"
      "'Stack operations: Pop x1."}},
    {0xF2, Operands(2), {kCast}},
    {0xF3, Operands(2), {kCast}},
    {0xF4,
     Operands(2),
     {kPoolPointer, "'Pointer value at index is address of item to be referenced."},
     {},
     DescribeNew},
    {0xF5,
     Operands(2),
     {kNewIfNullHead, kIfNullReference, "'Pointer is pushed onto stack.", kPopOnePushOne},
     {},
     NameReferencedObject},
    {0xF6,
     Operands(2),
     {kNewIfNullHead, kIfNullReference, "'Address of object is pushed onto stack.", kPopOnePushOne},
     {},
     NameReferencedObject},
    {0xF7, Operands(2), {kNewIfNullHead}, {}, DescribeNewIfNullPr},
    {0xF8,
     Operands(2),
     {"@Offset",
      "'2-Byte data value to be converted is popped off stack.\n"
      "'Result of conversion is 0 if Boolean is False.\n"
      "'Result of conversion is -1 if Boolean is True.\n"
      "'VariantDescriptor flag (&h0B) is saved at offset.\n"
      "'VariantDescriptor value is saved at offset + 8.\n"
      "'Address of offset is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     kCVarDatum},
    {0xF9, kNoOperands, {"@Unknown"}},
    {0xFA,
     Operands(2),
     {"@Offset",
      "'Error number is popped from stack.\n"
      "'Error number is converted to VariantDescriptor of Error as variant.\n"
      "'VariantDescriptor flag 0x0A (Error) is stored into memory at offset location.\n"
      "'VariantDescriptor data value is stored into memory at offset location + 8.\n"
      "'Address of offset location is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     "'Keyword: \"CVERR\"."},
    {0xFB,
     Operands(2),
     {"@Offset",
      "'VariantDescriptor flag 0x07 (Date) is stored into memory at offset location.\n"
      "'VariantDescriptor value is stored into memory at offset location + 8.\n"
      "'Address of offset is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     kCVarDatum},
    {0xFC, kNoOperands, {"@Unknown"}},
    {0xFD, kNoOperands, {kStringVariantFreed}},
    {0xFE,
     Operands(2),
     {"@Offset",
      "'Address of VariantDescriptor is popped off stack.\n"
      "'VariantDescriptor data value is address of string.\n"
      "'VariantDescriptor data value is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     "'Type Conversion: CStr."},
    {0xFF,
     Operands(2, 2),
     {kOffsetPairHead,
      "'Parameter 2 is index into data pool.\n"
      "'Offset = &h{P1}.\n"
      "'Index = &h{P2}.\n"
      "'Offset location is address of record to be destroyed.\n"
      "@PoolSlot2\n"
      "'Pointer value points to StringText.\n"
      "'StringText at Pointer = \"{S2}\".\n"
      "'Stack operations: None."}},
};

}  // namespace

// Returns kBlocks, a constexpr array with static storage, so its rows stay valid for as long as
// the program runs.
BlockTable LeadFDC0toFFBlocks() { return kBlocks; }

}  // namespace redere6
