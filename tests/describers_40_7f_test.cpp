// The one-byte opcodes 40 to 7F as the procedure walk describes them: operand-free instructions,
// frame offsets, the error handler and loop ends, object creation, late-bound loads, module
// variables through the data pool and the external call.
#include <gtest/gtest.h>

#include <algorithm>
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

using pcodetest::Join;
using pcodetest::kFailure;

// Addresses stored in the image are file offsets plus this base, so 0x400200 stands for file
// offset 0x200. The expected lines print such addresses with the base included.
constexpr std::uint32_t kImageBase = 0x400000;
// File offset where the instruction bytes start. Everything below it is zero-filled data. Describe
// hands the walk a span that begins here, so procedure offset 0 is file offset 0x400.
constexpr std::size_t kCodeAt = 0x400;
// Writes value little-endian, one byte per step: byte k takes bits 8k to 8k+7, so 0x400200 written
// at 0x134 gives 00 02 40 00. The caller must have sized bytes so that at + 4 does not pass its
// end.
void PutDWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// Writes each character as the low byte of a UTF-16 unit and advances two bytes. The high bytes
// and the terminator come from the zero-filled buffer. "Caption" at 0x300 fills up to 0x30D, and
// 0x30E stays zero.
void PutUtf16(std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view text) {
    for (char c : text) {
        bytes[at] = static_cast<std::uint8_t>(c);
        at += 2;
    }
}

// The object being walked has its ObjectInfo at 0x100 and its data pool at 0x200. The pool's
// slots: 0 holds 0; 1 the string "Caption" at 0x300; 2 the ObjectInfo of the form frmMain at
// 0x180; 3 an address below the image base; 4 a module variable at 0x340; 5 an address with the
// top bit set; 6 a vectored call stub at 0x380 through the import entry at 0x3A0; 7 the ObjectInfo
// of a form at 0x1C0 whose name looks like a template. The instruction sits at 0x400.
struct Run40to7F : pcodetest::PcodeRun {
    // The base run starts with no bytes. Load below gives it the full image of data area plus
    // code.
    explicit Run40to7F(std::vector<std::uint8_t> code) : PcodeRun({}, 2, 4) {
        // Zero-filled up to kCodeAt, so every data offset used below is in bounds. Pool slot 0 at
        // 0x200 is left holding 0.
        std::vector<std::uint8_t> bytes(kCodeAt, 0);
        // The ObjectInfo at 0x100 holds the data pool address at +0x34. The describers find the
        // pool through it, which is why the lines read "Data pool location = &h400200".
        PutDWord(bytes, 0x100 + 0x34, kImageBase + 0x200);
        // Pool slot n sits at 0x200 + 4 * n, so slot 1 is at 0x204 and slot 7 at 0x21C.
        PutDWord(bytes, 0x204, kImageBase + 0x300);
        PutDWord(bytes, 0x208, kImageBase + 0x180);
        // Slot 3 holds a value below kImageBase. A property load through it has no file offset to
        // read from, and the failure case below relies on that.
        PutDWord(bytes, 0x20C, 0x1234);
        PutDWord(bytes, 0x210, kImageBase + 0x340);
        // Slot 5 has bit 31 set. The value must be printed as &h80001234 and not taken as negative
        // or as a failure.
        PutDWord(bytes, 0x214, 0x80001234);
        PutDWord(bytes, 0x218, kImageBase + 0x380);
        PutDWord(bytes, 0x21C, kImageBase + 0x1C0);
        PutUtf16(bytes, 0x300, "Caption");
        // FF 25 is the x86 indirect jump through a 32-bit memory operand. Its operand address
        // follows at 0x382 and points to the entry at 0x3A0.
        bytes[0x380] = 0xFF;
        bytes[0x381] = 0x25;
        PutDWord(bytes, 0x382, kImageBase + 0x3A0);
        // The entry at 0x3A0 points to 0x3F0, inside the zeroed area below the code.
        PutDWord(bytes, 0x3A0, kImageBase + 0x3F0);
        // The instruction bytes follow the data directly, so the file ends at 0x400 + code.size().
        // Any operand read past that is outside the file.
        bytes.insert(bytes.end(), code.begin(), code.end());
        Load(bytes);
        ctx.Model.ImageBase = kImageBase;
        // Forms are matched by ObjectInfo offset. A pool slot holding 0x400180 resolves to
        // "frmMain", and 0x4001C0 to the name "frm{P1}", which is kept exactly as written.
        ctx.Model.Forms.push_back({"frmMain", 0x180, 0});
        ctx.Model.Forms.push_back({"frm{P1}", 0x1C0, 0});
        // Points the walk at the ObjectInfo written at 0x100, which leads to the data pool at
        // 0x200.
        ctx.ObjectInfoOffset = 0x100;
    }

