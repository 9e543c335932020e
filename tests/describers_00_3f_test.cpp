// The one-byte opcodes 00-3F: exits and branches, memory operands, literals and strings, object
// references and the calls through stubs of the ImpAdCall family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "describers/BlockWriter.h"
#include "describers/DescriberFrame.h"
#include "describers/Describers.h"
#include "describers/ImpAdCalls.h"
#include "describers/OneByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "pcode/InstructionDecoder.h"
#include "tests/CallStubTarget.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Indented;
using pcodetest::kCode;
using pcodetest::kImageBase;
using pcodetest::kImageSize;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kObjectInfo;
using pcodetest::kPool;
using pcodetest::Lines;
using pcodetest::LinesFrom;

// Calls stubs, records and texts lie from 0x300 on.
constexpr std::size_t kStub = pcodetest::kCallStub;

const std::string kFailure =
    "    'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE. THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED "
    "CODE "
    "PROCEDURE.";

using Target = pcodetest::PoolTarget;

// Checks the block table for the whole range in three ways. Exactly 01 and 03 have no block, and
// only they sit in the describer's Unassigned set. No block names an opcode of 40 or above. No
// opcode in the range ends up on the bare "(unknown)" line.
TEST(Describers00to3F, EveryOpcodeButTheTwoUnassignedHasABlock) {
    // Only the Unassigned set of this describer is read here; the blocks themselves come from
    // OneByte00to3FBlocks.
    const Describer& describer = DescriberFor(0, 0x00);
    const BlockTable table = OneByte00to3FBlocks();
    for (int opcode = 0; opcode < 0x40; ++opcode) {
        const auto op = static_cast<std::uint8_t>(opcode);
        // Counting the matches, rather than merely finding one, also catches a second block for
        // the same opcode, which would make the count 2.
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& s) { return s.Opcode == op; });
        const bool unassigned = op == 0x01 || op == 0x03;
        EXPECT_EQ(describer.Unassigned.Contains(op), unassigned) << opcode;
        EXPECT_EQ(blocks, unassigned ? 0 : 1) << opcode;
    }
    for (const OpcodeBlock& block : table) EXPECT_LT(block.Opcode, 0x40);

    // No opcode of the range falls back on the bare "(unknown)" line.
    for (int opcode = 0; opcode < 0x40; ++opcode) {
        Target t;
        // Each opcode is followed by four zero bytes. That covers the widest fixed operand in the
        // range: two 2-byte items, or the single 4-byte item of 2C. For the list opcodes it gives
        // a list length of zero.
        Bytes code{static_cast<std::uint8_t>(opcode), 0, 0, 0, 0};
        const Description d = t.Describe(code);
        // Both the first line after the head line and the line after it are checked, so a block
        // that wrote nothing in either place would still fail.
        EXPECT_NE(d.Lines[1], "(unknown)") << opcode;
        EXPECT_NE(d.Lines[2], "(unknown)") << opcode;
    }
}

// The operand items of the script, per opcode: "2" one 2-byte item, "2 2" two, "list" an operand
// list, "" none.
std::string ScriptItemsOf(const ScriptOperands& operands) {
    // A list overrides any count. Otherwise the sizes are joined with single blanks, so Count 2
    // with sizes {2, 2} gives "2 2" and Count 0 gives "".
    if (operands.List) return "list";
    std::string text;
    // The separator is added only before the second and later items, so no blank leads or trails.
    for (std::uint8_t k = 0; k < operands.Count; ++k) text += (k ? " " : "") + std::to_string(operands.Sizes[k]);
    return text;
}

// Compares each block's script operands with the groups. An opcode that is in no group is expected
// to have a single 2-byte item. A later group would override an earlier one, but no opcode appears
// twice.
TEST(Describers00to3F, EachOpcodeGivesTheScriptItsOperandItems) {
    const std::pair<std::string, std::string> groups[] = {
        {"00 02", "1"},
        {"2C", "4"},
        {"07 09 0A 0B 0C 0D 10 28 3A", "2 2"},
        {"29 32 36", "list"},
        {"13 14 15 16 17 18 21 25 2A 34 37 39 3B 3C", ""},
    };
    for (const OpcodeBlock& block : OneByte00to3FBlocks()) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", block.Opcode);
        std::string expected = "2";
        for (const auto& [opcodes, items] : groups)
            if (opcodes.find(hex) != std::string::npos && opcodes.find(hex) % 3 == 0) expected = items;
        EXPECT_EQ(ScriptItemsOf(block.Script), expected) << hex;
    }
}

// With the target built with 1, the unassigned opcode 03 gives only the label line and the
// one-line "InvalidExcode" text. Decoding still consumes that single byte, so the offset becomes
// 1.
TEST(Describers00to3F, AnUnassignedOpcodeAtOptionOneListsOnlyItsLabelAndOpcodeLine) {
    Target t(1);
    t.Describe({0x03});
    EXPECT_EQ(t.Details(), (Lines{"L00000000: ", "    '03, InvalidExcode"}));
    EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 1u);
}

// One describer case: the instruction bytes, where they sit, and what the description and source
// list must then hold.
struct SentenceCase {
    // Used only as the SCOPED_TRACE text, so a failing case can be told apart.
    const char* what;
    Bytes code;
    // Where the instruction sits in the procedure. The label and the datum's source line both use
    // it.
    std::uint64_t offset;
    Lines lines;  // after line 1, without the four blanks
    // The expected datum without its four leading blanks. Empty means there must be neither a
    // datum nor a source line.
    std::string datum;
};

