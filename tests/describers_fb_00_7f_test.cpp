// The lead-byte opcodes FB 00-7F: the logical operations on integers and Variants, and the
// comparisons of each operand type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "pcode/OpcodeTables.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::DescribeOne;
using pcodetest::Join;
using pcodetest::kFailure;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kUnassignedLines;
using pcodetest::Lines;
using pcodetest::LinesAfterLabel;
using pcodetest::WithZeroOperands;

// The opcodes of FB 00-7F that are described as unassigned.
bool Unassigned(int opcode) {
    // The 27 unassigned opcodes. Below 0x29 each logical family of eight opcodes leaves free its
    // first byte and the three bytes that follow its integer forms (00, 04-06, 08, 0C-0E and so on
    // up to 28), and 77-7C lie between GreaterThan and Like. TheUnassignedOpcodesAndTheBlocks
    // checks this list against the describer's own Unassigned set, so the two must change
    // together.
    constexpr int kUnassigned[] = {0x00, 0x04, 0x05, 0x06, 0x08, 0x0C, 0x0D, 0x0E, 0x10, 0x14, 0x15, 0x16, 0x18, 0x1C,
                                   0x1D, 0x1E, 0x20, 0x24, 0x25, 0x26, 0x28, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C};
    // A linear search over the small array; any value not in it, one above 0x7F included, counts
    // as assigned.
    return std::find(std::begin(kUnassigned), std::end(kUnassigned), opcode) != std::end(kUnassigned);
}

// The opcodes with a 2-byte offset at which a Variant result is stored.
bool StoresAVariant(int opcode) {
    // The 19 opcodes whose row carries a 2-byte offset. Below 0x28 there is one per logical
    // family, at its base + 7 (07, 0F, 17, 1F, 27). From EqualTo to Like there are two per
    // comparison, for example 2F and 31 for EqualTo and 7D and 7F for Like. Both the line-count
    // test and the script-operand test take their expectations from this list.
    constexpr int kVariantForms[] = {0x07, 0x0F, 0x17, 0x1F, 0x27, 0x2F, 0x31, 0x3C, 0x3E, 0x49,
                                     0x4B, 0x56, 0x58, 0x63, 0x65, 0x70, 0x72, 0x7D, 0x7F};
    return std::find(std::begin(kVariantForms), std::end(kVariantForms), opcode) != std::end(kVariantForms);
}

// One whole instruction with its expected output. bytes starts with the FB lead, and datum is the
// full Datum text with its four blanks, empty for an unassigned opcode.
struct FamilyCase {
    Bytes bytes;
    Lines lines;  // the opcode line and the description lines
    std::string datum;
};

