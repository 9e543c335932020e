// The lead-byte opcodes FC 00 to 3F: the type conversions without operands.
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

using pcodetest::kUnassignedLines;
using pcodetest::Lines;
using pcodetest::RowDescription;

// One FC instruction described alone at procedure offset 12, with Object Details at option 2 and
// the source list at Composite 4.
struct FcRun : pcodetest::PcodeRun {
    explicit FcRun(std::uint8_t opcode) : PcodeRun({0xFC, opcode}, 2, 4) {}

    Description Describe() {
        // Offset 12 is set before decoding so the source-list label reads L00000012, and after the
        // two bytes are consumed the tests expect the offset to be 14.
        ctx.Pcode.CurrentOpcode.Offset = 12;
        PcodeContext pcode = Pcode();
        Description description;
        // The whole image is passed as a span; decoding starts at the current offset set just
        // above and moves that offset past what it reads.
        DescribeNextInstruction(pcode, std::span<const std::uint8_t>(ctx.Image.data(), ctx.Image.size()), description);
        // The description is passed on before it is returned, so checks on the run's collected
        // output, such as SourceLines and Details, see this instruction too.
        Deliver(description);
        return description;
    }
};

// Lines 1 to the last one filled.
Lines Filled(const Description& d) {
    Lines out;
    // Lines are indexed from 1 to kCount, so index 0 is never copied; only trailing empty lines
    // are trimmed, and an empty line between filled ones stays in place.
    for (int n = 1; n <= DescriptionLines::kCount; ++n) out.emplace_back(d.Lines[n]);
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// The checks run in both directions: each of the 64 opcodes must be either in the describer's
// unassigned set or have exactly one block, and no block of the range may carry operands, a body
// or an undetailed placeholder.
TEST(DescribersFC00to3F, UnusedOpcodesAreTheDescribersOwnListAndEveryOtherHasOneBlock) {
    const Describer& describer = DescriberFor(0xFC, 0x00);
    const BlockTable table = LeadFC00to3FBlocks();
    // Seven opcodes of the range are unused; every other value from 0x00 to 0x3F must be described
    // by a block.
    const std::vector<int> unused{0x03, 0x09, 0x0C, 0x15, 0x1E, 0x36, 0x37};
    for (int opcode = 0; opcode < 0x40; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        const bool isUnused = std::find(unused.begin(), unused.end(), opcode) != unused.end();
        // Comparing with a bool catches both an unused opcode missing from the set and a used one
        // wrongly placed in it.
        EXPECT_EQ(describer.Unassigned.Contains(op), isUnused);
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        // The blocks are counted rather than searched for, so a second block for the same opcode
        // fails just as a missing one does.
        EXPECT_EQ(blocks, isUnused ? 0 : 1) << "every opcode is unused or has one block: none is left to \"(unknown)\"";
    }
    for (const OpcodeBlock& block : table) {
        EXPECT_EQ(block.Script.Count, 0) << "no opcode of the range annotates an operand";
        EXPECT_FALSE(block.Script.List);
        EXPECT_EQ(block.Body, nullptr);
        for (const Sentences& group : block.Lines)
            EXPECT_EQ(group.Text().find("@Unknown"), std::string_view::npos) << "no opcode of the range is undetailed";
    }
}

// The first, a middle and the last of the seven unused opcodes are sampled.
TEST(DescribersFC00to3F, UnusedOpcodesGiveTheFiveLinesAndNoSourceLine) {
    for (const std::uint8_t opcode : {std::uint8_t{0x03}, std::uint8_t{0x1E}, std::uint8_t{0x37}}) {
        SCOPED_TRACE(static_cast<int>(opcode));
        FcRun run(opcode);
        const Description d = run.Describe();
        EXPECT_EQ(Filled(d), kUnassignedLines);
        EXPECT_EQ(d.Datum, "");
        EXPECT_TRUE(run.SourceLines().empty());
        // Even an unused opcode advances past both of its bytes: 12 + 2 = 14.
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 14u);
    }
}