    // offset is the procedure-relative position of the instruction. It is printed in decimal in
    // the label, so 64 gives L00000064. It is then advanced by the instruction's row length, which
    // is checked afterwards in ctx.
    Description Describe(std::uint64_t offset = 0) {
        ctx.Pcode.CurrentOpcode.Offset = offset;
        PcodeContext pcode = Pcode();
        Description description;
        // The span covers only the code after kCodeAt. Frame and operand reads are bounded by the
        // instruction bytes, while pool and string reads go through ctx.Image.
        DescribeNextInstruction(pcode, std::span(ctx.Image.data() + kCodeAt, ctx.Image.size() - kCodeAt), description);
        // Holds for failing cases too: a failed read must not stay flagged in the context once the
        // description is done.
        EXPECT_FALSE(pcode.ReadOutside) << "the frame leaves no failed read behind";
        // After this call Details() and SourceLines() show the description's lines and its datum.
        Deliver(description);
        return description;
    }
};

// Lines 2 to the last one filled, empty ones included, so that a missing line shows.
std::vector<std::string> LinesFromTwo(const Description& d) {
    int last = 22;
    while (last > 1 && d.Lines[last].empty()) --last;
    std::vector<std::string> lines;
    for (int n = 2; n <= last; ++n) lines.emplace_back(d.Lines[n]);
    return lines;
}

// One single-instruction case for ExpectCases: its bytes, its expected lines from 2 on, and its
// expected datum ("" for none).
struct LinesCase {
    const char* name;
    std::vector<std::uint8_t> code;
    std::vector<std::string> lines;  // lines 2 onward, four blanks included
    std::string datum;
};

// Each case gets a fresh Run40to7F, so no state carries over between cases. Each is described at
// offset 0.
void ExpectCases(const std::vector<LinesCase>& cases) {
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run40to7F run(c.code);
        const Description d = run.Describe();
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[1], "    '" + std::string(run.ctx.Pcode.CurrentOpcode.Row->Description));
        EXPECT_EQ(LinesFromTwo(d), c.lines);
        EXPECT_EQ(d.Datum, c.datum);
        // Because the walk starts at 0, the next offset equals the whole instruction length, for
        // example 5 for a loop end with two word operands.
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, c.code.size());
    }
}

// The first three lines shared by one-word frame offset instructions. offset is upper-case hex
// without leading zeros, as "FF7C" for the bytes 7C FF.
std::vector<std::string> OffsetLines(std::string offset) {
    return {"    'Parameter 1 = 2 bytes.", "    'Parameter 1 is offset into memory.",
            "    'Offset = &h" + offset + "."};
}

