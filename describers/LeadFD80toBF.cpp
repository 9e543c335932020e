/*
 * Describes the opcodes whose byte runs from 0x80 to 0xBF as rows of kBlocks, returned by
 * LeadFD80toBFBlocks: stores relative to the CurrentObject pointer or to a descriptor table,
 * Variant and string copies, procedure exits, frees, the ImpAd loads and stores through a pool
 * pointer, and bytes of unknown meaning. Two rows add code: 0x94 calls DescribeReferencedType and
 * 0xB0 calls DescribeUnsignedStoreDatum, each given as the field after an empty datum {}. Most
 * ImpAd rows open with kPoolPointer or kPoolStoreTarget from SharedSentences. Each sentence
 * constant defined here is shared by two or three rows.
 */
#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/SharedSentences.h"
#include "describers/VariantReference.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// ImpAdStUI1's datum names the slot's byte offset in the pool, not the value the slot holds.
void DescribeUnsignedStoreDatum(BlockWriter& w) {
    // The datum shows P1 scaled by four: P1 = 0x0003 gives 4.0 * 3 = 12, which DecimalOf turns
    // into the number placed before the closing period. The product is formed as a double, so it
    // does not wrap in P1's integer type. This is the only datum 0xB0 gets, since its row leaves
    // the datum field as {}.
    w.Description().SetDatum("'Unsigned Integer data: " + DecimalOf(4.0 * w.P1()) + ".");
}

// Stores at an offset from the CurrentObject pointer (MemStUI1, MemStAdFunc).
constexpr Sentences kFromCurrentObject =
    "'Parameter 1 = 2 bytes.\n'Parameter 1 is offset from CurrentObject pointer.\n'Offset = &h{P1}.";
// kFromCurrentObject and kNewPointer are kept apart so that 0x80 and 0x8F can put their own pop
// line between them. The text then reads in order: parameter, value popped, pointer formed, value
// stored. Joining the two constants would force the pop line to come after the pointer lines.
constexpr Sentences kNewPointer =
    "'CurrentObject pointer is retrieved.\n'Offset value is added to CurrentObject pointer to obtain new pointer.";

// Stores through the address at an offset in the object's descriptor table (MemStI2, MemStFPR4/8).
constexpr Sentences kDescriptorStore =
    "'Parameter 1 = 2 bytes.\n'Parameter 1 is offset into object's Descriptor table.\n'Offset = &h{P1}.\n"
    "'Address at offset in object's Descriptor table is pointer to memory location for data storage.";

// Stores into the descriptor table itself (MemStVar, MemStAd), with the table's lower-case "o".
constexpr Sentences kIntoDescriptorTable =
    "'Parameter 1 = 2 bytes.\n'Parameter 1 is offset into Currentobject's Descriptor table.\n'Offset = &h{P1}.";

// The datum of both exits, 0x95 and 0x96; 0x96 keeps it although its body is only @Unknown and it
// declares no operand.
constexpr Sentences kExitDatum = "'Flow control: Exit Procedure.";

