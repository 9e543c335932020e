// The lead-byte opcodes FD 00 to 7F: branches with their targets as labels, Gosub, the error
// handler and Resume, indirect loads and stores, Close, the conversions to Variants built in
// memory and the loads through the current object's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "describers/BlockWriter.h"
#include "describers/DescriberFrame.h"
#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "pcode/OpcodeTables.h"
#include "target/model/NumberText.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::HexByte;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kUnassignedLines;
using pcodetest::Lines;
using pcodetest::LinesFrom;

// Each instruction alone in a file of its own, as its procedure's only bytes: Object Details at
// option 2, the source list at option 4.
struct FdRun : pcodetest::PcodeRun {
    // Starts with no bytes, because Describe loads each instruction itself. Object Details
    // defaults to option 2, and 4 is the source list option.
    explicit FdRun(int objectDetailsOption = 2) : PcodeRun({}, objectDetailsOption, 4) {}

    // Places the code at `offset`, which becomes the label, and describes that one instruction.
    // CurrentOpcode.Offset then moves past it, as Check verifies.
    Description Describe(const Bytes& code, std::uint64_t offset = 0) {
        Load(code);
        return pcodetest::DescribeOne(*this, offset);
    }
};

// The opcodes of 00-7F, by what the describers give them.
const std::set<int> kUnassigned{0x1E, 0x1F, 0x4E, 0x4F, 0x65, 0x66, 0x6D, 0x7E, 0x7F};
// These opcodes give only their row's description and "(unknown)", with no datum. The row
// description can be real text, as 0x61 shows.
const std::set<int> kUndetailed{0x05, 0x06, 0x08, 0x09, 0x12, 0x13, 0x17, 0x18, 0x2B, 0x2C, 0x2D, 0x2E, 0x32, 0x33,
                                0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x40, 0x41, 0x42, 0x43, 0x44,
                                0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x50, 0x51, 0x52, 0x53, 0x54,
                                0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61, 0x63};

// For each of the 128 opcodes, three views must agree: the describer's Unassigned set, the block
// count in the half-range table (none for unassigned, one otherwise), and the lines the
// description actually gives.
TEST(DescribersFD00to7F, UnassignedUndetailedAndDescribedOpcodesAreTheRangesLists) {
    const auto& rows = LeadFDOpcodes();
    for (int opcode = 0; opcode < 0x80; ++opcode) {
        SCOPED_TRACE(HexByte(opcode));
        const auto op = static_cast<std::uint8_t>(opcode);
        EXPECT_EQ(DescriberFor(0xFD, op).Unassigned.Contains(op), kUnassigned.contains(opcode));
        // The table is chosen by half: below 0x40, or 0x40 to 0x7F. The loops at the end check
        // that each table holds only opcodes of its own half.
        const BlockTable table = opcode < 0x40 ? LeadFD00to3FBlocks() : LeadFD40to7FBlocks();
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        EXPECT_EQ(blocks, kUnassigned.contains(opcode) ? 0 : 1);

        FdRun run;
        // Six bytes give the longest layout room: ILdRfDarg takes 2 + 2 + 2. This way no case is
        // cut off by the procedure's end.
        Bytes code{0xFD, op, 0, 0, 0, 0};
        const Description d = run.Describe(code);
        if (kUnassigned.contains(opcode)) {
            // Details starts with the label and the opcode line, so the unassigned lines are
            // compared from index 2.
            EXPECT_EQ(Lines(run.Details().begin() + 2, run.Details().end()), kUnassignedLines);
        } else if (kUndetailed.contains(opcode)) {
            // LinesFrom(d, 1) starts at the row description line, and "(unknown)" follows it.
            EXPECT_EQ(LinesFrom(d, 1), (Lines{"    '" + std::string(rows[op].Description), "(unknown)"}));
            EXPECT_TRUE(run.SourceLines().empty()) << "no datum";
        } else {
            EXPECT_NE(d.Lines[1], "(unknown)") << "every opcode has a block";
            EXPECT_NE(d.Lines[2], "(unknown)");
            EXPECT_NE(d.Lines[3], "");
        }
    }
    for (const OpcodeBlock& block : LeadFD00to3FBlocks()) EXPECT_LT(block.Opcode, 0x40);
    for (const OpcodeBlock& block : LeadFD40to7FBlocks()) EXPECT_TRUE(block.Opcode >= 0x40 && block.Opcode < 0x80);
}

