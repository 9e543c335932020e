// The describer of the one-byte opcodes 80-BF: loads and stores at memory offsets, array elements
// and arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "describers/Describers.h"
#include "describers/OneByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "pcode/OpcodeTables.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::DescribeOne;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::LinesAfterLabel;
using pcodetest::WithZeroOperands;

// FMemLdI2 is described at offset 18. EC FF gives &hFFEC and 04 00 gives &h4, and the next offset
// is 18 + 5 = 23.
TEST(Describers80toBF, AnIndexedLoadShowsItsOffsetAndIndex) {
    pcodetest::PcodeRun run({0x93, 0xEC, 0xFF, 0x04, 0x00}, 2, 4);
    const Description d = DescribeOne(run, 18);
    const std::vector<std::string> expected{
        "L00000018: ",
        "    '93, FMemLdI2, EC, FF, 04, 00",
        "    'Load 2-Byte Integer value.",
        "    'Parameter 1 = 2 bytes.",
        "    'Parameter 2 = 2 bytes.",
        "    'Parameter 1 is offset into memory.",
        "    'Parameter 2 is index.",
        "    'Offset = &hFFEC.",
        "    'Index = &h4.",
        "    'Address value is read from offset location in memory.",
        "    'Index is added to address value to obtain location of 2-Byte Integer data.",
        "    '2-Byte Integer data is pushed onto stack.",
        "    'Stack operations: Push x1.",
    };
    EXPECT_EQ(run.Details(), expected);
    // The memory loads and stores set no datum, so the source list stays empty.
    EXPECT_TRUE(d.Datum.empty());
    EXPECT_TRUE(run.SourceLines().empty());
    EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 23u);
}

// One instruction's bytes, its expected lines from the opcode line on, and its datum.
struct FamilyCase {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> lines;  // the opcode line and the description lines
    std::string datum;
};