// Checks the table's coverage: no opcode from 0x40 to 0x7F is unassigned, each has exactly one
// block, and the table holds 64 blocks in total.
TEST(OneByte40to7F, EveryOpcodeHasABlockAndOnlyBranchFVarIsUnknown) {
    // A single describer is looked up for 0x40 and asked about every opcode of the range.
    const Describer& describer = DescriberFor(0, 0x40);
    const BlockTable table = OneByte40to7FBlocks();
    for (int opcode = 0x40; opcode <= 0x7F; ++opcode) {
        SCOPED_TRACE(opcode);
        EXPECT_FALSE(describer.Unassigned.Contains(static_cast<std::uint8_t>(opcode))) << "the range has none";
        EXPECT_EQ(std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& s) { return s.Opcode == opcode; }),
                  1);
    }
    // 64 is 0x7F - 0x40 + 1. Together with exactly one block per opcode, this leaves no room for a
    // block outside the range.
    EXPECT_EQ(table.size(), 64u);
    // Comparing two booleans checks both directions: 0x5C must start with "@Unknown", and no other
    // block may.
    for (const OpcodeBlock& block : table)
        EXPECT_EQ(block.Lines[0].Text() == "@Unknown", block.Opcode == 0x5C) << int(block.Opcode);
}

// The script's operand items must add up to the row length minus the opcode byte. FMemLdPr, for
// example, has length 5 and items 2 + 2 = 4.
TEST(OneByte40to7F, TheScriptOperandItemsCoverEachInstructionsOperandBytes) {
    // BranchFVar's operand word is not described, so it gives the script no item.
    for (const OpcodeBlock& block : OneByte40to7FBlocks()) {
        SCOPED_TRACE(int(block.Opcode));
        // Length counts the opcode byte, hence the - 1 below.
        const int length = OpcodeRows(OpcodeTable::OneByte)[block.Opcode].Length;
        int bytes = 0;
        for (std::size_t k = 0; k < block.Script.Count; ++k) bytes += block.Script.Sizes[k];
        EXPECT_FALSE(block.Script.List);
        // BranchFVar (0x5C) is held to 0 bytes even though its row carries a word operand.
        EXPECT_EQ(bytes, block.Opcode == 0x5C ? 0 : length - 1);
    }
}

// Single-byte instructions. A stack line that lacks a full stop, as in Ary1StVar, must stay as
// written. HardType shows that a datum can be empty.
TEST(OneByte40to7F, OperandFreeInstructions) {
    ExpectCases({
        {"Error",
         {0x45},
         {"    'Error number is popped off stack.", "    'Stack operations: Pop x1."},
         "    'Keyword: \"ERROR\"."},
        {"Ary1StVar ends its stack line without a full stop",
         {0x52},
         {"    'Address of array structure is popped off stack.", "    'Index of array element is popped off stack.",
          "    'VariantDescriptor value to be stored is popped off stack.",
          "    'VariantDescriptor value is stored into array's indexed location.", "    'Stack operations: Pop x3"},
         "    'Array: Assign element."},
        {"FnLBound",
         {0x4C},
         {"    'Element number of desired array is popped off stack.",
          "    'Pointer to array descriptor is popped off stack.", "    '<LBound> operation is performed.",
          "    'Result of operation is pushed onto stack.", "    'Stack operations: Pop x2, Push x1."},
         "    'Keyword: \"LBOUND()\"."},
        {"HardType has no datum",
         {0x5D},
         {"    'Address of VariantDescriptor is read from stack.",
          "    'VariantDescriptor at that address is accessed.", "    'VariantDescriptor flag has MSB set.",
          "    'Variant can no longer be coerced to a different data type.", "    'Stack operations: None."},
         ""},
    });
}

// At offset 0 the label is L00000000, and the same label prefixes the datum in the source list.
TEST(OneByte40to7F, ErrorAtOffsetZeroReachesTheSourceListBehindItsLabel) {
    Run40to7F run({0x45});
    run.Describe();
    EXPECT_EQ(run.Details(),
              (std::vector<std::string>{"L00000000: ", "    '45, Error", "    'Raise run-time error.",
                                        "    'Error number is popped off stack.", "    'Stack operations: Pop x1."}));
    // The source list carries only the datum, behind an indented label.
    EXPECT_EQ(run.SourceLines(), std::vector<std::string>{"    L00000000:      'Keyword: \"ERROR\"."});
}