TEST(Describers00to3F, OperandsAreShownAsTheInstructionStoresThem) {
    // Labels print the offset's digits in decimal. The branch operand 0x0C reads L00000012 and
    // 0x12C reads L00000300. A BranchF placed at offset 6 still reads L00000012, so the target is
    // counted from the procedure start, not from the instruction. LitVarI2 reads its value as
    // signed, so FFFF gives -1 and 0x8000 gives -32768. LateIdSt reads 34 12 00 80 as &h80001234,
    // with the high word as the type and the low word as the ID.
    const std::vector<SentenceCase> cases{
        {"LargeBos, its unused byte FF",
         {0x00, 0xFF},
         0,
         {"'Parameter 1 = 1 byte.", "'Parameter 1 is unused.", "'Parameter 1 = &hFF.",
          "'Current value of Instruction Pointer is saved.", "'The next opcode is retrieved.",
          "'Program flow continues normally.", "'Stack operations: None."},
         ""},
        {"BranchF to offset 12",
         {0x1C, 0x0C, 0x00},
         6,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into current code procedure for branch.",
          "'Offset points to L00000012.", "'TRUE(-1)/FALSE(0) data is popped off stack.",
          "'If data is FALSE, branch code flow to location indicated by offset.",
          "'If data is not FALSE, continue code flow to next sequential instruction.", "'Stack operations: Pop x1."},
         "'Flow control: If False Goto L00000012."},
        {"BranchT",
         {0x1D, 0x0C, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into current code procedure for branch.",
          "'Offset points to L00000012.", "'TRUE(-1)/FALSE(0) data is popped off stack.",
          "'If data is TRUE, branch code flow to location indicated by offset.",
          "'If data is not TRUE, continue code flow to next sequential instruction.", "'Stack operations: Pop x1."},
         "'Flow control: If True Goto L00000012."},
        {"Branch to offset 300",
         {0x1E, 0x2C, 0x01},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into current procedure.", "'Offset = &h12C.",
          "'Offset indicates target line of branch.", "'Target line =  L00000300.", "'Stack operations: None."},
         "'Flow control: Branch to L00000300."},
        {"ExitProcCy",
         {0x18},
         0,
         {"'Return value is Currency data type.", "'Return value is pushed onto caller's stack.",
          "'Stack push occurs immediately before caller's next opcode is executed.",
          "'Stack operations: Push x2 (caller stack)."},
         "'Flow control: Exit procedure."},
        {"EndProc",
         {0x14},
         0,
         {"'Return value is pushed onto caller's stack.",
          "'Stack push occurs immediately before caller's next opcode is executed.",
          "'Stack operations: Push x1 (caller stack)."},
         "'Flow control: End procedure."},
        {"FLdRfVar of a negative frame offset",
         {0x04, 0x3E, 0xFF},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF3E.",
          "'Data at offset is reference to variable.", "'Address of offset is pushed onto stack.",
          "'Stack operations: Push x1."},
         ""},
        {"PopTmpLdAd2: two blanks before =",
         {0x2B, 0x08, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset  = &h8.",
          "'2-Byte data value is popped off stack.", "'2-Byte data value is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Pop x1, Push X1."},
         ""},
        {"FLdZeroAd: one blank before =",
         {0x3E, 0x08, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h8.",
          "'Data value at offset location is pushed onto stack.", "'Zero is stored into memory at offset location.",
          "'Stack operations: Push x1."},
         ""},
        {"AryDescTemp",
         {0x26, 0x10, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h10.",
          "'Offset location in memory is address of ArrayDescriptor.",
          "'Pointer to array element data value is popped from stack.",
          "'Pointer to array element data value is stored into ArrayDescriptor.",
          "'Offset location (address of ArrayDescriptor) is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         ""},
        {"FStAdFunc",
         {0x19, 0x04, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h4.",
          "'Object/function/method address is popped off stack.",
          "'Object/function/method address is stored into memory at offset location.", "'Stack operations: Pop x1."},
         "'Keyword: \"SET\"."},
        {"ImpAdLdRf of a slot holding 0",
         {0x05, 0x01, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h1.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h0.",
          "'Pointer value is address of reference to item.", "'Pointer value is pushed onto stack.",
          "'Stack operations: Push x1."},
         ""},
        {"CRec2Ansi",
         {0x1F, 0x01, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h1.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h0.",
          "'Address of destination record is popped off stack.", "'Address of source record is popped off stack.",
          "'Unicode text in source is converted to Ansi text in destination.", "'Stack operations: Pop x2."},
         ""},
        {"ThisVCall",
         {0x11, 0x1C, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into CurrentObject's VTable.", "'Offset = &h1C.",
          "'Method at offset in CurrentObject's VTable is accessed.", "'Stack operations: None."},
         "'Call: Object Method."},
        {"CastAd: two blanks before = in its index line",
         {0x3D, 0x01, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index  = &h1.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h0.",
          "'Pointer value points to Interface Identifier.", "'Reference address to item is popped off stack.",
          "'Reference address to newly cast object is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         ""},
        {"LitVarI2 of True: the Integer is signed",
         {0x28, 0x08, 0xFF, 0xFF, 0xFF},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is 2-Byte data value.", "'Offset = &hFF08.", "'Variant data value = -1.",
          "'VariantDescriptor flag 0x02 (Integer) is stored into memory at offset location.",
          "'VariantDescriptor value is stored into memory at offset location + 8.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Push x1."},
         "'Variant Integer data: -1."},
        {"LitVarI2 of 32767", {0x28, 0x00, 0x00, 0xFF, 0x7F}, 0, {}, "'Variant Integer data: 32767."},
        {"LitVarI2 of -32768", {0x28, 0x00, 0x00, 0x00, 0x80}, 0, {}, "'Variant Integer data: -32768."},
        {"LitVar_Missing",
         {0x27, 0x20, 0x00},
         0,
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h20.",
          "'VariantDescriptor flag 0x0A (Error) is stored into memory at offset location.",
          "'VariantDescriptor value &h80020004 is stored into memory at offset location + 8.",
          "'Address of VariantDescriptor is pushed onto stack.", "'Stack operations: Push x1."},
         "'Variant String data: (NULL)."},
        {"LateIdSt of type 3, ID 0",
         {0x2C, 0x00, 0x00, 0x03, 0x00},
         0,
         {"'Parameter 1 = 4 bytes.", "'Parameter 1 is property description (2 bytes = ID, 2 bytes = type).",
          "'Property description = &h30000.", "'Property type = &h3.", "'Property ID = &h0.",
          "'VariantDescriptor of PropertyValue is popped from top of stack (= 4 pops).",
          "'PropertyValue is assigned to property of CurrentObject.", "'Stack operations: Pop x4."},
         ""},
        {"LateIdSt with the top bit set: shown, not failed",
         {0x2C, 0x34, 0x12, 0x00, 0x80},
         0,
         {"'Parameter 1 = 4 bytes.", "'Parameter 1 is property description (2 bytes = ID, 2 bytes = type).",
          "'Property description = &h80001234.", "'Property type = &h8000.", "'Property ID = &h1234.",
          "'VariantDescriptor of PropertyValue is popped from top of stack (= 4 pops).",
          "'PropertyValue is assigned to property of CurrentObject.", "'Stack operations: Pop x4."},
         ""},
        {"FFreeStr of three strings",
         {0x32, 0x06, 0x00, 1, 2, 3, 4, 5, 6},
         0,
         {"'Parameter list represents 3 strings.", "'Parameter list represents offsets into memory.",
          "'String offsets are represented by 2-byte pairs.",
          "'Data at offset locations represents pointers to strings to be freed.",
          "'Strings at these pointer locations will be freed from memory.",
          "'Strings are freed by storing zeros into offset locations.", "'Stack operations: None."},
         ""},
    };
    // Each case gets a fresh target, so no state such as a current object carries over from one
    // case to the next.
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        const Description d = t.Describe(c.code, c.offset);
        EXPECT_FALSE(d.Failed);
        // The two LitVarI2 boundary cases have no lines and only check their datum.
        if (!c.lines.empty()) {
            EXPECT_EQ(LinesFrom(d, 2), Indented(c.lines));
        }
        // When there is no datum, nothing at all may reach the source list.
        if (c.datum.empty()) {
            EXPECT_EQ(d.Datum, "");
            EXPECT_TRUE(t.SourceLines().empty());
        } else {
            EXPECT_EQ(d.Datum, "    " + c.datum);
            // A source line is four blanks, the label, five blanks, then the datum text.
            EXPECT_EQ(t.SourceLines(), Lines{"    " + d.Label + "     " + c.datum});
        }
        // The decoder moves past the whole instruction. For example, BranchF at 6 with 3 bytes
        // leaves the offset at 9.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, c.offset + c.code.size());
    }
}

