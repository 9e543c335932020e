// The one-byte opcodes C0 to FA: division, logic, comparisons, conversions and the literals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "describers/DescriberFrame.h"
#include "describers/OneByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "pcode/OpcodeTables.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Described;
using pcodetest::Indented;

// The failure text that replaces the datum and the source line when a literal cannot be described;
// the tests below add the four-space indent before comparing.
constexpr std::string_view kFailure = "'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE.";

// The opcode's lines after line 1 are the sentences but the last, which is its datum.
void ExpectLinesThenDatum(std::uint8_t opcode, const std::vector<std::string>& sentences) {
    // The cast to int makes the trace print the opcode as a number rather than as a character.
    SCOPED_TRACE(static_cast<int>(opcode));
    // Only the opcode byte is given, because the opcodes checked through this helper take no
    // operand bytes.
    Described d({opcode});
    // Indented applies the line indent to every sentence, so the datum compared below carries the
    // same indent as the other lines.
    std::vector<std::string> expected = Indented(sentences);
    // The datum is not one of the lines that AfterLineOne returns, so it is taken off the expected
    // lines and checked on its own.
    const std::string datum = expected.back();
    expected.pop_back();
    EXPECT_EQ(d.AfterLineOne(), expected);
    EXPECT_EQ(d.description.Datum, datum);
}

// Searches OneByteC0toFFBlocks linearly by opcode and returns nullptr when no block matches, which
// the test below relies on for the lead bytes FB to FF.
const OpcodeBlock* BlockOf(std::uint8_t opcode) {
    const BlockTable table = OneByteC0toFFBlocks();
    const auto block =
        std::find_if(table.begin(), table.end(), [&](const OpcodeBlock& s) { return s.Opcode == opcode; });
    return block == table.end() ? nullptr : &*block;
}

// Checks the block table against the whole range: one block for each opcode from C0 to FA, none
// for FB to FF, and only F8 shown as unknown.
TEST(DescribersC0toFF, EveryOpcodeUpToFAHasABlockAndOnlyF8IsUnknown) {
    // The describer that DescriberFor returns for 0 and C0 provides the Unassigned set checked for
    // each opcode of the range.
    const Describer& describer = DescriberFor(0, 0xC0);
    for (int opcode = 0xC0; opcode <= 0xFA; ++opcode) {
        const auto op = static_cast<std::uint8_t>(opcode);
        EXPECT_FALSE(describer.Unassigned.Contains(op)) << opcode;
        const OpcodeBlock* block = BlockOf(op);
        ASSERT_NE(block, nullptr) << opcode;
        // Comparing two booleans makes the check work both ways: F8 must start with "@Unknown",
        // and every other opcode must not.
        EXPECT_EQ(block->Lines[0].Text() == "@Unknown", op == 0xF8) << opcode;
    }
    for (int lead = 0xFB; lead <= 0xFF; ++lead)
        EXPECT_EQ(BlockOf(static_cast<std::uint8_t>(lead)), nullptr) << "a lead byte is never described here";
    // 0xFB - 0xC0 is 59, the number of opcodes from C0 to FA. Since each of them found its own
    // block above, the table can hold no extra or duplicate block.
    EXPECT_EQ(OneByteC0toFFBlocks().size(), 0xFBu - 0xC0u) << "one block per opcode";
}

