// The lead-byte opcodes FE 00 to 3F: method calls through the current object's virtual table, the
// LSET and RSET stores into fixed-length strings, the calls of external routines through their
// stubs, and the one-byte Variant literal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "pcode/OpcodeTables.h"
#include "tests/CallStubTarget.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Fe;
using pcodetest::HexByte;
using pcodetest::Indented;
using pcodetest::kFailure;
using pcodetest::kImageBase;
using pcodetest::kImageSize;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kUnassignedLines;
using pcodetest::Lines;
using pcodetest::LinesFrom;

const std::set<int> kUnassigned{0x06, 0x0B, 0x16, 0x1B, 0x26, 0x2B, 0x30, 0x31, 0x32, 0x33, 0x34,
                                0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3E, 0x3F};
const std::set<int> kUndetailed{0x1F, 0x2E, 0x2F};

// Walks every second byte from 00 to 3F and checks that four views of the range agree: the
// describer's Unassigned set, the opcode row's mnemonic and description, the count of blocks in
// the block table, and the text a PoolTarget actually renders for that opcode with all-zero
// operands.
TEST(DescribersFE00to3F, UnusedUndetailedAndDescribedOpcodesAreTheRangesLists) {
    // Rows are indexed directly by the second opcode byte, so rows[op] is the FE op row.
    const auto& rows = LeadFEOpcodes();
    const BlockTable table = LeadFE00to3FBlocks();
    for (int opcode = 0; opcode < 0x40; ++opcode) {
        SCOPED_TRACE(HexByte(opcode));
        const auto op = static_cast<std::uint8_t>(opcode);
        // An opcode must be in the describer's Unassigned set exactly when it is listed in
        // kUnassigned, with no extra or missing entries on either side.
        EXPECT_EQ(DescriberFor(0xFE, op).Unassigned.Contains(op), kUnassigned.contains(opcode));
        // Wrapping the mnemonic in std::string makes the comparison go by characters; unassigned
        // rows carry the mnemonic "InvalidExcode".
        EXPECT_EQ(std::string(rows[op].Mnemonic) == "InvalidExcode", kUnassigned.contains(opcode));
        EXPECT_EQ(std::string(rows[op].Description) == "(unknown)", kUndetailed.contains(opcode));
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        // Each assigned opcode owns exactly one block and each unassigned opcode owns none, so a
        // duplicate or missing block fails here.
        EXPECT_EQ(blocks, kUnassigned.contains(opcode) ? 0 : 1);

        pcodetest::PoolTarget t;
        // The instruction starts at offset 4, which is why the offset check below adds 4 plus the
        // FE byte to the row length.
        const Description d = t.Describe(pcodetest::WithZeroOperands(OpcodeTable::LeadFE, opcode), 4);
        // The first two detail entries are the label line and the opcode head line, so only the
        // lines the describer adds are compared.
        const Lines details(t.Details().begin() + 2, t.Details().end());
        if (kUnassigned.contains(opcode)) {
            EXPECT_EQ(details, kUnassignedLines);
        } else if (kUndetailed.contains(opcode)) {
            // An undetailed opcode prints its '(unknown)' row description and then the bare line
            // "(unknown)", and its script gets no operand items.
            EXPECT_EQ(details, (Lines{"    '(unknown)", "(unknown)"}));
            EXPECT_EQ(d.Script.Operands.Count, 0);
        } else {
            EXPECT_EQ(d.Lines[1], "    '" + std::string(rows[op].Description));
            EXPECT_NE(d.Lines[2], "");
        }
        // The frame-storing method calls 0D and 1D describe their operands but, like unassigned
        // and undetailed opcodes, leave no source line.
        if (kUnassigned.contains(opcode) || kUndetailed.contains(opcode) || opcode == 0x0D || opcode == 0x1D) {
            EXPECT_TRUE(t.SourceLines().empty()) << "no datum";
        }
        EXPECT_FALSE(d.Failed);
        // The start offset 4 plus 1 plus the row's Length equals the end offset, so Length counts
        // the opcode byte and its operands but not the FE lead byte.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 5u + static_cast<std::uint64_t>(rows[op].Length));
    }
}