// In a list operand, the first 2-byte word is a byte count and each item takes 2 bytes. So 6 bytes
// give 3 strings and 5 bytes give 2.5. 0x29 and 0x36 use the same divisor, giving 1 address and 2
// variants. The plural noun stays even for one item.
TEST(Describers00to3F, AFreeListCountsItsItemsWithTheirFraction) {
    const std::pair<Bytes, std::string> cases[] = {
        {{0x32, 0x06, 0x00, 1, 2, 3, 4, 5, 6}, "    'Parameter list represents 3 strings."},
        {{0x32, 0x05, 0x00, 1, 2, 3, 4, 5}, "    'Parameter list represents 2.5 strings."},
        {{0x32, 0x00, 0x00}, "    'Parameter list represents 0 strings."},
        {{0x29, 0x02, 0x00, 1, 2}, "    'Parameter list represents 1 addresses."},
        {{0x36, 0x04, 0x00, 1, 2, 3, 4}, "    'Parameter list represents 2 variants."},
    };
    for (const auto& [code, line] : cases) {
        Target t;
        const Description d = t.Describe(code);
        EXPECT_EQ(d.Lines[2], line);
        EXPECT_TRUE(d.Script.Operands.List);
        // The offset covers the opcode, the count word and every listed byte: 1 + 2 + 6 = 9 for
        // the first case.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, code.size()) << line;
    }
}

// Slot 0 points to the text at 0x300.
struct StringCase {
    // The text written as wide characters at 0x300, where slot 0 (or slot 2 for the variant)
    // points.
    std::string text;
    std::string shown;   // in Object Details
    std::string source;  // in the source list
};

// Runs each text through both LitStr (1B) and LitVarStr (3A). Object Details shows the characters
// as they are, quotes and line breaks included. The source list turns CR LF into <CR><LF> but
// leaves quotes and braces as they are.
TEST(Describers00to3F, StringLiteralsGoRawIntoTheirLinesAndTheDatum) {
    const StringCase cases[] = {
        {"Hello", "\"Hello\"", "\"Hello\""},
        {"", "\"\"", "\"\""},
        {"a\r\nb", "\"a\r\nb\"", "\"a<CR><LF>b\""},
        {"{P1} \"q\"", "\"{P1} \"q\"\"", "\"{P1} \"q\"\""},  // braces are text, not a template
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.source);
        Target t;
        // The slot holds an image address, so the pointer line reads &h400300 and the text is read
        // from file offset 0x300.
        t.Slot(0, kImageBase + 0x300);
        t.PutWide(0x300, c.text);
        // Placed at 9 so the source line's label differs from the default of zero.
        t.Describe({0x1B, 0x00, 0x00}, 9);
        const Lines expected = Indented({"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.",
                                         "'Index = &h0.", "'Pointer to string is pushed onto stack.",
                                         "'Data pool location = &h400200.", "'Pointer value at index = &h400300.",
                                         "'Pointer value is pushed onto stack.", "'Pointer points to StringText.",
                                         "'StringText at Pointer = " + c.shown + ".", "'Stack operations: Push x1."});
        // Skipping three entries drops the label and the description's first two lines, leaving
        // what LinesFrom(d, 2) would give.
        EXPECT_EQ(Lines(t.Details().begin() + 3, t.Details().end()), expected);
        EXPECT_EQ(t.SourceLines(), Lines{"    L00000009:      'String data: " + c.source + "."});

        // A separate target, so the LitStr description above cannot affect this one.
        Target variant;
        variant.Slot(2, kImageBase + 0x300);
        variant.PutWide(0x300, c.text);
        // Offset 0x10 and index 2. The offset line keeps its two blanks before =, while the index
        // line has one.
        const Description d = variant.Describe({0x3A, 0x10, 0x00, 0x02, 0x00});
        EXPECT_EQ(LinesFrom(d, 2),
                  Indented({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
                            "'Parameter 2 is index into data pool.", "'Offset  = &h10.", "'Index = &h2.",
                            "'Data pool location = &h400200.", "'Pointer value at index = &h400300.",
                            "'Pointer value points to StringText.", "'StringText at Pointer = " + c.shown + ".",
                            "'VariantDescriptor flag (&h08) is stored into memory at offset.",
                            "'VariantDescriptor value (address of string) is stored into memory at offset + &h08.",
                            "'Address of offset is pushed onto stack.", "'Stack operations: Push x1."}));
        EXPECT_EQ(variant.SourceLines(), Lines{"    L00000000:      'Variant String data: " + c.source + "."});
    }
}

