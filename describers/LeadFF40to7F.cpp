#include <cstdint>
#include <string>

#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// The late-bound members of objects held in Variants: each names its member by the string at the
// address in a data-pool slot.

// Four stack pops per Variant popped.
std::string PopsOf(std::uint32_t variants) { return DecimalOf(4.0 * variants); }

// VarLateMemCallLdVar: Parameter 3 counts the Variants popped as the method's arguments.
void DescribeMethodCallCounts(BlockWriter& w) {
    const std::uint32_t variants = w.Instruction().OperandWord(4);
    w.SetNextLine(10);
    w.Line("'Number of Variants to be popped off stack = &h{W4}(= " + PopsOf(variants) + " pops).");
    w.SetNextLine(17);
    w.Line("'Stack correction is performed (= " + PopsOf(variants) + " pops).");
    w.SetNextLine(21);
    w.Line("'Stack operations: Pop x" + DecimalOf(4.0 * variants + 1) + ", Push x1.");
}

// VarLateMemCallSt: Parameter 2 counts the Variants popped, and four pops more close the call.
void DescribePropertyCallCounts(BlockWriter& w) {
    const std::uint32_t variants = w.P2();
    w.SetNextLine(7);
    w.Line("'Number of Variants to be popped off stack = &h{P2}(= " + PopsOf(variants) + " pops).");
    w.SetNextLine(13);
    w.Line("'Stack correction for Parameter #2 is performed (= " + PopsOf(variants) + " pops).");
    w.SetNextLine(15);
    w.Line("'Stack operations: Pop x" + DecimalOf(5 + 4.0 * variants) + ".");
}

constexpr Sentences kGetDatum = "'Keyword: \"GET\".";
constexpr Sentences kSetDatum = "'Keyword: \"SET\".";

constexpr OpcodeBlock kBlocks[] = {
    // VarLateMemLdVar
    {0x41,
     Operands(2, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is index into data pool.\n"
      "'Offset = &h{P1}.\n"
      "'Index = &h{P2}.\n"
      "@PoolSlot2\n"
      "'Pointer value at index references \"{S2}\" property.",
      "'Address of VariantDescriptor of Property Object is found at top of stack.\n"
      "'Address of VariantDescriptor of Property Object is popped from top of stack.\n"
      "'PropertyValue of \"{S2}\" property is retrieved from Property Object.\n"
      "'PropertyValue is typed as Variant.\n"
      "'VariantDescriptor of PropertyValue is stored into memory at offset location.\n"
      "'Address of offset location is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     kGetDatum},
    // VarLateMemCallLdVar: lines 10, 17 and 21 count the Variants (the body's).
    {0x42,
     Operands(2, 2, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 3 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is index into data pool.\n"
      "'Parameter 3 is number of Variants to be popped off stack.\n"
      "'Offset = &h{P1}.\n"
      "'Index = &h{P2}.\n",
      "'Data pool location = &h{pool}.\n"
      "'Pointer at index = &h{V2}.\n"
      "'Pointer value at index references \"{S2}\" method.",
      "'Address of VariantDescriptor of Object (parent) is popped off stack.\n"
      "'Method \"{S2}\"is applied to parent.\n"
      "'Result is creation of new object (child).\n",
      "'Child object is typed as Variant.\n"
      "'VariantDescriptor of child object is stored into memory at offset location.\n"
      "'Address of offset location is pushed onto stack."},
     kGetDatum,
     DescribeMethodCallCounts},
    // VarLateMemSt: the same member sentence as VarLateMemLdVar's, with a capital "Property".
    {0x43,
     Operands(2),
     {"@PoolIndex\n"
      "@PoolSlot1\n"
      "'Pointer value at index references \"{S1}\" Property.",
      "'Address of VariantDescriptor of Property Object is found at top of stack.\n"
      "'VariantDescriptor of PropertyValue of Property is found at next top of stack.\n"
      "'Address of VariantDescriptor of Property Object is popped off stack.\n"
      "'PropertyValue is assigned to the \"{S1}\" property of the Property Object.\n"
      "'VariantDescriptor of PropertyValue of Property is popped off stack (= 4 pops).\n"
      "'PropertyValue is applied to \"{S1}\" property.\n"
      "'Stack operations: Pop x5."},
     kSetDatum},
    // VarLateMemCallSt: Parameter 1, told as an offset, is read as a data-pool index; lines 7, 13
    // and 15 count the Variants (the body's). It gives the script no operand items.
    {0x44,
     kNoOperands,
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is offset into data pool.\n"
      "'Parameter 2 is number of Variants to be popped off stack.\n"
      "'Offset = &h{P1}.\n",
      "'Data pool location = &h{pool}.\n"
      "'Pointer value at index = &h{V1}.\n"
      "'Pointer value at index references \"{S1}\" method.",
      "Address of VariantDescriptor of property being referenced is popped from top of stack.\n"
      "'Property value \"{S1}\" is applied to referenced property.\n"
      "\n"
      "'Additional stack correction is performed  = 4 pops."},
     {},
     DescribePropertyCallCounts},
    // VarLateMemStAd
    {0x45, Operands(2, 2), {"@Unknown"}},
};

}  // namespace

BlockTable LeadFF40to7FBlocks() { return kBlocks; }

}  // namespace redere6