// The operand items of the script: "2" one 2-byte item, "2 2" two, "" none.
std::string ScriptItemsOf(const ScriptOperands& operands) {
    // Builds the sizes separated by single blanks; for Count 3 with sizes 2, 2, 2 the loop yields
    // "2", then "2 2", then "2 2 2".
    std::string text;
    // The separator is only put before items after the first, so a single item has no leading
    // blank and Count 0 returns "".
    for (std::uint8_t k = 0; k < operands.Count; ++k) text += (k ? " " : "") + std::to_string(operands.Sizes[k]);
    return text;
}

// Derives each block's expected script items from its opcode and compares them with what the block
// declares.
TEST(DescribersFE00to3F, EachOpcodeGivesTheScriptItsOperandItems) {
    for (const OpcodeBlock& block : LeadFE00to3FBlocks()) {
        SCOPED_TRACE(HexByte(block.Opcode));
        // Every opcode below 20 carries one 2-byte item; 0D and 1D also get just this one item
        // although their instructions carry a second 2-byte frame offset.
        std::string expected = "2";  // the method calls and the fixed-string stores, 0D and 1D too
        // Undetailed blocks give the script nothing, whatever operand bytes their rows declare.
        if (kUndetailed.contains(block.Opcode))
            expected = "";
        else if (block.Opcode == 0x2D)
            expected = "2 2 2";
        else if (block.Opcode >= 0x20)
            expected = "2 2";
        EXPECT_EQ(ScriptItemsOf(block.Script), expected);
        // No block in this range marks its operands as a list.
        EXPECT_FALSE(block.Script.List);
    }
}

TEST(DescribersFE00to3F, MethodCallsSayWhereTheResultGoes) {
    // These four lines open every method call; the offset &h54 comes from the little-endian
    // operand bytes 54 00.
    const Lines head{"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into CurrentObject's VTable.",
                     "'Offset = &h54.", "'Method at offset in CurrentObject's VTable is accessed."};
    const Lines byteResult{"'Method's return value masked to 8-bit LSB and pushed onto stack.",
                           "'Stack operations: Push x1."};
    const Lines slotResult{"'Method's return value is pushed onto stack.", "'Stack operations: Push x1."};
    const Lines floatResult{"'Method's return value is stored onto FloatingPoint register.",
                            "'Stack operations: None."};
    const Lines noResult{"'Stack operations: None."};
    const Lines frameResult{"'Lower 8 bits of method's return value is stored in local Frame at offset.",
                            "'Stack operations: None."};
    struct Case {
        std::vector<std::uint8_t> opcodes;
        Lines result;
    };
    // Each group of opcodes shares one result tail; 05 and 15 differ only by a blank inside "( = 2
    // pushes)", and the exact text of each is pinned.
    const Case cases[] = {
        {{0x00, 0x10}, byteResult},
        {{0x01, 0x02, 0x07, 0x08, 0x11, 0x12, 0x17, 0x18}, slotResult},
        {{0x03, 0x04, 0x13, 0x14}, floatResult},
        {{0x05}, {"'Method's return value is pushed onto stack (= 2 pushes).", "'Stack operations: Push x2."}},
        {{0x15}, {"'Method's return value is pushed onto stack ( = 2 pushes).", "'Stack operations: Push x2."}},
        {{0x09, 0x0A, 0x0C, 0x19, 0x1A, 0x1C}, noResult},
        {{0x0D, 0x1D}, frameResult},
    };
    for (const Case& c : cases)
        for (const std::uint8_t opcode : c.opcodes) {
            SCOPED_TRACE(HexByte(opcode));
            // The frame stores 0D and 1D read a second word, so they are given four operand bytes,
            // 54 00 and then 10 00.
            const bool frame = opcode == 0x0D || opcode == 0x1D;
            // Described wraps describing one FE instruction and keeps both the description and the
            // run that produced it.
            pcodetest::Described run(Fe(opcode, frame ? Bytes{0x54, 0x00, 0x10, 0x00} : Bytes{0x54, 0x00}));
            EXPECT_EQ(run.AfterLineOne(), Indented(pcodetest::Join(head, c.result)));
            // The frame stores produce no datum, while every other method call gives the datum
            // "Call: Object Method." and exactly one source line.
            EXPECT_EQ(run.description.Datum, frame ? "" : "    'Call: Object Method.");
            EXPECT_EQ(run.run.SourceLines().size(), frame ? 0u : 1u);
        }
}