TEST(OneByte40to7F, BranchFVarIsUnknownBelowItsRowAndGivesNoOperandItem) {
    Run40to7F run({0x5C, 0x12, 0x00});
    const Description d = run.Describe(64);
    EXPECT_EQ(run.Details(),
              (std::vector<std::string>{"L00000064: ", "    '5C, BranchFVar, 12, 00", "    '(unknown)", "(unknown)"}));
    EXPECT_EQ(d.Datum, "");
    // With no datum, nothing reaches the source list.
    EXPECT_TRUE(run.SourceLines().empty());
    EXPECT_EQ(d.Script.Operands.Count, 0);
    // 64 + 3: the unread operand word is still skipped, so the walk resumes after it.
    EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 67u);
}

// Word operands are printed as unsigned hex: 7C FF gives &hFF7C and 00 80 gives &h8000, never a
// negative number.
TEST(OneByte40to7F, FrameOffsetInstructions) {
    ExpectCases({
        {"FLdI2 shows a high frame offset unsigned",
         {0x6B, 0x7C, 0xFF},
         Join(OffsetLines("FF7C"),
              {"    '2-Byte Integer value is retrieved from memory at offset location.",
               "    '2-Byte Integer value is pushed onto stack.", "    'Stack operations: Push x1."}),
         ""},
        {"CVarI2 ends its stack line without a full stop",
         {0x44, 0x10, 0x00},
         Join(OffsetLines("10"),
              {"    'Integer data value is popped off stack.",
               "    'VariantDescriptor flag 0x02 (Integer) is stored into memory at offset location.",
               "    'VariantDescriptor value is stored into memory at offset location + 8.",
               "    'Address of offset location is pushed onto stack.", "    'Stack operations: Pop x1, Push x1"}),
         "    'Type Conversion: CVar."},
        {"CVarStr ends it with one",
         {0x46, 0x10, 0x00},
         Join(OffsetLines("10"),
              {"    'Data value is popped off stack.",
               "    'VariantDescriptor flag 0x08 (String) is stored into memory at offset location.",
               "    'VariantDescriptor value is stored into memory at offset location + 8.",
               "    'Address of offset location is pushed onto stack.", "    'Stack operations: Pop x1, Push x1."}),
         "    'Type Conversion: CVar."},
        {"ILdI2 ends it without one",
         {0x7F, 0x00, 0x80},
         Join(OffsetLines("8000"),
              {"    'Pointer value is retrieved from offset location.",
               "    '2-Byte Integer value at pointer is pushed onto stack.", "    'Stack operations: Push x1"}),
         ""},
        {"StFixedStr with a count of zero",
         {0x47, 0x00, 0x00},
         {"    'Parameter 1 = 2 bytes.", "    'Parameter 1 is count of string characters to store.",
          "    'A count of zero indicates that all characters should be stored.", "    'Character count = &h0.",
          "    'Address of destination string is popped off stack.",
          "    'Address of source string is popped off stack.",
          "    'Source string is left-justified into destination string.", "    'Stack operations: Pop x2."},
         "    'Keyword: \"LSET\"."},
        {"MidStr",
         {0x4F, 0x2A, 0x00},
         {"    'Parameter 1 = 2 bytes.", "    'Parameter 1 usage is unknown.", "    'Parameter 1 = &h2A.",
          "    'Address of source string is popped off stack.",
          "    'Length of replacement string is popped off stack.",
          "    'Starting position of replacement string is popped off stack.",
          "    'Address of target string is popped off stack.", "    '<Mid$> method is called.",
          "    'Stack operations: Pop x4."},
         "    'Keyword: \"MID$\"."},
        {"FMemLdPr",
         {0x5F, 0x34, 0xFF, 0x08, 0x00},
         {"    'Parameter 1 = 2 bytes.", "    'Parameter 2 = 2 bytes.", "    'Parameter 1 is offset into memory.",
          "    'Parameter 2 is index.", "    'Offset = &hFF34.", "    'Index = &h8.",
          "    'Address value is read from offset location in memory.",
          "    'Index is added to address value to obtain location of pointer to item.",
          "    'Data at pointer to item is copied into CurrentObject pointer.", "    'Stack operations: None."},
         ""},
    });
}