// One opcode of each shape, with the spellings that must stay as they are: the stack lines of 80
// and 81 and of A2-A6 without a full stop, "( = 2 pops)" of 86 and 90 against "(= 2 pops)" of 9A,
// 8C's "object's object's", A2's "2-byte", A6's "8_Byte".
TEST(Describers80toBF, EachFamilyWritesItsLinesInOrder) {
    // The lines are compared exactly, so every spelling inside them is part of the expectation.
    const std::vector<FamilyCase> cases{
        {{0x81, 0x10, 0x00},
         {"    '81, ILdR8, 10, 00", "    'Load 8-Byte data value.", "    'Parameter 1 = 2 bytes.",
          "    'Parameter 1 is offset into memory.", "    'Offset = &h10.",
          "    'Pointer value is retrieved from offset location.",
          "    '8-Byte Integer value at pointer is pushed onto stack (= 2 pushes).", "    'Stack operations: Push x2"},
         ""},
        {{0x86, 0x10, 0x00},
         {"    '86, IStR8, 10, 00", "    'Store 8-Byte data value.", "    'Parameter 1 = 2 bytes.",
          "    'Parameter 1 is offset into memory.", "    'Offset = &h10.",
          "    'Address of offset is memory location for data storage.",
          "    '8-Byte Integer value to be stored is popped off stack ( = 2 pops).",
          "    '8-Byte Integer value is stored at offset location.", "    'Stack operations: Pop x2."},
         ""},
        {{0x8C, 0x2C, 0x01},
         {"    '8C, MemLdFPR4, 2C, 01", "    'Load 4-byte data value.", "    'Parameter 1 = 2 bytes.",
          "    'Parameter 1 is offset into object's Descriptor table.", "    'Offset = &h12C.",
          "    'Pointer to current object's object's Descriptor table is retrieved.",
          "    '4-Byte data value at offset location in object's Descriptor table is determined.",
          "    '4-Byte data value is stored on FloatingPoint register stack.", "    'Stack operations: None."},
         ""},
        {{0x90, 0x2C, 0x01},
         {"    '90, MemStR8, 2C, 01", "    'Store 8-Byte data value.", "    'Parameter 1 = 2 bytes.",
          "    'Parameter 1 is offset into object's Descriptor table.", "    'Offset = &h12C.",
          "    'Address at offset in object's Descriptor table is pointer to memory location for data storage.",
          "    '8-Byte Integer value is popped off stack ( = 2 pops).",
          "    '8-Byte Integer value is stored into memory at pointer address.", "    'Stack operations: Pop x2."},
         ""},
        {{0x9A, 0x78, 0xFF, 0x08, 0x00},
         {"    '9A, FMemStR8, 78, FF, 08, 00", "    'Store 8-Byte data value.", "    'Parameter 1 = 2 bytes.",
          "    'Parameter 2 = 2 bytes.", "    'Parameter 1 is offset into memory.", "    'Parameter 2 is index.",
          "    'Offset = &hFF78.", "    'Index = &h8.", "    'Address pointer is retrieved from memory at offset.",
          "    'Index value is added to address pointer to obtain new memory location.",
          "    '8-Byte data to be stored is popped off stack (= 2 pops).",
          "    '8-Byte data is stored in memory at new memory location.", "    'Stack operations: Pop x2."},
         ""},
        {{0x9F},
         {"    '9F, Ary1LdCy", "    'Load value of single element of array.",
          "    'Address of ArrayDescriptor is popped off stack.", "    'Index of array element is popped off stack.",
          "    'Value of indexed array item is pushed onto stack (8 bytes = 2 pushes).",
          "    'Stack operations: Pop x2, Push x2."},
         "    'Array: Retrieve element."},
        {{0xA2},
         {"    'A2, Ary1StI2", "    'Store single element of array.",
          "    'Address of array structure is popped off stack.", "    'Index of array element is popped off stack.",
          "    '2-byte Integer value to be stored is popped off stack.",
          "    '2-Byte Integer value is stored into indexed location in array.", "    'Stack operations: Pop x3"},
         ""},
        {{0xA6},
         {"    'A6, Ary1StFPR8", "    'Store single element of array.",
          "    'Address of array structure is popped off stack.", "    'Index of array element is popped off stack.",
          "    '8-Byte data value to be stored is popped off FloatingPoint register.",
          "    '8_Byte data value is stored into indexed location.", "    'Stack operations: Pop x2"},
         ""},
        {{0xA8, 0x02, 0x00},
         {"    'A8, AryLdRf, 02, 00", "    'Load address of array element.", "    'Parameter 1 = 2 bytes.",
          "    'Parameter 1 is number of dimensions in array.", "    'Number dimensions = &h2.",
          "    'Address of ArrayDescriptor is popped off stack.",
          "    'Value of each dimension is popped off stack in reverse order.",
          "    'Address of desired array element is calculated.", "    'Address of desired array item is calculated.",
          "    'Address of desired array item is pushed onto stack.", "    'Stack operations: Pop x3, Push x1."},
         "    'Array: Assign element."},
        {{0xAD},
         {"    'AD, SubI2", "    'Perform <Subtraction> operation on two 2-Byte Integers.",
          "    'First Integer is popped off stack.",
          "    'First Integer is subtracted from second Integer located at new top of stack.",
          "    'Result overwrites second Integer.", "    'Stack operations: Pop x1, overwrite."},
         "    'Arithmetic operation: Subtraction."},
        {{0xAF},
         {"    'AF, SubR4", "    'Perform <Subtraction> operation on two 4-Byte data types.",
          "    '4-Byte data values to be subtracted are found on FloatingPoint register stack.",
          "    'First 4-Byte data value is located at FloatingPoint register ST0.",
          "    'Second 4-Byte data value is located at FloatingPoint register ST1.",
          "    'Data at FloatingPoint register ST0 is subtracted from data at FloatingPoint register ST1.",
          "    'ST0 is popped off FloatingPoint register stack and ignored.",
          "    'Data at FloatingPoint register ST1 now appears in FloatingPoint register ST0.",
          "    'Stack operations: None."},
         "    'Arithmetic operation: Subtraction."},
        {{0xAC},
         {"    'AC, AddCy", "    'Perform <Addition> operation on two Currencys.",
          "    'First Currency value (8 bytes) is located at top of stack.",
          "    'Second Currency value (8 bytes) is located at stack + 8.",
          "    'First Currency value is popped off stack.",
          "    'First Currency value is added to second Currency value at new top of stack.",
          "    'Result overwrites second Currency value.", "    'Stack operations: Pop x2, overwrite 8 bytes."},
         "    'Arithmetic operation: Addition."},
        {{0xB5},
         {"    'B5, MulCyI2", "    'Perform <Multiplication> operation on a Currency and a 2-Byte Integer.",
          "    'Integer value is found on stack.", "    'Currency value (8 bytes) is found on stack.",
          "    'Both values are popped off stack (equals 3 pops).",
          "    'Currency value is multiplied by Integer value.",
          "    'Result of multiplication is pushed back onto stack (2 pushes).",
          "    'Stack operations: Pop x3, Push x2."},
         "    'Arithmetic operation: Multiplication."},
        {{0xBA},
         {"    'BA, UMiCy", "    'Perform <Unary Minus> operation on Currency.",
          "    'Currency value (8 bytes) is popped off stack.", "    '<Unary Minus> operation is performed.",
          "    'Currency value (8 bytes) is pushed onto stack.", "    'Stack operations: Pop x2, Push x2."},
         "    'Arithmetic operation: Unary Minus."},
        {{0xBC},
         {"    'BC, FnAbsI4", "    'Perform <Absolute> operation on 4-Byte Integer.",
          "    'Integer value is found on stack.", "    '<Absolute> operation is performed.",
          "    'Result remains on stack.", "    'Stack operations: None."},
         "    'Arithmetic operation: Absolute."},
        {{0xBF},
         {"    'BF, IDvI2", "    'Perform <Integer Division> operation on two 2-Byte Integers.",
          "    'First Integer is popped off stack.", "    'Second Integer is popped off stack.",
          "    'Second Integer is divided by first Integer.", "    'Integer result is pushed onto stack.",
          "    'Stack operations: Pop x2, Push x1."},
         "    'Arithmetic operation: Division."},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.lines.front());
        // A fresh run per case, so no state carries over between instructions.
        pcodetest::PcodeRun run(c.bytes, 2);
        const Description d = DescribeOne(run);
        // LinesAfterLabel leaves out only the label line.
        EXPECT_EQ(LinesAfterLabel(run), c.lines);
        EXPECT_EQ(d.Datum, c.datum);
    }
}