// One opcode of each family, in full.
TEST(DescribersFB00to7F, EachFamilyWritesItsLinesInOrder) {
    // Operand bytes are read low byte first: 10 FF prints as Offset = &hFF10, and 00 00 as &h0
    // with no leading zeros. The cases cover the shapes of the range: integer forms that pop twice
    // and push one, the Xor and And forms that overwrite the second Integer, the stored Variant
    // forms, the mixed Currency and floating-point comparison, Strings, Currency with four pops,
    // and two unassigned opcodes.
    const std::vector<FamilyCase> cases{
        {{0xFB, 0x01},
         {"    'FB 01, ImpUI1", "    'Perform <Implication> operation on two 1-Byte Unsigned Integers.",
          "    'First Integer is popped off stack.", "    'Second Integer is popped off stack.",
          "    '<Implication> operation is performed.", "    'Result of operation is pushed onto stack.",
          "    'Stack operations: Pop x2, Push x1."},
         "    'Logical operation: Implication."},
        {{0xFB, 0x11},
         {"    'FB 11, XorI4", "    'Perform <Xor> operation on two 4-Byte Integers.",
          "    'First Integer is popped off stack.",
          "    '<Xor> operation is performed with second Integer located at new top of stack.",
          "    'Result of operation overwrites second Integer.", "    'Stack operations: Pop x1, overwrite."},
         "    'Logical operation: Xor."},
        {{0xFB, 0x23},
         {"    'FB 23, AndUI1", "    'Perform <And> operation on two 1-Byte Unsigned Integers.",
          "    'First Integer is popped off stack.",
          "    '<And> operation is performed with second Integer located at new top of stack.",
          "    'Result of operation overwrites second Integer.", "    'Stack operations: Pop x1, overwrite."},
         "    'Logical/Bitwise operation: And."},
        {{0xFB, 0x07, 0x10, 0xFF},
         {"    'FB 07, ImpVar, 10, FF", "    'Perform <Implication> operation on two Variants.",
          "    'Parameter 1 = 2 bytes.", "    'Parameter 1 is offset into memory.", "    'Offset = &hFF10.",
          "    'Address of first VariantDescriptor is popped off stack.",
          "    'Address of second VariantDescriptor is popped off stack.", "    '<Implication> operation is performed.",
          "    'VariantDescriptor flag of result of operation is stored at offset.",
          "    'VariantDescriptor value of result of operation is stored at offset + 8.",
          "    'Address of offset is pushed onto stack.", "    'Stack operations: Pop x2, Push x1."},
         "    'Logical operation: Implication."},
        {{0xFB, 0x2F, 0x34, 0x12},
         {"    'FB 2F, EqVar, 34, 12", "    'Perform <EqualTo> operation on two Variants.",
          "    'Parameter 1 = 2 bytes.", "    'Parameter 1 is offset into memory.", "    'Offset = &h1234.",
          "    'Address of first VariantDescriptor is popped off stack.",
          "    'Address of second VariantDescriptor is popped off stack.", "    '<EqualTo> operation is performed.",
          "    'Result of operation = TRUE(-1) if Variants are equal.",
          "    'Result of operation = FALSE(0) if Variants are not equal.",
          "    'VariantDescriptor flag of result of operation (&h0B) is stored at offset.",
          "    'VariantDescriptor value of result of operation is stored at offset + 8.",
          "    'Address of offset is pushed onto stack.", "    'Stack operations: Pop x2, Push x1."},
         "    'Arithmetic operation: EqualTo."},
        {{0xFB, 0x35},
         {"    'FB 35, EqCyR8", "    'Perform <EqualTo> operation on a Currency and an 8-Byte data value.",
          "    'Currency value (2 8-Byte values) is popped off stack.",
          "    '8-Byte data value is found on FloatingPoint register stack.", "    '<EqualTo> operation is performed.",
          "    'Result of operation = TRUE(-1) if Currency value equals 8-Byte data value.",
          "    'Result of operation = FALSE(0) if Currency value does not equal 8-Byte data value.",
          "    'Result of operation is pushed onto stack.", "    'Stack operations: Pop x2, Push x1."},
         "    'Arithmetic operation: EqualTo."},
        {{0xFB, 0x3D},
         {"    'FB 3D, NeStr", "    'Perform <NotEqualTo> operation on two Strings.",
          "    'Pointer to first String is popped off stack.", "    'Pointer to second String is popped off stack.",
          "    '<NotEqualTo> operation is performed.", "    'Result of operation = TRUE(-1) if Strings are not equal.",
          "    'Result of operation = FALSE(0) if Strings are equal.", "    'Result of operation is pushed onto stack.",
          "    'Stack operations: Pop x2, Push x1."},
         "    'Arithmetic operation: NotEqualTo."},
        {{0xFB, 0x48},
         {"    'FB 48, LeCy", "    'Perform <LessThanOrEqualTo> operation on two Currency data types.",
          "    'First Currency data value (8 bytes) is popped off stack.",
          "    'Second Currency data value (8 bytes) is popped off stack.",
          "    '<LessThanOrEqualTo> operation is performed.",
          "    'Result of operation = TRUE(-1) if second Currency is LessThan or EqualTo first Currency.",
          "    'Result of operation = FALSE(0) if second Currency is GreaterThan first Currency.",
          "    'Result of operation is pushed onto stack.", "    'Stack operations: Pop x4, Push x1."},
         "    'Logical operation: LessThanOrEqualTo."},
        {{0xFB, 0x70, 0x10, 0xFF},
         {"    'FB 70, GtVar, 10, FF", "    'Perform <GreaterThan> operation on two Variants.",
          "    'Parameter 1 = 2 bytes.", "    'Parameter 1 is offset into memory.", "    'Offset = &hFF10.",
          "    'Address of first VariantDescriptor is popped off stack.",
          "    'Address of second VariantDescriptor is popped off stack.", "    '<GreaterThan> operation is performed.",
          "    'Result of operation = TRUE(-1) if second Variant is GreaterThan first Variant.",
          "    'Result of operation = FALSE(0) if second Variant is LessThan or EqualTo first Variant.",
          "    'VariantDescriptor flag of result (&h0B) is stored at offset.",
          "    'VariantDescriptor value of result is stored at offset + 8.",
          "    'Address of offset is pushed onto stack.", "    'Stack operations: Pop x2, Push x1."},
         "    'Logical operation: GreaterThan."},
        {{0xFB, 0x7F, 0x00, 0x00},
         {"    'FB 7F, LikeTextVar, 00, 00", "    'Perform <Like> operation on two Variants.",
          "    'Parameter 1 = 2 bytes.", "    'Parameter 1 is offset into memory.", "    'Offset = &h0.",
          "    'Address of first VariantDescriptor is popped off stack.",
          "    'Address of second VariantDescriptor is popped off stack.", "    '<Like> operation is performed.",
          "    'Result of operation = TRUE(-1) if second Variant is Like first Variant.",
          "    'Result of operation = FALSE(0) if second Variant is not Like first Variant.",
          "    'VariantDescriptor flag of result is stored at offset.",
          "    'VariantDescriptor value of result is stored at offset + 8.",
          "    'Address of offset is pushed onto stack.", "    'Stack operations: Pop x2, Push x1."},
         "    'Logical operation: Like."},
        {{0xFB, 0x0D},
         {"    'FB 0D, InvalidExcode", kUnassignedLines[0], kUnassignedLines[1], kUnassignedLines[2],
          kUnassignedLines[3], kUnassignedLines[4]},
         ""},
        {{0xFB, 0x7A},
         {"    'FB 7A, InvalidExcode", kUnassignedLines[0], kUnassignedLines[1], kUnassignedLines[2],
          kUnassignedLines[3], kUnassignedLines[4]},
         ""},
    };
    for (const FamilyCase& c : cases) {
        // Naming each case by its opcode line lets a failure show which instruction it came from.
        SCOPED_TRACE(c.lines.front());
        pcodetest::PcodeRun run(c.bytes, 2, 4);
        // Describes the instruction at offset 18, so the label reads L00000018. The walk test
        // below reads offsets the same way, with offset 10 labelled L00000010.
        const Description d = DescribeOne(run, 18);
        EXPECT_EQ(run.Details().front(), "L00000018: ");
        // The lines after the label must match in both content and order, the opcode line first.
        EXPECT_EQ(LinesAfterLabel(run), c.lines);
        EXPECT_EQ(d.Datum, c.datum);
        // The current offset moves past the whole instruction: 18 + 2 = 20 for the two-byte forms
        // and 18 + 4 = 22 for the Variant forms with their two operand bytes.
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 18 + c.bytes.size());
    }
}

