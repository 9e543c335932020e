/*
 * Describes the opcodes whose byte runs from 0x40 to 0x7D as rows of one constant table, kBlocks,
 * which LeadFD40to7FBlocks hands out. Each row gives the byte, the operand widths it reads, a list
 * of sentences and, for the CVar conversions, a closing datum line; no row here carries code of
 * its own. Text that several rows repeat lives in named Sentences constants. A row lists its
 * pieces in reading order, so a shared head such as kDescriptorLoad comes before each load's own
 * lines. Changing what an opcode says means editing its row, or the constant it shares with its
 * siblings.
 */
#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

// Nothing is known of these beyond their rows' descriptions.
constexpr Sentences kUndetailed = "@Unknown";

// The conversions to a Variant built at an offset into memory (CVar): the flag line is each
// one's own, the value store and the pushed address they share.
constexpr Sentences kValueStored = "'VariantDescriptor value is stored into memory at offset location + 8.";
// Every CVar row from 0x67 to 0x6F lists this except 0x6C, whose whole text is kCurrencyToVariant.
// 0x6B lists it without kValueStored because that row writes its value line out itself, so an edit
// to kValueStored leaves 0x6B's wording unchanged.
constexpr Sentences kAddressPushed = "'Address of offset location is pushed onto stack.";
// Given as the field after the sentence list in every CVar row, 0x6C included; rows that are not
// conversions leave that field out, so they end with their sentences alone.
constexpr Sentences kConversionDatum = "'Type Conversion: CVar.";

// Loads at an offset into the object's descriptor table (MemLd).
constexpr Sentences kDescriptorLoad =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 1 is offset into object's Descriptor table.\n"
    "'Offset = &h{P1}.\n"
    "'Pointer to object's Descriptor table is retrieved.";
// Follows kDescriptorLoad in 0x72, 0x73, 0x77 and 0x78. The text counts one push per four bytes,
// hence Push x1 here against the two of kEightByteLoad.
constexpr Sentences kFourByteLoad =
    "'4-Byte Data at offset location in object's Descriptor table is determined.\n"
    "'4-Byte Data is pushed onto stack.\n"
    "'Stack operations: Push x1.";
// Used by 0x74 and 0x75: 8 bytes at one push per four bytes gives the 2 pushes the text states.
constexpr Sentences kEightByteLoad =
    "'8-Byte data value at offset location in object's Descriptor table is determined.\n"
    "'8-Byte data value is pushed onto stack (= 2 pushes).\n"
    "'Stack operations: Push x2.";
// Used by 0x76 and 0x7C, which push the computed address rather than the data found there, so the
// count stays at one push whatever the location holds.
constexpr Sentences kReferenceLoad =
    "'Offset value is added to pointer value.\n"
    "'Resultant address is pushed onto stack.\n"
    "'Stack operations: Push x1.";

