// The lead-byte opcodes FB 80 to FB FF: Like, the Case range tests, the arithmetic on each operand
// type, Not, Abs, Fix, Int, Len, Sgn, concatenation, Seek, Name and the conversions to String.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <span>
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

using pcodetest::Indented;
using pcodetest::Join;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kUnassignedLines;

// The source-list text of a failed instruction, compared with the source line of the cut-off cases
// at the end of this file.
constexpr std::string_view kFailure = "'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE.";

// FB, the opcode and as many operand bytes as its row has, taken from `operands` and 0 after them.
std::vector<std::uint8_t> Code(std::uint8_t opcode, const std::vector<std::uint8_t>& operands = {}) {
    // Length counts the opcode byte and its operands but not the FB lead. A Variant row has Length
    // 3, which gives FB, the opcode and two offset bytes.
    const int length = LeadFBOpcodes()[opcode].Length;
    // One more byte holds the lead. Every byte starts at 0, so any operand not supplied reads as
    // zero.
    std::vector<std::uint8_t> code(static_cast<std::size_t>(length + 1), 0);
    code[0] = 0xFB;
    code[1] = opcode;
    // Copies no more operand bytes than the row has room for. Code(0xBE, {0x0C, 0x00}) gives FB BE
    // and drops both bytes, while Code(0x94, {0x20}) gives FB 94 20 00.
    std::copy_n(operands.begin(), std::min(operands.size(), code.size() - 2), code.begin() + 2);
    return code;
}

// One instruction described at an offset of its procedure and handed to the sinks, with every
// Object Details line and the datum in the source list.
struct Described {
    // Declared before description, so it is built first and its context and image exist before the
    // constructor body describes the instruction.
    pcodetest::PcodeRun run;
    Description description;

    // The run is built from the given bytes. offset defaults to 0 and decides both the label and
    // the source-line label.
    explicit Described(std::vector<std::uint8_t> code, std::uint64_t offset = 0) : run(std::move(code), 2, 4) {
        // The offset is set before the context is taken, so decoding starts there.
        run.ctx.Pcode.CurrentOpcode.Offset = offset;
        PcodeContext pcode = run.Pcode();
        // Decodes one instruction into description, reading through a span over the run's whole
        // image.
        DescribeNextInstruction(pcode, std::span(run.ctx.Image.data(), run.ctx.Image.size()), description);
        // Even an instruction cut off by the end of the code must not leave ReadOutside set, so
        // every case, the failing ones too, goes through this check.
        EXPECT_FALSE(pcode.ReadOutside) << "the frame leaves no failed read behind";
        // Hands the description to the sinks, which fill the Details and the source list that the
        // tests read afterwards.
        run.Deliver(description);
    }

    // The Object Details lines from the opcode line on.
    std::vector<std::string> FromOpcodeLine() const { return {run.Details().begin() + 1, run.Details().end()}; }
    // The Object Details lines after line 1.
    std::vector<std::string> AfterLineOne() const { return {run.Details().begin() + 3, run.Details().end()}; }
    // The numbers of the description lines that are written.
    std::vector<int> LineNumbers() const {
        std::vector<int> numbers;
        for (int line = 1; line <= DescriptionLines::kCount; ++line)
            if (!description.Lines[line].empty()) numbers.push_back(line);
        return numbers;
    }
};

// Takes every entry of Lines, index 0 included, so that two descriptions are compared whole.
std::vector<std::string> AllLines(const Description& description) {
    return {description.Lines.begin(), description.Lines.end()};
}

const OpcodeBlock* BlockOf(std::uint8_t opcode) {
    // Opcodes below C0 are looked up in the 80-BF block table and the rest in the C0-FF table.
    const BlockTable table = opcode < 0xC0 ? LeadFB80toBFBlocks() : LeadFBC0toFFBlocks();
    const auto block =
        std::find_if(table.begin(), table.end(), [&](const OpcodeBlock& s) { return s.Opcode == opcode; });
    // Null when no block has this opcode; the tests only compare the result with nullptr.
    return block == table.end() ? nullptr : &*block;
}

// The expected lines and datum leave out the four-blank indent; ExpectFamilies adds it back before
// comparing.
struct FamilyCase {
    std::vector<std::uint8_t> code;
    std::vector<std::string> lines;  // the opcode line, line 1 and the lines after it, without the blanks
    std::string datum;               // without the blanks
};

void ExpectFamilies(const std::vector<FamilyCase>& cases) {
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.lines.front());
        // Each case is described at offset 18, so the label reads L00000018.
        Described d(c.code, 18);
        EXPECT_EQ(d.run.Details().front(), "L00000018: ");
        // Indented puts the expected lines in the form Details holds them; the comparison starts
        // at the opcode line.
        EXPECT_EQ(d.FromOpcodeLine(), Indented(c.lines));
        EXPECT_EQ(d.description.Datum, "    " + c.datum);
        // The datum reaches the source list as one line: four blanks, the label, six blanks and
        // the datum.
        EXPECT_EQ(d.run.SourceLines(), std::vector<std::string>{"    L00000018:      " + c.datum});
        // None of these cases may fail, since Code gives each one its row's full length.
        EXPECT_FALSE(d.description.Failed);
        // The offset moves past the whole instruction: 18 + 2 for the plain forms and 18 + 4 for
        // the Variant forms.
        EXPECT_EQ(d.run.ctx.Pcode.CurrentOpcode.Offset, 18 + c.code.size());
    }
}