// An undetailed row still advances by its full length (2, 4 or 6 bytes here), yet the script gets
// no operand item.
TEST(DescribersFD00to7F, UndetailedRowsShowTheirOwnDescriptionAndAdvanceByTheirLength) {
    struct Case {
        Bytes code;
        std::string lineOne;
        std::uint64_t advance;
    };
    const Case cases[] = {
        {{0xFD, 0x32}, "    '(unknown)", 2},
        {{0xFD, 0x3A, 0x01, 0x00}, "    '(unknown)", 4},
        {{0xFD, 0x46, 0x01, 0x02, 0x03, 0x04}, "    '(unknown)", 6},
        {{0xFD, 0x61, 0x10, 0x00}, "    'Store copy of string into memory.", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HexByte(c.code[1]));
        FdRun run;
        // Offset 10 is used so the advance is checked from a non-zero start: the result must be 10
        // plus the row length.
        const Description d = run.Describe(c.code, 10);
        EXPECT_EQ(LinesFrom(d, 1), (Lines{c.lineOne, "(unknown)"}));
        EXPECT_EQ(d.Script.Operands.Count, 0) << "no operand item although the row has operands";
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 10 + c.advance);
    }
}

// The operand items of the script: "2" one 2-byte item, "2 2" two, "" none.
std::string ScriptItemsOf(const ScriptOperands& operands) {
    std::string text;
    // Joins Sizes[0] to Sizes[Count-1] with single blanks; for example Count 2 with sizes 2 and 2
    // gives "2 2".
    for (std::uint8_t k = 0; k < operands.Count; ++k) text += (k ? " " : "") + std::to_string(operands.Sizes[k]);
    return text;
}

// No block's script is a list. Most have one 2-byte item. ILdRfDarg (0x16) has two items, its
// index and its offset. HardType, Close, CloseAll and the undetailed opcodes have none.
TEST(DescribersFD00to7F, EachOpcodeGivesTheScriptItsOperandItems) {
    // Both half tables are copied into one vector so that a single loop checks every block.
    std::vector<OpcodeBlock> blocks(LeadFD00to3FBlocks().begin(), LeadFD00to3FBlocks().end());
    blocks.insert(blocks.end(), LeadFD40to7FBlocks().begin(), LeadFD40to7FBlocks().end());
    for (const OpcodeBlock& block : blocks) {
        SCOPED_TRACE(HexByte(block.Opcode));
        EXPECT_FALSE(block.Script.List);
        std::string expected = "2";
        if (block.Opcode == 0x16)
            expected = "2 2";
        else if (block.Opcode == 0x02 || block.Opcode == 0x3D || block.Opcode == 0x3E ||
                 kUndetailed.contains(block.Opcode))
            expected = "";
        EXPECT_EQ(ScriptItemsOf(block.Script), expected);
    }
}

TEST(DescribersFD00to7F, PairedOpcodesShowTheFirstMembersDescription) {
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = {
        {0x12, 0x13}, {0x14, 0x15}, {0x17, 0x18}, {0x22, 0x23}, {0x24, 0x25}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(HexByte(second));
        // Separate runs keep the two descriptions from sharing any state.
        FdRun a;
        FdRun b;
        const Description da = a.Describe({0xFD, first, 0x58, 0xFF});
        const Description db = b.Describe({0xFD, second, 0x58, 0xFF});
        EXPECT_EQ(LinesFrom(db, 1), LinesFrom(da, 1));
        EXPECT_EQ(db.Lines[1], "    '" + std::string(LeadFDOpcodes()[first].Description));
    }
}