TEST(DescribersFE00to3F, FixedStringStoresAreLsetAndRset) {
    // The count &h1A is read from the operand bytes 1A 00; the text says a count of zero stores
    // all characters, but only a non-zero count is exercised here.
    const Lines head{"'Parameter 1 = 2 bytes.",
                     "'Parameter 1 is count of string characters to store.",
                     "'A count of zero indicates that all characters should be stored.",
                     "'Character count = &h1A.",
                     "'Address of destination string is popped off stack.",
                     "'Address of source string is popped off stack."};
    const std::string left = "'Source string is left-justified into destination string.";
    const std::string popTwo = "'Stack operations: Pop x2.";
    struct Case {
        std::uint8_t opcode;
        std::string lineOne;
        Lines tail;
        std::string keyword;
    };
    // 0E and 0F share their first line and keyword LSET, and 0F adds a line for freeing the
    // source; 1E is the right-justified RSET form.
    const Case cases[] = {
        {0x0E, "Store a fixed string into memory.", {left, popTwo}, "LSET"},
        {0x0F, "Store a fixed string into memory.", {left, "'Source string is freed from memory.", popTwo}, "LSET"},
        {0x1E,
         "Store a fixed string into memory, right justified.",
         {"'Source string is right-justified into destination string.", popTwo},
         "RSET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HexByte(c.opcode));
        pcodetest::Described run(Fe(c.opcode, {0x1A, 0x00}));
        EXPECT_EQ(LinesFrom(run.description, 1),
                  Indented(pcodetest::Join({"'" + c.lineOne}, pcodetest::Join(head, c.tail))));
        // The source line carries the label of offset 0 and six blanks before the keyword.
        EXPECT_EQ(run.run.SourceLines(), Lines{"    L00000000:      'Keyword: \"" + c.keyword + "\"."});
    }
}

TEST(DescribersFE00to3F, LitVarUI1ShowsItsValueInDecimal) {
    // The two operand bytes after the offset are read little-endian and printed in decimal: FF 00
    // gives 255 and 34 12 gives 0x1234, which is 4660, so the value is not cut to one byte.
    for (const auto& [operands, value] : std::vector<std::pair<Bytes, std::string>>{
             {{0x10, 0x00, 0xFF, 0x00}, "255"}, {{0x10, 0x00, 0x34, 0x12}, "4660"}}) {
        SCOPED_TRACE(value);
        pcodetest::Described run(Fe(0x3D, operands));
        EXPECT_EQ(
            run.AfterLineOne(),
            Indented({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
                      "'Parameter 2 is 2-Byte data value.", "'Offset = &h10.", "'Variant data value = " + value + ".",
                      "'VariantDescriptor flag 0x11 (Byte) is stored into memory at offset location.",
                      "'VariantDescriptor value is stored into memory at offset location + 8.",
                      "'Address of offset location is pushed onto stack.", "'Stack operations: Push x1."}));
        // The datum repeats the same decimal text as the "Variant data value" line.
        EXPECT_EQ(run.run.SourceLines(), Lines{"    L00000000:      'Variant Byte data: " + value + "."});
    }
}

constexpr std::size_t kStub = pcodetest::kCallStub;

// The external calls: slot 3 points to the stub; the Declare names "MessageBoxA".
struct CallTarget : pcodetest::CallStubTarget {
    // Passes slot 3 and the Declare's function name to CallStubTarget, which plants the data pool
    // and the stub pointer the cases below rely on.
    CallTarget() : CallStubTarget(3, "MessageBoxA") {}
};

// FE, the opcode, the pool index and the stack bytes; FE 2D puts its memory offset 0x24 first and
// two bytes it does not describe last.
Bytes Call(std::uint8_t opcode, std::uint16_t stackBytes, std::uint8_t slot = 3) {
    // The stack byte count is split into low and high bytes so it is written little-endian, e.g. 6
    // becomes 06 00.
    const auto low = static_cast<std::uint8_t>(stackBytes);
    const auto high = static_cast<std::uint8_t>(stackBytes >> 8);
    // The two EE bytes are still part of the instruction, so FE 2D spans ten bytes and the offset
    // checks below add 10 rather than 8.
    if (opcode == 0x2D) return Fe(opcode, {0x24, 0x00, slot, 0x00, low, high, 0xEE, 0xEE});
    return Fe(opcode, {slot, 0x00, low, high});
}

// Describes FE 20 at offset 6 over a vectored stub whose import-table entry holds 0x660010, a
// value the describer resolves to the name shown in the expected lines.
TEST(DescribersFE00to3F, AVectoredCallNamesTheRunTimeRoutine) {
    CallTarget t;
    t.VectoredCall(0x660010);
    // Eight additional stack bytes are reported as 2 pops, one pop per 4 bytes.
    const Description d = t.Describe(Fe(0x20, {0x03, 0x00, 0x08, 0x00}), 6);
    EXPECT_EQ(
        LinesFrom(d, 1),
        Indented({"'Call external routine.", "'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.",
                  "'Parameter 1 is index into data pool.",
                  "'Parameter 2 is number of additional stack bytes used by external routine.", "'Index = &h3.",
                  "'Number of additional stack bytes = &h8 (= 2 pops).", "'Data pool location = &h400200.",
                  "'Pointer at index = &h400400.", "'Call is vectored through &h400700.",
                  "'Pointer to called routine = &h400400.", "'Called routine = \"rtcMsgBox\".",
                  "'Called routine's return value is pushed onto stack.", "'Stack operations: Pop x2, Push x1."}));
    // The datum carries the label of the instruction's own offset, 6, and the routine's name in
    // quotes.
    EXPECT_EQ(t.SourceLines(), Lines{"    L00000006:      'Call procedure: \"rtcMsgBox\"."});
    // Offset 6 plus the six bytes of FE 20 and its four operand bytes gives 12.
    EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 12u);
    EXPECT_FALSE(d.Failed);
}

