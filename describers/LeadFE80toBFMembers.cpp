/*
 * Describes the late-bound member calls, property loads and stores, indexed Variant access and
 * literal pushes among opcodes 0x98 to 0xBF as a table of OpcodeBlock rows. Each row pairs an
 * opcode with its operand layout, sentence templates with placeholders such as {P1} and
 * @PoolSlot1, a datum, and for some rows a describer. The describers write what the templates
 * cannot hold: names read from a data pool slot with ReadTargetName, and stack pop totals computed
 * by Pops at four entries per Variant. LeadFE80toBFMemberBlocks hands out the table, and
 * LeadFE80toBFBlocks appends it after the statement rows.
 */
#include <cstdint>
#include <string>

#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "pcode/TargetNames.h"
#include "target/model/HexText.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// Every Variant a late-bound call pops is four stack entries; `extra` entries come on top.
std::string Pops(std::uint16_t variants, double extra = 0) { return DecimalOf(4.0 * variants + extra); }

// Writes the count twice, once in hex through Hex and once as a decimal pop total; a count of 5
// gives a total of 20.
void VariantsPopped(BlockWriter& w, std::uint16_t count) {
    w.Line("'Number of Variants to be popped off stack = &h" + Hex(count) + "(= " + Pops(count) + " pops).");
}

// Each describer that calls both helpers passes the same count to this one and to VariantsPopped,
// so the correction line repeats that pop total.
void StackCorrection(BlockWriter& w, std::uint16_t count) {
    w.Line("'Stack correction is performed (= " + Pops(count) + " pops).");
}

// Layout lines for two 2-byte operands, shared by rows 0x98, 0x99, 0x9C, 0x9D, 0xAE and 0xAF.
constexpr Sentences kTwoWords = "'Parameter 1 = 2 bytes.\n'Parameter 2 = 2 bytes.";
// Layout lines for three 2-byte operands, used by row 0x9A.
constexpr Sentences kThreeWords = "'Parameter 1 = 2 bytes.\n'Parameter 2 = 2 bytes.\n'Parameter 3 = 2 bytes.";
// Written through Text() by the LateMemCall, LateMemCallLdVar and LateMemLdVar describers, each
// time right after the line that names the method or property.
constexpr Sentences kOnCurrentObject = "'Object being referenced is CurrentObject.";
// Datum of rows 0x99 and 0xA2.
constexpr Sentences kGetDatum = "'Keyword: \"GET\".";
// Datum of rows 0x9C and 0x9D.
constexpr Sentences kAssignElementDatum = "'Array: Assign element.";
// Used by the LitStr describer and as the last sentences of row 0xA1.
constexpr Sentences kPushOne = "'Stack operations: Push x1.";

// LateMemCallSt and LateMemStAd: the property's slot and the count of Variants besides its value.
constexpr Sentences kAssignmentHead =
    "'Parameter 1 is index into data pool.\n"
    "'Parameter 2 is number of to be Variants popped off stack, -1.\n"
    "'Index = &h{P1}.";

// VarIndexLdVar and VarIndexLdRfVar: where the element goes and how many indices there are.
constexpr Sentences kIndexedLoadHead =
    "'Parameter 1 is offset into memory.\n"
    "'Parameter 2 is number of Variants to be popped off stack.\n"
    "'Offset = &h{P1}.";

// A property description: its high word is the property's type, its low word its ID.
constexpr Sentences kDescriptionAt0 =
    "'Property description = &h{D0}.\n'Property type = &h{P2}.\n'Property ID = &h{P1}.";
// Same split as kDescriptionAt0, but for a description that follows a 2-byte offset, as in rows
// 0xA1 and 0xA2, whose layouts put the 4-byte description at operand byte 2.
constexpr Sentences kDescriptionAt2 =
    "'Property description = &h{D2}.\n'Property type = &h{W4}.\n'Property ID = &h{P2}.";

// LateMemCall: the method named in the slot of Parameter 1, with Parameter 2 Variants.
void DescribeLateMemCall(BlockWriter& w) {
    // Parameter 2 feeds the hex line, the correction and the pop total alike; with 2 Variants all
    // three report 8 pops.
    const std::uint16_t count = w.P2();
    VariantsPopped(w, count);
    // The shared @PoolSlot1 sentences come between the count line and the name line.
    w.Lines("@PoolSlot1");
    // Read once for both lines that name the method; the slot comes from Parameter 1, which is the
    // pool index in this layout.
    const std::string name = ReadTargetName(w.Pcode(), w.Slot1());
    w.TextLine("'Pointer value at index references \"", name, "\" method.");
    w.Lines(kOnCurrentObject.Text());
    w.TextLine("'Method \"", name, "\" is applied to CurrentObject.");
    StackCorrection(w, count);
    // The pop total has no extra entries, and the line names no push.
    w.Line("'Stack operations: Pop x" + Pops(count));
}