// One described instruction. `what` names the case, `offset` is where the code is placed, `datum`
// is the expected source-list text ("" for no source line).
struct SentenceCase {
    const char* what;
    Bytes code;
    std::uint64_t offset;
    Lines lines;  // after line 1, without the four blanks; "" an empty line in its place
    std::string datum;
};

void Check(const SentenceCase& c) {
    SCOPED_TRACE(c.what);
    FdRun run;
    const Description d = run.Describe(c.code, c.offset);
    EXPECT_EQ(d.Lines[1], "    '" + std::string(LeadFDOpcodes()[c.code[1]].Description));
    Lines expected;
    for (const std::string& line : c.lines) expected.push_back(line.empty() ? "" : "    " + line);
    EXPECT_EQ(LinesFrom(d, 2), expected);
    if (c.datum.empty())
        EXPECT_TRUE(run.SourceLines().empty());
    else
        EXPECT_EQ(run.SourceLines(), Lines{"    " + OpcodeLabelOf(c.offset) + "     " + c.datum});
    EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, c.offset + c.code.size());
}

// The two operand bytes are a 16-bit offset, low byte first, named in decimal. 40 01 is 0x0140 =
// 320, giving L00000320 whatever the instruction's own offset. FF FF gives L00065535. The Gosub
// datum drops the L: 64 00 is 100, giving "Gosub 00000100".
TEST(DescribersFD00to7F, BranchesNameTheirTargetsAsLabels) {
    const std::vector<SentenceCase> cases{
        {"BranchF 40 01 at offset 0x20",
         {0xFD, 0x04, 0x40, 0x01},
         0x20,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into current code procedure for branch.",
          "'Offset points to L00000320.", "'TRUE(-1)/FALSE(0) data is popped off stack.",
          "'If data is FALSE, branch code flow to location indicated by offset.",
          "'If data is not FALSE, continue code flow to next sequential instruction.", "'Stack operations: Pop x1."},
         "'Flow control: If False Goto L00000320."},
        {"BranchT to offset 0",
         {0xFD, 0x07, 0x00, 0x00},
         6,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into current code procedure for branch.",
          "'Offset points to L00000000.", "'TRUE(-1)/FALSE(0) data is popped off stack.",
          "'If data is TRUE, branch code flow to location indicated by offset.",
          "'If data is not TRUE, continue code flow to next sequential instruction.", "'Stack operations: Pop x1."},
         "'Flow control: If True Goto L00000000."},
        {"Branch 40 01",
         {0xFD, 0x03, 0x40, 0x01},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into current procedure.", "'Offset = &h140.",
          "'Offset indicates target line of branch.", "'Target line =  L00000320.", "'Stack operations: None."},
         "'Flow control: Branch to L00000320."},
        {"Branch to the largest offset",
         {0xFD, 0x03, 0xFF, 0xFF},
         100,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into current procedure.", "'Offset = &hFFFF.",
          "'Offset indicates target line of branch.", "'Target line =  L00065535.", "'Stack operations: None."},
         "'Flow control: Branch to L00065535."},
        {"Gosub 64 00: the datum's digits without L",
         {0xFD, 0x0A, 0x64, 0x00},
         4,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is branch target in current procedure.",
          "'Target location is L00000100.", "'Return address is pushed onto stack.", "'Stack operations: Push x1"},
         "'Flow control: Gosub 00000100."},
        {"Gosub FF FF",
         {0xFD, 0x0A, 0xFF, 0xFF},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is branch target in current procedure.",
          "'Target location is L00065535.", "'Return address is pushed onto stack.", "'Stack operations: Push x1"},
         "'Flow control: Gosub 00065535."},
    };
    for (const SentenceCase& c : cases) Check(c);
}