// The kinds of stub a case can plant; Vectored and KnownVectored differ only in the routine value
// behind the import-table entry.
enum class Stub { Vectored, KnownVectored, ModuleProcedure, OrphanProcedure, Declare };

struct CallCase {
    std::uint8_t opcode;
    Stub stub;
    std::uint16_t stackBytes;
    // These lines are compared from the line after "Pointer at index", so the shared head is
    // checked only through that one line.
    Lines lines;  // after the pointer at the index
    std::string datum;
};

// For each opcode and stub kind, the lines after the pointer line must name the stub's target, say
// where the result goes and count the pops.
TEST(DescribersFE00to3F, EachCallSaysWhatBecomesOfTheResultByItsStub) {
    const std::string vectored = "'Call is vectored through &h400700.";
    const std::string pointer = "'Pointer to called routine = &h400400.";
    const std::string named = "'Called routine = \"rtcMsgBox\".";
    const std::string direct = "'Called routine = &h80000123 (Direct call).";
    const std::string procedureStub = "'Call is to Native Code routine at &h400400.";
    const std::string module = "'NativeCode routine calls procedure in module \"modMain\".";
    const std::string procedure = "'Call is to procedure at &h400440.";
    const std::string declareStub = "'Call is to NativeCode routine at &h400400.";
    const std::string library = "'NativeCode routine accesses Parent library \"user32\".";
    const std::string function = "'NativeCode routine accesses Library function \"MessageBoxA\".";
    const std::string popped = "'Call parameter(s) is/are popped off stack.";
    const std::string pushed = "'Call return value is pushed onto stack.";
    const std::string methodDependent = "'Storage location for return value is method dependent.";
    const std::string variant = "'Address of VariantDescriptor of call's parameter is popped off stack.";
    const std::string routinePushed = "'Called routine's return value is pushed onto stack.";
    const std::string floating = "'Called routine's return value is stored on FloatingPoint register.";
    const std::string atOffset = "'Called routine's return value is stored in memory at offset.";
    const std::string namedDatum = "'Call procedure: \"rtcMsgBox\".";
    const std::string moduleDatum = "'Call procedure: modMain_&h400440.";
    const std::string declareDatum = "'Call procedure: \"user32_MessageBoxA\".";
    // Pops are the stack bytes divided by 4: 6 gives Pop x1.5, 10 gives x2.5 and 12 gives x3; a
    // zero count prints "Pop x0." for 23 but leaves the pop out for other opcodes.
    const std::vector<CallCase> cases{
        {0x20,
         Stub::KnownVectored,
         0,
         {vectored, pointer, named, routinePushed, "'Stack operations: Push x1."},
         namedDatum},
        {0x20,
         Stub::ModuleProcedure,
         6,
         {procedureStub, module, procedure, popped, pushed, "'Stack operations: Pop x1.5, Push x1."},
         moduleDatum},
        // An import by ordinal: its top bit is written, not failed.
        {0x21,
         Stub::Vectored,
         4,
         {vectored, pointer, direct, variant, routinePushed, "'Stack operations: Pop x1, Push x1."},
         "'Call procedure: &h80000123."},
        {0x22,
         Stub::Declare,
         8,
         {declareStub, library, function, popped, pushed, "'Stack operations: Pop x2, Push x1."},
         declareDatum},
        {0x23, Stub::KnownVectored, 0, {vectored, pointer, named, floating, "'Stack operations: Pop x0."}, namedDatum},
        {0x24,
         Stub::KnownVectored,
         6,
         {vectored, pointer, named, floating, "'Stack operations: Pop x1.5."},
         namedDatum},
        {0x25,
         Stub::KnownVectored,
         0,
         {vectored, pointer, named, "'Called routine's return value is pushed onto stack ( = 2 pushes).",
          "'Stack operations: Push x2."},
         namedDatum},
        {0x25,
         Stub::ModuleProcedure,
         8,
         {procedureStub, module, procedure, popped, pushed, "'Stack operations: Pop x2, Push x1."},
         moduleDatum},
        {0x27,
         Stub::ModuleProcedure,
         0,
         {procedureStub, module, procedure, popped, pushed, "'Stack operations: Push x1."},
         moduleDatum},
        {0x28,
         Stub::KnownVectored,
         12,
         {vectored, pointer, named, variant, routinePushed, "'Stack operations: Pop x3, Push x1."},
         namedDatum},
        {0x29,
         Stub::KnownVectored,
         0,
         {vectored, pointer, named, popped, methodDependent, "'Stack operations: None."},
         namedDatum},
        {0x2A,
         Stub::ModuleProcedure,
         10,
         {procedureStub, module, procedure, popped, methodDependent, "'Stack operations: Pop x2.5."},
         moduleDatum},
        {0x2C,
         Stub::Declare,
         0,
         {declareStub, library, function, popped, methodDependent, "'Stack operations: None."},
         declareDatum},
        {0x2D, Stub::KnownVectored, 8, {vectored, pointer, named, atOffset, "'Stack operations: Pop x2."}, namedDatum},
        {0x2D,
         Stub::ModuleProcedure,
         0,
         {procedureStub, module, procedure, atOffset, "'Stack operations: None."},
         moduleDatum},
        // A descriptor whose ObjectInfo belongs to no object names an empty module.
        {0x21,
         Stub::OrphanProcedure,
         0,
         {procedureStub, "'NativeCode routine calls procedure in module \"\".", procedure, popped, pushed,
          "'Stack operations: Push x1."},
         "'Call procedure: _&h400440."},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(testing::Message() << HexByte(c.opcode) << " stub " << static_cast<int>(c.stub) << " bytes "
                                        << c.stackBytes);
        CallTarget t;
        // Each kind plants a different stub at the slot; the two procedure kinds differ only in
        // the descriptor address passed.
        switch (c.stub) {
            case Stub::Vectored: t.VectoredCall(0x80000123); break;
            case Stub::KnownVectored: t.VectoredCall(0x660010); break;
            case Stub::ModuleProcedure: t.ModuleProcedureStub(kImageBase + 0x600); break;
            case Stub::OrphanProcedure: t.ModuleProcedureStub(kImageBase + 0x900); break;
            case Stub::Declare: t.DeclareStub(); break;
        }
        // Without an offset argument the instruction is described at offset 0, hence the label
        // L00000000 in the datum.
        const Description d = t.Describe(Call(c.opcode, c.stackBytes));
        EXPECT_FALSE(d.Failed);
        // FE 2D has three extra head lines (a third parameter size, the meaning of the memory
        // offset and its value), which moves the pointer line from 9 to 12.
        const int pointerLine = c.opcode == 0x2D ? 12 : 9;
        EXPECT_EQ(d.Lines[pointerLine], "    'Pointer at index = &h400400.");
        EXPECT_EQ(LinesFrom(d, pointerLine + 1), Indented(c.lines));
        EXPECT_EQ(t.SourceLines(), Lines{"    L00000000:      " + c.datum});
    }
}