// Covers one comparison for each operand kind: Integer on the stack (D0), 4-byte and 8-byte
// floating-point registers (D2, CD), the floating-point register stack (DC), Currency on the stack
// (D8, DD) and Currency against floating point (E3). The sentences are kept word for word, odd
// wording included.
TEST(DescribersC0toFF, EachOperandKindOfTheComparisonsHasItsLines) {
    const std::vector<std::pair<std::uint8_t, std::vector<std::string>>> cases{
        {0xD0,
         {"'First Integer is popped off stack.", "'Second Integer is popped off stack.",
          "'<LessThan> operation is performed.",
          "'Result of operation = TRUE(-1) if second Integer is LessThan first Integer.",
          "'Result of operation = FALSE(0) if second Integer is GreaterThan or EqualTo first Integer.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Pop x2, Push x1.",
          "'Arithmetic operation: LessThan."}},
        // 4-byte registers, 8-byte result lines: as the instruction set's notes have them.
        {0xD2,
         {"'First 4-Byte data value is located at FloatingPoint register ST0.",
          "'Second 4-Byte data value is located at FloatingPoint register ST1.",
          "'Data values are popped off FloatingPoint registers.", "'<LessThan> operation is performed.",
          "'Result of operation = TRUE(-1) if second 8-Byte data value is LessThan first 8-Byte data value.",
          "'Result of operation = FALSE(0) if second 8-Byte data value is GreaterThan or EqualTo first 8-Byte data "
          "value.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Push x1.",
          "'Arithmetic operation: LessThan."}},
        {0xDC,
         {"'First 4-Byte data value is found on FloatingPoint register stack.",
          "'Second 4-Byte data value is found on FloatingPoint register stack.",
          "'Data values are popped off FloatingPoint registers.", "'<GreaterThan> operation is performed.",
          "'Result of operation = TRUE(-1) if second 4-Byte data value is GreaterThan first 4-Byte data value.",
          "'Result of operation = FALSE(0) if second 4-Byte data value is LessThan or EqualTo first 4-Byte data "
          "value.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Push x1.",
          "'Arithmetic operation: GreaterThan."}},
        {0xD8,
         {"'First Currency data value (8 bytes) is popped off stack.",
          "'Second Currency data value (8 bytes) is popped off stack.", "'<LessThanOrEqualTo> operation is performed.",
          "'Result of operation = TRUE(-1) if second Currency is LessThan or EqualTo first Currency.",
          "'Result of operation = FALSE(0) if second Currency is GreaterThan first Currency.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Pop x4, Push x1.",
          "'Arithmetic operation: LessThanOrEqualTo."}},
        {0xDD,
         {"'First Currency value (8 bytes) is popped off stack.",
          "'Second Currency value (8 bytes) is popped off stack.", "'<GreaterThan> operation is performed.",
          "'Result of operation = TRUE(-1) if second Currency is GreaterThan first Currency.",
          "'Result of operation = FALSE(0) if second Currency is LessThan or EqualTo first Currency.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Pop x4, Push x1.",
          "'Arithmetic operation: GreaterThan."}},
        {0xE3,
         {"'Currency value (2 8-Byte values) is popped off stack.",
          "'8-Byte data value is found on FloatingPoint register stack.",
          "'8-Byte data value is popped off FloatingPoint register stack.",
          "'<GreaterThanOrEqualTo> operation is performed.",
          "'Result of operation = TRUE(-1) if Currency value is GreaterThan or EqualTo 8-Byte data value.",
          "'Result of operation = FALSE(0) if Currency value is LessThan 8-Byte data value.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Pop x2, Push x1.",
          "'Arithmetic operation: GreaterThanOrEqualTo."}},
        // FALSE before TRUE, "Results".
        {0xCD,
         {"'First 8-Byte data value is found on FloatingPoint register ST0.",
          "'Second 8-Byte data value is found on FloatingPoint register ST1.",
          "'Data values are popped off FloatingPoint registers.", "'<NotEqualTo> operation is performed.",
          "'Results of comparison = FALSE(0) if data values are the same.",
          "'Results of operation = TRUE(-1) if data values are not the same.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Push x1.",
          "'Arithmetic operation: NotEqualTo."}},
    };
    // Each case passes its datum as the last sentence, and ExpectLinesThenDatum splits it off.
    for (const auto& [opcode, sentences] : cases) ExpectLinesThenDatum(opcode, sentences);
}