// Each read that leaves the file fails the description. This covers a slot holding 0, a slot
// holding an address below the image base, a slot holding an address past the end, and a slot
// index (0x400) that itself lies past the end. The checks cover LitStr, LitVarStr, ImpAdLdRf,
// NewIfNullPr and VCallHresult.
TEST(Describers00to3F, AReadOutsideTheFileFailsTheDescription) {
    // Strings and slots: slot 1 holds 0, slot 2 an address below the image base, slot 3 one past the file's end.
    const Bytes cases[] = {
        {0x1B, 0x01, 0x00},
        {0x1B, 0x02, 0x00},
        {0x1B, 0x03, 0x00},
        {0x3A, 0x00, 0x00, 0x02, 0x00},
        {0x1B, 0x00, 0x04},  // the slot itself lies past the file's end
        {0x05, 0x00, 0x04},
        {0x24, 0x00, 0x04},
        {0x0D, 0x00, 0x00, 0x00, 0x04},
    };
    for (const Bytes& code : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(code[0]) << " " << static_cast<int>(code[2]));
        Target t;
        // Slot 2 is given an address below the image base, and slot 3 an address past the file,
        // for the cases that index them.
        t.Slot(2, 0x10);
        t.Slot(3, kImageBase + 0x20000);
        const Description d = t.Describe(code, 4);
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(LinesFrom(d, 1), kInvalidCodeFlowLines);
        // On failure the source list still gets one line, the label joined to the failure text.
        EXPECT_EQ(t.SourceLines(), Lines{"    L00000004:  " + kFailure});
        // Failure does not stop the decoder: the offset still passes the whole instruction, so 4 +
        // 3 = 7 for LitStr.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 4 + code.size());
        // A failed description is reported through Failed and its lines only; the context's error
        // status stays at 0.
        EXPECT_EQ(t.ctx.ErrorStatus, 0);
        EXPECT_EQ(t.ctx.Pcode.CurrentObject, "") << "a failed NewIfNullPr names no object";
    }
}

// Walks a procedure placed at file offset 0x800. The labels still start at L00000000, so they
// count from the procedure start. Only the four instructions up to EndProc give source lines; the
// two bytes after it are never described.
TEST(Describers00to3F, AWalkedProcedureWritesItsDatumLinesIntoTheSourceList) {
    Target t;
    t.Slot(0, kImageBase + 0x300);
    t.PutWide(0x300, "Hi");
    // LitStr, BranchF, ExitProcHresult with three bytes left: an EndProc is described, what
    // follows it is not.
    const Bytes code{0x1B, 0x00, 0x00, 0x1C, 0x0C, 0x00, 0x13, 0x14, 0x05, 0x05};
    t.Put(0x800, code);
    // The image is loaded after the code is put in place, so the walk reads the bytes written at
    // 0x800.
    t.Load(t.image);
    t.Walk(0x800, static_cast<std::uint32_t>(code.size()));
    EXPECT_EQ(t.SourceLines(), (Lines{
                                   "    L00000000:      'String data: \"Hi\".",
                                   "    L00000003:      'Flow control: If False Goto L00000012.",
                                   "    L00000006:      'Flow control: Exit procedure.",
                                   "    L00000007:      'Flow control: End procedure.",
                               }));
    // Reaching EndProc is recorded in the shared state, which is what ends the walk before the
    // remaining bytes.
    EXPECT_TRUE(t.ctx.Pcode.ProcedureEndSeen);
}

// Object references and the naming of object calls, on a target that knows modMain and frmMain.
using pcodetest::ObjectTarget;

