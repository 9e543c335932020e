// The block walker: sentence templates, line groups and the values they name, checked against a
// small table of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "describers/BlockWriter.h"
#include "describers/DescriberFrame.h"
#include "pcode/InstructionDecoder.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

// Drives the opcode-block describer over tiny synthetic images and checks the text it writes. Each
// TableRun lays out an ObjectInfo, a data pool and a short string below the instruction and loads
// the image. Describe then decodes the bytes at 0x400 and passes them to DescribeInstruction,
// whose details come from DescribeByBlocks over one of the two tables. The tests read the numbered
// Lines, the Datum, the operand script and the Details, and the last test checks how BlockIndex
// finds and plans blocks by opcode.
constexpr std::uint32_t kImageBase = 0x400000;

// Stores the value least significant byte first, so 0x400200 lands as the bytes 00 02 40 00; the
// caller must keep at + 3 inside the vector.
void PutDWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

void Shout(BlockWriter& w) {
    w.SetNextLine(10);
    w.Line("'Body after {L2}.");
}

// Every value a template may name, every line group, an empty sentence and a datum: the block's
// plan writes them as lines 2 to 10, and the body writes them again from the text from line 12 on.
constexpr Sentences kEveryValue =
    "'{P1} {P2} {W4} {D0} {D2} {d1} {d2} {L1} {L2} {pool}\n"
    "'{V1} {V2} {S1} {S2} {items} {pops2} {dims1} {i1} {i2} {i4}\n"
    "'{cy} {r4} {r8} {W6} {L3} {redim} {dims2} {vars4} {VA1}";
constexpr Sentences kEveryGroup = "@Offset\n\n@PoolSlot2\n@Unknown";
constexpr Sentences kEveryDatum = "'{S2} at {VA1}, {W6}.";

void WriteAgainFromTheText(BlockWriter& w) {
    w.SetNextLine(12);
    w.Lines(kEveryValue.Text());
    w.Lines(kEveryGroup.Text());
    w.TextLine(w.Render(kEveryDatum.Text()));
}

constexpr OpcodeBlock kEveryTemplateTable[] = {
    {0xF6, Operands(8), {kEveryValue, kEveryGroup}, kEveryDatum, WriteAgainFromTheText}};

void DescribeByEveryTemplate(OpcodeDescription& d) { DescribeByBlocks(d, kEveryTemplateTable); }

// 0xF6 is here too with another template; each Describe sees only the table its details function
// passes.
constexpr OpcodeBlock kTable[] = {
    {0x1B, Operands(2), {"@PoolIndex", "@PoolSlot1\n'Text = \"{S1}\"."}, "'String data: \"{S1}\"."},
    {0x0D, Operands(2, 2), {"@Offset2\n\n'Pops {pops2}, P2 = &h{P2}, {d2}; {dims1} with the descriptor."}},
    {0x36, kOperandList, {"'List of {items} items."}},
    {0x5C, kNoOperands, {"@Unknown"}},
    {0x07, Operands(2, 2), {"'First."}, "'Goto {L1}.", Shout},
    {0xF6, Operands(8), {"'{i1} {i2} {i4} {cy}."}},
    {0xF9, Operands(4), {"'{r4}."}},
    {0xFA, Operands(8), {"'{r8}."}},
    {0xF4, Operands(1), {"'{i2}."}},
};

void DescribeByTestTable(OpcodeDescription& d) { DescribeByBlocks(d, kTable); }

// An ObjectInfo at 0x100 whose data pool lies at 0x200: slot 0 points to "Hi" at 0x300, slot 1
// holds 0; the instruction sits at 0x400.
struct TableRun : pcodetest::PcodeRun {
    explicit TableRun(std::vector<std::uint8_t> code) {
        std::vector<std::uint8_t> bytes(0x400, 0);
        // The dword at ObjectInfo + 0x34 holds the pool as an address with the image base added,
        // 0x400200, not as a file offset.
        PutDWord(bytes, 0x100 + 0x34, kImageBase + 0x200);
        PutDWord(bytes, 0x200, kImageBase + 0x300);
        // The two characters sit two bytes apart with zero bytes between and after them, and
        // reading slot 0 yields "Hi".
        bytes[0x300] = 'H';
        bytes[0x302] = 'i';
        bytes.insert(bytes.end(), code.begin(), code.end());
        Load(bytes);
        ctx.Model.ImageBase = kImageBase;
        ctx.ObjectInfoOffset = 0x100;
        window.Options.CompositeOption = 4;
    }