// FE 2D reads the offset, the pool index and the stack count, shows all eight operand bytes on its
// head line, and says nothing about the last two.
TEST(DescribersFE00to3F, ImpAdCallCbFrameDescribesSixOfItsEightOperandBytes) {
    CallTarget t;
    t.ModuleProcedureStub(kImageBase + 0x600);
    // Six stack bytes at offset 4 give "1.5 pops" and Pop x1.5.
    const Description d = t.Describe(Call(0x2D, 6), 4);
    EXPECT_EQ(d.HeadLine, "    'FE 2D, ImpAdCallCbFrame, 24, 00, 03, 00, 06, 00, EE, EE");
    EXPECT_EQ(
        LinesFrom(d, 1),
        Indented({"'Call external routine.", "'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.",
                  "'Parameter 3 = 2 bytes.", "'Parameter 1 is offset into memory.",
                  "'Parameter 2 is index into data pool.",
                  "'Parameter 3 is number of additional stack bytes used by external routine.", "'Offset = &h24.",
                  "'Index = &h3.", "'Number of additional stack bytes = &h6 (= 1.5 pops).",
                  "'Data pool location = &h400200.", "'Pointer at index = &h400400.",
                  "'Call is to Native Code routine at &h400400.",
                  "'NativeCode routine calls procedure in module \"modMain\".", "'Call is to procedure at &h400440.",
                  "'Called routine's return value is stored in memory at offset.", "'Stack operations: Pop x1.5."}));
    // Offset 4 plus the ten bytes of FE 2D and its eight operand bytes gives 14.
    EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 14u);
}