// FE FF (65534) turns the handler off and FF FF (65535) means Resume Next. Any other value is a
// jump target, including FD FF and 0, and its datum is plain decimal: 40 00 gives "Goto 64".
// Turning the handler off and a target of 0 both give "Goto 0". Resume says the same for every
// operand; only the &h line shows the value.
TEST(DescribersFD00to7F, TheErrorHandlerBySpecialOffsetOrTarget) {
    const Lines head{"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into current code block.",
                     "'An offset of 0xFFFE (65534) = turn off error handler.",
                     "'An offset of 0xFFFF (65535) = resume code flow with next codeline."};
    // Builds seven lines: the four shared head lines, the "points to" line, the case's own line
    // and the stack line.
    auto lines = [&](const std::string& pointsTo, const std::string& line7) {
        Lines out = head;
        out.push_back(pointsTo);
        out.push_back(line7);
        out.push_back("'Stack operations: None.");
        return out;
    };
    const std::vector<SentenceCase> cases{
        {"FE FF turns the handler off",
         {0xFD, 0x0B, 0xFE, 0xFF},
         0,
         lines("'Offset points to L00065534.", "'Error handler will be turned off."),
         "'Error handler: Goto 0."},
        {"FF FF resumes with the next line",
         {0xFD, 0x0B, 0xFF, 0xFF},
         8,
         lines("'Offset points to L00065535.", "'Error handler will cause code flow to jump to next codeline."),
         "'Error handler: Resume Next."},
        {"40 00 jumps to the handler at 64, its datum in plain decimal",
         {0xFD, 0x0B, 0x40, 0x00},
         0,
         lines("'Offset points to L00000064.", "'Error handler will cause code flow jump to L00000064."),
         "'Error handler: Goto 64."},
        {"FD FF, next to the special values, is a target",
         {0xFD, 0x0B, 0xFD, 0xFF},
         0,
         lines("'Offset points to L00065533.", "'Error handler will cause code flow jump to L00065533."),
         "'Error handler: Goto 65533."},
        {"0 is a target too",
         {0xFD, 0x0B, 0x00, 0x00},
         0,
         lines("'Offset points to L00000000.", "'Error handler will cause code flow jump to L00000000."),
         "'Error handler: Goto 0."},
        {"Resume FE FF",
         {0xFD, 0x0C, 0xFE, 0xFF},
         2,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 should be 0xFFFE.", "'Parameter 1 = &hFFFE.",
          "'0xFFFE = resume code execution at same line that caused error.", "'Stack operations: None."},
         "'Error handler: Resume."},
        {"Resume with any other operand says the same",
         {0xFD, 0x0C, 0x12, 0x00},
         2,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 should be 0xFFFE.", "'Parameter 1 = &h12.",
          "'0xFFFE = resume code execution at same line that caused error.", "'Stack operations: None."},
         "'Error handler: Resume."},
    };
    for (const SentenceCase& c : cases) Check(c);
}