struct LineCase {
    Bytes bytes;
    int line;
    std::string text;  // without the four blanks
};

// The lines whose text departs from their family's, and the operand's values.
TEST(DescribersFB00to7F, TheLinesThatDifferFromTheirFamily) {
    // Each case pins one line whose text cannot be derived from its family's pattern. The offset
    // cases show that 00 80 prints as &h8000 and FF FF as &hFFFF, so the two bytes are shown as an
    // unsigned 16-bit value in hex, with no sign and no leading zeros.
    const std::vector<LineCase> cases{
        // Grouped opcodes show their first member's row.
        {{0xFB, 0x1A}, 1, "'Perform <Or> operation on two 2-Byte Integers."},
        {{0xFB, 0x1B}, 1, "'Perform <Or> operation on two 2-Byte Integers."},
        {{0xFB, 0x4F}, 1, "'Perform <LessThanOrEqualTo> operation on a Currency and an 8-Byte data value."},
        {{0xFB, 0x55}, 1, "'Perform <GreaterThanOrEqualTo> operation on two Currency data types."},
        // Any offset is shown unchanged, under the same role line.
        {{0xFB, 0x07, 0x10, 0xFF}, 3, "'Parameter 1 is offset into memory."},
        {{0xFB, 0x07, 0x10, 0xFF}, 4, "'Offset = &hFF10."},
        {{0xFB, 0x07, 0x00, 0x00}, 4, "'Offset = &h0."},
        {{0xFB, 0x3E, 0x00, 0x80}, 4, "'Offset = &h8000."},
        {{0xFB, 0x49, 0xFF, 0xFF}, 4, "'Offset = &hFFFF."},
        // The floating-point comparisons pop nothing; Currency takes four pops.
        {{0xFB, 0x2C}, 8, "'Stack operations: Push x1."},
        {{0xFB, 0x2D}, 8, "'Stack operations: Push x1."},
        {{0xFB, 0x2E}, 8, "'Stack operations: Pop x4, Push x1."},
        // Two closing parentheses on the Variants of the stack, one on the stored Variants.
        {{0xFB, 0x33}, 6, "'Result of operation = FALSE(0)) if Variants are not equal."},
        {{0xFB, 0x34}, 6, "'Result of operation = FALSE(0)) if Variants are not equal."},
        {{0xFB, 0x2F, 0x00, 0x00}, 9, "'Result of operation = FALSE(0) if Variants are not equal."},
        {{0xFB, 0x40}, 6, "'Result of operation = FALSE(0) if Variants are equal."},
        {{0xFB, 0x41}, 6, "'Result of operation = FALSE(0)) if Variants are equal."},
        // EqCy speaks of Currency values, NeCy of Currency data values.
        {{0xFB, 0x2E}, 2, "'First Currency value (8 bytes) is popped off stack."},
        {{0xFB, 0x2E}, 4, "'<EqualTo> operation is performed."},
        {{0xFB, 0x3B}, 2, "'First Currency data value (8 bytes) is popped off stack."},
        {{0xFB, 0x3B}, 4, "'<NotEqualTo> operation is performed."},
        {{0xFB, 0x3B}, 5, "'Result of operation = TRUE(-1) if Currency data values are not equal."},
        {{0xFB, 0x62}, 2, "'First Currency value (8 bytes) is popped off stack."},
        {{0xFB, 0x6F}, 3, "'Second Currency value (8 bytes) is popped off stack."},
        {{0xFB, 0x55}, 3, "'Second Currency data value (8 bytes) is popped off stack."},
        // LtR4 speaks of 8-byte values although its row says 4; the other R4 members of 4.
        {{0xFB, 0x60}, 2, "'First 8-Byte data value is found on FloatingPoint register stack."},
        {{0xFB, 0x61},
         5,
         "'Result of operation = TRUE(-1) if second 8-Byte data value is LessThan first 8-Byte data value."},
        {{0xFB, 0x46}, 2, "'First 4-Byte data value is found on FloatingPoint register stack."},
        {{0xFB, 0x53}, 2, "'First 4-Byte data value is found on FloatingPoint register stack."},
        {{0xFB, 0x6D}, 2, "'First 4-Byte data value is found on FloatingPoint register stack."},
        {{0xFB, 0x39}, 3, "'Second 4-Byte data value is found on FloatingPoint register stack."},
        // GeTextVarBool spells its operation apart; GeVarBool does not.
        {{0xFB, 0x5B}, 4, "'<GreaterThan Or EqualTo> operation is performed."},
        {{0xFB, 0x5A}, 4, "'<GreaterThanOrEqualTo> operation is performed."},
        // GtVarBool reverses the operands, GtTextVarBool does not; LtVarBool says "is".
        {{0xFB, 0x74}, 5, "'Result of operation is TRUE(-1) if first Variant is GreaterThan second Variant."},
        {{0xFB, 0x74}, 6, "'Result of operation is FALSE(0)) if first Variant is LessThan or EqualTo second Variant."},
        {{0xFB, 0x75}, 5, "'Result of operation = TRUE(-1) if second Variant is GreaterThan first Variant."},
        {{0xFB, 0x67}, 5, "'Result of operation is TRUE(-1) if second Variant is LessThan first Variant."},
        {{0xFB, 0x67},
         6,
         "'Result of operation is FALSE(0)) if second Variant is GreaterThan or EqualTo first Variant."},
        {{0xFB, 0x68}, 6, "'Result of operation = FALSE(0) if second Variant is GreaterThan or EqualTo first Variant."},
        // Where each stored Variant form says its result lies.
        {{0xFB, 0x70, 0x10, 0xFF}, 10, "'VariantDescriptor flag of result (&h0B) is stored at offset."},
        {{0xFB, 0x49, 0x10, 0xFF}, 10, "'VariantDescriptor flag of result of operation (&h0B) is stored at offset."},
        {{0xFB, 0x7D, 0x10, 0xFF}, 10, "'VariantDescriptor flag of result is stored at offset."},
        {{0xFB, 0x63, 0x10, 0xFF}, 11, "'VariantDescriptor value of result is stored at offset + 8."},
        {{0xFB, 0x58, 0x10, 0xFF}, 11, "'VariantDescriptor value of result of operation is stored at offset + 8."},
        {{0xFB, 0x3C, 0x10, 0xFF}, 10, "'VariantDescriptor flag of result of operation (&h0B) is stored at offset."},
        {{0xFB, 0x17, 0x10, 0xFF}, 8, "'VariantDescriptor flag of result of operation is stored at offset."},
        {{0xFB, 0x42}, 5, "'Result of operation = TRUE(-1) if Currency value is not equal to 8-Byte data value."},
    };
    for (const LineCase& c : cases) {
        // Only the description lines are checked here, so DescribeOne is given no offset.
        pcodetest::PcodeRun run(c.bytes, 2);
        const Description d = DescribeOne(run);
        // This loop has no SCOPED_TRACE, so the failure message names the opcode byte in hex and
        // the line index.
        EXPECT_EQ(d.Lines[c.line], "    " + c.text) << "FB " << std::hex << int(c.bytes[1]) << " line " << c.line;
    }
}