// NewIfNullPr (24) stores its object's name as the current object. The next VCallHresult uses that
// name in its class:object:method line and then clears it. That call also clears the interface's
// class name and GUID text but keeps the interface address and the member stack effect.
TEST(Describers00to3F, NewIfNullPrNamesTheObjectThatTheNextVCallHresultCalls) {
    ObjectTarget t;
    Description d = t.Describe({0x24, 0x00, 0x00});
    EXPECT_EQ(LinesFrom(d, 2),
              Indented({"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h0.",
                        "'Data pool location = &h400200.", "'Address at index = &h400600.",
                        "'Address at index is address of Object.", "'Object being referenced is \"modMain\".",
                        "'Pointer to object is popped off stack.",
                        "'If pointer references null object, create new object and new pointer.",
                        "'Object referenced by pointer becomes CurrentObject.", "'Stack operations: Pop x1."}));
    EXPECT_EQ(d.Datum, "");
    EXPECT_EQ(t.ctx.Pcode.CurrentObject, "modMain");

    // Placed at 3, directly after the 3-byte NewIfNullPr, as in a real stream.
    d = t.Describe({0x0D, 0x54, 0x00, 0x01, 0x00}, 3);
    EXPECT_EQ(
        LinesFrom(d, 2),
        Indented({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.",
                  "'Parameter 1 is offset into CurrentObject's VTable.", "'Parameter 2 is index into data pool.",
                  "'Offset = &h54.", "'Index = &h1.", "'Data pool location = &h400200.",
                  "'Pointer value at index = &h400700.", "'Pointer points to object InterfaceID.",
                  "'Method at offset in CurrentObject's VTable is called.",
                  "'Method parameters (if performing an assignment [SET]) are popped off stack.",
                  "'Address for storage of return value (if performing a retrieval [GET]) is popped off stack.",
                  "'Class:object:method referenced is \"Label:modMain:SetCaption\".", "'Stack operations: Pop x1."}));
    // The datum repeats the line's name with each colon turned into an underscore.
    EXPECT_EQ(d.Datum, "    'Call Type_Name_Method: \"Label_modMain_SetCaption\".");
    const PcodeState& state = t.ctx.Pcode;
    EXPECT_EQ(state.CurrentObject, "");
    EXPECT_EQ(state.CurrentInterface.ClassName, "");
    EXPECT_EQ(state.CurrentInterface.GuidText, "00000000-0000-0000-0000000000000000");
    EXPECT_EQ(state.CurrentInterface.Address, kImageBase + 0x700) << "kept";
    EXPECT_EQ(state.MemberStackEffect, "Pop x1") << "kept";
}

struct NamingCase {
    const char* what;
    std::vector<Bytes> before;  // instructions described before the call
    // The VCallHresult whose naming lines are checked.
    Bytes call;
    std::string named;  // class:object:method
    // The expected text after "Stack operations: " for the called member.
    std::string stack;
};

// The object comes only from a NewIfNullPr described directly before the call; with any other
// instruction in between, or with none at all, it reads Unknown. VTable offsets 0x54 and 0x50 name
// SetCaption and GetCaption. 0x4C names no member and gives stack "Unknown". A GUID that matches
// no class gives Unknown for both class and method, and "Method dependent" for the stack.
TEST(Describers00to3F, VCallHresultNamesClassObjectAndMethod) {
    const std::vector<NamingCase> cases{
        {"an instruction between",
         {{0x24, 0x00, 0x00}, {0x04, 0x00, 0x00}},
         {0x0D, 0x54, 0x00, 0x01, 0x00},
         "Label:Unknown:SetCaption",
         "Pop x1"},
        {"no NewIfNullPr at all", {}, {0x0D, 0x54, 0x00, 0x01, 0x00}, "Label:Unknown:SetCaption", "Pop x1"},
        {"a GUID of no class",
         {{0x24, 0x00, 0x00}},
         {0x0D, 0x54, 0x00, 0x02, 0x00},
         "Unknown:modMain:Unknown",
         "Method dependent"},
        {"a slot without a member",
         {{0x24, 0x00, 0x00}},
         {0x0D, 0x4C, 0x00, 0x01, 0x00},
         "Label:modMain:Unknown",
         "Unknown"},
        {"a form named by NewIfNullPr",
         {{0x24, 0x03, 0x00}},
         {0x0D, 0x50, 0x00, 0x02, 0x00},
         "SDIForm:frmMain:GetCaption",
         "Pop x1"},
        {"an object of no address",
         {{0x24, 0x04, 0x00}},
         {0x0D, 0x54, 0x00, 0x01, 0x00},
         "Label:(Unknown):SetCaption",
         "Pop x1"},
        {"an empty slot: the GUID at offset 0",
         {{0x24, 0x00, 0x00}},
         {0x0D, 0x54, 0x00, 0x05, 0x00},
         "Unknown:modMain:Unknown",
         "Method dependent"},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectTarget t;
        // Results are ignored; these descriptions exist only to set up the state that the call
        // reads.
        for (const Bytes& code : c.before) t.Describe(code);
        const Description d = t.Describe(c.call);
        // The naming line and the stack line sit at fixed positions 14 and 15, whatever the case.
        EXPECT_EQ(d.Lines[14], "    'Class:object:method referenced is \"" + c.named + "\".");
        EXPECT_EQ(d.Lines[15], "    'Stack operations: " + c.stack + ".");
        std::string underscored = c.named;
        std::replace(underscored.begin(), underscored.end(), ':', '_');
        EXPECT_EQ(d.Datum, "    'Call Type_Name_Method: \"" + underscored + "\".");
        // Every successful call clears the current object, whether or not one was named.
        EXPECT_EQ(t.ctx.Pcode.CurrentObject, "");
    }
}

// An address that holds no object, whether below the base, zero, or in the image but not an
// object, is not a failure. It gives "(Unknown)", which also becomes the current object.
TEST(Describers00to3F, NewIfNullPrOfAnAddressOfNoObjectRecordsUnknown) {
    for (const std::uint32_t address : {std::uint32_t{0x10}, std::uint32_t{0}, kImageBase + 0x900}) {
        ObjectTarget t;
        t.Slot(4, address);
        const Description d = t.Describe({0x24, 0x04, 0x00});
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[7], "    'Address at index is address of Object.");
        EXPECT_EQ(d.Lines[8], "    'Object being referenced is \"(Unknown)\".");
        EXPECT_EQ(t.ctx.Pcode.CurrentObject, "(Unknown)");
    }
}