// The text is compared exactly, spacing and full stops included, so each case records the blanks
// and punctuation its row gives. Hex values are written without leading zeros: 10 00 gives &h10,
// and 0A 00 gives &hA. Opcodes with no operand have no parameter lines, and only four of these
// rows have a datum.
TEST(DescribersFD00to7F, MemoryOffsetsLoadsAndStores) {
    const std::vector<SentenceCase> cases{
        {"FStVarCopy: two blanks after the colon",
         {0xFD, 0x00, 0x10, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h10.",
          "'Address of copy is stored onto memory at offset location.",
          "'Address of source VariantDescriptor is popped off stack.", "'Stack operations:  Pop x1."},
         ""},
        {"AryLock: two blanks before the equals sign",
         {0xFD, 0x0D, 0x58, 0xFF},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset  = &hFF58.",
          "'Data at offset location is pointer to array descriptor of array to be locked.",
          "'LockFlag in array descriptor is set.", "'Array cannot be deleted until LockFlag is cleared.",
          "'Stack operations: None."},
         ""},
        {"AryUnlock says to be locked as AryLock does",
         {0xFD, 0x0E, 0x58, 0xFF},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset  = &hFF58.",
          "'Data at offset location is pointer to array descriptor of array to be locked.",
          "'LockFlag in array descriptor is cleared.", "'Array can now be deleted.", "'Stack operations: None."},
         ""},
        {"AryDescTemp: nine lines",
         {0xFD, 0x0F, 0x0A, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hA.",
          "'Offset location in memory is address of ArrayDescriptor.",
          "'Pointer to array element data value is popped from stack.",
          "'Pointer to array element data value is stored into ArrayDescriptor.",
          "'Offset location (address of ArrayDescriptor) is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         ""},
        {"ILdR8: a stack line without a full stop",
         {0xFD, 0x14, 0x34, 0x12},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h1234.",
          "'Pointer value is retrieved from memory at offset location.",
          "'8-Byte Integer value at pointer is pushed onto stack (= 2 pushes).", "'Stack operations: Push x2"},
         ""},
        {"ILdRfDarg: an index and an offset",
         {0xFD, 0x16, 0x02, 0x00, 0x58, 0xFF},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is index value.",
          "'Parameter 2 is offset into memory.", "'Index = &h2.", "'Offset = &hFF58.",
          "'Pointer is retrieved from memory at offset location.", "'Pointer value is address of VariantDescriptor.",
          "'Pointer value is pushed onto stack.", "'Stack operations: Push x1."},
         ""},
        {"IStUI1: no size line",
         {0xFD, 0x20, 0x00, 0x80},
         0,
         {"'Parameter 1 is offset into memory.", "'Offset = &h8000.",
          "'Address of offset is memory location for data storage.",
          "'1-Byte Unsigned Integer value to be stored is popped off stack.",
          "'1-Byte Unsigned Integer value is stored at offset location.", "'Stack operations: Pop x1."},
         ""},
        {"IStR8",
         {0xFD, 0x25, 0x58, 0xFF},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF58.",
          "'Address of offset is memory location for data storage.",
          "'8-Byte Integer value to be stored is popped off stack ( = 2 pops).",
          "'8-Byte Integer value is stored at offset location.", "'Stack operations: Pop x2."},
         ""},
        {"IStAdFunc: the keyword SET",
         {0xFD, 0x2F, 0x58, 0xFF},
         12,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF58.",
          "'Function address is popped off stack.", "'Pointer at offset location in memory is retrieved.",
          "'Function address is stored into address indicated by pointer.", "'Stack operations: Pop x1."},
         "'Keyword: \"SET\"."},
        {"IStDargCopy: line 8 empty, the stack line 9",
         {0xFD, 0x30, 0x58, 0xFF},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF58.",
          "'Address of offset is memory location for data storage.",
          "'Address of array to be copied is read from top of stack.", "'Array is copied into offset location.", "",
          "'Stack operations: None."},
         "'Array: Copy."},
        {"Close",
         {0xFD, 0x3D},
         0,
         {"'File handle number is popped off stack.", "'<Close> operation is performed.", "'Stack operations: Pop x1."},
         "'File Operation: Close."},
        {"CloseAll",
         {0xFD, 0x3E},
         0,
         {"'<Close> operation is performed.", "'Stack operations: None."},
         "'File Operation: Close."},
        {"HardType",
         {0xFD, 0x02},
         0,
         {"'Address of VariantDescriptor is read from stack.", "'VariantDescriptor at that address is accessed.",
          "'VariantDescriptor flag has MSB set.", "'Variant can no longer be coerced to a different data type.",
          "'Stack operations: None."},
         ""},
        {"FLdZeroAd FD 3F",
         {0xFD, 0x3F, 0x04, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h4.",
          "'Data value at offset location is pushed onto stack.", "'Zero is stored into offset location.",
          "'Stack operations: Push x1."},
         ""},
        {"FLdZeroAd FD 62 says into memory",
         {0xFD, 0x62, 0x04, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h4.",
          "'Data value at offset location is pushed onto stack.", "'Zero is stored into memory at offset location.",
          "'Stack operations: Push x1."},
         ""},
        {"FStStrNoPop 58 FF",
         {0xFD, 0x64, 0x58, 0xFF},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF58.",
          "'Address of string is read from stack.", "'Address of string is stored into memory at offset location.",
          "'Stack operations: None."},
         ""},
    };
    for (const SentenceCase& c : cases) Check(c);
}