TEST(OneByte40to7F, CVarRefNamesOnlyTheFourReferenceTypesOnLineSeven) {
    const std::vector<std::string> head{"    'Parameter 1 = 2 bytes.", "    'Parameter 2 = 2 bytes.",
                                        "    'Parameter 1 is offset into memory.",
                                        "    'Parameter 2 is VariantDescriptor type.", "    'Offset = &hFF70."};
    const std::vector<std::string> tail{
        "    'Address of referenced variable is copied from stack.",
        "    'Address of referenced variable is stored into memory at offset location + 8.",
        "    'Address of offset is copied to stack.", "    'Stack operations: Overwrite."};
    struct Case {
        std::uint8_t low, high;
        std::string line7;
    };
    const Case cases[] = {
        {0x02, 0x40, "    'VariantDescriptor type (&h4002) is stored into memory at offset location."},
        {0x05, 0x40, "    'VariantDescriptor type (&h4005) is stored into memory at offset location."},
        {0x08, 0x40, "    'VariantDescriptor type (&h4008) is stored into memory at offset location."},
        {0x0C, 0x40, "    'VariantDescriptor type (&h400C) is stored into memory at offset location."},
        {0x03, 0x40, ""},
        {0x02, 0x00, ""},
        {0x0C, 0x41, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line7);
        // The offset word 70 FF reads as &hFF70. The type word is built from low then high,
        // little-endian.
        Run40to7F run({0x4D, 0x70, 0xFF, c.low, c.high});
        const Description d = run.Describe();
        EXPECT_EQ(LinesFromTwo(d), Join(Join(head, {c.line7}), tail));
        EXPECT_EQ(d.Datum, "");
        const std::vector<std::string>& listed = run.Details();
        EXPECT_EQ(listed.size(), c.line7.empty() ? 12u : 13u) << "an empty line 7 is not listed";
        EXPECT_EQ(listed[8], c.line7.empty() ? tail[0] : c.line7);
    }
}

TEST(OneByte40to7F, FMemStStrCopyKeepsTheTrailingBlankOfLineNine) {
    Run40to7F run({0x54, 0x08, 0x00, 0x1C, 0x00});
    const Description d = run.Describe();
    EXPECT_EQ(
        LinesFromTwo(d),
        (std::vector<std::string>{
            "    'Parameter 1 = 2 bytes.", "    'Parameter 2 = 2 bytes.", "    'Parameter 1 is offset into memory.",
            "    'Parameter 2 is offset from derived pointer.", "    'Offset #1 = &h8.",
            "    'Address from pointer at offset #1 is base address for offset #2.", "    'Offset #2 = &h1C.",
            "    'Offset #2 is added to base address to determine destination address. ",
            "    'Address of source string is popped off stack.", "    'String-copy operations is performed.",
            "    'Pointer to copy is stored into memory at destination address.", "    'Stack operations: Pop x1."}));
    EXPECT_EQ(run.Details()[10], "    'Offset #2 is added to base address to determine destination address. ");
}

// The first word selects the handler line: FFFE turns it off, FFFF resumes at the next line, and
// anything else is a jump target.
TEST(OneByte40to7F, OnErrorGotoByItsTarget) {
    const std::vector<std::string> head{"    'Parameter 1 = 2 bytes.",
                                        "    'Parameter 1 is offset into current code block.",
                                        "    'An offset of 0xFFFE (65534) = turn off error handler.",
                                        "    'An offset of 0xFFFF (65535) = resume code flow with next codeline."};
    // The stack line every On Error case ends with.
    const std::string none = "    'Stack operations: None.";
    ExpectCases({
        {"FFFE turns the handler off",
         {0x4B, 0xFE, 0xFF},
         Join(head, {"    'Error handler will be turned off.", none}),
         "    'Error handler: Goto 0."},
        {"FFFF resumes",
         {0x4B, 0xFF, 0xFF},
         Join(head, {"    'Error handler will cause code flow to jump to next codeline.", none}),
         "    'Error handler: Resume Next."},
        {"a handler's offset",
         {0x4B, 0x4A, 0x00},
         Join(head, {"    'Error handler will cause code flow jump to L00000074.", none}),
         "    'Error handler: Goto 74."},
        {"FFFD is an offset like any other",
         {0x4B, 0xFD, 0xFF},
         Join(head, {"    'Error handler will cause code flow jump to L00065533.", none}),
         "    'Error handler: Goto 65533."},
    });
}