// Every comparison names, in its operation line and its datum, the relation of its row.
TEST(DescribersC0toFF, EachComparisonNamesTheRelationOfItsRow) {
    // C6 to E3 is the comparison block. Each opcode's row text in OneByteOpcodes names its
    // relation between angle brackets.
    for (int opcode = 0xC6; opcode <= 0xE3; ++opcode) {
        SCOPED_TRACE(opcode);
        const std::string_view row = OneByteOpcodes()[static_cast<std::size_t>(opcode)].Description;
        // Takes the text between the first '<' and the first '>'. For "x<LessThan>", '<' is at 1
        // and '>' at 10, so substr(2, 8) gives "LessThan".
        const std::string relation(row.substr(row.find('<') + 1, row.find('>') - row.find('<') - 1));
        Described d({static_cast<std::uint8_t>(opcode)});
        const std::vector<std::string> lines = d.AfterLineOne();
        // Exactly one operation line must name the relation, so a repeated line or a wrong
        // relation both fail.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "    '<" + relation + "> operation is performed."), 1);
        // C7 is the only comparison whose datum says Logical. The next test pins that down against
        // C6.
        const std::string kind = opcode == 0xC7 ? "Logical" : "Arithmetic";
        EXPECT_EQ(d.description.Datum, "    '" + kind + " operation: " + relation + ".");
    }
}

// C6 and C7 produce identical lines after line one. Only the word Arithmetic or Logical in the
// datum tells them apart.
TEST(DescribersC0toFF, EqI2AndEqI4DifferOnlyInTheDatum) {
    Described i2({0xC6});
    Described i4({0xC7});
    EXPECT_EQ(i2.AfterLineOne(), i4.AfterLineOne());
    EXPECT_EQ(i2.description.Datum, "    'Arithmetic operation: EqualTo.");
    EXPECT_EQ(i4.description.Datum, "    'Logical operation: EqualTo.");
}

// Division, modulus, Not, And, Or and a sample of conversions. Each last sentence is the datum,
// which differs in kind: Arithmetic, Logical/Bitwise, Logical or Type Conversion.
TEST(DescribersC0toFF, DivisionLogicAndConversionLines) {
    const std::vector<std::pair<std::uint8_t, std::vector<std::string>>> cases{
        {0xC0,
         {"'First Integer is popped off stack.", "'Second Integer is popped off stack.",
          "'Second Integer is divided by first Integer.", "'Integer result is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1.", "'Arithmetic operation: Division."}},
        {0xC2,
         {"'First Integer is popped off stack.", "'Second Integer is popped off stack.",
          "'Second Integer is divided by first Integer.", "'Remainder (modulous) is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1.", "'Arithmetic operation: Modulous."}},
        {0xC3,
         {"'4-Byte Integer value is found on stack.", "'<Not> operation is performed.", "'Result remains on stack.",
          "'Stack operations: None.", "'Arithmetic operation: Not."}},
        {0xC4,
         {"'First Integer is popped off stack.",
          "'<And> operation is performed with second Integer located at new top of stack.",
          "'Result of operation overwrites second Integer.", "'Stack operations: Pop x1, overwrite.",
          "'Logical/Bitwise operation: And."}},
        {0xC5,
         {"'First Integer is popped off stack.",
          "'<Or> operation is performed with second Integer located at new top of stack.",
          "'Result of operation overwrites second Integer.", "'Stack operations: Pop x1, overwrite.",
          "'Logical operation: Or."}},
        {0xE5,
         {"'8-Byte data value is found on FloatingPoint register ST0.",
          "'8-Byte data value is popped off FloatingPoint register ST0.", "'<CInt> operation is performed.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Push x1.", "'Type Conversion: CInt."}},
        {0xEE,
         {"'Currency data value is found on stack.", "'Currency data value is copied to FloatingPoint register stack.",
          "'Value on FloatingPoint register stack is divided by 10000.", "'Stack pointer is incremented by 8.",
          "'Stack result is equivalent to two pops.", "'Stack operations: Pop x2.", "'Type Conversion: 8-Byte data."}},
        {0xF0,
         {"'Integer value is popped off stack.", "'<CCur> operation is performed.",
          "'Resultant currency value is stored onto stack ( = 2 pushes).", "'Stack operations: Pop x1, Push x2.",
          "'Type Conversion: CCur."}},
        {0xF2,
         {"'8-Byte data value is found on FloatingPoint register ST0.", "'<CDate> operation is performed.",
          "'Data remains on FloatingPoint register ST0.", "'Stack operations: None.", "'Type Conversion: CDate."}},
    };
    for (const auto& [opcode, sentences] : cases) ExpectLinesThenDatum(opcode, sentences);
}