TEST(Describers00to3F, AVCallHresultThatFailsKeepsTheCurrentObject) {
    // The unknown GUID lies in the file's last bytes: the GUIDs that would follow it do not.
    ObjectTarget t;
    // The GUID's 16 bytes lie inside the file, but any GUID read after it would run past the end.
    t.Slot(2, kImageBase + kImageSize - 16);
    t.Describe({0x24, 0x00, 0x00});
    // Placed at 3, after the NewIfNullPr that names modMain.
    const Description d = t.Describe({0x0D, 0x54, 0x00, 0x02, 0x00}, 3);
    EXPECT_TRUE(d.Failed);
    EXPECT_EQ(d.Datum, kFailure);
    // Unlike a successful call, a failed one leaves the current object in place.
    EXPECT_EQ(t.ctx.Pcode.CurrentObject, "modMain");
    // 3 + 5 = 8: the failed call is still fully consumed.
    EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 8u);

    ObjectTarget below;  // a GUID address below the image base
    below.Slot(2, 0x10);
    // The failure happens even without a NewIfNullPr before it.
    EXPECT_TRUE(below.Describe({0x0D, 0x54, 0x00, 0x02, 0x00}).Failed);
}

// ThisVCallHresult (10) prints the pointer read from the slot: &h400700 for slot 1 and &h400000
// for slot 5. It does not fail in either case. It names no method and reports a method-dependent
// stack effect, with a fixed datum.
TEST(Describers00to3F, ThisVCallHresultShowsWhereTheInterfaceLies) {
    for (const auto& [slot, pointer] : {std::pair{1, "&h400700."}, std::pair{5, "&h400000."}}) {
        ObjectTarget t;
        const Description d = t.Describe({0x10, 0x08, 0x00, static_cast<std::uint8_t>(slot), 0x00});
        EXPECT_EQ(
            LinesFrom(d, 2),
            Indented({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.",
                      "'Parameter 1 is offset into CurrentObject's VTable.", "'Parameter 2 is index into data pool.",
                      "'Offset = &h8.", "'Index = &h" + std::to_string(slot) + ".", "'Data pool location = &h400200.",
                      std::string("'Pointer value at index = ") + pointer, "'Pointer points to object InterfaceID.",
                      "'Method at offset in CurrentObject's VTable is called.",
                      "'Stack operations: Method dependent."}));
        EXPECT_EQ(d.Datum, "    'Call: Object Method.");
    }
}

// The external calls: slot 0 points to the stub; the Declare names "MessageBeep".
struct CallTarget : pcodetest::CallStubTarget {
    // The base builds the call-stub target from slot 0 and the routine name given here.
    CallTarget() : CallStubTarget(0, "MessageBeep") {}
};

// Builds the 5-byte call instruction: the opcode, then the slot as the low byte of a 2-byte index
// whose high byte is zero, then the stack byte count, low byte first. For example, Call(0x0B, 8,
// 1) gives 0B 01 00 08 00.
Bytes Call(std::uint8_t opcode, std::uint16_t stackBytes, std::uint8_t slot = 0) {
    return {opcode, slot, 0x00, static_cast<std::uint8_t>(stackBytes), static_cast<std::uint8_t>(stackBytes >> 8)};
}

// When the slot's pointer leads to no stub, the lines stop after the pointer line. 8 stack bytes
// count as 2 pops. There is no datum, but the script still gets both operands.
TEST(Describers00to3F, AnEmptySlotEndsTheCallAfterItsPointerLine) {
    CallTarget t;
    const Description d = t.Describe(Call(0x0B, 8, 1));
    EXPECT_EQ(LinesFrom(d, 2),
              Indented({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is index into data pool.",
                        "'Parameter 2 is number of additional stack bytes used by external routine.", "'Index = &h1.",
                        "'Number of additional stack bytes = &h8 (= 2 pops).", "'Data pool location = &h400200.",
                        "'Pointer at index = &h400000."}));
    EXPECT_EQ(d.Datum, "");
    EXPECT_TRUE(t.SourceLines().empty());
    EXPECT_EQ(d.Script.Operands.Count, 2);
}

// Which stub each call case plants before describing the call.
enum class Stub { Vectored, KnownVectored, ModuleProcedure, OrphanProcedure, Declare };

struct CallCase {
    std::uint8_t opcode;
    Stub stub;
    // Converted into pops at 4 bytes each, so 12 gives Pop x3 and 10 gives Pop x2.5.
    std::uint16_t stackBytes;
    Lines lines;  // from line 10 on
    std::string datum;
};