    // Decodes from 0x400 to the image's end, describes and delivers, so both the returned
    // Description and the run's Details and SourceLines can be checked; a failed description takes
    // the describer's "'FAILED." datum.
    Description Describe(OpcodeDetails details = DescribeByTestTable) {
        const Describer describer{"DescribeForTest", 0x00, 0x00, OpcodeSet(""), "'FAILED.", details};
        DecodedInstruction instruction;
        DecodeInstruction(std::span(ctx.Image.data() + 0x400, ctx.Image.size() - 0x400), instruction);
        PcodeContext pcode = Pcode();
        Description description;
        DescribeInstruction(pcode, instruction, describer, description);
        Deliver(description);
        return description;
    }
};

std::vector<std::string> LinesAfterLineOne(const TableRun& run) {
    return {run.Details().begin() + 3, run.Details().end()};
}

// The pool lies at 0x400200, slot 0 holds 0x400300, and the text found there, "Hi", shows in both
// the last line and the datum.
TEST(BlockWriter, TemplatesFillTheirValuesAndGroupsTheirLines) {
    TableRun run({0x1B, 0x00, 0x00});
    const Description d = run.Describe();
    const std::vector<std::string> expected{
        "    'Parameter 1 = 2 bytes.",         "    'Parameter 1 is index into data pool.", "    'Index = &h0.",
        "    'Data pool location = &h400200.", "    'Pointer value at index = &h400300.",   "    'Text = \"Hi\".",
    };
    EXPECT_EQ(LinesAfterLineOne(run), expected);
    EXPECT_EQ(d.Datum, "    'String data: \"Hi\".");
    EXPECT_EQ(d.Script.Operands.Count, 1);
    EXPECT_EQ(d.Script.Operands.Sizes[0], 2);
    ASSERT_EQ(run.SourceLines().size(), 1u);
}

TEST(BlockWriter, APlannedBlockWritesWhatItsTemplatesSayWhenReadEachTime) {
    // P1 and P2 index slot 0 ("Hi"); word 4 is 0, word 6 makes the double 1.
    TableRun run({0xF6, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F});
    const Description d = run.Describe(DescribeByEveryTemplate);
    ASSERT_FALSE(d.Failed);
    EXPECT_EQ(d.Lines[3], "    '400300 400300 Hi Hi 4 0 1 0 0 0");
    EXPECT_EQ(d.Lines[7], "    'Offset = &h0.");
    EXPECT_EQ(d.Lines[8], "");
    EXPECT_EQ(d.Lines[11], "(unknown)");
    // Each line the plan wrote must equal the line the body rendered ten lines later from the raw
    // text.
    for (int line = 2; line <= 11; ++line) EXPECT_EQ(d.Lines[line], d.Lines[line + 10]) << line;
    EXPECT_EQ(d.Datum, d.Lines[22]);
}

TEST(BlockWriter, AnEmptySentenceKeepsItsLineNumberEmpty) {
    TableRun run({0x0D, 0x3E, 0xFF, 0x0A, 0x00});
    const Description d = run.Describe();
    EXPECT_EQ(d.Lines[4], "    'Offset  = &hFF3E.");
    EXPECT_EQ(d.Lines[5], "");
    EXPECT_EQ(d.Lines[6], "    'Pops 2.5, P2 = &hA, 10; 65343 with the descriptor.");
}

TEST(BlockWriter, ListsCountTheirItemsAndUnknownTokensStandBare) {
    TableRun list({0x36, 0x06, 0x00, 1, 2, 3, 4, 5, 6});
    Description d = list.Describe();
    EXPECT_EQ(d.Lines[2], "    'List of 3 items.");
    EXPECT_TRUE(d.Script.Operands.List);
    EXPECT_EQ(d.Script.ListLength, 6u);

    TableRun unknown({0x5C, 0x12, 0x00});
    d = unknown.Describe();
    EXPECT_EQ(d.Lines[2], "(unknown)");
}

TEST(BlockWriter, ABodyRunsAfterTheBlocksLinesAndDatum) {
    TableRun run({0x07, 0x0C, 0x00, 0x2C, 0x01});
    const Description d = run.Describe();
    EXPECT_EQ(d.Lines[2], "    'First.");
    EXPECT_EQ(d.Lines[10], "    'Body after L00000300.");
    EXPECT_EQ(d.Datum, "    'Goto L00000012.");
}

TEST(BlockWriter, AnOpcodeWithoutBlockGetsTheBareUnknownLineOne) {
    TableRun run({0x2A});
    const Description d = run.Describe();
    EXPECT_EQ(d.Lines[1], "(unknown)");
    EXPECT_EQ(d.Lines[2], "");
    EXPECT_TRUE(d.Datum.empty());
}