// Each row is {byte, operands, sentences[, datum]}. Rows whose text names Parameter 1 or opens
// with @Offset declare Operands(2); every row from 0x40 to 0x61, and 0x63, declares kNoOperands
// and only kUndetailed, so giving one of them text that names a parameter also means giving it an
// operand width. Bytes absent from the list, such as 0x4E, 0x4F, 0x65, 0x66 and 0x6D, have no row
// here. Inside the sentences, {P1} sits where the text gives Parameter 1's value.
constexpr OpcodeBlock kBlocks[] = {
    // The IWMem loads.
    {0x40, kNoOperands, {kUndetailed}},
    {0x41, kNoOperands, {kUndetailed}},
    {0x42, kNoOperands, {kUndetailed}},
    {0x43, kNoOperands, {kUndetailed}},
    {0x44, kNoOperands, {kUndetailed}},
    {0x45, kNoOperands, {kUndetailed}},
    {0x46, kNoOperands, {kUndetailed}},
    {0x47, kNoOperands, {kUndetailed}},
    {0x48, kNoOperands, {kUndetailed}},
    {0x49, kNoOperands, {kUndetailed}},
    {0x4A, kNoOperands, {kUndetailed}},
    {0x4B, kNoOperands, {kUndetailed}},
    {0x4C, kNoOperands, {kUndetailed}},
    {0x4D, kNoOperands, {kUndetailed}},
    // The IWMem stores.
    {0x50, kNoOperands, {kUndetailed}},
    {0x51, kNoOperands, {kUndetailed}},
    {0x52, kNoOperands, {kUndetailed}},
    {0x53, kNoOperands, {kUndetailed}},
    {0x54, kNoOperands, {kUndetailed}},
    {0x55, kNoOperands, {kUndetailed}},
    {0x56, kNoOperands, {kUndetailed}},
    {0x57, kNoOperands, {kUndetailed}},
    {0x58, kNoOperands, {kUndetailed}},
    {0x59, kNoOperands, {kUndetailed}},
    {0x5A, kNoOperands, {kUndetailed}},
    {0x5B, kNoOperands, {kUndetailed}},
    {0x5C, kNoOperands, {kUndetailed}},
    {0x5D, kNoOperands, {kUndetailed}},
    {0x5E, kNoOperands, {kUndetailed}},
    {0x5F, kNoOperands, {kUndetailed}},
    {0x60, kNoOperands, {kUndetailed}},
    {0x61, kNoOperands, {kUndetailed}},
    // FLdZeroAd
    {0x62,
     Operands(2),
     {"@Offset\n"
      "'Data value at offset location is pushed onto stack.\n"
      "'Zero is stored into memory at offset location.\n"
      "'Stack operations: Push x1."}},
    // FStVarNoPop
    {0x63, kNoOperands, {kUndetailed}},
    // FStStrNoPop
    {0x64,
     Operands(2),
     {"@Offset\n"
      "'Address of string is read from stack.\n"
      "'Address of string is stored into memory at offset location.\n"
      "'Stack operations: None."}},
    // CVarUI1
    {0x67,
     Operands(2),
     {"@Offset\n"
      "'Byte data value is popped off stack.\n"
      "'VariantDescriptor flag 0x11 (Byte) is stored into memory at offset location.",
      kValueStored, kAddressPushed, "'Stack operations: Pop x1, Push x1."},
     kConversionDatum},
    // CVarI2
    {0x68,
     Operands(2),
     {"@Offset\n"
      "'Integer data value is popped off stack.\n"
      "'VariantDescriptor flag 0x02 (Integer) is stored into memory at offset location.",
      kValueStored, kAddressPushed, "'Stack operations: Pop x1, Push x1"},
     kConversionDatum},
    // CVarI4
    {0x69,
     Operands(2),
     {"@Offset\n"
      "'Data is popped off stack.\n"
      "'VariantDescriptor flag 0x03 (Long Integer) is stored into memory at offset location.",
      kValueStored, kAddressPushed, "'Stack operations: Pop x1, Push x1"},
     kConversionDatum},
    // CVarR4
    {0x6A,
     Operands(2),
     {"@Offset\n"
      "'Data value is popped off FloatingPoint register stack.\n"
      "'VariantDescriptor flag 0x04 (Single precistion floating point) is stored into memory at offset location.",
      kValueStored, kAddressPushed, "'Stack operations: Push x1."},
     kConversionDatum},
    // CVarR8: its value line lacks the word "stored".
    {0x6B,
     Operands(2),
     {"@Offset\n"
      "'Data value is popped off FloatingPoint register stack.\n"
      "'VariantDescriptor flag 0x05 (Double Precision Floating Point) is stored into memory at offset location.\n"
      "'VariantDescriptor value is into memory at offset location + 8.",
      kAddressPushed, "'Stack operations: Push x1."},
     kConversionDatum},
    // CVarCy: two stores, at offset + 8 and + 12.
    {0x6C, Operands(2), {kCurrencyToVariant}, kConversionDatum},
    // CVarStr
    {0x6E,
     Operands(2),
     {"@Offset\n"
      "'Data value is popped off stack.\n"
      "'VariantDescriptor flag 0x08 (String) is stored into memory at offset location.",
      kValueStored, kAddressPushed, "'Stack operations: Pop x1, Push x1"},
     kConversionDatum},
    // CVarAd
    {0x6F,
     Operands(2),
     {"@Offset\n"
      "'Address data value is popped off stack.\n"
      "'VariantDescriptor flag 0x09 (Object) is stored into memory at offset location.",
      kValueStored, kAddressPushed, "'Stack operations: Pop x1, Push x1."},
     kConversionDatum},
    // MemLdUI1: relative to the CurrentObject pointer, and a Pop line where its siblings push.
    {0x70,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is offset from CurrentObject pointer.\n"
      "'Offset = &h{P1}.\n"
      "'CurrentObject pointer is retrieved.\n"
      "'Offset value is added to CurrentObject pointer to obtain new pointer.\n"
      "'Unsigned Integer value is retrieved from new pointer location.\n"
      "'Unsigned Integer value is pushed onto stack.\n"
      "'Stack operations: Pop x1."}},
    // MemLdI2
    {0x71,
     Operands(2),
     {kDescriptorLoad,
      "'2-Byte Integer value at offset location in object's Descriptor table is determined.\n"
      "'2-Byte Integer value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    // MemLdR4
    {0x72, Operands(2), {kDescriptorLoad, kFourByteLoad}},
    {0x73, Operands(2), {kDescriptorLoad, kFourByteLoad}},
    // MemLdR8
    {0x74, Operands(2), {kDescriptorLoad, kEightByteLoad}},
    {0x75, Operands(2), {kDescriptorLoad, kEightByteLoad}},
    // MemLdRfVar
    {0x76, Operands(2), {kDescriptorLoad, kReferenceLoad}},
    // MemLdR4
    {0x77, Operands(2), {kDescriptorLoad, kFourByteLoad}},
    {0x78, Operands(2), {kDescriptorLoad, kFourByteLoad}},
    // MemLdFPR4
    {0x79,
     Operands(2),
     {kDescriptorLoad,
      "'4-Byte data value at offset location in object's Descriptor table is determined.\n"
      "'4-Byte data value is stored on FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    // MemLdFPR8
    {0x7A,
     Operands(2),
     {kDescriptorLoad,
      "'8-Byte data value at offset location in object's Descriptor table is determined.\n"
      "'8-Byte data value is stored on FloatingPoint register stack.\n"
      "'Stack operations: None."}},
    // MemLdPr
    {0x7B, Operands(2), {kDescriptorFunctionLoad}},
    // MemLdRfVar
    {0x7C, Operands(2), {kDescriptorLoad, kReferenceLoad}},
    // MemLdVar
    {0x7D,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is offset into CurrentObject's VTable.\n"
      "'Offset = &h{P1}.\n"
      "'Data at offset represents VariantDescriptor of Variant data type.\n"
      "'VariantDescriptor at offset is pushed onto stack (= 4 pushes).\n"
      "'Stack operations: Push x4."}},
};

}  // namespace

// Returns kBlocks, a constexpr array with static storage in this file's unnamed namespace, so the
// rows outlive any caller.
BlockTable LeadFD40to7FBlocks() { return kBlocks; }

}  // namespace redere6