// Every opcode writes as many lines as its family has, line 1 included, and none is empty.
TEST(DescribersFB00to7F, EachOpcodeHasTheLineCountOfItsFamily) {
    // Walks all 128 opcodes of the range, the unassigned ones included.
    for (int opcode = 0; opcode < 0x80; ++opcode) {
        SCOPED_TRACE(opcode);
        // The instruction bytes come from the LeadFB table helper. The Variant forms are expected
        // to give their full 11 or 13 lines here, so they are described whole and not as cut off.
        pcodetest::PcodeRun run(WithZeroOperands(OpcodeTable::LeadFB, opcode), 2);
        const Description d = DescribeOne(run);
        // The order of the tests below matters. An unassigned opcode such as 04 and a Variant form
        // such as 07 both lie at or below 0x0B and would otherwise be expected to give 6. Traced
        // through the tests: 07 gives 11, 2F gives 13, 09 gives 6, 11 gives 5, 35 gives 8 and 0D
        // gives 5.
        int expected = 8;  // a comparison of two values on the stacks
        if (Unassigned(opcode))
            expected = 5;
        else if (StoresAVariant(opcode))
            expected = opcode < 0x28 ? 11 : 13;
        else if (opcode <= 0x0B)
            expected = 6;  // Implication and Equivalence on integers
        else if (opcode <= 0x23)
            expected = 5;  // Xor, Or and And overwriting the second integer
        int count = 0;
        while (count < DescriptionLines::kCount && !d.Lines[count + 1].empty()) ++count;
        EXPECT_EQ(count, expected);
        // Object Details holds the label and the opcode line before the description lines, so its
        // size is 2 more than the count.
        EXPECT_EQ(run.Details().size(), 2u + static_cast<std::size_t>(expected));
    }
}