// Index 1 names slot 1, which holds 0, an address below the image base, so the string read fails.
TEST(BlockWriter, AStringReadBelowTheImageBaseFailsTheDescription) {
    TableRun run({0x1B, 0x01, 0x00});
    const Description d = run.Describe();
    EXPECT_TRUE(d.Failed);
    EXPECT_EQ(d.Datum, "    'FAILED.");
}

TEST(BlockWriter, LiteralValuesAreSignedAndTakeTheirOwnByteCount) {
    struct Case {
        std::vector<std::uint8_t> code;
        std::string line;
    };
    const Case cases[] = {
        // Bytes 80 00 00 80 00 00 00 00: a byte of -128, a word of 128, a double word below zero.
        {{0xF6, 0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00}, "    '-128 128 -2147483520 214748.3776."},
        {{0xF6, 0, 0, 0, 0, 0, 0, 0, 0}, "    '0 0 0 .0000."},
        {{0xF9, 0x00, 0x00, 0xC0, 0xBF}, "    '-1.5."},
        {{0xF9, 0xAB, 0xAA, 0xAA, 0x3E}, "    '0.333333."},
        {{0xFA, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, "    '1.5."},
        {{0xFA, 0x9C, 0x75, 0x00, 0x88, 0x3C, 0xE4, 0x37, 0x7E}, "    '1E+300."},
    };
    // Every value reads from the first operand byte at its own width: 80 as a byte is -128, 80 00
    // as a word is 128, 80 00 00 80 as a signed double word is 0x80000080, and all eight bytes as
    // a currency give 2147483776 ten-thousandths, 214748.3776.
    for (const Case& c : cases) {
        TableRun run(c.code);
        EXPECT_EQ(run.Describe().Lines[2], c.line);
    }
}

TEST(BlockWriter, ALiteralValueTheInstructionDoesNotHoldFailsTheDescription) {
    // A word from an instruction of one operand byte; a double whose exponent is all ones.
    for (const std::vector<std::uint8_t>& code :
         std::vector<std::vector<std::uint8_t>>{{0xF4, 0x05}, {0xFA, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F}}) {
        TableRun run(code);
        const Description d = run.Describe();
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(d.Datum, "    'FAILED.");
    }
}

TEST(BlockWriter, MalformedTemplatesAreRefused) {
    // Check refuses a value index beyond the named ones, an unclosed brace and an unknown group
    // name; the accepted text mixes groups, values and an empty line.
    for (const char* bad : {"'{P9}.", "'{P1.", "@Offset3"})
        EXPECT_THROW(Sentences::Check(bad), std::invalid_argument) << bad;
    EXPECT_NO_THROW(Sentences::Check("@Offset\n'a {P1} b {V2}.\n\n@Unknown"));
}

TEST(BlockIndex, FindsTheFirstBlockOfEachOpcodeAndNoneForTheRest) {
    static constexpr OpcodeBlock kTwice[] = {{0x40, kNoOperands, {"'First."}},
                                             {0x00, kNoOperands, {"'Zero."}},
                                             {0x40, kNoOperands, {"'Second."}},
                                             {0xFF, kNoOperands, {"'Last."}}};
    // Find returns the first block in table order for each opcode, so the second 0x40 entry is
    // never returned, and nullptr for opcodes the table lacks.
    const BlockIndex blocks(kTwice);
    EXPECT_EQ(blocks.Find(0x40), &kTwice[0]);
    EXPECT_EQ(blocks.Find(0x00), &kTwice[1]);
    EXPECT_EQ(blocks.Find(0xFF), &kTwice[3]);
    EXPECT_EQ(blocks.Find(0x01), nullptr);
    EXPECT_EQ(blocks.Find(0xC0), nullptr);

    // Each block is planned once, apart from the others: the first block of 0x40 says "First.".
    const PlannedBlock* first = blocks.FindPlanned(0x40);
    ASSERT_NE(first, nullptr);
    // FindPlanned hands out the same plan on each call for an opcode and a different one for
    // another opcode.
    EXPECT_EQ(blocks.FindPlanned(0x40), first);
    EXPECT_NE(blocks.FindPlanned(0x00), first);
    // A line without values is one step, its opening joined to its text.
    ASSERT_EQ(first->Lines.size(), 1u);
    EXPECT_EQ(first->Lines[0].Text, "    'First.");
    EXPECT_EQ(blocks.FindPlanned(0xFF)->Lines[0].Text, "    'Last.");
    EXPECT_FALSE(first->HasDatum);
    EXPECT_EQ(blocks.FindPlanned(0x01), nullptr);
}

}  // namespace