// Slot 0 is never planted, so the pointer line shows &h400000 and the description stops there
// without a datum and without failing.
TEST(DescribersFE00to3F, AnEmptySlotEndsTheCallAfterItsPointerLine) {
    for (const std::uint8_t opcode : Bytes{0x20, 0x2D}) {
        SCOPED_TRACE(HexByte(opcode));
        CallTarget t;
        const Description d = t.Describe(Call(opcode, 0, 0));
        const int pointerLine = opcode == 0x2D ? 12 : 9;
        // Comparing from the pointer line with a one-line list proves nothing follows it.
        EXPECT_EQ(LinesFrom(d, pointerLine), Lines{"    'Pointer at index = &h400000."});
        EXPECT_EQ(d.Datum, "");
        EXPECT_TRUE(t.SourceLines().empty());
        EXPECT_FALSE(d.Failed);
    }
}

// Each opcode accepts only certain stub shapes; a stub it does not accept yields a description
// made of the head line and the single word "unknown".
TEST(DescribersFE00to3F, AStubOfAShapeTheOpcodeRefusesIsUnknown) {
    struct Case {
        std::uint8_t opcode;
        Bytes stub;
    };
    const Bytes& moduleStub = pcodetest::kModuleProcedureStub;
    const Bytes& declareStub = pcodetest::kDeclareStub;
    // 23 and 24 refuse both the module procedure and the Declare stubs, 20, 25 and 2D refuse the
    // Declare stub, and 21 and 29 refuse stubs that miss bytes their shapes require.
    const Case cases[] = {
        {0x23, moduleStub},
        {0x23, declareStub},
        {0x24, moduleStub},
        {0x24, declareStub},
        {0x20, declareStub},
        {0x25, declareStub},
        {0x2D, declareStub},
        {0x21, {0xE9, 0, 0, 0, 0}},
        {0x21, {0xBA, 0x80, 0x04, 0x40, 0x00, 0xB8, 1, 2, 3, 4, 0xFF, 0xE1}},  // no B9
        {0x29, {0xA1, 1, 2, 3, 4, 0x0B, 0xC0, 0x74, 0x02, 0xFF, 0xE1, 0x68}},  // no FF E0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << HexByte(c.opcode) << " " << HexByte(c.stub[0]));
        CallTarget t;
        t.Put(kStub, c.stub);
        const Description d = t.Describe(Call(c.opcode, 4), 2);
        EXPECT_FALSE(d.Failed);
        // Details hold only the label, the head line and "unknown", so none of the parameter or
        // pointer lines are emitted for a refused stub.
        EXPECT_EQ(t.Details(), (Lines{"L00000002: ", d.HeadLine, "unknown"}));
        EXPECT_TRUE(t.SourceLines().empty());
        // Offset 2 plus ten bytes for FE 2D gives 12, and plus six bytes for the other calls gives
        // 8.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, c.opcode == 0x2D ? 12u : 8u);
    }
}