// One opcode of each shape of FB 80-BF, with the spellings that must stay as they are: "push x1"
// in lower case in the Case stack lines, "( = 2 pops)" of 89, the unopened parenthesis of 8A,
// "floatingPoint" of the 87 keyword, "Modulous", "Currencys" and the "multiplied" of DivR8.
TEST(DescribersFB80toBF, EachFamilyWritesItsLinesInOrder) {
    // Each expected line is the Details text without its indent. The Variant cases give their
    // offset low byte first: 20 FF prints as &hFF20, 08 00 as &h8 and 00 80 as &h8000. Among the
    // integer forms, Addition and Subtraction pop once and overwrite the second Integer, while
    // Modulous, Integer Division and Multiplication pop both and push one. The floating-point
    // forms report no stack operation.
    ExpectFamilies({
        {Code(0x80),
         {"'FB 80, LikeTextStr", "'Perform <Like> operation on two Strings.",
          "'Pointer to first String is popped off stack.", "'Pointer to second String is popped off stack.",
          "'<Like> operation is performed.", "'Result of operation = TRUE(-1) if second String is Like first String.",
          "'Result of operation = FALSE(0) if second String is not Like first String.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Pop x2, Push x1."},
         "'Logical operation: Like."},
        {Code(0x82),
         {"'FB 82, LikeTextVarBool", "'Perform <Like> operation on two Variants.",
          "'Address of first VariantDescriptor is copied from stack.",
          "'Address of second VariantDescriptor is copied from stack.", "'<Like> operation is performed.",
          "'Result of operation = TRUE(-1) if second Variant is Like first Variant.",
          "'Result of operation = FALSE(0) if second Variant is not Like first Variant.",
          "'Result of operation is pushed onto stack.", "'Stack operations: Pop x2, Push x1."},
         "'Logical operation: Like."},
        {Code(0x84),
         {"'FB 84, BetweenUI1", "'Use 1-byte Unsigned Integer data types for CASE statement range values.",
          "'Pop CASE statement upper range limit value from stack.",
          "'Pop CASE statement lower range limit value from stack.", "'Pop CASE statement target value from stack.",
          "'Compare target value to lower and upper range values.",
          "'If target value is within range limits, set flag to TRUE.",
          "'If target value is outside range limits, set flag to FALSE.", "'Push flag value onto stack.",
          "'Stack operations: Pop x3, push x1."},
         "'Keyword: \"CASE (range: from Byte, to Byte)\"."},
        {Code(0x87),
         {"'FB 87, BetweenR4", "'Use 4-byte Real data types for CASE statement range values.",
          "'Pop CASE statement upper range limit value from FloatingPoint register stack ST0.",
          "'Pop CASE statement lower range limit value from FloatingPoint register stack ST1.",
          "'Pop CASE statement target value from FloatingPoint register stack ST2.",
          "'Compare target value to lower and upper range values.",
          "'If target value is within range limits, set flag to TRUE.",
          "'If target value is outside range limits, set flag to FALSE.", "'Push flag value onto stack.",
          "'Stack operations: Pop x3, push x1."},
         "'Keyword: \"CASE (range: from floatingPoint, to FloatingPoint)\"."},
        {Code(0x89),
         {"'FB 89, BetweenCy", "'Use 8-byte Currency data types for CASE statement range values.",
          "'Pop CASE statement upper range limit value from stack ( = 2 pops).",
          "'Pop CASE statement lower range limit value from stack ( = 2 pops).",
          "'Pop CASE statement target value from stack ( = 2 pops).",
          "'Compare target value to lower and upper range values.",
          "'If target value is within range limits, set flag to TRUE.",
          "'If target value is outside range limits, set flag to FALSE.", "'Push flag value onto stack.",
          "'Stack operations: Pop x6, push x1."},
         "'Keyword: \"CASE (range: from Currency, to Currency)\"."},
        {Code(0x8A),
         {"'FB 8A, BetweenVar", "'Use Variant data types for CASE statement range values.",
          "'Pop address of CASE statement upper range limit VariantDescriptor from stack.",
          "'Pop address of CASE statement lower range limit VariantDescriptor from stack.",
          "'Pop address of CASE statement target VariantDescriptor from stack).",
          "'Compare target value to lower and upper range values.",
          "'If target value is within range limits, set flag to TRUE.",
          "'If target value is outside range limits, set flag to FALSE.", "'Push flag value onto stack.",
          "'Stack operations: Pop x3, push x1."},
         "'Keyword: \"CASE (range: from Variant, to Variant)\"."},
        {Code(0x8B),
         {"'FB 8B, BetweenStr", "'Use String data types for CASE statement range values.",
          "'Pop address of CASE statement upper range limit string from stack.",
          "'Pop address of CASE statement lower range limit string from stack.",
          "'Pop address of CASE statement target string from stack.",
          "'Compare target string to lower and upper string values.",
          "'If target string is within string limits, set flag to TRUE.",
          "'If target string is outside string limits, set flag to FALSE.", "'Push flag value onto stack.",
          "'Stack operations: Pop x3, push x1."},
         "'Keyword: \"CASE (range: from String, to String)\"."},
        {Code(0x8E),
         {"'FB 8E, AddUI1", "'Perform <Addition> operation on two 1-Byte Unsigned Integers.",
          "'First Integer is popped off stack.",
          "'First Integer is added to second Integer located at new top of stack.",
          "'Result of operation overwrites second Integer.", "'Stack operations: Pop x1, overwrite."},
         "'Arithmetic operation: Addition."},
        {Code(0x98),
         {"'FB 98, SubI4", "'Perform <Subtraction> operation on two 4-Byte Integers.",
          "'First Integer is popped off stack.",
          "'First Integer is subtracted from second Integer located at new top of stack.",
          "'Result of operation overwrites second Integer.", "'Stack operations: Pop x1, overwrite."},
         "'Arithmetic operation: Subtraction."},
        {Code(0x9F),
         {"'FB 9F, ModI2", "'Perform <Modulous> operation on two 2-Byte Integers.",
          "'First Integer is popped off stack.", "'Second Integer is popped off stack.",
          "'Second Integer is divided by first Integer.", "'Remainder (modulous) is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'Arithmetic operation: Modulous."},
        {Code(0xA8),
         {"'FB A8, IDvI4", "'Perform <Integer Division> operation on two 4-Byte Integers.",
          "'First Integer is popped off stack.", "'Second Integer is popped off stack.",
          "'Second Integer is divided by first Integer.", "'Integer result is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'Arithmetic operation: Division."},
        {Code(0xAE),
         {"'FB AE, MulUI1", "'Perform <Multiplication> operation on two 1-Byte Unsigned Integers.",
          "'First Integer is popped off stack.", "'Second Integer is popped off stack.",
          "'Second Integer is multiplied by first Integer.", "'Result of operation is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'Arithmetic operation: Multiplication."},
        {Code(0x99),
         {"'FB 99, SubR4", "'Perform <Subtraction> operation on two 4-Byte data types.",
          "'4-Byte data values to be subtracted are found on FloatingPoint register stack.",
          "'First 4-Byte data value is located at FloatingPoint register ST0.",
          "'Second 4-Byte data value is located at FloatingPoint register ST1.",
          "'Data at FloatingPoint register ST0 is subtracted from data at FloatingPoint register ST1.",
          "'ST0 is popped off FloatingPoint register stack and ignored.",
          "'Data at FloatingPoint register ST1 now appears in FloatingPoint register ST0.", "'Stack operations: None."},
         "'Arithmetic operation: Subtraction."},
        {Code(0xB9),
         {"'FB B9, DivR8", "'Perform <FloatingPoint Division> operation on two 8-Byte data types.",
          "'8-Byte data values to be multiplied are found on FloatingPoint register stack.",
          "'First 8-Byte data value is located at FloatingPoint register ST0.",
          "'Second 8-Byte data value is located at FloatingPoint register ST1.",
          "'Data at FloatingPoint register ST1 is divided by data at FloatingPoint register ST0.",
          "'ST0 is popped off FloatingPoint register stack and ignored.",
          "'Data at FloatingPoint register ST1 now appears in FloatingPoint register ST0.", "'Stack operations: None."},
         "'Arithmetic operation: FloatingPoint Division."},
        {Code(0x9B),
         {"'FB 9B, SubCy", "'Perform <Subtraction> operation on two Currencys.",
          "'First Currency value (8 bytes) is located at top of stack.",
          "'Second Currency value (8 bytes) is located at stack + 8.", "'First Currency value is popped off stack.",
          "'First Currency value is subtracted from second Currency value at new top of stack.",
          "'Result of operation overwrites second Currency.", "'Stack operations: Pop x2, overwrite 8 bytes."},
         "'Arithmetic operation: Subtraction."},
        {Code(0xB3),
         {"'FB B3, MulCy", "'Perform <Multiplication> operation on two Currencys.",
          "'First Currency value (8 bytes) is popped off stack.",
          "'Second Currency value (8 bytes) is popped off stack.",
          "'Both Currency values are copied to FloatingPoint register stack.",
          "'<Multiplication> operation is performed.", "'Result of operation is pushed onto stack (= 2 pushes).",
          "'Stack operations: Pop x4, Push x2."},
         "'Arithmetic operation: Multiplication."},
        {Code(0x94, {0x20, 0xFF}),
         {"'FB 94, AddVar, 20, FF", "'Perform <Addition> operation on two Variants.", "'Parameter 1 = 2 bytes.",
          "'Parameter 1 is offset into memory.", "'Offset = &hFF20.",
          "'Address of first VariantDescriptor is popped off stack.",
          "'Address of second VariantDescriptor is popped off stack.",
          "'First VariantDescriptor value is added to second VariantDescriptor value.",
          "'VariantDescriptor flag of result is stored at offset.",
          "'VariantDescriptor value of result is stored at offset + 8.", "'Address of offset is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'Arithmetic operation: Addition."},
        {Code(0xA4, {0x08, 0x00}),
         {"'FB A4, ModVar, 08, 00", "'Perform <Modulous> operation on two Variants.", "'Parameter 1 = 2 bytes.",
          "'Parameter 1 is offset into memory.", "'Offset = &h8.",
          "'Address of first VariantDescriptor is popped off stack.",
          "'Address of second VariantDescriptor is popped off stack.",
          "'Second VariantDescriptor value is divided by first VariantDescriptor value.",
          "'VariantDescriptor flag of remainder (modulous) is stored at offset.",
          "'VariantDescriptor value of remainder (modulous) is stored at offset + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Pop x2, Push x1."},
         "'Arithmetic operation: Modulous."},
        {Code(0xAC, {0x00, 0x80}),
         {"'FB AC, IDvVar, 00, 80", "'Perform <Integer Division> operation on two Variants.", "'Parameter 1 = 2 bytes.",
          "'Parameter 1 is offset into memory.", "'Offset = &h8000.",
          "'Address of first VariantDescriptor is popped off stack.",
          "'Address of second VariantDescriptor is popped off stack.",
          "'Second VariantDescriptor value is divided by first VariantDescriptor value.",
          "'VariantDescriptor flag of Integer result is stored at offset.",
          "'VariantDescriptor value of Integer result is stored at offset + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Pop x2, Push x1."},
         "'Arithmetic operation: Integer Division."},
        {Code(0xBE),
         {"'FB BE, NotUI1", "'Perform <Not> operation on 1-Byte Unsigned Integer.",
          "'Unsigned Integer value is found on stack.", "'<Not> operation is performed.",
          "'Result of operation remains on stack.", "'Stack operations: None."},
         "'Arithmetic operation: Not."},
    });
}

// The lines 7 to 9 of the Variant arithmetic: the operation and the result word.
TEST(DescribersFB80toBF, EachVariantOperationNamesItsOperationAndResult) {
    struct Case {
        std::uint8_t opcode;
        std::string operation, flag, value;
    };
    const Case cases[] = {
        {0x94, "'First VariantDescriptor value is added to second VariantDescriptor value.",
         "'VariantDescriptor flag of result is stored at offset.",
         "'VariantDescriptor value of result is stored at offset + 8."},
        {0x9C, "'First VariantDescriptor value is subtracted from second VariantDescriptor value.",
         "'VariantDescriptor flag of result is stored at offset.",
         "'VariantDescriptor value of result is stored at offset + 8."},
        {0xA4, "'Second VariantDescriptor value is divided by first VariantDescriptor value.",
         "'VariantDescriptor flag of remainder (modulous) is stored at offset.",
         "'VariantDescriptor value of remainder (modulous) is stored at offset + 8."},
        {0xAC, "'Second VariantDescriptor value is divided by first VariantDescriptor value.",
         "'VariantDescriptor flag of Integer result is stored at offset.",
         "'VariantDescriptor value of Integer result is stored at offset + 8."},
        {0xB4, "'Second VariantDescriptor value is multiplied by first VariantDescriptor value.",
         "'VariantDescriptor flag of result is stored at offset.",
         "'VariantDescriptor value of result is stored at offset + 8."},
        {0xBC, "'Second VariantDescriptor value is divided by first VariantDescriptor value.",
         "'VariantDescriptor flag of result is stored at offset.",
         "'VariantDescriptor value of result is stored at offset + 8."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.opcode));
        Described d(Code(c.opcode, {0x10, 0x00}));
        EXPECT_EQ(d.description.Lines[7], "    " + c.operation);
        EXPECT_EQ(d.description.Lines[8], "    " + c.flag);
        EXPECT_EQ(d.description.Lines[9], "    " + c.value);
        EXPECT_EQ(d.LineNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    }
}

// The datum of every described opcode of the range, as the source list shows it.
TEST(DescribersFB80toBF, EveryOpcodeWritesTheDatumOfItsOperation) {
    struct DatumRange {
        std::uint8_t first, last;
        std::string datum;
    };
    // The opcodes missing from these ranges (83, 95, 9D, A1-A3, A5, A9-AB, AD, B5-B8, BB, BD) are
    // the unassigned ones and are checked in a later test. 8C and 8D are listed with an empty
    // datum, so they must leave the source list empty.
    const DatumRange ranges[] = {
        {0x80, 0x82, "'Logical operation: Like."},
        {0x84, 0x84, "'Keyword: \"CASE (range: from Byte, to Byte)\"."},
        {0x85, 0x86, "'Keyword: \"CASE (range: from Integer, to Integer)\"."},
        {0x87, 0x88, "'Keyword: \"CASE (range: from floatingPoint, to FloatingPoint)\"."},
        {0x89, 0x89, "'Keyword: \"CASE (range: from Currency, to Currency)\"."},
        {0x8A, 0x8A, "'Keyword: \"CASE (range: from Variant, to Variant)\"."},
        {0x8B, 0x8B, "'Keyword: \"CASE (range: from String, to String)\"."},
        {0x8C, 0x8D, ""},
        {0x8E, 0x94, "'Arithmetic operation: Addition."},
        {0x96, 0x9C, "'Arithmetic operation: Subtraction."},
        {0x9E, 0xA0, "'Arithmetic operation: Modulous."},
        {0xA4, 0xA4, "'Arithmetic operation: Modulous."},
        {0xA6, 0xA8, "'Arithmetic operation: Division."},
        {0xAC, 0xAC, "'Arithmetic operation: Integer Division."},
        {0xAE, 0xB4, "'Arithmetic operation: Multiplication."},
        {0xB9, 0xBA, "'Arithmetic operation: FloatingPoint Division."},
        {0xBC, 0xBC, "'Arithmetic operation: Division."},
        {0xBE, 0xBF, "'Arithmetic operation: Not."},
    };
    for (const DatumRange& range : ranges) {
        for (int opcode = range.first; opcode <= range.last; ++opcode) {
            SCOPED_TRACE(opcode);
            // Each opcode gets its row's full length filled with zero bytes and is described at
            // offset 7.
            Described d(Code(static_cast<std::uint8_t>(opcode)), 7);
            // An empty datum means no source line at all, not an empty line.
            const std::vector<std::string> expected =
                range.datum.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{"    L00000007:      " + range.datum};
            EXPECT_EQ(d.run.SourceLines(), expected);
        }
    }
}

TEST(DescribersFB80toBF, Between8CAnd8DAreUndetailedWithoutDatum) {
    for (const std::uint8_t opcode : {std::uint8_t{0x8C}, std::uint8_t{0x8D}}) {
        // Described at offset 4, so the offset ends at 6 after the two bytes.
        Described d(Code(opcode), 4);
        const std::string mnemonic(LeadFBOpcodes()[opcode].Mnemonic);
        const std::vector<std::string> expected{
            "L00000004: ", "    'FB " + std::string(opcode == 0x8C ? "8C" : "8D") + ", " + mnemonic, "    '(unknown)",
            "(unknown)"};
        EXPECT_EQ(d.run.Details(), expected);
        EXPECT_TRUE(d.description.Datum.empty());
        EXPECT_TRUE(d.run.SourceLines().empty()) << "no source line at Composite 4";
        EXPECT_EQ(d.run.ctx.Pcode.CurrentOpcode.Offset, 6u);
    }
}

TEST(DescribersFB80toBF, BetweenI2AndBetweenI4DifferOnlyInLineOne) {
    // 85 and 86 are the two Integer forms of the Case range test.
    Described i2(Code(0x85));
    Described i4(Code(0x86));
    EXPECT_EQ(i2.AfterLineOne(), i4.AfterLineOne());
    EXPECT_EQ(i2.description.Datum, "    'Keyword: \"CASE (range: from Integer, to Integer)\".");
    EXPECT_EQ(i2.description.Datum, i4.description.Datum);
    EXPECT_EQ(i2.description.Lines[1], "    'Use 2-byte Integer data types for CASE statement range values.");
    EXPECT_EQ(i4.description.Lines[1], "    'Use 4-byte Integer data types for CASE statement range values.");
}

// The members of a pair print the same lines, line 1 from the first member's row.
TEST(DescribersFB, ThePairsPrintTheSameLines) {
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = {
        {0x87, 0x88}, {0x91, 0x92}, {0x99, 0x9A}, {0xB1, 0xB2}, {0xB9, 0xBA}, {0xC7, 0xC8},
        {0xC9, 0xCA}, {0xD6, 0xD7}, {0xDE, 0xDF}, {0xE6, 0xE7}, {0xF2, 0xF3},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(static_cast<int>(first));
        Described a(Code(first));
        Described b(Code(second));
        // All description lines, index 0 included, must match.
        EXPECT_EQ(AllLines(a.description), AllLines(b.description));
        EXPECT_EQ(a.description.Datum, b.description.Datum);
        // The datum must also be present, so a pair cannot pass just by being equally empty.
        EXPECT_FALSE(a.description.Datum.empty());
        EXPECT_EQ(b.description.Lines[1], "    '" + std::string(LeadFBOpcodes()[first].Description));
        // Only the opcode line, Details[1], tells the two members apart.
        EXPECT_NE(a.run.Details()[1], b.run.Details()[1]) << "the opcode lines name their own opcode";
    }
}

// One opcode of each shape of FB C0-FF, with "Concatination", "Concatinate" and the file words
// "Filenumber" and "FileName" as they stand.
TEST(DescribersFBC0toFF, EachFamilyWritesItsLinesInOrder) {
    // Operand bytes again read low byte first: C4 with 10 00 shows &h10, CE with 00 00 shows &h0,
    // E9 with 02 01 shows &h102 and EF with 40 FF shows &hFF40. The one-operand Variant forms pop
    // one address and push one. The Currency forms of Abs, Fix and Int pop two and push two. The
    // register forms of Unary Minus, Abs, Fix and Int keep their value in ST0 and report no stack
    // operation.
    ExpectFamilies({
        {Code(0xC0),
         {"'FB C0, NotI4", "'Perform <Not> operation on 4-Byte Integer.", "'4-Byte Integer value is found on stack.",
          "'<Not> operation is performed.", "'Result of operation remains on stack.", "'Stack operations: None."},
         "'Arithmetic operation: Not."},
        {Code(0xC4, {0x10, 0x00}),
         {"'FB C4, NotVar, 10, 00", "'Perform <Not> operation on Variant.", "'Parameter 1 = 2 bytes.",
          "'Parameter 1 is offset into memory.", "'Offset = &h10.",
          "'Address of VariantDescriptor is popped off stack.", "'<Not> operation is performed.",
          "'VariantDescriptor flag of result is stored at offset.",
          "'VariantDescriptor value of result is stored at offset + 8.", "'Address of offset is pushed onto stack.",
          "'Stack operations: Pop x1, Push x1."},
         "'Logical operation: Not."},
        {Code(0xC8),
         {"'FB C8, UMiI2", "'Perform <Unary Minus> operation on 2-Byte Integer.",
          "'2-Byte Integer value is found on stack.", "'<Unary Minus> operation is performed.",
          "'Result of operation remains on stack.", "'Stack operations: None."},
         "'Arithmetic operation: Unary Minus."},
        {Code(0xC9),
         {"'FB C9, UMiR4", "'Perform <Unary Minus> operation on 4-Byte data.",
          "'4-Byte data value is located at FloatingPoint register ST0.", "'<Unary Minus> operation is performed.",
          "'Result of operation remains on register ST0.", "'Stack operations: None."},
         "'Arithmetic operation: Unary Minus."},
        {Code(0xCB),
         {"'FB CB, UMiCy", "'Perform <Unary Minus> operation on Currency.",
          "'Currency value (8 bytes) is popped off stack.", "'<Unary Minus> operation is performed.",
          "'Currency value (8 bytes) is pushed onto stack.", "'Stack operations: Pop x2, Push x2."},
         "'Arithmetic operation: Unary Minus."},
        {Code(0xCE, {0x00, 0x00}),
         {"'FB CE, PwrVar, 00, 00", "'Perform <PowerOf> operation on Variant base to Variant exponent.",
          "'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h0.",
          "'Address of first VariantDescriptor is popped off stack.",
          "'Address of second VariantDescriptor is popped off stack.",
          "'Second VariantDescriptor value is raised to the power of first VariantDescriptor value.",
          "'VariantDescriptor flag of result is stored at offset.",
          "'VariantDescriptor value of result is stored at offset + 8.", "'Address of offset is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'Arithmetic operation: PowerOf."},
        {Code(0xCF),
         {"'FB CF, PwrR8R8", "'Perform <PowerOf> operation on 8-Byte data type base to 8-Byte data type exponent.",
          "'8-Byte data values to be exponentiated are found on FloatingPoint register stack.",
          "'First 8-Byte data value is located at FloatingPoint register ST0.",
          "'Second 8-Byte data value is located at FloatingPoint register ST1.",
          "'Data at FloatingPoint register ST1 is raised to the power of data at FloatingPoint register ST0.",
          "'Result of operation resides at FloatingPoint register ST0.", "'Stack operations: None."},
         "'Arithmetic operation: PowerOf."},
        {Code(0xD0),
         {"'FB D0, PwrR8I2", "'Perform <PowerOf> operation on 8-Byte data type base to 2-Byte Integer exponent.",
          "'2-Byte Integer value is popped off stack.",
          "'2-Byte Integer value is stored at FloatingPoint register ST0.",
          "'8-Byte data value is located at FloatingPoint register ST1.",
          "'Data at FloatingPoint register ST1 is raised to the power of data at FloatingPoint register ST0.",
          "'Result of operation resides at FloatingPoint register ST0.", "'Stack operations: Pop x1."},
         "'Arithmetic operation: PowerOf."},
        {Code(0xD1),
         {"'FB D1, MulCyI2", "'Perform <Multiplication> operation on a Currency and a 2-Byte Integer.",
          "'Integer value is found on stack.", "'Currency value (8 bytes) is found on stack.",
          "'Both values are popped off stack (equals 3 pops).", "'Currency value is multiplied by Integer value.",
          "'Result of operation is pushed onto stack as Currency (2 pushes).", "'Stack operations: Pop x3, Push x2."},
         "'Arithmetic operation: Multiplication."},
        {Code(0xD2),
         {"'FB D2, IsObjectEqual", "'Compare identities of two objects.",
          "'Reference to second object is popped off stack.", "'Reference to first object is popped off stack.",
          "'<Is> operation is performed.", "'Result of operation = TRUE(-1) if Objects are identical.",
          "'Result of operation = FALSE(0) if Objects are not identical.", "'Result of operation is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'Object Identity operation: Is."},
        {Code(0xD5),
         {"'FB D5, FnAbsI4", "'Perform <Absolute> operation on 4-Byte Integer.", "'Integer value is found on stack.",
          "'<Absolute> operation is performed.", "'Result of operation remains on stack.", "'Stack operations: None."},
         "'Arithmetic operation: Absolute."},
        {Code(0xD6),
         {"'FB D6, FnAbsR4", "'Perform <Absolute> operation on 4-Byte data value.",
          "'4-Byte data value is found at FloatingPoint register ST0.", "'<Absolute> operation is performed.",
          "'Result of operation remains at FloatingPoint register ST0.", "'Stack operations: None."},
         "'Arithmetic operation: Absolute."},
        {Code(0xDF),
         {"'FB DF, FnFixR8", "'Perform <Fix> operation on 8-Byte data value.",
          "'8-Byte data value is found at FloatingPoint register ST0.", "'<Fix> operation is performed.",
          "'Result remains at FloatingPoint register ST0.", "'Stack operations: None."},
         "'Arithmetic operation: Fix."},
        {Code(0xE6),
         {"'FB E6, FnIntR8", "'Perform <Int> operation on 8-Byte data value.",
          "'8-Byte data value is found at FloatingPoint register ST0.", "'<Int> operation is performed.",
          "'Result remains at FloatingPoint register ST0.", "'Stack operations: None."},
         "'Arithmetic operation: Int."},
        {Code(0xD8),
         {"'FB D8, FnAbsCy", "'Perform <Absolute> operation on Currency.",
          "'Currency value (8 bytes) is found on stack.", "'Currency value is popped off stack (= 2 pops).",
          "'<Absolute> operation is performed.", "'Result of operation is pushed onto stack (= 2 pushes).",
          "'Stack operations: Pop x2, Push x2."},
         "'Arithmetic operation: Absolute."},
        {Code(0xE0),
         {"'FB E0, FnFixCy", "'Perform <Fix> operation on Currency.", "'Currency value (8 bytes) is found on stack.",
          "'Currency value is popped off stack (= 2 pops).", "'<Fix> operation is performed.",
          "'Result of operation is pushed onto stack (= 2 pushes).", "'Stack operations: Pop x2, Push x2."},
         "'Arithmetic operation: Fix."},
        {Code(0xE8),
         {"'FB E8, FnIntCy", "'Perform <Int> operation on Currency.", "'Currency value (8 bytes) is found on stack.",
          "'Currency value is popped off stack (= 2 pops).", "'<Int> operation is performed.",
          "'Result of operation is pushed onto stack (= 2 pushes).", "'Stack operations: Pop x2, Push x2."},
         "'Arithmetic operation: Int."},
        {Code(0xE9, {0x02, 0x01}),
         {"'FB E9, FnIntVar, 02, 01", "'Perform <Int> operation on Variant.", "'Parameter 1 = 2 bytes.",
          "'Parameter 1 is offset into memory.", "'Offset = &h102.",
          "'Address of VariantDescriptor is popped off stack.", "'<Int> operation is performed.",
          "'VariantDescriptor flag of result is stored at offset.",
          "'VariantDescriptor value of result is stored at offset + 8.", "'Address of offset is pushed onto stack.",
          "'Stack operations: Pop x1, Push x1."},
         "'Arithmetic operation: Int."},
        {Code(0xEC),
         {"'FB EC, FnLenStr", "'Perform <Len> operation on String.", "'Address of string is popped off stack.",
          "'<Len> operation is performed.", "'Result of operation is pushed onto stack.",
          "'Stack operations: Pop x1, Push x1."},
         "'Arithmetic operation: Len."},
        {Code(0xEF, {0x40, 0xFF}),
         {"'FB EF, ConcatVar, 40, FF", "'Perform <Concatination> operation on two Variants.", "'Parameter 1 = 2 bytes.",
          "'Parameter 1 is offset into memory.", "'Offset = &hFF40.",
          "'Address of VariantDescriptor of second variant is popped off stack.",
          "'Address of VariantDescriptor of first variant is popped off stack.",
          "'String concatination operation is performed.",
          "'VariantDescriptor flag of resultant string is stored at offset.",
          "'VariantDescriptor value of resultant string is stored at offset + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Pop x2, Push x1."},
         "'String function: Concatinate."},
        {Code(0xF0),
         {"'FB F0, ConcatStr", "'Perform <Concatination> operation on two Strings.",
          "'Address of first string is popped off stack.", "'Address of second string is popped off stack.",
          "'<Concatination> operation is performed.", "'Address of resultant string is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'String function: Concatinate."},
        {Code(0xF5),
         {"'FB F5, FnSgnR8", "'Perform <Sgn> operation on 8-Byte data value.",
          "'8-Byte data value is located at FloatingPoint register ST0.", "'<Sgn> operation is performed.",
          "'Result of operation = 1 if sign of Integer is positive.",
          "'Result of operation = -1 if sign of Integer is negative.", "'Result of operation is pushed onto stack.",
          "'Stack operations: Push x1."},
         "'Arithmetic operation: Sgn."},
        {Code(0xF7),
         {"'FB F7, FnSgnCy", "'Perform <Sgn> operation on Currency.", "'Currency value (8 bytes) is popped off stack.",
          "'<Sgn> operation is performed.", "'Result of operation = 1 if sign of Integer is positive.",
          "'Result of operation = -1 if sign of Integer is negative.", "'Result of operation is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'Arithmetic operation: Sgn."},
        {Code(0xFA),
         {"'FB FA, SeekFile", "'Perform <Seek> operation on file.", "'Seek position is popped off stack.",
          "'Filenumber is popped off stack.", "'<Seek> operation is performed.", "'Stack operations: Pop x2."},
         "'File operation: Seek."},
        {Code(0xFB),
         {"'FB FB, NameFile", "'Perform <Name> operation on file.", "'New Filename is popped off stack.",
          "'Old FileName is popped off stack.", "'<Name> operation is performed.", "'Stack operations: Pop x2."},
         "'File operation: Name."},
        {Code(0xFD),
         {"'FB FD, CStrUI1", "'Convert to String data type from 1-Byte Unsigned Integer data type.",
          "'1-Byte Unsigned Integer value is popped off stack.", "'<CStr> operation is performed.",
          "'Address of resultant string is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         "'Type Conversion: CStr."},
        {Code(0xFF),
         {"'FB FF, CStrR4", "'Convert to String data type from 4-Byte data type.",
          "'4-Byte data value is located at FloatingPoint register ST0.", "'<CStr> operation is performed.",
          "'Address of resultant string is pushed onto stack.", "'Stack operations: Push x1."},
         "'Type Conversion: CStr."},
    });
}

// The lines the script's description block numbers: the register forms of Abs, Fix and Int leave
// line 2 empty, Sgn but on Currency line 3; the empty line is not listed in Object Details.
TEST(DescribersFBC0toFF, SomeOpcodesLeaveALineNumberEmpty) {
    struct Case {
        std::uint8_t opcode;
        std::vector<int> numbers;
        std::string lastLine;
    };
    const Case cases[] = {
        {0xD6, {1, 3, 4, 5, 6}, "'Stack operations: None."},
        {0xDE, {1, 3, 4, 5, 6}, "'Stack operations: None."},
        {0xE7, {1, 3, 4, 5, 6}, "'Stack operations: None."},
        {0xF2, {1, 2, 4, 5, 6, 7, 8}, "'Stack operations: Pop x1, Push x1."},
        {0xF4, {1, 2, 4, 5, 6, 7, 8}, "'Stack operations: Pop x1, Push x1."},
        {0xF6, {1, 2, 4, 5, 6, 7, 8}, "'Stack operations: Push x1."},
        {0xF7, {1, 2, 3, 4, 5, 6, 7}, "'Stack operations: Pop x2, Push x1."},
        {0xD4, {1, 2, 3, 4, 5}, "'Stack operations: None."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.opcode));
        Described d(Code(c.opcode));
        // A skipped line shows up as a missing number, since LineNumbers keeps only the lines that
        // are written.
        EXPECT_EQ(d.LineNumbers(), c.numbers);
        // The last written line is always the stack line.
        EXPECT_EQ(d.description.Lines[c.numbers.back()], "    " + c.lastLine);
        // Details holds the label, the opcode line and one line per written number, so D6 with
        // five numbers gives 7 entries.
        EXPECT_EQ(d.run.Details().size(), 2 + c.numbers.size());
        // A line number left empty writes nothing to Details, not even a blank line.
        EXPECT_EQ(std::count(d.run.Details().begin(), d.run.Details().end(), ""), 0);
    }
}

TEST(DescribersFBC0toFF, TheLenBFormsPrintWhatTheLenFormsPrint) {
    // EB and ED take operand bytes and EC and EE do not. Code drops the bytes 34 12 for EC and EE,
    // so only EB and ED show them, as &h1234.
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = {{0xEB, 0xED}, {0xEC, 0xEE}};
    for (const auto& [len, lenB] : pairs) {
        SCOPED_TRACE(static_cast<int>(len));
        Described a(Code(len, {0x34, 0x12}));
        Described b(Code(lenB, {0x34, 0x12}));
        // All description lines and the datum match; only the opcode line differs between the two.
        EXPECT_EQ(AllLines(a.description), AllLines(b.description));
        EXPECT_EQ(a.description.Datum, b.description.Datum);
        EXPECT_NE(a.run.Details()[1], b.run.Details()[1]);
    }
}

// The datum of every described opcode of the range.
TEST(DescribersFBC0toFF, EveryOpcodeWritesTheDatumOfItsOperation) {
    struct DatumSet {
        std::vector<std::uint8_t> opcodes;
        std::string datum;
    };
    // Each set is the group of opcodes that share one datum. Taken together, the sets must be
    // exactly the assigned opcodes of C0-FF.
    const DatumSet sets[] = {
        {{0xC0}, "'Arithmetic operation: Not."},
        {{0xC4}, "'Logical operation: Not."},
        {{0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC}, "'Arithmetic operation: Unary Minus."},
        {{0xCE, 0xCF, 0xD0}, "'Arithmetic operation: PowerOf."},
        {{0xD1}, "'Arithmetic operation: Multiplication."},
        {{0xD2}, "'Object Identity operation: Is."},
        {{0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9}, "'Arithmetic operation: Absolute."},
        {{0xDE, 0xDF, 0xE0, 0xE1}, "'Arithmetic operation: Fix."},
        {{0xE6, 0xE7, 0xE8, 0xE9}, "'Arithmetic operation: Int."},
        {{0xEB, 0xEC, 0xED, 0xEE}, "'Arithmetic operation: Len."},
        {{0xEF, 0xF0}, "'String function: Concatinate."},
        {{0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7}, "'Arithmetic operation: Sgn."},
        {{0xFA}, "'File operation: Seek."},
        {{0xFB}, "'File operation: Name."},
        {{0xFC, 0xFD, 0xFE, 0xFF}, "'Type Conversion: CStr."},
    };
    // Gathers every opcode named in the sets. An opcode that appears in two sets is counted once.
    std::set<int> covered;
    for (const DatumSet& set : sets) {
        for (const std::uint8_t opcode : set.opcodes) {
            SCOPED_TRACE(static_cast<int>(opcode));
            covered.insert(opcode);
            // Described at offset 7 with the row's full length of zero bytes, so the source line
            // is labelled L00000007.
            Described d(Code(opcode), 7);
            EXPECT_EQ(d.run.SourceLines(), std::vector<std::string>{"    L00000007:      " + set.datum});
        }
    }
    // Each opcode from C0 to FF must appear in the sets exactly when the describer does not list
    // it as unassigned. An assigned opcode left out of the sets fails here, and so does an
    // unassigned opcode added to them.
    for (int opcode = 0xC0; opcode <= 0xFF; ++opcode)
        EXPECT_EQ(covered.count(opcode) == 1, !DescriberFor(0xFB, static_cast<std::uint8_t>(opcode))
                                                   .Unassigned.Contains(static_cast<std::uint8_t>(opcode)))
            << opcode;
}

// The one-operand Variant forms differ only in their operation sentence (line 6).
TEST(DescribersFBC0toFF, EachOneOperandVariantFormNamesItsOperation) {
    // The seven one-operand Variant forms, each with the operation sentence it writes. C4 itself
    // is among them, so the reference is also checked against itself.
    const std::pair<std::uint8_t, std::string> cases[] = {
        {0xC4, "'<Not> operation is performed."},      {0xCC, "'<Unary Minus> operation is performed."},
        {0xD9, "'<Absolute> operation is performed."}, {0xE1, "'<Fix> operation is performed."},
        {0xE9, "'<Int> operation is performed."},      {0xEB, "'<Len> operation is performed."},
        {0xED, "'<Len> operation is performed."},
    };
    // NotVar with offset FF FF is the reference that every form is compared with.
    Described notVar(Code(0xC4, {0xFF, 0xFF}));
    for (const auto& [opcode, operation] : cases) {
        SCOPED_TRACE(static_cast<int>(opcode));
        Described d(Code(opcode, {0xFF, 0xFF}));
        // FF FF prints as &hFFFF.
        EXPECT_EQ(d.description.Lines[4], "    'Offset = &hFFFF.");
        EXPECT_EQ(d.description.Lines[6], "    " + operation);
        for (int line = 2; line <= 10; ++line) {
            if (line == 6) continue;
            EXPECT_EQ(d.description.Lines[line], notVar.description.Lines[line]) << line;
        }
        EXPECT_EQ(d.LineNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
}

// Only the Variant forms carry the 2-byte offset and give it to the script; every other opcode
// has no operand item, the unassigned ones included.
TEST(DescribersFB, OnlyTheVariantFormsGiveTheScriptAnOperand) {
    // The fifteen opcodes of FB 80-FF that carry a 2-byte offset, Len on Variant included.
    const std::set<int> variants{0x94, 0x9C, 0xA4, 0xAC, 0xB4, 0xBC, 0xC4, 0xCC,
                                 0xCE, 0xD9, 0xE1, 0xE9, 0xEB, 0xED, 0xEF};
    for (int opcode = 0x80; opcode <= 0xFF; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        // Every opcode is offered the bytes 0C 00. Code keeps them only for a row of Length 3, so
        // all other opcodes are described from just their two bytes.
        Described d(Code(op, {0x0C, 0x00}));
        const ScriptOperands operands = d.description.Script.Operands;
        const bool variant = variants.count(opcode) == 1;
        // The row's Length is 3 for a Variant form and 1 for every other opcode, unassigned ones
        // included.
        EXPECT_EQ(LeadFBOpcodes()[op].Length, variant ? 3 : 1);
        EXPECT_EQ(operands.Count, variant ? 1 : 0);
        EXPECT_EQ(operands.Sizes[0], variant ? 2 : 0);
        EXPECT_FALSE(operands.List);
        EXPECT_EQ(d.description.Lines[2] == "    'Parameter 1 = 2 bytes.", variant);
    }
}

// The unassigned opcodes are the Parts' lists, only 8C and 8D are undetailed, and every other
// opcode has a block of its own: none falls to the bare "(unknown)".
TEST(DescribersFB, TheUnassignedAndUndetailedOpcodesAreTheListedOnes) {
    // The 36 unassigned opcodes of FB 80-FF.
    const std::set<int> unassigned{0x83, 0x95, 0x9D, 0xA1, 0xA2, 0xA3, 0xA5, 0xA9, 0xAA, 0xAB, 0xAD, 0xB5,
                                   0xB6, 0xB7, 0xB8, 0xBB, 0xBD, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xCD, 0xD3,
                                   0xDA, 0xDB, 0xDC, 0xDD, 0xE2, 0xE3, 0xE4, 0xE5, 0xEA, 0xF1, 0xF8, 0xF9};
    for (int opcode = 0x80; opcode <= 0xFF; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        const bool isUnassigned = unassigned.count(opcode) == 1;
        EXPECT_EQ(DescriberFor(0xFB, op).Unassigned.Contains(op), isUnassigned);
        // The block lookup goes through BlockOf, which splits the range at C0.
        EXPECT_EQ(BlockOf(op) != nullptr, !isUnassigned) << "a block for each described opcode, none for the rest";
        Described d(Code(op), 30);
        if (isUnassigned) {
            // Three bytes hold the two hex digits and the terminator. The loop never goes past FF,
            // so two digits are always enough.
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", opcode);
            // An unassigned opcode is named InvalidExcode instead of a mnemonic, and the five
            // shared unassigned lines follow.
            std::vector<std::string> expected{"L00000030: ", "    'FB " + std::string(hex) + ", InvalidExcode"};
            expected.insert(expected.end(), kUnassignedLines.begin(), kUnassignedLines.end());
            EXPECT_EQ(d.run.Details(), expected);
            // An unassigned opcode gives no datum, no source line and no script operand.
            EXPECT_TRUE(d.description.Datum.empty());
            EXPECT_TRUE(d.run.SourceLines().empty());
            EXPECT_EQ(d.description.Script.Operands.Count, 0);
            continue;
        }
        EXPECT_EQ(d.description.Lines[1], "    '" + std::string(LeadFBOpcodes()[op].Description));
        EXPECT_EQ(d.description.Lines[2] == "(unknown)", op == 0x8C || op == 0x8D);
        EXPECT_FALSE(d.description.Lines[1] == "(unknown)") << "no opcode falls to the bare line 1";
    }
}

TEST(DescribersFB, NoOpcodeEndsAProcedureOrTouchesTheDecodingState) {
    // Every opcode of 80-FF, the unassigned ones included. The description is not delivered to the
    // sinks here; only the description and the context are checked.
    for (int opcode = 0x80; opcode <= 0xFF; ++opcode) {
        SCOPED_TRACE(opcode);
        pcodetest::PcodeRun run(Code(static_cast<std::uint8_t>(opcode)), 0);
        run.ctx.Pcode.CurrentObject = "frmMain";
        run.ctx.Pcode.MemberStackEffect = "Pop x2";
        // A class name is set as well, so that any change to the current interface would show.
        run.ctx.Pcode.CurrentInterface.ClassName = "Label";
        PcodeContext pcode = run.Pcode();
        Description description;
        DescribeNextInstruction(pcode, std::span(run.ctx.Image.data(), run.ctx.Image.size()), description);
        EXPECT_EQ(description.Exit, ExitKind::None);
        // No opcode fails here, because Code always supplies the row's full length.
        EXPECT_FALSE(description.Failed);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureEndSeen);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureIsFunction);
        EXPECT_EQ(run.ctx.Pcode.CurrentObject, "frmMain") << "IsObjectEqual names no object";
        EXPECT_EQ(run.ctx.Pcode.MemberStackEffect, "Pop x2");
        EXPECT_EQ(run.ctx.Pcode.CurrentInterface.ClassName, "Label");
    }
}

// A Variant form cut off by the end of its procedure is INVALID CODE FLOW with the range's
// sentence; the offset moves over the whole instruction as its row gives it.
TEST(DescribersFB, ACutOffVariantFormIsInvalidCodeFlow) {
    struct CutCase {
        std::vector<std::uint8_t> code;
        std::string opcodeLine;
    };
    // FB 94 20 lacks the second offset byte, and FB EF lacks both.
    const std::vector<CutCase> cases{
        {{0xFB, 0x94, 0x20}, "    'FB 94, AddVar, 20"},
        {{0xFB, 0xEF}, "    'FB EF, ConcatVar"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.opcodeLine);
        // The raw bytes go in directly and not through Code, which would pad them with zeros.
        // Described at offset 40.
        Described d(c.code, 40);
        // Details takes the label, the opcode line with only the bytes present, and then the
        // invalid-code-flow lines.
        const std::vector<std::string> expected = Join({"L00000040: ", c.opcodeLine}, kInvalidCodeFlowLines);
        EXPECT_EQ(d.run.Details(), expected);
        EXPECT_TRUE(d.description.Failed);
        // Here the failure text stands six blanks after the label in the source line.
        EXPECT_EQ(d.run.SourceLines(), std::vector<std::string>{"    L00000040:      " + std::string(kFailure)});
        // The failure is kept in the description and the listings; ErrorStatus stays 0.
        EXPECT_EQ(d.run.ctx.ErrorStatus, 0);
        // 40 + the FB lead + Length 3 = 44, just as if all the bytes had been present.
        EXPECT_EQ(d.run.ctx.Pcode.CurrentOpcode.Offset, 44u);
    }
}

}  // namespace