TEST(Describers80toBF, DivR8AndFnAbsR4KeepLineTwoEmpty) {
    struct Case {
        std::uint8_t opcode;
        std::vector<std::string> lines;  // from line 3 on
    };
    const Case cases[] = {
        {0xB6,
         {"    'First 8-Byte data value is located at FloatingPoint register ST0.",
          "    'Second 8-Byte data value is located at FloatingPoint register ST1.",
          "    'Data at FloatingPoint register ST1 is divided by data at FloatingPoint register ST0.",
          "    'ST0 is popped off FloatingPoint register stack and ignored.",
          "    'Data at FloatingPoint register ST1 now appears in FloatingPoint register ST0.",
          "    'Stack operations: None."}},
        {0xBD,
         {"    '4-Byte data value is found at FloatingPoint register ST0.",
          "    'Sign bit of 4-Byte data value is cleared.", "    'Result remains at FloatingPoint register ST0.",
          "    'Stack operations: None."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.opcode));
        pcodetest::PcodeRun run({c.opcode}, 2);
        const Description d = DescribeOne(run);
        EXPECT_EQ(d.Lines[2], "");
        std::vector<std::string> fromThree;
        for (int line = 3; !d.Lines[line].empty(); ++line) fromThree.push_back(d.Lines[line]);
        EXPECT_EQ(fromThree, c.lines);
        EXPECT_EQ(run.Details().size(), 3 + c.lines.size()) << "the empty line is not shown";
    }
}

struct ValueCase {
    std::vector<std::uint8_t> bytes;
    int line;
    std::string text;
};