struct BlockCase {
    std::uint8_t opcode;
    // Empty on a case means the instruction has no datum and so no source-list line.
    Lines lines;  // lines 2 onward, without their four blanks
    std::string datum;
};

TEST(DescribersFC00to3F, BlocksGiveTheirLinesAndDatum) {
    const std::vector<BlockCase> cases{
        {0x00,
         {"'8-Byte data value is found on FloatingPoint register ST0.", "'<CStr> operation is performed.",
          "'Address of resultant string is pushed onto stack.", "'Stack operations: Push x1."},
         "'Type Conversion: CStr."},
        // One blank more than FC 00's datum.
        {0x02,
         {"'Address of VariantDescriptor is popped off stack.", "'<CStr> operation is performed.",
          "'Address of resultant string is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         "'Type Conversion:  CStr."},
        {0x06,
         {"'Integer value is popped off stack.", "'<CCur> operation is performed.",
          "'Resultant currency value is stored onto stack ( = 2 pushes).", "'Stack operations: Pop x1, Push x2."},
         "'Type Conversion: CCur."},
        {0x08,
         {"'4-Byte data value is found at FloatingPoint register ST0.", "'<CCur> operation is performed.",
          "'Result of operation is pushed into stack (= 2 pushes).", "'Stack operations: Push x2."},
         "'Type Conversion: CCur."},
        {0x0D,
         {"'Integer value found on stack.", "'High order byte is verified to be zero.", "'Data remains on stack.",
          "'Stack operations: None."},
         "'Type Conversion: CByte."},
        {0x14,
         {"'Integer value is found on stack.", "'No operation is performed (= NOP).", "'Data remains on stack.",
          "'Stack operations: None."},
         "'Type Conversion: CInt."},
        {0x28,
         {"'8-byte data value is found on FloatingPoint register stack.",
          "'8-byte data value is converted to 4-byte data value.",
          "'4-byte data value remains on FloatingPoint register stack.", "'Stack operations: None."},
         "'Type Conversion: CSng."},
        {0x31,
         {"'Currency data value is found on stack.", "'Currency data value is copied to FloatingPoint register stack.",
          "'Value on FloatingPoint register stack is divided by 10000.", "'Stack pointer is incremented by 8.",
          "'Stack result is equivalent to two pops.", "'Stack operations: Pop x2."},
         "'Type Conversion: 8-Byte data."},
        // Two full stops at the end of line 3, against FC 33's one.
        {0x2B,
         {"'Address of string is popped off stack.", "'<Val> operation is performed..",
          "'Result of operation is stored in FloatingPoint register stack.", "'Stack operations: Pop x1."},
         "'Arithmetic operation: Val."},
        {0x33,
         {"'Address of string is popped off stack.", "'<Val> operation is performed.",
          "'Result of operation is stored in FloatingPoint register stack.", "'Stack operations: Pop x1."},
         "'Arithmetic operation: Val."},
        {0x34,
         {"'Address of VariantDescriptor is popped off stack.", "'VariantDescriptor data value is determined.",
          "'VariantDescriptor data value is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         ""},
        {0x35,
         {"'Address of VariantDescriptor of array structure is popped off stack.",
          "'VariantDescriptor data value (= address of array structure) is pushed onto stack.",
          "'Stack operations: Pop x1, Push x1."},
         ""},
        {0x3D,
         {"'Integer value is popped off stack.", "'<CSng> operation is performed.",
          "'Result of operation is stored in FloatingPoint register ST0.", "'Stack operations: Pop x1."},
         "'Type Conversion: CSng."},
        {0x3F,
         {"'Data value is found on FloatingPoint register stack.", "'<CSng> operation is performed.",
          "'Result of operation remains on FloatingPoint register stack.", "'Stack operations: None."},
         "'Type Conversion: CSng."},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.opcode));
        FcRun run(c.opcode);
        const Description d = run.Describe();
        Lines expected;
        // The cases store lines without indentation; the description indents each line by four
        // blanks.
        for (const std::string& line : c.lines) expected.push_back("    " + line);
        const Lines filled = Filled(d);
        EXPECT_EQ(Lines(filled.begin() + 1, filled.end()), expected);
        EXPECT_EQ(d.Datum, c.datum.empty() ? "" : "    " + c.datum);
        // A datum gives exactly one source line, labelled with offset 12 in eight hex digits and
        // followed by six blanks; an empty datum gives none.
        EXPECT_EQ(run.SourceLines(), c.datum.empty() ? Lines{} : Lines{"    L00000012:      " + c.datum});
    }
}

TEST(DescribersFC00to3F, EveryDescribedOpcodeHasItsLineCountAndASourceLineButTheAddressConversions) {
    const Describer& describer = DescriberFor(0xFC, 0x00);
    for (int opcode = 0; opcode < 0x40; ++opcode) {
        const auto op = static_cast<std::uint8_t>(opcode);
        if (describer.Unassigned.Contains(op)) continue;
        SCOPED_TRACE(opcode);
        FcRun run(op);
        const Description d = run.Describe();
        EXPECT_FALSE(d.Failed);
        const std::size_t lines = op == 0x29 || op == 0x31 ? 7 : op == 0x35 ? 4 : 5;
        EXPECT_EQ(Filled(d).size(), lines);
        // FC 34 and FC 35 have an empty datum, so they alone write no source line.
        EXPECT_EQ(run.SourceLines().size(), op == 0x34 || op == 0x35 ? 0u : 1u);
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 14u);
        // No opcode in this range ends the procedure, unlike FC 6D in the next range.
        EXPECT_EQ(d.Exit, ExitKind::None);
    }
}

TEST(DescribersFC00to3F, LineOneOfAGroupIsTheRowItsDescriberNames) {
    // FC 3F shows row 40; the pairs show their first member's row, FC 3A row 3B: each the same text
    // as the opcode's own row.
    struct LineOne {
        std::uint8_t opcode;
        int row;
    };
    const std::vector<LineOne> cases{{0x3F, 0x40}, {0x3A, 0x3B}, {0x3B, 0x3B}, {0x05, 0x04}, {0x30, 0x2F}};
    for (const LineOne& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.opcode));
        FcRun run(c.opcode);
        EXPECT_EQ(run.Describe().Lines[1], "    '" + RowDescription(OpcodeTable::LeadFC, c.row));
    }
    // The literal pins the text actually shown for FC 3F, so the check does not rest only on
    // RowDescription.
    FcRun single(0x3F);
    EXPECT_EQ(single.Describe().Lines[1], "    'Convert value into Single data type.");
    // Each alias in the describer's list must share its row's text, so showing the alias row never
    // changes what a reader sees.
    for (const LineOneRow& alias : DescriberFor(0xFC, 0x00).LineOneRows)
        EXPECT_EQ(RowDescription(OpcodeTable::LeadFC, alias.Opcode), RowDescription(OpcodeTable::LeadFC, alias.Row))
            << static_cast<int>(alias.Opcode);
}

// Object Details begins with the offset label, then the opcode line with the mnemonic, then the
// filled lines, each indented and starting with an apostrophe.
TEST(DescribersFC00to3F, ObjectDetailsShowLabelOpcodeLineAndLines) {
    FcRun run(0x3E);
    run.Describe();
    EXPECT_EQ(run.Details(), (Lines{
                                 "L00000012: ",
                                 "    'FC 3E, FnCSngI4",
                                 "    '" + RowDescription(OpcodeTable::LeadFC, 0x3E),
                                 "    '4-Byte data value is popped off stack.",
                                 "    '<CSng> operation is performed.",
                                 "    'Result of operation is stored in FloatingPoint register stack.",
                                 "    'Stack operations: Pop x1.",
                             }));
}

}  // namespace