// After describing, LastReadValue holds whatever was last read while following the stub: the
// routine value, the first stub byte when the stub is refused, or 0 for an empty slot.
TEST(DescribersFE00to3F, TheLastValueReadFromTheStubStaysInLastReadValue) {
    CallTarget vectored;
    vectored.VectoredCall(0x80000123);
    vectored.Describe(Call(0x21, 0));
    EXPECT_EQ(vectored.ctx.Pcode.LastReadValue, 0x80000123u);

    CallTarget refused;
    refused.Put(kStub, {0xE9, 0, 0, 0, 0});
    refused.Describe(Call(0x21, 0));
    EXPECT_EQ(refused.ctx.Pcode.LastReadValue, 0xE9);

    CallTarget empty;
    empty.Describe(Call(0x21, 0, 0));
    EXPECT_EQ(empty.ctx.Pcode.LastReadValue, 0) << "the offset of an empty slot";
}

// Any address on the way to the routine that lies below the image base or beyond the file makes
// the whole call fail with the invalid-code-flow lines and the failure datum.
TEST(DescribersFE00to3F, ACallThatLeadsBelowTheImageBaseOrOutOfTheFileFails) {
    struct Case {
        const char* what;
        void (*plant)(CallTarget&);
        std::vector<std::uint8_t> opcodes;
    };
    // Most cases run for both the two-item call 21 and the three-item call 2D.
    const std::vector<std::uint8_t> both{0x21, 0x2D};
    const std::vector<Case> cases{
        {"a slot below the image base", [](CallTarget& t) { t.Slot(3, 0x400); }, both},
        {"a slot past the file", [](CallTarget& t) { t.Slot(3, kImageBase + 0x8000); }, both},
        {"an import-table entry below the image base",
         [](CallTarget& t) {
             t.VectoredCall(0x660010);
             // Overwrites the import-table address that follows the stub's first two bytes with
             // 0x700, below the image base.
             t.PutDWord(kStub + 2, 0x700);
         },
         both},
        {"a descriptor below the image base",
         [](CallTarget& t) {
             t.ModuleProcedureStub(kImageBase + 0x600);
             // Overwrites the descriptor address that follows the stub's first byte with 0x480,
             // below the image base.
             t.PutDWord(kStub + 1, 0x480);
         },
         both},
        {"a library name below the image base",
         [](CallTarget& t) {
             t.DeclareStub();
             // Writes 0x540 at file offset 0x520, which the Declare record reads as its library
             // name address.
             t.PutDWord(0x520, 0x540);
         },
         {0x21}},  // FE 2D refuses a Declare stub before it reads the record
        {"a stub cut by the file's end",
         [](CallTarget& t) {
             // The slot points four bytes before the end of the file, and only four stub bytes fit
             // there.
             t.Slot(3, kImageBase + kImageSize - 4);
             t.Put(kImageSize - 4, {0xBA, 1, 2, 3});
         },
         both},
    };
    for (const Case& c : cases)
        for (const std::uint8_t opcode : c.opcodes) {
            SCOPED_TRACE(testing::Message() << HexByte(opcode) << " " << c.what);
            CallTarget t;
            c.plant(t);
            // Describe checks that no failed read is left behind.
            const Description d = t.Describe(Call(opcode, 0), 8);
            EXPECT_TRUE(d.Failed);
            EXPECT_EQ(LinesFrom(d, 1), kInvalidCodeFlowLines);
            EXPECT_EQ(d.Datum, kFailure);
            // Even a failed call advances past its instruction: 8 plus 10 bytes for FE 2D, 8 plus
            // 6 for FE 21.
            EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, opcode == 0x2D ? 18u : 14u);
        }
}

}  // namespace