// LateMemCallLdVar: the method named in the slot of Parameter 2, with Parameter 3 Variants.
void DescribeLateMemCallLdVar(BlockWriter& w) {
    // Operand byte 4 holds Parameter 3 in the Operands(2, 2, 2) layout; P2 here is the pool index,
    // not a count.
    const std::uint16_t count = w.Instruction().OperandWord(4);
    VariantsPopped(w, count);
    // Text with the {pool} and {V2} placeholders, written the same way as row templates.
    w.Lines("'Data pool location = &h{pool}.\n'Data value from data pool location = &h{V2}.");
    // Slot2, since Parameter 2 is the pool index in this layout.
    const std::string name = ReadTargetName(w.Pcode(), w.Slot2());
    w.TextLine("'Pointer value at index references \"", name, "\" method.");
    w.Lines(kOnCurrentObject.Text());
    w.TextLine("'Method \"", name, "\" is applied to CurrentObject.");
    w.Lines(
        "'Method return value is typed as Variant.\n"
        "'VariantDescriptor of Method return value is stored into memory at offset location.\n"
        "'Address of offset location is pushed onto stack.");
    StackCorrection(w, count);
    // The count's Variants are popped, and one entry, the address of the offset location, is
    // pushed.
    w.Line("'Stack operations: Pop x" + Pops(count) + ", push x1.");
    // The row gives an empty datum, so this call supplies one that names the method.
    w.TextDatum("'Call procedure: Object Method (\"", name, "\").");
}

// LateMemLdVar: the property named in the slot of Parameter 2.
void DescribeLateMemLdVar(BlockWriter& w) {
    // Slot2 again, matching the row's own @PoolSlot2 sentence, which uses the same index from
    // Parameter 2.
    const std::string name = ReadTargetName(w.Pcode(), w.Slot2());
    w.TextLine("'Pointer value at index references \"", name, "\" property.");
    w.Lines(kOnCurrentObject.Text());
    w.TextLine("'PropertyValue of \"", name, "\" property is retrieved from CurrentObject.");
    // Fixed lines: with no count operand, the push is always one.
    w.Lines(
        "'PropertyValue is typed as Variant.\n"
        "'VariantDescriptor of PropertyValue is stored into memory at offset location.\n"
        "'Address of offset location is pushed onto top of stack.\n"
        "'Stack operations: Push x1.");
}

// LateMemSt: the property named in the slot of Parameter 1.
void DescribeLateMemSt(BlockWriter& w) {
    // The row has a single operand, the index, so Slot1 names the property.
    w.TextLine("'Propery at index = \"", ReadTargetName(w.Pcode(), w.Slot1()), "\".");
    // A fixed four pops: only the VariantDescriptor of the one value leaves the stack.
    w.Lines(
        "'VariantDescriptor of PropertyValue is popped off stack.\n"
        "'PropertyValue is assigned to CurrentObject.\n"
        "'Stack operations: Pop x4.");
}

// LateMemCallSt and LateMemStAd: the property named in the slot of Parameter 1, with Parameter 2
// Variants besides the value.
void DescribeLateMemAssignment(BlockWriter& w) {
    // Parameter 2 counts the Variants besides the assigned value, which is why kAssignmentHead
    // says -1.
    const std::uint16_t count = w.P2();
    w.TextLine("'Pointer value at index references \"", ReadTargetName(w.Pcode(), w.Slot1()), "\" property.");
    // {P2} prints the same word that count holds, so the hex value and the pop total agree.
    w.Line("'Number of VariantDescriptors popped off stack = &h{P2}(= " + Pops(count) + " pops).");
    w.Line("'Property value at index is assigned to CurrentObject.");
    StackCorrection(w, count);
    // Four extra pops for the value itself: count 1 gives 4 + 4 = 8.
    w.Line("'Stack operations: Pop x" + Pops(count, 4));
}

// LateIdCall: Parameter 2 Variants, in the word at operand byte 4.
void DescribeLateIdCall(BlockWriter& w) {
    // Parameter 1 is 4 bytes in the Operands(4, 2) layout, so the count word starts at byte 4.
    const std::uint16_t count = w.Instruction().OperandWord(4);
    VariantsPopped(w, count);
    w.Line("'Method is executed on CurrentObject.");
    StackCorrection(w, count);
    // Pops only the arguments, as LateMemCall does, with no extra entries.
    w.Line("'Stack operations: Pop x" + Pops(count) + ".");
}