TEST(OneByte40to7F, LoopEndsNameTheirScratchAreaAndTheLoopsStart) {
    auto lines = [](std::string line7) {
        return std::vector<std::string>{"    'Parameter 1 = 2 bytes.",
                                        "    'Parameter 2 = 2 bytes.",
                                        "    'Parameter 1 is offset into memory.",
                                        "    'Parameter 2 is offset to start of loop.",
                                        "    'Offset (memory) = &hFF0C.",
                                        line7,
                                        "    'Offset location in memory is used as scratchpad.",
                                        "    'Address of variable is popped off stack.",
                                        "    'Address of variable is used to hold current loopcount value.",
                                        "    'Start of loop is L00000022.",
                                        "    'Stack operations: Pop x1."};
    };
    // All seven loop ends set this same datum.
    const std::string datum = "    'Loop Control: End FOR/NEXT loop.";
    // The start offset 0x16 is also turned into the decimal label L00000022 on the "Start of loop"
    // line.
    const std::string line7 = "    'Offset (start of loop) = &h16.";
    ExpectCases({
        {"NextI2", {0x64, 0x0C, 0xFF, 0x16, 0x00}, lines(line7), datum},
        {"NextStepI2 says only Offset", {0x65, 0x0C, 0xFF, 0x16, 0x00}, lines("    'Offset = &h16."), datum},
        {"NextI4", {0x66, 0x0C, 0xFF, 0x16, 0x00}, lines(line7), datum},
        {"NextStepI4", {0x67, 0x0C, 0xFF, 0x16, 0x00}, lines(line7), datum},
        {"NextStepR4", {0x68, 0x0C, 0xFF, 0x16, 0x00}, lines(line7), datum},
        {"NextStepR8", {0x69, 0x0C, 0xFF, 0x16, 0x00}, lines(line7), datum},
        {"NextStepCy", {0x6A, 0x0C, 0xFF, 0x16, 0x00}, lines(line7), datum},
    });
}