// Each conversion starts with the same three lines for operand 10 00 (&h10). Every case gives the
// same datum, "Type Conversion: CVar".
TEST(DescribersFD00to7F, ConversionsToVariantsNameTheirFlag) {
    const Lines head{"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h10."};
    auto lines = [&](const Lines& own) {
        Lines out = head;
        out.insert(out.end(), own.begin(), own.end());
        return out;
    };
    const std::string datum = "'Type Conversion: CVar.";
    const std::vector<SentenceCase> cases{
        {"CVarI2 10 00",
         {0xFD, 0x68, 0x10, 0x00},
         0,
         lines({"'Integer data value is popped off stack.",
                "'VariantDescriptor flag 0x02 (Integer) is stored into memory at offset location.",
                "'VariantDescriptor value is stored into memory at offset location + 8.",
                "'Address of offset location is pushed onto stack.", "'Stack operations: Pop x1, Push x1"}),
         datum},
        {"CVarR4: precistion in lower case",
         {0xFD, 0x6A, 0x10, 0x00},
         0,
         lines({"'Data value is popped off FloatingPoint register stack.",
                "'VariantDescriptor flag 0x04 (Single precistion floating point) is stored into memory at offset "
                "location.",
                "'VariantDescriptor value is stored into memory at offset location + 8.",
                "'Address of offset location is pushed onto stack.", "'Stack operations: Push x1."}),
         datum},
        {"CVarR8: no word stored",
         {0xFD, 0x6B, 0x10, 0x00},
         0,
         lines({"'Data value is popped off FloatingPoint register stack.",
                "'VariantDescriptor flag 0x05 (Double Precision Floating Point) is stored into memory at offset "
                "location.",
                "'VariantDescriptor value is into memory at offset location + 8.",
                "'Address of offset location is pushed onto stack.", "'Stack operations: Push x1."}),
         datum},
        {"CVarCy: ten lines, two stores",
         {0xFD, 0x6C, 0x10, 0x00},
         0,
         lines({"'Source data is popped off stack in two successive locations.",
                "'VariantDescriptor flag 0x06 (Currency) is stored into memory at offset location.",
                "'VariantDescriptor MSB value is stored into memory at offset location + 8.",
                "'VariantDescriptor LSB value is stored into memory at offset location + 12.",
                "'Address of VariantDescriptor is pushed onto stack.", "'Stack operations: Pop x2, Push x1."}),
         datum},
        {"CVarAd",
         {0xFD, 0x6F, 0x10, 0x00},
         0,
         lines({"'Address data value is popped off stack.",
                "'VariantDescriptor flag 0x09 (Object) is stored into memory at offset location.",
                "'VariantDescriptor value is stored into memory at offset location + 8.",
                "'Address of offset location is pushed onto stack.", "'Stack operations: Pop x1, Push x1."}),
         datum},
    };
    for (const SentenceCase& c : cases) Check(c);

    // Every member: the flag on line 6, the same datum; only CVarCy reaches line 10.
    const std::pair<std::uint8_t, const char*> flags[] = {
        {0x67, "0x11 (Byte)"},  {0x68, "0x02 (Integer)"},  {0x69, "0x03 (Long Integer)"}, {0x6A, "0x04 (Single"},
        {0x6B, "0x05 (Double"}, {0x6C, "0x06 (Currency)"}, {0x6E, "0x08 (String)"},       {0x6F, "0x09 (Object)"},
    };
    for (const auto& [opcode, flag] : flags) {
        SCOPED_TRACE(HexByte(opcode));
        FdRun run;
        const Description d = run.Describe({0xFD, opcode, 0x10, 0x00});
        // rfind with position 0 tests for a prefix. A prefix is enough because the Single and
        // Double flag texts go on past the part checked here.
        EXPECT_EQ(d.Lines[6].rfind(std::string("    'VariantDescriptor flag ") + flag, 0), 0u) << d.Lines[6];
        // Nine lines is the opcode line, three head lines and five of the opcode's own. CVarCy has
        // six of its own, so it reaches ten.
        EXPECT_EQ(LinesFrom(d, 1).size(), opcode == 0x6C ? 10u : 9u);
        // The Datum field keeps its four-blank indent.
        EXPECT_EQ(d.Datum, "    " + datum);
    }
}