// LateIdCallLdVar: Parameter 3 Variants, in the word at operand byte 6.
void DescribeLateIdCallLdVar(BlockWriter& w) {
    // Operands(2, 4, 2) puts Parameter 3 after 2 + 4 bytes, at byte 6.
    const std::uint16_t count = w.Instruction().OperandWord(6);
    VariantsPopped(w, count);
    w.Lines(
        "'VariantDescriptor at top of stack represents object data.\n"
        "'Object data at top of stack is bound to CurrentObject.\n"
        "'Result is creation of child/sub-class object.\n"
        "'New child/sub-class object is typed as Variant.\n"
        "'VariantDescriptor of child/sub-class object is stored into memory at offset location.\n"
        "'Address of offset location is pushed onto stack.");
    StackCorrection(w, count);
    // After the arguments are popped, the new object's address is the one push.
    w.Line("'Stack operations: Pop x" + Pops(count) + ", push x1.");
}

// LateIdCallSt: Parameter 2 Variants besides the value, in the word at operand byte 4.
void DescribeLateIdCallSt(BlockWriter& w) {
    // Parameter 2 again sits after a 4-byte Parameter 1.
    const std::uint16_t count = w.Instruction().OperandWord(4);
    VariantsPopped(w, count);
    w.Lines(
        "'VariantDescriptor of PropertyValue is found at top of stack.\n"
        "'PropertyValue is assigned to CurrentObject's Property.\n"
        "'VariantDescriptor of PropertyValue is popped from stop of stack (= 4 pops).");
    StackCorrection(w, count);
    // Four extra pops for the value's VariantDescriptor named in the lines above: count 2 gives 8
    // + 4 = 12.
    w.Line("'Stack operations: Pop x" + Pops(count, 4));
}

// LateIdStAd: Parameter 2 parameters of 16 bytes, in the word at operand byte 4.
void DescribeLateIdStAd(BlockWriter& w) {
    // The count of 16-byte parameters, at byte 4 after the 4-byte description.
    const std::uint16_t count = w.Instruction().OperandWord(4);
    // Shown in decimal, unlike the hex counts of the other late-bound rows; it is formatted once
    // and used in both lines.
    const std::string parameters = DecimalOf(count);
    w.Line("'Parameter count = " + parameters + ".");
    w.Lines(
        "'VariantDescriptor of pointer to Object/PropertyValue is popped from top of stack (= 4 pops).\n"
        "'PropertyValue is assigned to property via call to object at CurrentObject pointer.");
    w.Line("'Parameter count popped from stack = " + parameters + " (= " + Pops(count) + " pops).");
    // Adds four for the popped value descriptor: 3 parameters give 12 + 4 = 16.
    w.Line("'Stack operations: Pop x" + Pops(count, 4) + ".");
}

// VarIndexLdVar and VarIndexLdRfVar: Parameter 2 Variants of indices; their own spellings of two
// lines.
template <bool Reference>
void DescribeVarIndexLoad(BlockWriter& w) {
    // Both spellings take the count from Parameter 2, while the offset stays in Parameter 1.
    const std::uint16_t count = w.P2();
    // Reference picks the wording only; both instantiations write the same numbers.
    w.Line(std::string(Reference ? "'Number of Variants to be popped off stack"
                                 : "'Number of Variant data types popped off stack") +
           " = &h{P2} (" + Pops(count) + " pops).");
    w.Lines(
        "'Address of source VariantDescriptor array is popped off stack.\n"
        "'Address of VariantDescriptor containing Index value is copied from (new) top of stack.\n"
        "'VariantDescriptor at source Indexed position is copied to destination VariantDescriptor.");
    StackCorrection(w, count);
    w.Line(Reference ? "'Address of destination VariantDescriptor is pushed onto stack."
                     : "'Address of destination VariantDesscriptor is pushed onto stack.");
    // One pop beyond the Variants, for the array address popped first; count 2 gives 8 + 1 = 9.
    w.Line("'Stack operations: Pop x" + Pops(count, 1) + ", Push x1.");
}