// Every opcode from C0 to F2 takes no operands. Its last line before the datum is a stack line
// ending in a full stop, and its description has no operand item.
TEST(DescribersC0toFF, OperandFreeOpcodesEndOnAStackLineAndAllButEAAndEDWriteASourceLine) {
    for (int opcode = 0xC0; opcode <= 0xF2; ++opcode) {
        SCOPED_TRACE(opcode);
        Described d({static_cast<std::uint8_t>(opcode)});
        const std::vector<std::string> lines = d.AfterLineOne();
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.back().starts_with("    'Stack operations: ")) << lines.back();
        EXPECT_TRUE(lines.back().ends_with(".")) << lines.back();
        EXPECT_EQ(d.description.Script.Operands.Count, 0);
        // EA and ED are the only opcodes of this range that write nothing to the source list.
        const bool noDatum = opcode == 0xEA || opcode == 0xED;
        EXPECT_EQ(d.run.SourceLines().size(), noDatum ? 0u : 1u);
        if (!noDatum) {
            // The source line is the address label, two spaces, then the datum, which already
            // begins with four spaces.
            EXPECT_EQ(d.run.SourceLines()[0], "    L00000000:  " + d.description.Datum);
        }
    }
}

// Among the conversions E4 to F2, only E4 and E7 say "pushed into stack". Every other opcode must
// not have that line.
TEST(DescribersC0toFF, OnlyCI2I4AndCI4UI1PushIntoTheStack) {
    for (int opcode = 0xE4; opcode <= 0xF2; ++opcode) {
        Described d({static_cast<std::uint8_t>(opcode)});
        const std::vector<std::string> lines = d.AfterLineOne();
        const bool into = std::count(lines.begin(), lines.end(), "    'Result of operation is pushed into stack.") == 1;
        EXPECT_EQ(into, opcode == 0xE4 || opcode == 0xE7) << opcode;
    }
}

// A literal test case: the opcode followed by its little-endian operand bytes, and the value text
// expected in both the value line and the datum.
struct LiteralCase {
    std::vector<std::uint8_t> code;
    std::string value;
};

// Line 4 and the datum of each literal carry its value, and the datum reaches the source list.
void ExpectLiteralValues(std::span<const LiteralCase> cases) {
    // Maps each literal opcode to the prefix of its value line and the prefix of its datum.
    // texts.at throws for any other opcode, such as F8, which fails the test.
    const std::map<std::uint8_t, std::pair<std::string, std::string>> texts{
        {0xF3, {"'Integer value = ", "'Integer data: "}},
        {0xF4, {"'Byte value = ", "'Byte data: "}},
        {0xF5, {"'Integer value = ", "'Integer data: "}},
        {0xF6, {"'8-Byte Currency value = ", "'Currency data: "}},
        {0xF7, {"'4-Byte signed Currency value = ", "'Currency data: "}},
        {0xF9, {"'4-Byte data value = ", "'FloatingPoint data: "}},
        {0xFA, {"'8-Byte data value = ", "'FloatingPoint data: "}},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code[0]));
        Described d(c.code);
        const auto& [line, datum] = texts.at(c.code[0]);
        // Index 4 of Lines is the value sentence. It comes after the address label, the opcode
        // line and the two parameter lines, as the literal-lines test below shows.
        EXPECT_EQ(d.description.Lines[4], "    " + line + c.value + ".");
        EXPECT_EQ(d.description.Datum, "    " + datum + c.value + ".");
        // Label plus six spaces matches the operand-free form above, where two spaces come before
        // a datum that already holds four.
        EXPECT_EQ(d.run.SourceLines(), std::vector<std::string>{"    L00000000:      " + datum + c.value + "."});
    }
}