TEST(Describers00to3F, ACallStubNamesTheRoutineItCalls) {
    const std::string vectored = "'Call is vectored through &h400700.";
    const std::string pointer = "'Pointer to called routine = &h400400.";
    const std::string procedureStub = "'Call is to Native Code routine at &h400400.";
    const std::string declareStub = "'Call is to NativeCode routine at &h400400.";
    const std::string procedure = "'Call is to procedure at &h400440.";
    const std::string popped = "'Call parameter(s) is/are popped off stack.";
    const std::string methodDependent = "'Storage location for return value is method dependent.";
    const std::string pushed = "'Call return value is pushed onto stack.";
    const std::string library = "'NativeCode routine accesses Parent library \"user32\".";
    const std::string function = "'NativeCode routine accesses Library function \"MessageBeep\".";
    // VectoredCall's 0x660010 resolves to a named routine, while 0x80000123 is shown as hex with
    // its top bit intact. Per the cases, 0A adds "(Direct call)" only for an unnamed target, and
    // 0B does so for an unnamed target too. 0C always pushes twice. A descriptor below the image
    // base leaves the module name empty, so the datum becomes "_&h400440". A Declare joins library
    // and function with an underscore.
    const std::vector<CallCase> cases{
        // An import by ordinal: its top bit is shown, not failed.
        {0x09,
         Stub::Vectored,
         0,
         {vectored, pointer, "'Called routine = &h80000123.",
          "'Storage location for return value is function dependent.", "'Stack operations: None."},
         "'Call procedure: &h80000123."},
        {0x09,
         Stub::KnownVectored,
         12,
         {vectored, pointer, "'Called routine = \"rtcMsgBox\".",
          "'Storage location for return value is function dependent.", "'Stack operations: Pop x3."},
         "'Call procedure: \"rtcMsgBox\"."},
        {0x0A,
         Stub::Vectored,
         10,
         {vectored, pointer, "'Called routine = &h80000123 (Direct call).", popped, methodDependent,
          "'Stack operations: Pop x2.5."},
         "'Call procedure: &h80000123."},
        {0x0B,
         Stub::KnownVectored,
         4,
         {vectored, pointer, "'Called routine = \"rtcMsgBox\".",
          "'Address of VariantDescriptor of call's parameter is popped off stack.",
          "'Called routine's return value is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         "'Call procedure: \"rtcMsgBox\"."},
        {0x0B,
         Stub::Vectored,
         0,
         {vectored, pointer, "'Called routine = &h80000123 (Direct call).",
          "'Address of VariantDescriptor of call's parameter is popped off stack.",
          "'Called routine's return value is pushed onto stack.", "'Stack operations: Push x1."},
         "'Call procedure: &h80000123."},
        {0x0C,
         Stub::KnownVectored,
         0,
         {vectored, pointer, "'Called routine = \"rtcMsgBox\".",
          "'Called routine's return value is pushed onto stack ( = 2 pushes).", "'Stack operations: Push x2."},
         "'Call procedure: \"rtcMsgBox\"."},
        {0x0C,
         Stub::KnownVectored,
         8,
         {vectored, pointer, "'Called routine = \"rtcMsgBox\".",
          "'Called routine's return value is pushed onto stack ( = 2 pushes).", "'Stack operations: Pop x2, Push x2."},
         "'Call procedure: \"rtcMsgBox\"."},
        {0x0A,
         Stub::ModuleProcedure,
         0,
         {procedureStub, "'NativeCode routine calls procedure in module \"modMain\".", procedure, popped,
          methodDependent, "'Stack operations: None."},
         "'Call procedure: modMain_&h400440."},
        {0x0B,
         Stub::ModuleProcedure,
         8,
         {procedureStub, "'NativeCode routine calls procedure in module \"modMain\".", procedure, popped, pushed,
          "'Stack operations: Pop x2, Push x1."},
         "'Call procedure: modMain_&h400440."},
        {0x0C,
         Stub::OrphanProcedure,
         0,
         {procedureStub, "'NativeCode routine calls procedure in module \"\".", procedure, popped, pushed,
          "'Stack operations: Push x1."},
         "'Call procedure: _&h400440."},
        {0x0A,
         Stub::Declare,
         8,
         {declareStub, library, function, popped, methodDependent, "'Stack operations: Pop x2."},
         "'Call procedure: \"user32_MessageBeep\"."},
        {0x0B,
         Stub::Declare,
         0,
         {declareStub, library, function, popped, pushed, "'Stack operations: Push x1."},
         "'Call procedure: \"user32_MessageBeep\"."},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.opcode) << " " << static_cast<int>(c.stub) << " "
                                        << c.stackBytes);
        CallTarget t;
        // Each target plants only one kind of stub, so the shared lines come from that stub alone.
        switch (c.stub) {
            case Stub::Vectored: t.VectoredCall(0x80000123); break;
            case Stub::KnownVectored: t.VectoredCall(0x660010); break;
            case Stub::ModuleProcedure: t.ModuleProcedureStub(kImageBase + 0x600); break;
            case Stub::OrphanProcedure: t.ModuleProcedureStub(0x600); break;  // below the image base
            case Stub::Declare: t.DeclareStub(); break;
        }
        // Placed at 2 so the source line carries L00000002.
        const Description d = t.Describe(Call(c.opcode, c.stackBytes), 2);
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[9], "    'Pointer at index = &h400400.");
        EXPECT_EQ(LinesFrom(d, 10), Indented(c.lines));
        EXPECT_EQ(d.Datum, "    " + c.datum);
        EXPECT_EQ(t.SourceLines(), Lines{"    L00000002:      " + c.datum});
    }
}

// Each opcode accepts only certain stub shapes. 09 refuses the module and Declare stubs, and 0C
// refuses the Declare stub. Each byte pattern here differs from an accepted one in the place its
// comment names. None of these fails: the description becomes the single line "unknown", with no
// datum.
TEST(Describers00to3F, ACallStubOfAShapeTheOpcodeRefusesIsUnknown) {
    struct Case {
        std::uint8_t opcode;
        Bytes stub;
    };
    const Bytes& moduleStub = pcodetest::kModuleProcedureStub;
    const Bytes& declareStub = pcodetest::kDeclareStub;
    const Case cases[] = {
        {0x09, moduleStub},
        {0x09, declareStub},
        {0x0C, declareStub},
        {0x0B, {0xE9, 0, 0, 0, 0}},
        {0x0B, {0xBA, 0x80, 0x04, 0x40, 0x00, 0xB8, 1, 2, 3, 4, 0xFF, 0xE1}},  // no B9
        {0x0B, {0xBA, 0x80, 0x04, 0x40, 0x00, 0xB9, 1, 2, 3, 4, 0xFF, 0xE0}},  // no FF E1
        {0x0A, {0xA1, 1, 2, 3, 4, 0x0B, 0xC0, 0x74, 0x03, 0xFF, 0xE0, 0x68}},  // no 0B C0 74 02
        {0x0A, {0xA1, 1, 2, 3, 4, 0x0B, 0xC0, 0x74, 0x02, 0xFF, 0xE1, 0x68}},  // no FF E0
        {0x0A, {0xA1, 1, 2, 3, 4, 0x0B, 0xC0, 0x74, 0x02, 0xFF, 0xE0, 0x6A}},  // no 68
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.opcode) << " " << static_cast<int>(c.stub[0]));
        CallTarget t;
        // Overwrites the stub that the slot points to, so only these bytes are matched.
        t.Put(kStub, c.stub);
        const Description d = t.Describe(Call(c.opcode, 4));
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(LinesFrom(d, 1), Lines{"unknown"});
        EXPECT_EQ(d.Datum, "");
        // Object Details then holds just the label, the head line and "unknown".
        EXPECT_EQ(t.Details(), (Lines{"L00000000: ", d.HeadLine, "unknown"}));
        // The whole 5-byte instruction is still consumed.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 5u);
    }
}