// Word operands from 0 to FFFF print unsigned. The description line moves from index 3 to 4 when a
// second parameter line comes first.
TEST(Describers80toBF, OperandValuesFromZeroTo65535) {
    const std::vector<ValueCase> cases{
        {{0x80, 0x00, 0x00}, 4, "    'Offset = &h0."},
        {{0x84, 0xFF, 0xFF}, 4, "    'Offset = &hFFFF."},
        {{0x84, 0xFF, 0xFF}, 3, "    'Parameter 1 is offset into memory."},
        {{0x89, 0x00, 0x80}, 4, "    'Offset = &h8000."},
        {{0x89, 0x00, 0x80}, 3, "    'Parameter 1 is offset into object's Descriptor table."},
        {{0x97, 0x00, 0x80, 0xFF, 0xFF}, 4, "    'Parameter 1 is offset into memory."},
        {{0x97, 0x00, 0x80, 0xFF, 0xFF}, 6, "    'Offset = &h8000."},
        {{0x97, 0x00, 0x80, 0xFF, 0xFF}, 7, "    'Index = &hFFFF."},
        {{0x98, 0x00, 0x00, 0x00, 0x00}, 7, "    'Index = &h0."},
        {{0xA7, 0x03, 0x00}, 4, "    'Number dimensions = &h3."},
        {{0xA7, 0x03, 0x00}, 9, "    'Stack operations: Pop x4."},
        {{0xA7, 0xFF, 0xFF}, 4, "    'Number dimensions = &hFFFF."},
        {{0xA7, 0xFF, 0xFF}, 9, "    'Stack operations: Pop x65536."},
        {{0xA7, 0x0A, 0x00}, 8, "    'Address of desired array item is stored into CurrentObject pointer."},
        {{0xA8, 0x00, 0x00}, 10, "    'Stack operations: Pop x1, Push x1."},
        {{0xA8, 0xFF, 0xFF}, 10, "    'Stack operations: Pop x65536, Push x1."},
    };
    for (const ValueCase& c : cases) {
        pcodetest::PcodeRun run(c.bytes, 2);
        const Description d = DescribeOne(run);
        EXPECT_EQ(d.Lines[c.line], c.text) << static_cast<int>(c.bytes[0]) << " line " << c.line;
    }
}

// Checks each datum range from 80 to BF. The datum follows the label L00000007 in the source list,
// and ranges with an empty datum add nothing.
TEST(Describers80toBF, TheDatumsReachTheSourceListAndTheMemoryOpcodesSetNone) {
    struct DatumRange {
        std::uint8_t first, last;
        std::string datum;
    };
    const DatumRange ranges[] = {
        {0x80, 0x9C, ""},
        {0x9D, 0xA1, "'Array: Retrieve element."},
        {0xA2, 0xA6, ""},
        {0xA7, 0xA8, "'Array: Assign element."},
        {0xA9, 0xAC, "'Arithmetic operation: Addition."},
        {0xAD, 0xB0, "'Arithmetic operation: Subtraction."},
        {0xB1, 0xB5, "'Arithmetic operation: Multiplication."},
        {0xB6, 0xB6, "'Arithmetic operation: FloatingPoint Division."},
        {0xB7, 0xBA, "'Arithmetic operation: Unary Minus."},
        {0xBB, 0xBE, "'Arithmetic operation: Absolute."},
        {0xBF, 0xBF, "'Arithmetic operation: Division."},
    };
    for (const DatumRange& range : ranges) {
        for (int opcode = range.first; opcode <= range.last; ++opcode) {
            // WithZeroOperands builds the opcode followed by zero operand bytes for the length its
            // row gives, so every opcode can be described without a failure.
            pcodetest::PcodeRun run(WithZeroOperands(OpcodeTable::OneByte, static_cast<std::uint8_t>(opcode)), 0, 4);
            DescribeOne(run, 7);
            const std::vector<std::string> expected =
                range.datum.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{"    L00000007:      " + range.datum};
            EXPECT_EQ(run.SourceLines(), expected) << opcode;
        }
    }
}