// Operand bytes are read little-endian and signed. FE FF is 0xFFFE, which is -2, and 00 80 is
// 0x8000, which is -32768. For F7, 10 27 00 00 is 0x2710, which is 10000, printed as is without
// dividing by 10000.
TEST(DescribersC0toFF, WholeNumberLiteralsAreSignedAndCurrency4IsNotScaled) {
    const LiteralCase cases[] = {
        {{0xF3, 0xFE, 0xFF}, "-2"},
        {{0xF3, 0xFF, 0x7F}, "32767"},
        {{0xF3, 0x00, 0x80}, "-32768"},
        {{0xF3, 0xFF, 0xFF}, "-1"},
        {{0xF5, 0x00, 0x00, 0x00, 0x80}, "-2147483648"},
        {{0xF5, 0xFF, 0xFF, 0xFF, 0xFF}, "-1"},
        {{0xF5, 0xFF, 0xFF, 0xFF, 0x7F}, "2147483647"},
        {{0xF7, 0x00, 0x00, 0x00, 0x80}, "-2147483648"},
        {{0xF7, 0xFF, 0xFF, 0xFF, 0xFF}, "-1"},
        {{0xF7, 0x10, 0x27, 0x00, 0x00}, "10000"},  // the raw number, not 1
    };
    ExpectLiteralValues(cases);
}

// The compiler stores a Byte literal signed: True is FF, -5 is FB.
TEST(DescribersC0toFF, ByteLiteralsAreSignedSoFFIsMinusOneNot255) {
    // Each byte is read as a signed 8-bit value, so 0xFB is 251 - 256, which is -5, and 0x80 is
    // -128.
    const LiteralCase cases[] = {
        {{0xF4, 0x0A}, "10"}, {{0xF4, 0x7F}, "127"},  {{0xF4, 0xFF}, "-1"},
        {{0xF4, 0xFB}, "-5"}, {{0xF4, 0x80}, "-128"}, {{0xF4, 0x00}, "0"},
    };
    ExpectLiteralValues(cases);
}