// The datum of each opcode reaches the source list behind its label; the unassigned write none.
TEST(DescribersFB00to7F, TheDatumsOfEachRelation) {
    struct DatumRange {
        int first, last;
        std::string datum;
    };
    // The ranges run in order with no gap or overlap, and each unassigned stretch carries an empty
    // datum. 0x66 has a range of its own because its datum has no closing period, which the walk
    // test expects as well. 36-3F and 40-42 name the same NotEqualTo, the first as Arithmetic and
    // the second as Logical.
    const DatumRange ranges[] = {
        {0x00, 0x00, ""},
        {0x01, 0x03, "'Logical operation: Implication."},
        {0x04, 0x06, ""},
        {0x07, 0x07, "'Logical operation: Implication."},
        {0x08, 0x08, ""},
        {0x09, 0x0B, "'Logical operation: Equivalence."},
        {0x0C, 0x0E, ""},
        {0x0F, 0x0F, "'Logical operation: Equivalence."},
        {0x10, 0x10, ""},
        {0x11, 0x13, "'Logical operation: Xor."},
        {0x14, 0x16, ""},
        {0x17, 0x17, "'Logical operation: Xor."},
        {0x18, 0x18, ""},
        {0x19, 0x1B, "'Logical operation: Or."},
        {0x1C, 0x1E, ""},
        {0x1F, 0x1F, "'Logical operation: Or."},
        {0x20, 0x20, ""},
        {0x21, 0x23, "'Logical/Bitwise operation: And."},
        {0x24, 0x26, ""},
        {0x27, 0x27, "'Logical/Bitwise operation: And."},
        {0x28, 0x28, ""},
        {0x29, 0x35, "'Arithmetic operation: EqualTo."},
        {0x36, 0x3F, "'Arithmetic operation: NotEqualTo."},
        {0x40, 0x42, "'Logical operation: NotEqualTo."},
        {0x43, 0x4F, "'Logical operation: LessThanOrEqualTo."},
        {0x50, 0x5C, "'Logical operation: GreaterThanOrEqualTo."},
        {0x5D, 0x65, "'Logical operation: LessThan."},
        {0x66, 0x66, "'Logical operation: LessThan"},
        {0x67, 0x69, "'Logical operation: LessThan."},
        {0x6A, 0x76, "'Logical operation: GreaterThan."},
        {0x77, 0x7C, ""},
        {0x7D, 0x7F, "'Logical operation: Like."},
    };
    // Counts every opcode tested. The total reaches 0x80 only if the lengths of the ranges add up
    // to 128.
    int covered = 0;
    for (const DatumRange& range : ranges) {
        for (int opcode = range.first; opcode <= range.last; ++opcode, ++covered) {
            pcodetest::PcodeRun run(WithZeroOperands(OpcodeTable::LeadFB, opcode), 0, 4);
            // Described at offset 7, so the source line is labelled L00000007.
            DescribeOne(run, 7);
            // An unassigned opcode must leave the source list empty. Any other opcode writes one
            // line: four blanks, the label, six blanks and then the datum.
            const Lines expected = range.datum.empty() ? Lines{} : Lines{"    L00000007:      " + range.datum};
            EXPECT_EQ(run.SourceLines(), expected) << opcode;
        }
    }
    EXPECT_EQ(covered, 0x80) << "the ranges above cover FB 00-7F";
}