// Each row is {byte, operands, sentences[, datum[, describer]]}; a row that needs a describer but
// no fixed datum passes {} in the datum place, as 0x94 and 0xB0 do. Only 0x94 declares Operands(2,
// 2), matching its two 2-byte parameters. 0x9E and 0x9F, which name no parameter, and the @Unknown
// rows declare kNoOperands; the rest declare Operands(2). Bytes such as 0x92, 0x97, 0x98, 0xAE and
// 0xAF have no row. {P1} sits where the text gives Parameter 1's value.
constexpr OpcodeBlock kBlocks[] = {
    // MemStUI1
    {0x80,
     Operands(2),
     {kFromCurrentObject, "'Unsigned Integer value is popped off stack.", kNewPointer,
      "'Unsigned Integer value is stored into address indicated by new pointer.\n'Stack operations: Pop x1."}},
    // MemStI2
    {0x81,
     Operands(2),
     {kDescriptorStore,
      "'2-Byte Integer value is popped off stack.\n'2-Byte Integer value is stored into memory at pointer address.\n"
      "'Stack operations: Pop x1."}},
    {0x82, kNoOperands, {"@Unknown"}},
    {0x83, kNoOperands, {"@Unknown"}},
    {0x84, kNoOperands, {"@Unknown"}},
    {0x85, kNoOperands, {"@Unknown"}},
    // MemStVar
    {0x86,
     Operands(2),
     {kIntoDescriptorTable,
      "'Pointer to VariantDescriptor is popped off stack.\n"
      "'16 byte VariantDescriptor data is copied into Currentobject's Descriptor table at offset.\n"
      "'Stack operations: Pop x1."}},
    {0x87, kNoOperands, {"@Unknown"}},
    // MemStAd
    {0x88,
     Operands(2),
     {kIntoDescriptorTable,
      "'Function address is popped off stack.\n"
      "'Function address is stored into Currentobject's Descriptor table at offset.\n'Stack operations: Pop x1."}},
    // MemStFPR4
    {0x89,
     Operands(2),
     {kDescriptorStore,
      "'4-Byte Integer value is popped off FloatingPoint register stack.\n"
      "'4-Byte Integer value is stored into memory at pointer address.\n'Stack operations: None."}},
    // MemStFPR8
    {0x8A,
     Operands(2),
     {kDescriptorStore,
      "'8-Byte Integer value is popped off FloatingPoint register stack.\n"
      "'8-Byte Integer value is stored into memory at pointer address.\n'Stack operations: None."}},
    // MemStVarAd
    {0x8B,
     Operands(2),
     {"@Offset",
      "'Address of object is popped off stack.\n"
      "'VariantDescriptor flag 0x09 (Object) is stored into memory at offset location.\n"
      "'Address of object becomes VariantDescriptor data value.\n"
      "'VariantDescriptor data value is stored into memory at offset location + 8.\n'Stack operations: Pop x1."}},
    {0x8C, kNoOperands, {"@Unknown"}},
    {0x8D, kNoOperands, {"@Unknown"}},
    {0x8E, kNoOperands, {"@Unknown"}},
    // MemStAdFunc
    {0x8F,
     Operands(2),
     {kFromCurrentObject, "'Function address is popped off stack.", kNewPointer,
      "'Function address is stored into address indicated by new pointer.\n'Stack operations: Pop x1."},
     "'Keyword: \"SET\"."},
    // MemStVarCopy
    {0x90,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n'Parameter 1 is offset into CurrentObject pointer.\n'Offset = &h{P1}.",
      "'Offset location is destination address of Variant.\n'Source address of Variant is popped off stack.\n"
      "'Variant data is copied from source address to destination address.\n'Stack operations: Pop x1."}},
    // MemStStrCopy
    {0x91,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n'Parameter 1 is offset into memory.\n'Offset value = &h{P1}.",
      "'Address of source string is popped off stack.\n'String-copy operation is performed.\n"
      "'Pointer to copy is stored into memory at offset.\n'Stack operations: Pop x1."}},
    // CDargRef
    {0x93,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n'Parameter 1 is VariantDescriptor flag.\n'VariantDescriptor flag = &h{P1}.",
      "'Data value is popped off stack.\n'Data value from stack becomes VariantDescriptor value.\n"
      "'Stack pointer is moved 16 bytes (= 4 pushes).\n'VariantDescriptor flag is stored at top-of-stack.\n"
      "'VariantDescriptor value is stored at top-of-stack + 8.\n'Stack operations: Push x4."},
     "'Type Conversion: Variant."},
    // CVarRef: line 7 is the body's.
    {0x94,
     Operands(2, 2),
     {"'Parameter 1 = 2 bytes.\n'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n'Parameter 2 is VariantDescriptor type.\n'Offset = &h{P1}.\n",
      "'Address of referenced variable is copied from stack.\n"
      "'Address of referenced variable is stored into memory at offset location + 8.\n"
      "'Address of offset location is copied to stack.\n'Stack operations: Overwrite."},
     {},
     DescribeReferencedType},
    // ExitProcCb
    {0x95,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n'Parameter 1 is byte count of number of bytes in procedure return value.\n"
      "'Offset = &h{P1}.",
      "'Procedure is exited with CallBack value.\n'Callback value is function result.\n"
      "'Callback value is found in callee's memory space.\n'Callback value is copied into caller's memory space.\n"
      "'Copy operation occurs immediately before caller's next opcode is executed."},
     kExitDatum},
    // ExitProcCbStack
    {0x96, kNoOperands, {"@Unknown"}, kExitDatum},
    // FFree1Var
    {0x99,
     Operands(2),
     {"@Offset2",
      "'Data at offset represents pointer to VariantDescriptor of Variant to be freed.\n"
      "'Variant at this offset will be freed from memory.\n'Variant is freed by storing zero into offset location.\n"
      "'Stack operations: None."}},
    // FFree1Str
    {0x9A,
     Operands(2),
     {"@Offset2",
      "'Data at offset location represents pointer to string to be freed.\n"
      "'String at this offset will be released from memory.\n'String is freed by storing zero into offset location.\n"
      "'Stack operations: None."}},
    // FFree1Ad
    {0x9B,
     Operands(2),
     {"@Offset",
      "'Data at offset location represents address to be freed.\n"
      "'Address at this offset will be freed from memory.\n'Address is freed by storing zero into offset location.\n"
      "'Stack operations: None."}},
    // FStAdNoPop
    {0x9C,
     Operands(2),
     {"@Offset",
      "'Reference address is copied from stack.\n'Reference address is stored into memory at offset location.\n"
      "'Stack operations: None."}},
    // FStAdFuncNoPop
    {0x9D,
     Operands(2),
     {"@Offset",
      "'Function/methhod address is copied from stack.\n"
      "'Function/method address is stored into memory at offset location.\n'Stack operations: None."}},
    // FLdPrThis
    {0x9E,
     kNoOperands,
     {"'Address of object is retrieved from the \"THIS\" object pointer.\n"
      "'Address of object is stored into CurrentObject pointer.\n"
      "'The \"THIS\" object becomes the CurrentObject.\n'Stack operations: None."}},
    // LdPrVar
    {0x9F,
     kNoOperands,
     {"'VariantDescriptor of object is popped from top of stack.\n"
      "'Object referenced by VariantDescriptor becomes CurrentObject.\n'Stack operations: Pop x1."}},
    // ImpAdLdUI1
    {0xA0,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of Unsigned Integer.\n'Unsigned Integer value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    // ImpAdLdI2
    {0xA1,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of Integer.\n'Integer value is pushed onto stack.\n'Stack operations: Push x1."}},
    // ImpAdLdStr
    {0xA2,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of string.\n'String address is pushed onto stack.\n'Stack operations: Push x1."}},
    {0xA3,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of string.\n'String address is pushed onto stack.\n'Stack operations: Push x1."}},
    // ImpAdLdCy
    {0xA4,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of Currency.\n'Currency value (8 bytes) is pushed onto stack.\n"
      "'Stack operations: Push x2."}},
    {0xA5,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of Currency.\n'Currency value (8 bytes) is pushed onto stack.\n"
      "'Stack operations: Push x2."}},
    // ImpAdLdRf
    {0xA6,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of reference to item.\n'Pointer value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    // ImpAdLdStr
    {0xA7,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of string.\n'String address is pushed onto stack.\n'Stack operations: Push x1."}},
    {0xA8,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of string.\n'String address is pushed onto stack.\n'Stack operations: Push x1."}},
    // ImpAdLdFPR4
    {0xA9,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of 4-Byte data.\n'4-Byte data value is copied to FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    // ImpAdLdFPR8
    {0xAA,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of 8-Byte data.\n'8-Byte data value is copied to FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    // ImpAdLdPr
    {0xAB,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of item.\n'Address of item is stored in CurrentObject pointer.\n"
      "'Stack operations: None."}},
    // ImpAdLdRf
    {0xAC,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of reference to item.\n'Pointer value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    // ImpAdLdVar
    {0xAD,
     Operands(2),
     {kPoolPointer,
      "'Pointer value is address of Variant data.\n'Variant data is pushed onto stack (= 4 pushes).\n"
      "'Stack operations: Push x4."}},
    // ImpAdStUI1
    {0xB0,
     Operands(2),
     {kPoolPointer,
      "'Unsigned Integer value to be stored is popped off stack.\n"
      "'Unsigned Integer value is stored into address referenced by pointer.\n'Stack operations: Pop x1."},
     {},
     DescribeUnsignedStoreDatum},
    // ImpAdStI2
    {0xB1,
     Operands(2),
     {kPoolStoreTarget,
      "'2-Byte Integer value to be stored is popped off stack.\n"
      "'2-Byte Integer value is stored into data storage location.\n'Stack operations: Pop x1"}},
    // ImpAdStR4
    {0xB2,
     Operands(2),
     {kPoolStoreTarget,
      "'4-Byte data value to be stored is popped off stack.\n"
      "'4-Byte data value is stored into data storage location.\n'Stack operations: Pop x1"}},
    {0xB3,
     Operands(2),
     {kPoolStoreTarget,
      "'4-Byte data value to be stored is popped off stack.\n"
      "'4-Byte data value is stored into data storage location.\n'Stack operations: Pop x1"}},
    // ImpAdStR8
    {0xB4,
     Operands(2),
     {kPoolStoreTarget,
      "'8-Byte data value to be stored is popped off stack (= 2 pops).\n"
      "'8-Byte data value is stored into data storage location.\n'Stack operations: Pop x2"}},
    {0xB5,
     Operands(2),
     {kPoolStoreTarget,
      "'8-Byte data value to be stored is popped off stack (= 2 pops).\n"
      "'8-Byte data value is stored into data storage location.\n'Stack operations: Pop x2"}},
    // ImpAdStVar
    {0xB6,
     Operands(2),
     {kPoolPointer,
      "'Pointer value at index is destination address of Variant.\n'Source address of Variant is popped off stack.\n"
      "'Variant data is copied from source address to destination address.\n'Variant data at source is cleared.\n"
      "'Stack operations: Pop x1."}},
    // ImpAdStStr
    {0xB7,
     Operands(2),
     {kPoolStoreTarget,
      "'Address of string is popped off stack.\n'Address of string is stored into data storage location.\n"
      "'Stack operations: Pop x1."}},
    // ImpAdStAd
    {0xB8,
     Operands(2),
     {kPoolStoreTarget,
      "'Address data is popped off stack.\n'Address data is stored into data storage location.\n"
      "'Stack operations: Pop x1."}},
    // ImpAdStFPR4
    {0xB9,
     Operands(2),
     {kPoolStoreTarget,
      "'4-Byte data value to be stored is popped off FloatingPoint register stack.\n"
      "'4-Byte data value is stored into data storage location.\n'Stack operations: None"}},
    // ImpAdStFPR8
    {0xBA,
     Operands(2),
     {kPoolStoreTarget,
      "'8-Byte data value to be stored is popped off FloatingPoint register stack.\n"
      "'8-Byte data value is stored into data storage location.\n'Stack operations: None"}},
    {0xBB, kNoOperands, {"@Unknown"}},
    {0xBC, kNoOperands, {"@Unknown"}},
    {0xBD, kNoOperands, {"@Unknown"}},
    {0xBE, kNoOperands, {"@Unknown"}},
    // ImpAdStAdFunc
    {0xBF,
     Operands(2),
     {kPoolStoreTarget,
      "'Function address is popped off stack.\n'Function address is stored into data storage location.\n"
      "'Stack operations: Pop x1"}},
};

}  // namespace

// Returns kBlocks; the array is constexpr with static storage, so its rows stay valid for as long
// as the program runs.
BlockTable LeadFD80toBFBlocks() { return kBlocks; }

}  // namespace redere6