// VarIndexSt: Parameter 1 Variants of indices.
void DescribeVarIndexSt(BlockWriter& w) {
    // Here the only operand, P1, is the count, unlike the indexed loads, which keep it in
    // Parameter 2.
    const std::uint16_t count = w.P1();
    w.Line("'Number of VariantDescriptors used as function parameters = &h{P1} (= " + Pops(count) + " pops).");
    w.Lines(
        "'Address of VariantArray structure is popped off stack ( = pop x1).\n"
        "'VariantDescriptor of indexed variant's value is found at (new) top-of-stack.\n"
        "'VariantDescriptor of indexed variant's index is found at (next new) top-of-stack.\n"
        "'Indexed variant is stored into VariantArray at indexed position.\n"
        "'Stack correction is performed.");
    // Five pops beyond the counted Variants, one of them for the popped VariantArray address;
    // count 1 gives 4 + 5 = 9.
    w.Line("'Stack operations: Pop x" + Pops(count, 5) + ".");
}

// LitStr: the text is written as read, line breaks included.
void DescribeLitStr(BlockWriter& w) {
    // Read once so that the line and the datum show the same text; the slot comes from the single
    // operand.
    const std::string text = ReadTargetName(w.Pcode(), w.Slot1());
    w.TextLine("'StringText at Pointer = \"", text, "\".");
    w.Lines(kPushOne.Text());
    // The row's datum is empty, so this call supplies the string.
    w.TextDatum("'String data: \"", text, "\".");
}

// The integer literals: the value shown, then pushed.
constexpr Sentences kIntegerPushed = "'Integer value is pushed onto stack.\n'Stack operations: Push x1.";
// Shared by rows 0xB8 and 0xB9, which differ only in opcode.
constexpr Sentences kIntegerLiteral4 =
    "'Parameter 1 = 4 bytes.\n'Parameter 1 is Integer value.\n'Integer value = {i4}.";
// Datum for the same two rows; {i4} is the same placeholder their sentences use.
constexpr Sentences kIntegerDatum4 = "'Integer data: {i4}.";

// Nothing is known of these beyond their rows' description.
constexpr Sentences kUndetailed = "@Unknown";