// For a stored Variant form the script gets one operand of 2 bytes. Every other opcode has Count 0
// and Sizes[0] 0, and no opcode of the range sets List.
TEST(DescribersFB00to7F, OnlyTheStoredVariantFormsGiveTheScriptAnOperand) {
    for (int opcode = 0; opcode < 0x80; ++opcode) {
        SCOPED_TRACE(opcode);
        pcodetest::PcodeRun run(WithZeroOperands(OpcodeTable::LeadFB, opcode), 0);
        const ScriptOperands operands = DescribeOne(run).Script.Operands;
        EXPECT_EQ(operands.Count, StoresAVariant(opcode) ? 1 : 0);
        EXPECT_EQ(operands.Sizes[0], StoresAVariant(opcode) ? 2 : 0);
        EXPECT_FALSE(operands.List);
    }
}

// The unassigned opcodes get the five unassigned lines and no block; every other opcode has one
// block, so none is left undetailed or falls back on the bare "(unknown)".
TEST(DescribersFB00to7F, TheUnassignedOpcodesAndTheBlocks) {
    // Opcodes below 0x40 are looked up in the first block table and the rest in the second.
    const BlockTable low = LeadFB00to3FBlocks();
    const BlockTable high = LeadFB40to7FBlocks();
    for (int opcode = 0; opcode < 0x80; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        const BlockTable table = opcode < 0x40 ? low : high;
        // Counts the blocks for this opcode. Each assigned opcode must have exactly one and each
        // unassigned opcode none, so a duplicate block also fails.
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        // The local Unassigned list must agree with the describer's own set for the FB lead byte.
        EXPECT_EQ(DescriberFor(0xFB, op).Unassigned.Contains(op), Unassigned(opcode));
        EXPECT_EQ(blocks, Unassigned(opcode) ? 0 : 1);

        pcodetest::PcodeRun run(WithZeroOperands(OpcodeTable::LeadFB, opcode), 2);
        const Description d = DescribeOne(run);
        EXPECT_NE(d.Lines[1], "(unknown)");
        EXPECT_NE(d.Lines[2], "(unknown)");
        if (Unassigned(opcode))
            EXPECT_EQ(LinesAfterLabel(run), (Lines{run.Details()[1], kUnassignedLines[0], kUnassignedLines[1],
                                                   kUnassignedLines[2], kUnassignedLines[3], kUnassignedLines[4]}));
        else
            EXPECT_EQ(d.Lines[1], "    '" + std::string(LeadFBOpcodes()[op].Description));
    }
    // Each block must sit in the table for its own half of the range.
    for (const OpcodeBlock& block : low) EXPECT_LT(block.Opcode, 0x40);
    for (const OpcodeBlock& block : high) EXPECT_TRUE(block.Opcode >= 0x40 && block.Opcode < 0x80);
}