// The operand 34 00 is an offset shown as &h34. The stack line varies, Push or Pop, so each case
// records its own.
TEST(DescribersFD00to7F, LoadsThroughTheCurrentObject) {
    const std::vector<SentenceCase> cases{
        {"MemLdUI1: a Pop line",
         {0xFD, 0x70, 0x08, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset from CurrentObject pointer.", "'Offset = &h8.",
          "'CurrentObject pointer is retrieved.",
          "'Offset value is added to CurrentObject pointer to obtain new pointer.",
          "'Unsigned Integer value is retrieved from new pointer location.",
          "'Unsigned Integer value is pushed onto stack.", "'Stack operations: Pop x1."},
         ""},
        {"MemLdR4 FD 78",
         {0xFD, 0x78, 0x34, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into object's Descriptor table.", "'Offset = &h34.",
          "'Pointer to object's Descriptor table is retrieved.",
          "'4-Byte Data at offset location in object's Descriptor table is determined.",
          "'4-Byte Data is pushed onto stack.", "'Stack operations: Push x1."},
         ""},
        {"MemLdRfVar FD 7C",
         {0xFD, 0x7C, 0x34, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into object's Descriptor table.", "'Offset = &h34.",
          "'Pointer to object's Descriptor table is retrieved.", "'Offset value is added to pointer value.",
          "'Resultant address is pushed onto stack.", "'Stack operations: Push x1."},
         ""},
        {"MemLdPr",
         {0xFD, 0x7B, 0x34, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into object's Descriptor table.", "'Offset = &h34.",
          "'Function address is copied from offset location in object's Descriptor table.",
          "'Function address is stored into object pointer.", "'Stack operations: None."},
         ""},
        {"MemLdVar: the VTable offset lines",
         {0xFD, 0x7D, 0x34, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into CurrentObject's VTable.", "'Offset = &h34.",
          "'Data at offset represents VariantDescriptor of Variant data type.",
          "'VariantDescriptor at offset is pushed onto stack (= 4 pushes).", "'Stack operations: Push x4."},
         ""},
    };
    for (const SentenceCase& c : cases) Check(c);

    // No MemLd has a datum; MemLdPr and MemLdVar have seven lines, the others eight or nine.
    for (int opcode = 0x70; opcode <= 0x7D; ++opcode) {
        SCOPED_TRACE(HexByte(opcode));
        FdRun run;
        // All fourteen opcodes from 0x70 to 0x7D are described with the same operand.
        const Description d = run.Describe({0xFD, static_cast<std::uint8_t>(opcode), 0x34, 0x00});
        EXPECT_EQ(d.Datum, "");
        const std::size_t count = LinesFrom(d, 1).size();
        // Seven lines is the opcode line plus six. MemLdPr and MemLdVar have no line between
        // "Offset = &h34." and the stack line that the others have.
        if (opcode == 0x7B || opcode == 0x7D)
            EXPECT_EQ(count, 7u);
        else
            EXPECT_TRUE(count == 8 || count == 9) << count;
    }
}

TEST(DescribersFD00to7F, IStDargCopyListsItsStackLineRightAfterLineSeven) {
    FdRun run;
    run.Describe({0xFD, 0x30, 0x58, 0xFF}, 4);
    const Lines& details = run.Details();
    ASSERT_EQ(details.size(), 10u) << "label, opcode line, seven lines and the stack line";
    // The opcode line gives the two opcode bytes, the mnemonic, then the operand bytes in file
    // order.
    EXPECT_EQ(details[1], "    'FD 30, IStDargCopy, 58, FF");
    EXPECT_EQ(details[8], "    'Array is copied into offset location.");
    EXPECT_EQ(details[9], "    'Stack operations: None.");
}