// Rows ascend by opcode. A row holds an opcode, an operand layout and sentence templates, then an
// optional datum and describer. Rows with only kUndetailed take no operands, and rows without a
// describer consist of their templates alone.
constexpr OpcodeBlock kBlocks[] = {
    // LateMemCall
    {0x98,
     Operands(2, 2),
     {kTwoWords,
      "'Parameter 1 is offset into data pool.\n"
      "'Parameter 2 is number of Variants to be popped off stack.\n"
      "'Offset = &h{P1}."},
     {},
     DescribeLateMemCall},
    // LateMemLdVar
    {0x99,
     Operands(2, 2),
     {kTwoWords,
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is index into data pool.\n"
      "'Offset = &h{P1}.\n"
      "'Index = &h{P2}.",
      "@PoolSlot2"},
     kGetDatum,
     DescribeLateMemLdVar},
    // LateMemCallLdVar
    {0x9A,
     Operands(2, 2, 2),
     {kThreeWords,
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is index into data pool.\n"
      "'Parameter 3 is number of Variants to be popped off stack.\n"
      "'Offset = &h{P1}.\n"
      "'Index = &h{P2}."},
     {},
     DescribeLateMemCallLdVar},
    // LateMemSt
    {0x9B,
     Operands(2),
     {"@PoolIndex\n'Index points to Property.\n'Data pool location = &h{pool}."},
     "'Keyword: \"LET\".",
     DescribeLateMemSt},
    // LateMemCallSt: alone of its family without operand items.
    {0x9C, kNoOperands, {kTwoWords, kAssignmentHead, "@PoolSlot1"}, kAssignElementDatum, DescribeLateMemAssignment},
    // LateMemStAd
    {0x9D, Operands(2, 2), {kTwoWords, kAssignmentHead, "@PoolSlot1"}, kAssignElementDatum, DescribeLateMemAssignment},
    // LateIdCall
    {0xA0,
     Operands(4, 2),
     {"'Parameter 1 = 4 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 usage is method description.\n"
      "'Parameter 2 is number of Variants to be popped off stack.\n"
      "'MethodDescription = &h{D0}."},
     "'Call: Object Method.",
     DescribeLateIdCall},
    // LateIdLdVar
    {0xA1,
     Operands(2, 4),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 4 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is property description (2 bytes = ID, 2 bytes = type).\n"
      "'Offset = &h{P1}.",
      kDescriptionAt2,
      "'PropertyValue is retrieved from property of CurrentObject.\n"
      "'Proprety value is typed as Variant.\n"
      "'Address of VariantDescriptor is pushed onto stack.",
      kPushOne}},
    // LateIdCallLdVar
    {0xA2,
     Operands(2, 4, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 4 bytes.\n"
      "'Parameter 3 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 property description (2 bytes = ID, 2 bytes = type).\n"
      "'Parameter 3 is number of Variants to be popped off stack.\n"
      "'Offset = &h{P1}.",
      kDescriptionAt2},
     kGetDatum,
     DescribeLateIdCallLdVar},
    // LateIdSt
    {0xA3,
     Operands(4),
     {"'Parameter 1 = 4 bytes.\n"
      "'Parameter 1 is property description (2 bytes = ID, 2 bytes = type).",
      kDescriptionAt0,
      "'VariantDescriptor of PropertyValue is popped from top of stack (= 4 pops).\n"
      "'PropertyValue is assigned to property of CurrentObject.\n"
      "'Stack operations: Pop x4."}},
    // LateIdCallSt
    {0xA4,
     Operands(4, 2),
     {"'Parameter 1 = 4 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is offset into object's Descriptor table.\n"
      "'Parameter 2 is number of Variants to be popped off stack, -1.\n"
      "'Offset = &h{D0}."},
     {},
     DescribeLateIdCallSt},
    // LateIdStAd
    {0xA5,
     Operands(4, 2),
     {"'Parameter 1 = 4 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is property description (2 bytes = ID, 2 bytes = type).\n"
      "'Parameter 2 is number of 16 byte parameters to be popped off stack.",
      kDescriptionAt0},
     {},
     DescribeLateIdStAd},
    {0xA6, kNoOperands, {kUndetailed}},
    {0xA7, kNoOperands, {kUndetailed}},
    {0xA8, kNoOperands, {kUndetailed}},
    {0xA9, kNoOperands, {kUndetailed}},
    {0xAA, kNoOperands, {kUndetailed}},
    {0xAB, kNoOperands, {kUndetailed}},
    {0xAC, kNoOperands, {kUndetailed}},
    {0xAD, kNoOperands, {kUndetailed}},
    // VarIndexLdVar
    {0xAE, Operands(2, 2), {kTwoWords, kIndexedLoadHead}, {}, DescribeVarIndexLoad<false>},
    // VarIndexLdRfVar
    {0xAF, Operands(2, 2), {kTwoWords, kIndexedLoadHead}, {}, DescribeVarIndexLoad<true>},
    // VarIndexSt
    {0xB0,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is number of VariantDescriptors used as function parameters, -1."},
     {},
     DescribeVarIndexSt},
    {0xB1, kNoOperands, {kUndetailed}},
    // LitI2
    {0xB5,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n'Parameter 1 is Integer value.\n'Integer value = {i2}.", kIntegerPushed},
     "'Integer data: {i2}."},
    // LitI2FP
    {0xB6, kNoOperands, {kUndetailed}},
    // LitCy4: the stored integer, not scaled to units.
    {0xB7,
     Operands(4),
     {"'Parameter 1 = 4 bytes.\n"
      "'Parameter 1 is 4-Byte signed Currency value.\n"
      "'4-Byte signed Currency value = {i4}.\n"
      "'4-Byte signed Currency value is converted to 8-Byte signed Currency value.\n"
      "'8-Byte signed Currency value is pushed onto stack (= 2 pushes).\n"
      "'Stack operations: Push x2"},
     "'Currency data: {i4}."},
    // LitI4
    {0xB8, Operands(4), {kIntegerLiteral4, kIntegerPushed}, kIntegerDatum4},
    {0xB9, Operands(4), {kIntegerLiteral4, kIntegerPushed}, kIntegerDatum4},
    // LitR4FP
    {0xBA,
     Operands(4),
     {"'Parameter 1 = 4 bytes.\n"
      "'Parameter 1 is 4-Byte data value.\n"
      "'4-Byte data value = {r4}.\n"
      "'4-Byte data value is stored in FloatingPoint register stack.\n"
      "'Stack operations: None."},
     "'FloatingPoint data: {r4}."},
    // LitR8, LitR8FP
    {0xBB, kNoOperands, {kUndetailed}},
    {0xBC, kNoOperands, {kUndetailed}},
    {0xBD, kNoOperands, {kUndetailed}},
    {0xBE, kNoOperands, {kUndetailed}},
    // LitStr
    {0xBF,
     Operands(2),
     {"@PoolIndex\n'Pointer to string is pushed onto stack.", "@PoolSlot1",
      "'Pointer value is pushed onto stack.\n'Pointer value points to StringText."},
     {},
     DescribeLitStr},
};

}  // namespace

// Hands out kBlocks, which LeadFE80toBFBlocks places after the statement rows.
BlockTable LeadFE80toBFMemberBlocks() { return kBlocks; }

}  // namespace redere6