// The slot's address is matched against the forms' ObjectInfo offsets. When no form matches, the
// name reads "(Unknown)".
TEST(OneByte40to7F, NewIfNullAdNamesTheObjectAndLeavesCurrentObjectAlone) {
    // address is the slot's content in hex, printed without leading zeros.
    auto lines = [](std::string index, std::string address, std::string name) {
        return std::vector<std::string>{"    'Parameter 1 = 2 bytes.",
                                        "    'Parameter 1 is index into data pool.",
                                        "    'Index = &h" + index + ".",
                                        "    'Data pool location = &h400200.",
                                        "    'Address at index = &h" + address + ".",
                                        "    'Address at index is address of Object.",
                                        "    'CurrentObject being referenced is \"" + name + "\".",
                                        "    'Pointer to object is popped off stack.",
                                        "    'If pointer references null object, create new object.",
                                        "    'Address of object is pushed onto stack.",
                                        "    'Stack operations: Pop x1, Push x1."};
    };
    struct Case {
        std::uint8_t slot;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {2, lines("2", "400180", "frmMain")},
        {7, lines("7", "4001C0", "frm{P1}")},
        {1, lines("1", "400300", "(Unknown)")},
        {0, lines("0", "0", "(Unknown)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.slot));
        Run40to7F run({0x56, c.slot, 0x00});
        // CurrentObject is preset so a change would show. NewIfNullAd names the object only in its
        // text and must leave CurrentObject as it was.
        run.ctx.Pcode.CurrentObject = "frmOther";
        const Description d = run.Describe();
        EXPECT_EQ(LinesFromTwo(d), c.lines);
        EXPECT_EQ(d.Datum, "");
        EXPECT_EQ(run.ctx.Pcode.CurrentObject, "frmOther");
    }
}

// Two ways of naming a late-bound property: through a pool slot that points at a UTF-16 name, or
// through a packed ID and type.
TEST(OneByte40to7F, LateBoundPropertyLoads) {
    ExpectCases({
        {"LateMemLdVar names the property its slot points to",
         {0x57, 0x60, 0xFF, 0x01, 0x00},
         {"    'Parameter 1 = 2 bytes.", "    'Parameter 2 = 2 bytes.", "    'Parameter 1 is offset into memory.",
          "    'Parameter 2 is index into data pool.", "    'Offset = &hFF60.", "    'Index = &h1.",
          "    'Data pool location = &h400200.", "    'Pointer value at index = &h400300.",
          "    'Pointer value at index references \"Caption\" property.",
          "    'Object being referenced is CurrentObject.",
          "    'PropertyValue of \"Caption\" property is retrieved from CurrentObject.",
          "    'PropertyValue is typed as Variant.",
          "    'VariantDescriptor of PropertyValue is stored into memory at offset location.",
          "    'Address of offset location is pushed onto top of stack.", "    'Stack operations: Push x1."},
         "    'Keyword: \"GET\"."},
        {"LateIdLdVar splits the property description",
         {0x61, 0x10, 0xFF, 0x07, 0x00, 0x03, 0x00},
         {"    'Parameter 1 = 2 bytes.", "    'Parameter 2 = 4 bytes.", "    'Parameter 1 is offset into memory.",
          "    'Parameter 2 is property description (2 bytes = ID, 2 bytes = type).", "    'Offset = &hFF10.",
          "    'Property description = &h30007.", "    'Property type = &h3.", "    'Property ID = &h7.",
          "    'PropertyValue is retrieved from property of CurrentObject.", "    'PropertyValue is typed as Variant.",
          "    'Address of VariantDescriptor is pushed onto stack.", "    'Stack operations: Push x1."},
         ""},
    });
}

// Operand or slot values with bit 31 set must print as unsigned hex and leave Failed false.
TEST(OneByte40to7F, ValuesFromTwoToTheThirtyFirstOnAreShownNotFailed) {
    // The description bytes 07 00 03 80 give 0x80030007, with type 0x8003 as the high word.
    Run40to7F property({0x61, 0x10, 0x00, 0x07, 0x00, 0x03, 0x80});
    Description d = property.Describe();
    EXPECT_FALSE(d.Failed);
    EXPECT_EQ(d.Lines[7], "    'Property description = &h80030007.");
    EXPECT_EQ(d.Lines[8], "    'Property type = &h8003.");

    // Index 5 reads the slot holding 0x80001234.
    Run40to7F variable({0x76, 0x05, 0x00});
    d = variable.Describe();
    EXPECT_FALSE(d.Failed);
    EXPECT_EQ(d.Lines[6], "    'Pointer value at index = &h80001234.");
}

// Slot 4 holds 0x400340. Loads show it as "Pointer value at index", while stores name it the
// memory location for data storage.
TEST(OneByte40to7F, ModuleVariableLoadsAndStores) {
    const std::vector<std::string> index{"    'Parameter 1 = 2 bytes.", "    'Parameter 1 is index into data pool.",
                                         "    'Index = &h4.", "    'Data pool location = &h400200."};
    const std::vector<std::string> load = Join(index, {"    'Pointer value at index = &h400340."});
    // Stores replace the pointer line with two lines, the second repeating the same address.
    const std::vector<std::string> store = Join(index, {"    'Address at index is memory location for data storage.",
                                                        "    'Memory location for data storage = &h400340."});
    ExpectCases({
        {"ImpAdLdI2",
         {0x75, 0x04, 0x00},
         Join(load, {"    'Pointer value is address of Integer.", "    'Integer value is pushed onto stack.",
                     "    'Stack operations: Push x1."}),
         ""},
        {"ImpAdLdI4 has one line more",
         {0x76, 0x04, 0x00},
         Join(load, {"    'Pointer value is address of Integer.", "    'Integer value is pushed onto stack.",
                     "    'This opcode also used to push a 4-byte address value.", "    'Stack operations: Push x1."}),
         ""},
        {"ImpAdStCy ends its stack line without a full stop",
         {0x7C, 0x04, 0x00},
         Join(store, {"    'Currency value to be stored is popped off stack (= 2 pops).",
                      "    'Currency value is stored into data storage location.", "    'Stack operations: Pop x2"}),
         ""},
        {"ImpAdStFPR8",
         {0x7E, 0x04, 0x00},
         Join(store, {"    '8-Byte data value to be stored is popped off FloatingPoint register stack.",
                      "    '8-Byte data value is stored into data storage location.", "    'Stack operations: None"}),
         ""},
    });
}

TEST(OneByte40to7F, AFailureEndsWithTheShortSentenceAndMovesOn) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> code;
        std::uint64_t next;
    };
    const Case cases[] = {
        {"a property name below the image base", {0x57, 0x00, 0x00, 0x03, 0x00}, 5},
        {"a pool slot outside the file", {0x7A, 0xFF, 0x7F}, 3},
        {"a loop end cut off by the file's end", {0x64, 0x0C, 0xFF}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run40to7F run(c.code);
        const Description d = run.Describe(0);
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(d.Lines[1], "'==>INVALID CODE FLOW<==");
        EXPECT_EQ(d.Datum, kFailure);
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, c.next);
    }
}