// The row's description is "(unknown)", yet the opcode line still carries the mnemonic
// InvalidExcode, the unassigned lines follow, and there is no source line.
TEST(DescribersFD00to7F, FD4EGivesTheUnassignedLinesWhateverItsRowSays) {
    FdRun run;
    run.Describe({0xFD, 0x4E});
    EXPECT_EQ(LeadFDOpcodes()[0x4E].Description, "(unknown)");
    Lines expected{"L00000000: ", "    'FD 4E, InvalidExcode"};
    expected.insert(expected.end(), kUnassignedLines.begin(), kUnassignedLines.end());
    EXPECT_EQ(run.Details(), expected);
    EXPECT_TRUE(run.SourceLines().empty());
}

TEST(DescribersFD00to7F, ABranchCutOffByTheProceduresEndIsInvalidCodeFlow) {
    // The cases are cut off at different points: BranchF has one of its two operand bytes, the
    // error handler opcode has none, and ILdRfDarg has three of its four.
    const Bytes cases[] = {{0xFD, 0x04, 0x40}, {0xFD, 0x0B}, {0xFD, 0x16, 0x01, 0x00, 0x02}};
    for (const Bytes& code : cases) {
        SCOPED_TRACE(HexByte(code[1]));
        FdRun run;
        const Description d = run.Describe(code, 6);
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(LinesFrom(d, 1), kInvalidCodeFlowLines);
        // The source line keeps the label of offset 6 and carries the invalid code flow text in
        // place of a datum.
        EXPECT_EQ(run.SourceLines(), Lines{"    L00000006:      'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT "
                                           "CONTINUE."});
        // ErrorStatus stays 0, so a cut-off instruction is reported in the text and not as a
        // failed run.
        EXPECT_EQ(run.ctx.ErrorStatus, 0);
    }
}

// If/Else compiled as BranchF over the Then part, whose end branches over the Else part: each
// branch's target is the label of an instruction that the walk describes.
TEST(DescribersFD00to7F, AWalkedIfElseBranchesToLabelsOfItsOwnInstructions) {
    FdRun run;
    const Bytes code{
        0xFD, 0x04, 0x0A, 0x00,  // 0: BranchF to the Else part at 10
        0xFD, 0x3E,              // 4: CloseAll
        0xFD, 0x03, 0x0C, 0x00,  // 6: Branch over the Else part to 12
        0xFD, 0x3E,              // 10: CloseAll
        0x14,                    // 12: EndProc
    };
    // The code sits at file offset 0x100 behind zero bytes. The labels and branch targets are
    // still counted from the procedure's start, 0 to 12, not from the file.
    Bytes image(0x100, 0);
    image.insert(image.end(), code.begin(), code.end());
    run.Load(image);
    run.Walk(0x100, static_cast<std::uint32_t>(code.size()));
    // The operands 0A 00 and 0C 00 become the decimal targets L00000010 and L00000012, which are
    // the labels of the second CloseAll and of EndProc.
    EXPECT_EQ(run.SourceLines(), (Lines{
                                     "    L00000000:      'Flow control: If False Goto L00000010.",
                                     "    L00000004:      'File Operation: Close.",
                                     "    L00000006:      'Flow control: Branch to L00000012.",
                                     "    L00000010:      'File Operation: Close.",
                                     "    L00000012:      'Flow control: End procedure.",
                                 }));
    std::set<std::string> labels;
    for (const std::string& line : run.Details())
        if (line.size() == 11 && line.front() == 'L' && line.ends_with(": ")) labels.insert(line.substr(0, 9));
    EXPECT_EQ(labels, (std::set<std::string>{"L00000000", "L00000004", "L00000006", "L00000010", "L00000012"}));
    std::vector<std::string> targets;
    for (const std::string& line : run.SourceLines())
        if (line.find("Goto L") != std::string::npos || line.find("Branch to L") != std::string::npos)
            targets.push_back(line.substr(line.size() - 10, 9));
    // Only BranchF and Branch name a target, so exactly two are expected.
    ASSERT_EQ(targets.size(), 2u);
    // Each branch must land on the label of an instruction the walk described.
    for (const std::string& target : targets) EXPECT_TRUE(labels.contains(target)) << target;
}

}  // namespace