TEST(DescribersFB00to7F, TheDecodingStateIsLeftAsItWas) {
    // The sample takes in integer, stored Variant, comparison, Currency/floating-point,
    // GreaterThan and Like forms.
    for (const int opcode : {0x01, 0x07, 0x2F, 0x33, 0x4F, 0x70, 0x7E}) {
        SCOPED_TRACE(opcode);
        pcodetest::PcodeRun run(WithZeroOperands(OpcodeTable::LeadFB, opcode), 0);
        // These values are set first, so the test can see whether describing the instruction
        // overwrites them.
        run.ctx.Pcode.CurrentObject = "frmMain";
        run.ctx.Pcode.MemberStackEffect = "Pop x2";
        const Description d = DescribeOne(run);
        // None of these opcodes ends or exits a procedure, and none marks it as a function.
        EXPECT_EQ(d.Exit, ExitKind::None);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureEndSeen);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureIsFunction);
        EXPECT_EQ(run.ctx.Pcode.CurrentObject, "frmMain");
        EXPECT_EQ(run.ctx.Pcode.MemberStackEffect, "Pop x2");
    }
}

// A Variant form whose offset runs past the end of the code fails as a whole and moves on by its
// row's length.
TEST(DescribersFB00to7F, ACutOffVariantFormIsInvalidCodeFlow) {
    // Each instruction stops before both of its operand bytes are present: 07 has one, 2F none and
    // 7D one. The opcode line lists only the bytes that exist.
    const std::vector<std::pair<Bytes, std::string>> cases{
        {{0xFB, 0x07, 0x10}, "    'FB 07, ImpVar, 10"},
        {{0xFB, 0x2F}, "    'FB 2F, EqVar"},
        {{0xFB, 0x7D, 0xFF}, "    'FB 7D, LikeVar, FF"},
    };
    for (const auto& [bytes, opcodeLine] : cases) {
        SCOPED_TRACE(opcodeLine);
        pcodetest::PcodeRun run(bytes, 2, 4);
        const Description d = DescribeOne(run, 40);
        // Object Details gets the label, the opcode line and then the invalid-code-flow lines in
        // place of any description.
        const Lines expected = Join({"L00000040: ", opcodeLine}, kInvalidCodeFlowLines);
        EXPECT_EQ(run.Details(), expected);
        EXPECT_TRUE(d.Failed);
        // The source list shows the failure text instead of a datum, with two blanks after the
        // label.
        EXPECT_EQ(run.SourceLines(), Lines{"    L00000040:  " + kFailure});
        // The failure is reported only in the description and the listings; ErrorStatus stays 0.
        EXPECT_EQ(run.ctx.ErrorStatus, 0);
        // The offset still moves by the row's length, 40 + 1 lead byte + 3 = 44, however many
        // bytes were actually present.
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 44u);
    }
}

// A walked procedure of FB instructions moves past each by its length.
TEST(DescribersFB00to7F, AWalkStepsOverEachInstruction) {
    // The run starts with no code. The image is loaded afterwards, so the instructions can sit at
    // 0x40 inside 256 zero bytes.
    pcodetest::PcodeRun run({}, 0, 4);
    // Four FB instructions and then a single byte 14: FB 29 at 0, FB 70 08 00 at 2, FB 0D at 6, FB
    // 66 at 8 and 14 at 10.
    const Bytes code{0xFB, 0x29, 0xFB, 0x70, 0x08, 0x00, 0xFB, 0x0D, 0xFB, 0x66, 0x14};
    Bytes image(0x100, 0);
    std::copy(code.begin(), code.end(), image.begin() + 0x40);
    run.Load(image);
    // Walks from 0x40 over the code's 11 bytes. The labels count from the start of the walk, not
    // from the start of the image.
    run.Walk(0x40, static_cast<std::uint32_t>(code.size()));
    // FB 0D at 6 is unassigned and writes no source line, so the list jumps from 2 to 8. The 14 at
    // 10 gives the End procedure line.
    EXPECT_EQ(run.SourceLines(), (Lines{
                                     "    L00000000:      'Arithmetic operation: EqualTo.",
                                     "    L00000002:      'Logical operation: GreaterThan.",
                                     "    L00000008:      'Logical operation: LessThan",
                                     "    L00000010:      'Flow control: End procedure.",
                                 }));
}

}  // namespace