// A magnitude below 1000 is shown too, with nothing before the point.
TEST(DescribersC0toFF, CurrencyLiteralsOfAnyValueAreShownZeroAsPoint0000) {
    // The 8-byte signed value is divided by 10000 and printed with four decimals, with no zero
    // before the point. 0x2710 gives 1.0000, 0x03E8 (1000) gives .1000, all FF (-1) gives -.0001,
    // and the int64 extremes give the ±922337203685477.58xx cases.
    const LiteralCase cases[] = {
        {{0xF6, 0x10, 0x27, 0, 0, 0, 0, 0, 0}, "1.0000"},
        {{0xF6, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}, ".1000"},
        {{0xF6, 0, 0, 0, 0, 0, 0, 0, 0}, ".0000"},
        {{0xF6, 0x01, 0, 0, 0, 0, 0, 0, 0}, ".0001"},
        {{0xF6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "-.0001"},
        {{0xF6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "922337203685477.5807"},
        {{0xF6, 0, 0, 0, 0, 0, 0, 0, 0x80}, "-922337203685477.5808"},
    };
    ExpectLiteralValues(cases);
}

TEST(DescribersC0toFF, FloatingPointLiteralsAreWrittenAsNumbers) {
    // F9 reads 4 bytes as a single and FA reads 8 bytes as a double, both little-endian. The cases
    // cover negatives, values that print short, minus zero and tiny values printed as 0, exponent
    // form, and a 15-digit subnormal.
    const LiteralCase cases[] = {
        {{0xF9, 0x00, 0x00, 0xC0, 0x3F}, "1.5"},
        {{0xF9, 0x00, 0x00, 0x80, 0xBE}, "-0.25"},
        {{0xF9, 0xCD, 0xCC, 0xCC, 0x3D}, "0.1"},
        {{0xF9, 0xAB, 0xAA, 0xAA, 0x3E}, "0.333333"},  // six decimals at most
        {{0xF9, 0x00, 0x00, 0x00, 0x80}, "0"},         // minus zero
        {{0xF9, 0x01, 0x00, 0x00, 0x00}, "0"},         // a zero exponent rounds to 0
        {{0xF9, 0xF9, 0x02, 0x15, 0x50}, "10000000000"},
        {{0xFA, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, "1.5"},
        {{0xFA, 0, 0, 0, 0, 0, 0xD8, 0xE1, 0x40}, "36544"},  // a Date shows its number
        {{0xFA, 0, 0, 0, 0, 0, 0, 0xC0, 0xBF}, "-0.125"},
        {{0xFA, 0, 0, 0, 0, 0, 0, 0, 0x80}, "0"},
        {{0xFA, 0x9C, 0x75, 0x00, 0x88, 0x3C, 0xE4, 0x37, 0x7E}, "1E+300"},
        {{0xFA, 0x01, 0, 0, 0, 0, 0, 0, 0}, "4.94065645841247E-324"},
    };
    ExpectLiteralValues(cases);
}

// Gives the full lines of each literal kind, the one operand item with its byte size, and the
// offset after the instruction.
TEST(DescribersC0toFF, EachLiteralHasItsLinesAndOneOperandItem) {
    struct Case {
        std::vector<std::uint8_t> code;
        std::uint8_t size;
        std::vector<std::string> sentences;
    };
    const std::vector<Case> cases{
        {{0xF3, 0xFE, 0xFF},
         2,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is Integer value.", "'Integer value = -2.",
          "'Integer value is pushed onto stack.", "'Stack operations: Push x1."}},
        {{0xF4, 0x0A},
         1,
         {"'Parameter 1 = 1 byte.", "'Parameter 1 is 1-Byte Byte value.", "'Byte value = 10.",
          "'Byte value is pushed onto stack.", "'Stack operations: Push x1."}},
        {{0xF5, 0x00, 0x00, 0x00, 0x80},
         4,
         {"'Parameter 1 = 4 bytes.", "'Parameter 1 is Integer value.", "'Integer value = -2147483648.",
          "'Integer value is pushed onto stack.", "'Stack operations: Push x1."}},
        // The Currency stack lines end without a full stop.
        {{0xF6, 0x10, 0x27, 0, 0, 0, 0, 0, 0},
         8,
         {"'Parameter 1 = 8 bytes.", "'Parameter 1 is 8-Byte Currency value.", "'8-Byte Currency value = 1.0000.",
          "'8-Byte Currency value is pushed onto stack (= 2 pushes).", "'Stack operations: Push x2"}},
        {{0xF7, 0x05, 0, 0, 0},
         4,
         {"'Parameter 1 = 4 bytes.", "'Parameter 1 is 4-Byte signed Currency value.",
          "'4-Byte signed Currency value = 5.",
          "'4-Byte signed Currency value is converted to 8-Byte signed Currency value.",
          "'8-Byte signed Currency value is pushed onto stack (= 2 pushes).", "'Stack operations: Push x2"}},
        {{0xF9, 0x00, 0x00, 0xC0, 0x3F},
         4,
         {"'Parameter 1 = 4 bytes.", "'Parameter 1 is 4-Byte data value.", "'4-Byte data value = 1.5.",
          "'4-Byte data value is stored in FloatingPoint register stack.", "'Stack operations: None."}},
        {{0xFA, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F},
         8,
         {"'Parameter 1 = 8 bytes.", "'Parameter 1 is 8-Byte data value.", "'8-Byte data value = 1.5.",
          "'8-Byte data value is stored in FloatingPoint register stack.", "'Stack operations: None."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code[0]));
        Described d(c.code);
        EXPECT_EQ(d.AfterLineOne(), Indented(c.sentences));
        EXPECT_EQ(d.description.Script.Operands.Count, 1);
        EXPECT_EQ(d.description.Script.Operands.Sizes[0], c.size);
        // The offset after describing equals the bytes used, opcode plus operand. For example, F3
        // with two bytes ends at 3.
        EXPECT_EQ(d.run.ctx.Pcode.CurrentOpcode.Offset, c.code.size());
    }
}

// F8 still consumes its two operand bytes (offset 3). Its details stop at the definition line and
// "(unknown)", and it writes no datum, no source line and no operand item.
TEST(DescribersC0toFF, LitI2FPStaysUnknownWithoutDatumOrOperandItem) {
    Described d({0xF8, 0x01, 0x02});
    const std::vector<std::string> expected{"L00000000: ", "    'F8, LitI2FP, 01, 02",
                                            "    'Define 2-Byte literal Integer.", "(unknown)"};
    EXPECT_EQ(d.run.Details(), expected);
    // An empty datum is what keeps F8 out of the source list.
    EXPECT_TRUE(d.description.Datum.empty());
    EXPECT_TRUE(d.run.SourceLines().empty());
    EXPECT_EQ(d.description.Script.Operands.Count, 0);
    EXPECT_EQ(d.run.ctx.Pcode.CurrentOpcode.Offset, 3u);
}

// An all-ones exponent (infinity or NaN) is no Date value, not "inf"; a literal cut off by the
// procedure's end has no value either.
TEST(DescribersC0toFF, ADateWithAnAllOnesExponentOrACutOffLiteralIsInvalidCodeFlow) {
    // The first four FA operands have every exponent bit set. The last two literals have fewer
    // operand bytes than their opcode needs: F6 has 2 of 8 and F5 has 1 of 4.
    const std::vector<std::vector<std::uint8_t>> cases{
        {0xFA, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F},
        {0xFA, 0, 0, 0, 0, 0, 0, 0xF0, 0xFF},
        {0xFA, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F},
        {0xFA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0xF6, 0x10, 0x27},
        {0xF5, 0x01},
    };
    for (const std::vector<std::uint8_t>& code : cases) {
        // The trace shows the byte count, which tells the two cut-off cases apart. The FA cases
        // all have 9 bytes.
        SCOPED_TRACE(static_cast<int>(code.size()));
        Described d(code);
        EXPECT_TRUE(d.description.Failed);
        // A cut-off literal must fail without reading past the bytes provided.
        EXPECT_FALSE(d.readOutside);
        EXPECT_EQ(d.run.Details()[2], "'==>INVALID CODE FLOW<==");
        EXPECT_EQ(d.description.Datum, "    " + std::string(kFailure));
        EXPECT_EQ(d.run.SourceLines(), std::vector<std::string>{"    L00000000:      " + std::string(kFailure)});
        // Even on failure the offset advances by the opcode's table length, not by the bytes
        // actually present.
        EXPECT_EQ(d.run.ctx.Pcode.CurrentOpcode.Offset, static_cast<std::uint64_t>(OneByteOpcodes()[code[0]].Length));
    }
}

// No opcode of the range may change procedure or object state.
TEST(DescribersC0toFF, NoOpcodeOfTheRangeEndsAProcedureOrNamesAnObject) {
    for (int opcode = 0xC0; opcode <= 0xFA; ++opcode) {
        // Eight zero bytes follow the opcode, enough for the longest operand in the range (FA's
        // eight). Zero operands describe validly, so no case should fail.
        std::vector<std::uint8_t> code(9, 0x00);
        code[0] = static_cast<std::uint8_t>(opcode);
        pcodetest::PcodeRun run(code, 2);
        // A known object name is set first, so any change made by describing shows up in the check
        // below.
        run.ctx.Pcode.CurrentObject = "Form1";
        PcodeContext pcode = run.Pcode();
        Description description;
        // The description is taken directly through DescribeNextInstruction on the run's image,
        // not through Described.
        DescribeNextInstruction(pcode, std::span(run.ctx.Image.data(), run.ctx.Image.size()), description);
        // ExitKind::None means the instruction does not end the procedure, and ProcedureEndSeen
        // must stay false as well.
        EXPECT_EQ(description.Exit, ExitKind::None) << opcode;
        EXPECT_FALSE(description.Failed) << opcode;
        EXPECT_FALSE(run.ctx.Pcode.ProcedureEndSeen) << opcode;
        EXPECT_EQ(run.ctx.Pcode.CurrentObject, "Form1") << opcode;
    }
}

}  // namespace
