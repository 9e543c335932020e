/*
 * Supplies the description rows for the one-byte opcodes 0x40 to 0x7F, in the same row shape as
 * the 0x00 to 0x3F table. Most rows are fixed text. Rows 0x4B, 0x4D, 0x56 and 0x5E also name a
 * describer. DescribeErrorHandler adapts the shared error-handler describer to row 0x4B by fixing
 * the handler's line at 6. OneByte40to7FBlocks hands the table to callers.
 */
#include "describers/BlockWriter.h"
#include "describers/ErrorHandlerLines.h"
#include "describers/ImpAdCalls.h"
#include "describers/LoopEndSentences.h"
#include "describers/ObjectCalls.h"
#include "describers/OneByteBlocks.h"
#include "describers/SharedSentences.h"
#include "describers/VariantReference.h"

namespace redere6 {

namespace {

// The handler's line is line 6.
void DescribeErrorHandler(BlockWriter& w) { DescribeErrorHandlerFrom(w, 6); }

constexpr OpcodeBlock kBlocks[] = {
    // Ary1LdRf
    {0x40,
     kNoOperands,
     {"'Address of ArrayDescriptor is popped off stack.\n"
      "'Index of array element is popped off stack.\n"
      "'Push address of reference to indexed item onto stack.\n"
      "'Stack operations: Pop x2, Push x1."},
     "'Array: Retrieve element."},
    // Ary1LdPr
    {0x41,
     kNoOperands,
     {"'Address of ArrayDescriptor is popped off stack.\n"
      "'Index of desired array element is popped off stack.\n"
      "'Address of desired array element is calculated.\n"
      "'Address of desired array element is stored in CurrentObject pointer.\n"
      "'Stack operations: Pop x2."},
     "'Array: Retrieve element."},
    // CR4Var
    {0x42,
     kNoOperands,
     {"'Address of VariantDescriptor is popped off stack.\n"
      "'VariantDescriptor value is determined.\n"
      "'VariantDescriptor value is stored on FloatingPoint register stack.\n"
      "'Stack operations: Pop x1."},
     "'Type Conversion: 4-Byte data."},
    // FStStrCopy
    {0x43,
     Operands(2),
     {"@Offset",
      "'Address of source string is popped off stack.\n"
      "'Address of copy is stored into memory at offset location.\n"
      "'Stack operations: Pop x1."}},
    // CVarI2
    {0x44,
     Operands(2),
     {"@Offset",
      "'Integer data value is popped off stack.\n"
      "'VariantDescriptor flag 0x02 (Integer) is stored into memory at offset location.\n"
      "'VariantDescriptor value is stored into memory at offset location + 8.\n"
      "'Address of offset location is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1"},
     "'Type Conversion: CVar."},
    // Error
    {0x45,
     kNoOperands,
     {"'Error number is popped off stack.\n"
      "'Stack operations: Pop x1."},
     "'Keyword: \"ERROR\"."},
    // CVarStr
    {0x46,
     Operands(2),
     {"@Offset",
      "'Data value is popped off stack.\n"
      "'VariantDescriptor flag 0x08 (String) is stored into memory at offset location.\n"
      "'VariantDescriptor value is stored into memory at offset location + 8.\n"
      "'Address of offset location is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     "'Type Conversion: CVar."},
    // StFixedStr
    {0x47,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is count of string characters to store.\n"
      "'A count of zero indicates that all characters should be stored.\n"
      "'Character count = &h{P1}.\n"
      "'Address of destination string is popped off stack.\n"
      "'Address of source string is popped off stack.\n"
      "'Source string is left-justified into destination string.\n"
      "'Stack operations: Pop x2."},
     "'Keyword: \"LSET\"."},
    // ILdPr
    {0x48,
     Operands(2),
     {"@Offset",
      "'Data at offset location is pointer to object.\n"
      "'Data at offset location is stored in CurrentObject pointer.\n"
      "'Stack operations: None."}},
    // PopAdLd4
    {0x49,
     kNoOperands,
     {"'Address of memory storage location is popped off stack.\n"
      "'Contents of memory storage location is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."}},
    // FnLenStr
    {0x4A,
     kNoOperands,
     {"'Address of string is popped off stack.\n"
      "'<Len> operation is performed.\n"
      "'Result of operation is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     "'Arithmetic operation: Len."},
    // OnErrorGoto
    {0x4B,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is offset into current code block.\n"
      "'An offset of 0xFFFE (65534) = turn off error handler.\n"
      "'An offset of 0xFFFF (65535) = resume code flow with next codeline.\n"
      "\n"
      "'Stack operations: None."},
     {},
     DescribeErrorHandler},
    // FnLBound
    {0x4C,
     kNoOperands,
     {"'Element number of desired array is popped off stack.\n"
      "'Pointer to array descriptor is popped off stack.\n"
      "'<LBound> operation is performed.\n"
      "'Result of operation is pushed onto stack.\n"
      "'Stack operations: Pop x2, Push x1."},
     "'Keyword: \"LBOUND()\"."},
    // CVarRef
    {0x4D,
     Operands(2, 2),
     {kOffsetPairHead,
      "'Parameter 2 is VariantDescriptor type.\n"
      "'Offset = &h{P1}.\n"
      "\n"
      "'Address of referenced variable is copied from stack.\n"
      "'Address of referenced variable is stored into memory at offset location + 8.\n"
      "'Address of offset is copied to stack.\n"
      "'Stack operations: Overwrite."},
     {},
     DescribeReferencedType},
    // FStVarCopyObj
    {0x4E,
     Operands(2),
     {"@Offset",
      "'Address of VariantDescriptor of original object is popped off stack.\n"
      "'VariantDescriptor of copy is stored into memory at offset location.\n"
      "'Stack operations: Pop x1."}},
    // MidStr
    {0x4F,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 usage is unknown.\n"
      "'Parameter 1 = &h{P1}.\n"
      "'Address of source string is popped off stack.\n"
      "'Length of replacement string is popped off stack.\n"
      "'Starting position of replacement string is popped off stack.\n"
      "'Address of target string is popped off stack.\n"
      "'<Mid$> method is called.\n"
      "'Stack operations: Pop x4."},
     "'Keyword: \"MID$\"."},
    // CI4Str
    {0x50,
     kNoOperands,
     {"'Pointer to string is popped off stack.\n"
      "'<CLng> operation is performed.\n"
      "'Result of operation is pushed into stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     "'Type Conversion: CLng."},
    // FLdZeroAd
    {0x51,
     Operands(2),
     {"@Offset",
      "'Data value at offset location is pushed onto stack.\n"
      "'Zero is stored into memory at offset location.\n"
      "'Stack operations: Push x1."}},
    // Ary1StVar
    {0x52,
     kNoOperands,
     {"'Address of array structure is popped off stack.\n"
      "'Index of array element is popped off stack.\n"
      "'VariantDescriptor value to be stored is popped off stack.\n"
      "'VariantDescriptor value is stored into array's indexed location.\n"
      "'Stack operations: Pop x3"},
     "'Array: Assign element."},
    // CBoolCy
    {0x53,
     kNoOperands,
     {"'Currency value (8 bytes) is popped off stack.\n"
      "'<CBool> operation is performed.\n"
      "'Result of operation is pushed onto stack.\n"
      "'Stack operations: Pop x2, Push x1."},
     "'Type Conversion: CBool."},
    // FMemStStrCopy
    {0x54,
     Operands(2, 2),
     {kOffsetPairHead, kDerivedStringCopy,
      "'Pointer to copy is stored into memory at destination address.\n"
      "'Stack operations: Pop x1."}},
    // CI2Var
    {0x55,
     kNoOperands,
     {"'Address of VariantDescriptor is popped off stack.\n"
      "'<CInt> operation is performed.\n"
      "'Result of operation is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     "'Type Conversion: CInt."},
    // NewIfNullAd
    {0x56,
     Operands(2),
     {"@PoolIndex",
      "'Data pool location = &h{pool}.\n"
      "'Address at index = &h{V1}.\n"
      "'Address at index is address of Object.\n"
      "\n"
      "'Pointer to object is popped off stack.\n"
      "'If pointer references null object, create new object.\n"
      "'Address of object is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     {},
     NameReferencedObject},
    // LateMemLdVar
    {0x57,
     Operands(2, 2),
     {kOffsetPairHead,
      "'Parameter 2 is index into data pool.\n"
      "'Offset = &h{P1}.\n"
      "'Index = &h{P2}.\n"
      "@PoolSlot2\n"
      "'Pointer value at index references \"{S2}\" property.\n"
      "'Object being referenced is CurrentObject.\n"
      "'PropertyValue of \"{S2}\" property is retrieved from CurrentObject.\n"
      "'PropertyValue is typed as Variant.\n"
      "'VariantDescriptor of PropertyValue is stored into memory at offset location.\n"
      "'Address of offset location is pushed onto top of stack.\n"
      "'Stack operations: Push x1."},
     "'Keyword: \"GET\"."},
    // MemLdPr
    {0x58, Operands(2), {kDescriptorFunctionLoad}},
    // PopTmpLdAdStr
    {0x59,
     Operands(2),
     {"@Offset",
      "'Address of data is popped off stack.\n"
      "'Address of data is stored into memory at offset location.\n"
      "'Address of offset location is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."}},
    // Erase
    {0x5A,
     kNoOperands,
     {"'Address of ArrayDescriptor is popped off stack.\n"
      "'Array elements are initialized to default data.\n"
      "'Stack operations: Pop x1."},
     "'Keyword: \"ERASE\"."},
    // FStAdFuncNoPop
    {0x5B,
     Operands(2),
     {"@Offset",
      "'Function/method address is copied from stack.\n"
      "'Function/method address is stored into memory at offset location.\n"
      "'Stack operations: None."}},
    // BranchFVar: nothing known beyond its row's "(unknown)".
    {0x5C, kNoOperands, {"@Unknown"}},
    // HardType
    {0x5D,
     kNoOperands,
     {"'Address of VariantDescriptor is read from stack.\n"
      "'VariantDescriptor at that address is accessed.\n"
      "'VariantDescriptor flag has MSB set.\n"
      "'Variant can no longer be coerced to a different data type.\n"
      "'Stack operations: None."}},
    // ImpAdCallI4: the call rule of ImpAdCallI2.
    {0x5E, Operands(2, 2), {}, {}, DescribeImpAdCall},
    // FMemLdPr
    {0x5F,
     Operands(2, 2),
     {kOffsetPairHead,
      "'Parameter 2 is index.\n"
      "'Offset = &h{P1}.\n"
      "'Index = &h{P2}.\n"
      "'Address value is read from offset location in memory.\n"
      "'Index is added to address value to obtain location of pointer to item.\n"
      "'Data at pointer to item is copied into CurrentObject pointer.\n"
      "'Stack operations: None."}},
    // CStrVarTmp
    {0x60, kNoOperands, {kStringVariantFreed}},
    // LateIdLdVar: Parameter 2 packs the property's ID (low word) and type (high word).
    {0x61,
     Operands(2, 4),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 4 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is property description (2 bytes = ID, 2 bytes = type).\n"
      "'Offset = &h{P1}.\n"
      "'Property description = &h{D2}.\n"
      "'Property type = &h{W4}.\n"
      "'Property ID = &h{P2}.\n"
      "'PropertyValue is retrieved from property of CurrentObject.\n"
      "'PropertyValue is typed as Variant.\n"
      "'Address of VariantDescriptor is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    // IStDarg
    {0x62,
     Operands(2),
     {"@Offset",
      "'Offset location is destination address for Variant copy.\n"
      "'Address of source Variant is popped from stack.\n"
      "'Variant data is copied from source address to destination address.\n"
      "'Source Variant is set to EMPTY.\n"
      "'Stack operations: Pop x1."}},
    // LitVar_TRUE
    {0x63,
     Operands(2),
     {"@Offset",
      "'VariantDescriptor flag 0x0B (Boolean) is stored into memory at offset location.\n"
      "'VariantDescriptor value (TRUE, = -1) is stored into memory at offset location + 8.\n"
      "'Address of offset is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     "'Variant data: TRUE."},
    // NextI2
    {0x64, Operands(2, 2), {kLoopEndHead, kLoopStart, kLoopEndTail}, kLoopEndDatum},
    // NextStepI2
    {0x65, Operands(2, 2), {kLoopEndHead, "'Offset = &h{P2}.", kLoopEndTail}, kLoopEndDatum},
    // NextI4
    {0x66, Operands(2, 2), {kLoopEndHead, kLoopStart, kLoopEndTail}, kLoopEndDatum},
    // NextStepI4
    {0x67, Operands(2, 2), {kLoopEndHead, kLoopStart, kLoopEndTail}, kLoopEndDatum},
    // NextStepR4
    {0x68, Operands(2, 2), {kLoopEndHead, kLoopStart, kLoopEndTail}, kLoopEndDatum},
    // NextStepR8
    {0x69, Operands(2, 2), {kLoopEndHead, kLoopStart, kLoopEndTail}, kLoopEndDatum},
    // NextStepCy
    {0x6A, Operands(2, 2), {kLoopEndHead, kLoopStart, kLoopEndTail}, kLoopEndDatum},
    // FLdI2
    {0x6B,
     Operands(2),
     {"@Offset",
      "'2-Byte Integer value is retrieved from memory at offset location.\n"
      "'2-Byte Integer value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    // ILdRf
    {0x6C,
     Operands(2),
     {"@Offset",
      "'Data/Address is retrieved from memory at offset location.\n"
      "'Data/Address is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    // FLdR8
    {0x6D,
     Operands(2),
     {"@Offset",
      "'8-Byte data value is retrieved from memory at offset location.\n"
      "'8-Byte data value is pushed onto stack.\n"
      "'Stack operations: Push x2."}},
    // FLdFPR4
    {0x6E,
     Operands(2),
     {"@Offset",
      "'4-Byte data value is located at offset location.\n"
      "'4-Byte data value is copied onto FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    // FLdFPR8
    {0x6F,
     Operands(2),
     {"@Offset",
      "'8-Byte data value is located at offset location.\n"
      "'8-Byte data value is copied onto FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    // FStI2
    {0x70,
     Operands(2),
     {"@Offset",
      "'2-Byte Integer value to be stored is popped off stack.\n"
      "'2-Byte Integer value is stored into memory at offset location.\n"
      "'Stack operations: Pop x1."}},
    // FStR4
    {0x71,
     Operands(2),
     {"@Offset",
      "'4-Byte data value to be stored is popped off stack.\n"
      "'4-Byte data value is stored into memory at offset location.\n"
      "'Stack operations: Pop x1."}},
    // FStR8
    {0x72,
     Operands(2),
     {"@Offset",
      "'8-Byte data value to be stored is popped off stack (= 2 pops).\n"
      "'8-Byte data value is stored into memory at offset location.\n"
      "'Stack operations: Pop x2."}},
    // FStFPR4
    {0x73,
     Operands(2),
     {"@Offset",
      "'Data to be stored is popped off FloatingPoint register ST0.\n"
      "'Data is stored into memory at offset.\n"
      "'Stack operations: None."}},
    // FStFPR8
    {0x74,
     Operands(2),
     {"@Offset",
      "'Data to be stored (8 bytes) is popped off FloatingPoint register ST0.\n"
      "'Data is stored into memory at offset.\n"
      "'Stack operations: None."}},
    // ImpAdLdI2
    {0x75,
     Operands(2),
     {"@PoolIndex\n@PoolSlot1",
      "'Pointer value is address of Integer.\n"
      "'Integer value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    // ImpAdLdI4
    {0x76,
     Operands(2),
     {"@PoolIndex\n@PoolSlot1",
      "'Pointer value is address of Integer.\n"
      "'Integer value is pushed onto stack.\n"
      "'This opcode also used to push a 4-byte address value.\n"
      "'Stack operations: Push x1."}},
    // ImpAdLdCy
    {0x77,
     Operands(2),
     {"@PoolIndex\n@PoolSlot1",
      "'Pointer value is address of Currency.\n"
      "'Currency value (8 bytes) is pushed onto stack.\n"
      "'Stack operations: Push x2."}},
    // ImpAdLdFPR4
    {0x78,
     Operands(2),
     {"@PoolIndex\n@PoolSlot1",
      "'Pointer value is address of 4-Byte data.\n"
      "'4-Byte data value is copied to FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    // ImpAdLdFPR8
    {0x79,
     Operands(2),
     {"@PoolIndex\n@PoolSlot1",
      "'Pointer value is address of 8-Byte data.\n"
      "'8-Byte data value is copied to FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    // ImpAdStI2
    {0x7A,
     Operands(2),
     {kPoolStoreTarget,
      "'2-Byte Integer value to be stored is popped off stack.\n"
      "'2-Byte Integer value is stored into data storage location.\n"
      "'Stack operations: Pop x1"}},
    // ImpAdStR4
    {0x7B,
     Operands(2),
     {kPoolStoreTarget,
      "'4-Byte data value to be stored is popped off stack.\n"
      "'4-Byte data value is stored into data storage location.\n"
      "'Stack operations: Pop x1"}},
    // ImpAdStCy
    {0x7C,
     Operands(2),
     {kPoolStoreTarget,
      "'Currency value to be stored is popped off stack (= 2 pops).\n"
      "'Currency value is stored into data storage location.\n"
      "'Stack operations: Pop x2"}},
    // ImpAdStFPR4
    {0x7D,
     Operands(2),
     {kPoolStoreTarget,
      "'4-Byte data value to be stored is popped off FloatingPoint register stack.\n"
      "'4-Byte data value is stored into data storage location.\n"
      "'Stack operations: None"}},
    // ImpAdStFPR8
    {0x7E,
     Operands(2),
     {kPoolStoreTarget,
      "'8-Byte data value to be stored is popped off FloatingPoint register stack.\n"
      "'8-Byte data value is stored into data storage location.\n"
      "'Stack operations: None"}},
    // ILdI2
    {0x7F,
     Operands(2),
     {"@Offset",
      "'Pointer value is retrieved from offset location.\n"
      "'2-Byte Integer value at pointer is pushed onto stack.\n"
      "'Stack operations: Push x1"}},
};

}  // namespace

// Returns the file-local table. Like the 0x00 to 0x3F table, it is a static constexpr array, so it
// lives for the whole run.
BlockTable OneByte40to7FBlocks() { return kBlocks; }

}  // namespace redere6