// ImpAdCallI4 follows the call rule of ImpAdCallI2. Its body is shared with the opcodes of 00-3F.
TEST(OneByte40to7F, ImpAdCallI4WithAnEmptySlotEndsAfterLineNine) {
    // Slot 0 holds 0. The operand 0A 00 is 10 stack bytes, which the text shows as 2.5 pops of 4
    // bytes each.
    Run40to7F run({0x5E, 0x00, 0x00, 0x0A, 0x00});
    const Description d = run.Describe();
    // Both word operands become 2-byte script items.
    EXPECT_EQ(d.Script.Operands.Count, 2);
    EXPECT_EQ(d.Script.Operands.Sizes[0], 2);
    EXPECT_EQ(d.Script.Operands.Sizes[1], 2);
    // The expected lines stop at the "Pointer at index" line, with nothing about the target after
    // it.
    EXPECT_EQ(LinesFromTwo(d), (std::vector<std::string>{
                                   "    'Parameter 1 = 2 bytes.", "    'Parameter 2 = 2 bytes.",
                                   "    'Parameter 1 is index into data pool.",
                                   "    'Parameter 2 is number of additional stack bytes used by external routine.",
                                   "    'Index = &h0.", "    'Number of additional stack bytes = &hA (= 2.5 pops).",
                                   "    'Data pool location = &h400200.", "    'Pointer at index = &h400000."}));
    EXPECT_EQ(d.Datum, "");
    EXPECT_TRUE(run.SourceLines().empty());
}

// Slot 6 leads to the stub at 0x380. 0x0B is ImpAdCallI2 with the same operands, and both must
// give identical lines and datum.
TEST(OneByte40to7F, ImpAdCallI4DescribesACallAsImpAdCallI2Does) {
    Run40to7F i4({0x5E, 0x06, 0x00, 0x08, 0x00});
    Run40to7F i2({0x0B, 0x06, 0x00, 0x08, 0x00});
    const Description d4 = i4.Describe();
    const Description d2 = i2.Describe();
    EXPECT_FALSE(d4.Failed);
    EXPECT_EQ(LinesFromTwo(d4), LinesFromTwo(d2));
    EXPECT_EQ(d4.Datum, d2.Datum);
    // A non-empty datum keeps the equality above from passing only because both sides are empty.
    EXPECT_NE(d4.Datum, "");
}

}  // namespace