// Every pointer followed from the slot to the names must stay in the file: the stub address, the
// import entry, the descriptor, the library name, and the routine name up to its end. The stub
// itself must also fit before the file's end. Each planting breaks just one of these.
TEST(Describers00to3F, ACallStubThatLeadsOutsideTheFileFailsTheDescription) {
    const std::vector<std::pair<const char*, void (*)(CallTarget&)>> cases{
        {"a slot below the image base", [](CallTarget& t) { t.Slot(0, 0x400); }},
        {"a slot past the file", [](CallTarget& t) { t.Slot(0, kImageBase + 0x8000); }},
        {"an import-table entry below the image base",
         [](CallTarget& t) {
             t.VectoredCall(0x660010);
             // Overwrites the address read from the stub's third byte on with one below the image
             // base.
             t.PutDWord(kStub + 2, 0x700);
         }},
        {"a descriptor below the image base",
         [](CallTarget& t) {
             t.ModuleProcedureStub(kImageBase + 0x600);
             // Overwrites the address read from the stub's second byte on.
             t.PutDWord(kStub + 1, 0x480);
         }},
        {"a library name below the image base",
         [](CallTarget& t) {
             t.DeclareStub();
             // Points the library name below the image base.
             t.PutDWord(0x520, 0x540);
         }},
        {"a routine name without its end",
         [](CallTarget& t) {
             t.DeclareStub();
             t.PutDWord(0x524, kImageBase + kImageSize - 3);
             // The name fills the file's last three bytes, so reading it never finds its end.
             t.PutAnsi(kImageSize - 3, "abc");
         }},
        {"a stub cut by the file's end",
         [](CallTarget& t) {
             // Only four bytes of the stub fit before the file's end.
             t.Slot(0, kImageBase + kImageSize - 4);
             t.Put(kImageSize - 4, {0xA1, 1, 2, 3});
         }},
    };
    for (const auto& [what, plant] : cases) {
        SCOPED_TRACE(what);
        CallTarget t;
        plant(t);
        // Placed at 8 with 0 stack bytes.
        const Description d = t.Describe(Call(0x0B, 0), 8);
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(LinesFrom(d, 1), kInvalidCodeFlowLines);
        EXPECT_EQ(d.Datum, kFailure);
        // 8 + 5 = 13: the failed call is still consumed.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 13u);
    }
}

// A 300-character routine name is shown as its first 255 characters, both in the function line and
// in the datum.
TEST(Describers00to3F, ADeclaredRoutinesNameIsCutAtTheNamesCap) {
    CallTarget t;
    t.DeclareStub();
    t.PutAnsi(0x600, std::string(300, 'n'));
    // Points the routine-name entry at the long name instead of the stub's own name.
    t.PutDWord(0x524, kImageBase + 0x600);
    const Description d = t.Describe(Call(0x0B, 0));
    const std::string name(255, 'n');
    EXPECT_EQ(d.Lines[12], "    'NativeCode routine accesses Library function \"" + name + "\".");
    EXPECT_EQ(d.Datum, "    'Call procedure: \"user32_" + name + "\".");
}

// A one-row table that hands opcode 5E, with two 2-byte items, to DescribeImpAdCall. It lets the
// test describe 5E with the same body that the 00 to 3F blocks use.
void DescribeI4ByTheFamilysBody(OpcodeDescription& d) {
    static constexpr OpcodeBlock kTable[] = {{0x5E, Operands(2, 2), {}, {}, DescribeImpAdCall}};
    DescribeByBlocks(d, kTable);
}

// For a named vectored stub, a module stub and a Declare stub, 5E with 8 stack bytes must give the
// same lines from index 2 on, and the same datum, as 0B does. The head line is left out of the
// comparison.
TEST(Describers00to3F, ImpAdCallI4TakesTheRuleOfImpAdCallI2) {
    for (const Stub stub : {Stub::KnownVectored, Stub::ModuleProcedure, Stub::Declare}) {
        CallTarget i2;
        CallTarget i4;
        // Both targets get the same stub, so any difference can come only from the opcode.
        for (CallTarget* t : {&i2, &i4}) {
            if (stub == Stub::KnownVectored) t->VectoredCall(0x660010);
            if (stub == Stub::ModuleProcedure) t->ModuleProcedureStub(kImageBase + 0x600);
            if (stub == Stub::Declare) t->DeclareStub();
        }
        const Description expected = i2.Describe(Call(0x0B, 8));

        DecodedInstruction instruction;
        // 5E is decoded from the i4 target's loaded code, and the decoded instruction is handed
        // straight to DescribeInstruction.
        DecodeInstruction(i4.LoadWithCode(Call(0x5E, 8)), instruction);
        // A describer made for the test: its range is 0x00 to 0x40, it has no unassigned opcodes
        // and its failure text is "'FAILED.". Its function is the one-row table above.
        const Describer describer{"DescribeForTest", 0x00, 0x40, OpcodeSet(""), "'FAILED.", DescribeI4ByTheFamilysBody};
        PcodeContext pcode = i4.Pcode();
        Description d;
        // Uses i4's own context, so the stub planted in i4 is what gets read.
        DescribeInstruction(pcode, instruction, describer, d);
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(LinesFrom(d, 2), LinesFrom(expected, 2)) << static_cast<int>(stub);
        EXPECT_EQ(d.Datum, expected.Datum);
    }
}

}  // namespace