// Only 80 to 92, A7 and A8 take one 2-byte item, and only 93 to 9C take two. Every other opcode
// takes none, with unused sizes left at 0.
TEST(Describers80toBF, OnlyTheOperandsOfTheirRowsGoToTheScript) {
    for (int opcode = 0x80; opcode <= 0xBF; ++opcode) {
        SCOPED_TRACE(opcode);
        pcodetest::PcodeRun run(WithZeroOperands(OpcodeTable::OneByte, static_cast<std::uint8_t>(opcode)), 0);
        const ScriptOperands operands = DescribeOne(run).Script.Operands;
        const bool oneWord = opcode <= 0x92 || opcode == 0xA7 || opcode == 0xA8;
        const bool twoWords = opcode >= 0x93 && opcode <= 0x9C;
        EXPECT_EQ(operands.Count, oneWord ? 1 : twoWords ? 2 : 0);
        EXPECT_EQ(operands.Sizes[0], oneWord || twoWords ? 2 : 0);
        EXPECT_EQ(operands.Sizes[1], twoWords ? 2 : 0);
        EXPECT_FALSE(operands.List);
    }
}

// Coverage and placement: each opcode from 80 to BF has one block and is assigned, and no block
// lies outside the range.
TEST(Describers80toBF, EveryOpcodeOfTheRangeHasABlockAndNoneIsUnassigned) {
    const BlockTable table = OneByte80toBFBlocks();
    for (int opcode = 0x80; opcode <= 0xBF; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        EXPECT_FALSE(DescriberFor(0, op).Unassigned.Contains(op));
        EXPECT_EQ(std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& s) { return s.Opcode == op; }), 1);
        pcodetest::PcodeRun run(WithZeroOperands(OpcodeTable::OneByte, op), 2);
        const Description d = DescribeOne(run);
        EXPECT_EQ(d.Lines[1], "    '" + std::string(OneByteOpcodes()[op].Description));
        EXPECT_FALSE(d.Lines[3].empty()) << "lines of its own after line 1";
    }
    for (const OpcodeBlock& block : table)
        EXPECT_TRUE(block.Opcode >= 0x80 && block.Opcode <= 0xBF) << int(block.Opcode);
}

// One opcode of each shape (one word, two words, AryLdPr, floating point) must leave exit kind,
// procedure flags, CurrentObject and MemberStackEffect untouched.
TEST(Describers80toBF, TheDecodingStateIsLeftAsItWas) {
    for (const std::uint8_t opcode : {std::uint8_t{0x80}, std::uint8_t{0x93}, std::uint8_t{0xA7}, std::uint8_t{0xB6}}) {
        pcodetest::PcodeRun run(WithZeroOperands(OpcodeTable::OneByte, opcode), 0);
        run.ctx.Pcode.CurrentObject = "frmMain";
        run.ctx.Pcode.MemberStackEffect = "Pop x2";
        const Description d = DescribeOne(run);
        EXPECT_EQ(d.Exit, ExitKind::None);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureEndSeen);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureIsFunction);
        EXPECT_EQ(run.ctx.Pcode.CurrentObject, "frmMain") << "AryLdPr names no object";
        EXPECT_EQ(run.ctx.Pcode.MemberStackEffect, "Pop x2");
    }
}

// A truncated instruction fails the same way whatever its shape. ErrorStatus stays 0, and the
// offset still advances by the full row length.
TEST(Describers80toBF, ACutOffInstructionFailsWithTheRangesSentence) {
    struct CutCase {
        std::vector<std::uint8_t> bytes;
        std::string opcodeLine;
        std::uint64_t length;
    };
    const std::vector<CutCase> cases{
        {{0x93, 0xEC, 0xFF, 0x04}, "    '93, FMemLdI2, EC, FF, 04", 5},
        {{0xA7, 0x03}, "    'A7, AryLdPr, 03", 3},
        {{0x80}, "    '80, ILdI4", 3},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.opcodeLine);
        pcodetest::PcodeRun run(c.bytes, 2, 4);
        // At offset 40 the label is L00000040 in both Details and the source list.
        const Description d = DescribeOne(run, 40);
        std::vector<std::string> expected{"L00000040: ", c.opcodeLine};
        expected.insert(expected.end(), kInvalidCodeFlowLines.begin(), kInvalidCodeFlowLines.end());
        EXPECT_EQ(run.Details(), expected);
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(run.SourceLines(),
                  std::vector<std::string>{
                      "    L00000040:      'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE."});
        EXPECT_EQ(run.ctx.ErrorStatus, 0);
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 40 + c.length);
    }
}

}  // namespace
