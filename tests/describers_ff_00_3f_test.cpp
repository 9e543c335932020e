// The lead-byte opcodes FF 00 to 3F: string-array moves, array elements in records, RaiseEvent,
// Print, Write and Input, record Get and Put, the call through a thunk in the data pool, the calls
// through the current object's table, the callback exits and the late-bound reads on Variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "pcode/OpcodeTables.h"
#include "target/model/NumberText.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Ff;
using pcodetest::HexByte;
using pcodetest::Indented;
using pcodetest::kFailure;
using pcodetest::kImageBase;
using pcodetest::kImageSize;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kUnassignedLines;
using pcodetest::Lines;
using pcodetest::LinesFrom;
using pcodetest::PoolTarget;

// The source line of a datum that has its four blanks.
std::string SourceLine(std::uint64_t offset, const std::string& datum) {
    // The datum arrives with its own four blanks, as Check and the callback test add them, so the
    // whole line has the label's four, the label, one space and then the datum's four.
    return "    " + OpcodeLabelOf(offset) + " " + datum;
}

// FF opcodes in 00 to 3F with no describer: the range test expects no block for any of them, the
// shared unassigned lines when one is described, and no source line. The set has fifteen entries,
// ten of them the run 20 to 29.
const std::set<int> kUnassigned{0x05, 0x11, 0x1D, 0x1F, 0x20, 0x21, 0x22, 0x23,
                                0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x3F};
// Opcodes that have a block but whose table row reads "(unknown)": they describe as a quoted
// "'(unknown)" line and then the bare word, and annotate no operands. FF 31 is one of them, which
// the callback-exit test below relies on.
const std::set<int> kUndetailed{0x03, 0x04, 0x08, 0x09, 0x0A, 0x0B, 0x31, 0x32,
                                0x33, 0x34, 0x35, 0x37, 0x38, 0x3A, 0x3B, 0x3C};

// Each of the 64 opcodes is checked three ways at once, so the describer's unassigned set, the
// block table and the opcode table's rows cannot drift apart.
TEST(DescribersFF00to3F, UnassignedUndetailedAndDescribedOpcodesAreTheRangesLists) {
    // The rows are indexed by the opcode byte, so rows[op] is the row of FF op.
    const auto& rows = LeadFFOpcodes();
    const BlockTable table = LeadFF00to3FBlocks();
    for (int opcode = 0; opcode < 0x40; ++opcode) {
        SCOPED_TRACE(HexByte(opcode));
        const auto op = static_cast<std::uint8_t>(opcode);
        // The describer chosen for lead FF and this opcode reports whether it treats the opcode as
        // unassigned, and that must match the list exactly.
        EXPECT_EQ(DescriberFor(0xFF, op).Unassigned.Contains(op), kUnassigned.contains(opcode));
        // Counting rather than testing for presence also catches an opcode that was given two
        // blocks.
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        EXPECT_EQ(blocks, kUnassigned.contains(opcode) ? 0 : 1);
        // Only the undetailed opcodes may carry the "(unknown)" description in their row.
        EXPECT_EQ(rows[op].Description == "(unknown)", kUndetailed.contains(opcode));

        // Slot 0 names a member, so that every instruction of zero operands can be described.
        PoolTarget t;
        t.Slot(0, kImageBase + 0x300);
        t.PutWide(0x300, "Caption");
        // With every operand zero, any data-pool index in the instruction reads slot 0, which
        // names "Caption", so member and property lookups succeed instead of failing.
        const Description d = t.Describe(pcodetest::WithZeroOperands(OpcodeTable::LeadFF, opcode));
        if (kUnassigned.contains(opcode)) {
            EXPECT_EQ(LinesFrom(d, 1), kUnassignedLines);
            EXPECT_TRUE(t.SourceLines().empty());
        } else if (kUndetailed.contains(opcode)) {
            EXPECT_EQ(LinesFrom(d, 1), (Lines{"    '(unknown)", "(unknown)"}));
            // An undetailed opcode shows none of its operands, even when it has some.
            EXPECT_EQ(d.Script.Operands.Count, 0);
        } else {
            EXPECT_FALSE(d.Failed);
            EXPECT_NE(d.Lines[1], "(unknown)") << "no opcode falls back on the bare line";
            EXPECT_NE(d.Lines[2], "(unknown)");
        }
    }
    // The range's block table must hold nothing from 40 on, since the loop above only looks below
    // 40.
    for (const OpcodeBlock& block : table) EXPECT_LT(block.Opcode, 0x40);
}

// One instruction and what it must produce through Check; an empty datum means the instruction
// writes no source line.
struct SentenceCase {
    const char* what;
    Bytes code;
    Lines lines;  // after line 1, without the four blanks
    std::string datum;
};

// Slot 1 points to the UTF-16 name "Caption" at 0x300, slot 2 holds 0, slot 3 the address
// 0x80001234 (no file offset); the code lies at offset 6 of its procedure.
void Check(const SentenceCase& c) {
    // Slot 2 is never set, so it holds 0, and the print cases expect its pointer to show as
    // &h400000.
    SCOPED_TRACE(c.what);
    PoolTarget t;
    t.Slot(1, kImageBase + 0x300);
    t.PutWide(0x300, "Caption");
    // This address has its top bit set and maps to no file offset; WriteFile shows it unchanged as
    // &h80001234.
    t.Slot(3, 0x80001234);
    // Describing at offset 6 makes the source line's label that of offset 6, not of 0.
    const Description d = t.Describe(c.code, 6);
    EXPECT_FALSE(d.Failed);
    EXPECT_EQ(d.Lines[1], "    '" + std::string(LeadFFOpcodes()[c.code[1]].Description));
    // The expected lines are kept without their indentation, and Indented adds the four blanks
    // that the describer writes.
    EXPECT_EQ(LinesFrom(d, 2), Indented(c.lines));
    if (c.datum.empty())
        EXPECT_TRUE(t.SourceLines().empty());
    else
        EXPECT_EQ(t.SourceLines(), Lines{SourceLine(6, "    " + c.datum)});
    // The walk must move past the whole instruction: an FF opcode with four operand bytes is six
    // bytes long, so at offset 6 the next opcode begins at 12.
    EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 6 + c.code.size());
}

// Operands are little-endian words: 01 00 is index 1 and 03 00 is three dimensions. That gives
// three index pops, and the storage address makes Pop x4.
TEST(DescribersFF00to3F, ArrayElementsInRecordsPopTheirDimensionsAndTheStorageAddress) {
    const Lines head{"'Parameter 1 = 2 bytes.",
                     "'Parameter 2 = 2 bytes.",
                     "'Parameter 1 is index into data pool.",
                     "'Parameter 2 is number of dimensions in array.",
                     "'Index = &h1.",
                     "'Address at data pool location is pointer to ArrayDescriptor.",
                     "'Number dimensions = &h3.",
                     "'Storage address for array data is popped off stack.",
                     "'Index of desired array element is popped off stack (= 3 pops).",
                     "'Address of desired array element is calculated."};
    // Both cases share the head; they differ only in where the element's address goes and in the
    // push that LdRf adds.
    const std::vector<SentenceCase> cases{
        {"AryInRecLdPr, three dimensions", Ff(0x06, {0x01, 0x00, 0x03, 0x00}),
         pcodetest::Join(head, {"'Address of desired array element is stored in CurrentObject pointer.",
                                "'Stack operations: Pop x4."}),
         "'Array: Retrieve element."},
        {"AryInRecLdRf, three dimensions: a lower-case push", Ff(0x07, {0x01, 0x00, 0x03, 0x00}),
         pcodetest::Join(
             head, {"'Address of desired array element is pushed onto stack.", "'Stack operations: Pop x4, push x1."}),
         "'Array: Retrieve element."},
    };
    for (const SentenceCase& c : cases) Check(c);
}

// The byte count is shown in hex and the pops are bytes divided by four: 0C is 12 bytes and Pop
// x3, 8 is 2 pops, and 6 is 1.5 pops, a fraction kept as it is.
TEST(DescribersFF00to3F, RaiseEventPrintWriteAndInputCountWhatTheyPop) {
    const auto fileStatement = [](const std::string& index, const std::string& bytes, const std::string& pointer,
                                  const std::string& member, const std::string& pops) {
        // The pool location &h400200 is the same in every case, while the pointer line shows what
        // the indexed slot holds.
        return Lines{"'Parameter 1 = 2 bytes.",
                     "'Parameter 2 = 2 bytes.",
                     "'Parameter 1 is index into data pool.",
                     "'Parameter 2 is number of bytes to be popped off stack.",
                     "'Index = &h" + index + ".",
                     "'Number of bytes popped off stack = &h" + bytes + ".",
                     "'Data pool location = &h400200.",
                     "'Pointer value at index = &h" + pointer + ".",
                     "'Pointer value is pushed onto stack.",
                     "'<" + member + "> method is called.",
                     "'Stack operations: Push x1, Pop x" + pops + "."};
    };
    // RaiseEvent pops 16-byte groups at four bytes per pop, so two groups make Pop x8. The
    // reference 78 56 34 12 reads as &h12345678, and a top-bit reference is shown unchanged.
    const std::vector<SentenceCase> cases{
        {"RaiseEvent with 2 groups",
         Ff(0x0C, {0x78, 0x56, 0x34, 0x12, 0x02, 0x00}),
         {"'Parameter 1 = 4 bytes.", "'Parameter 2 = 2 bytes.",
          "'Parameter 1 is reference to object containing event to be raised.",
          "'Parameter 2 is number of 16-byte groups to be popped off stack.", "'Object reference = &h12345678.",
          "'<RaiseEvent> method is called.", "'Stack operations: Pop x8."},
         "'Keyword: \"RAISEEVENT\"."},
        {"RaiseEvent with a reference of the top bit and no groups",
         Ff(0x0C, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00}),
         {"'Parameter 1 = 4 bytes.", "'Parameter 2 = 2 bytes.",
          "'Parameter 1 is reference to object containing event to be raised.",
          "'Parameter 2 is number of 16-byte groups to be popped off stack.", "'Object reference = &h80000000.",
          "'<RaiseEvent> method is called.", "'Stack operations: Pop x0."},
         "'Keyword: \"RAISEEVENT\"."},
        {"PrintObject, 12 bytes: no source line", Ff(0x0D, {0x01, 0x00, 0x0C, 0x00}),
         fileStatement("1", "C", "400300", "PrintObject", "3"), ""},
        {"PrintFile of an empty slot shows the image base", Ff(0x0E, {0x02, 0x00, 0x08, 0x00}),
         fileStatement("2", "8", "400000", "PrintFile", "2"), "'Keyword: \"PRINT#\"."},
        {"WriteFile of a slot above 2^31, 6 bytes", Ff(0x0F, {0x03, 0x00, 0x06, 0x00}),
         fileStatement("3", "6", "80001234", "WriteFile", "1.5"), "'Keyword: \"WRITE#\"."},
        {"InputFile", Ff(0x10, {0x01, 0x00, 0x04, 0x00}), fileStatement("1", "4", "400300", "InputFile", "1"),
         "'Keyword: \"INPUT#\"."},
    };
    // PrintObject's empty datum makes Check expect no source line, while the file statements each
    // name their keyword.
    for (const SentenceCase& c : cases) Check(c);
}

// The Own forms take the record's TypeDescriptor from the pool, so they pop one value fewer than
// the FxStr forms, which pop the field length. That gives 4 and 3 for Get and 3 and 2 for Put.
TEST(DescribersFF00to3F, RecordsGetAndPutThroughTheirTypeDescriptor) {
    // Slot 1 holds kImageBase+0x300, which the lines show as &h400300.
    const Lines type{"'Parameter 1 = 2 bytes.",
                     "'Parameter 1 is index into data pool.",
                     "'Index = &h1.",
                     "'Data pool location = &h400200.",
                     "'Data value at index = &h400300.",
                     "'Data value at index is pointer to data record TypeDescriptor."};
    // Every Get and Put pops the file number last and keeps only its low 16 bits.
    const Lines fileNumber{"'FileNumber is popped off stack.", "'FileNumber is masked with &h0000FFFF."};
    // The Put forms have no record-number line, which is where their one pop fewer than Get comes
    // from.
    const std::vector<SentenceCase> cases{
        {"GetRecFxStr4", Ff(0x13),
         pcodetest::Join({"'Length of data record field is popped off stack.",
                          "'Address of storage location for Record data is popped off stack.",
                          "'Record number in file is popped off stack."},
                         pcodetest::Join(fileNumber, {"'<Get> operation is performed.", "'Stack operations: Pop x4."})),
         "'Keyword: \"GET\"."},
        {"PutRecFxStr3", Ff(0x14),
         pcodetest::Join(
             {"'Length of data record field is popped off stack.", "'Address of record data is popped off stack."},
             pcodetest::Join(fileNumber, {"'<Put> operation is performed.", "'Stack operations: Pop x3."})),
         "'Keyword: \"PUT\"."},
        {"GetRecOwn4", Ff(0x17, {0x01, 0x00}),
         pcodetest::Join(type, pcodetest::Join({"'Address of storage location for Record data is popped off stack.",
                                                "'Record number in file is popped off stack."},
                                               pcodetest::Join(fileNumber, {"'<Get> operation is performed.",
                                                                            "'Stack operations: Pop x3."}))),
         "'Keyword: \"GET\"."},
        {"PutRecOwn3: a capital Record", Ff(0x18, {0x01, 0x00}),
         pcodetest::Join(type, pcodetest::Join({"'Address of Record data is popped off stack."},
                                               pcodetest::Join(fileNumber, {"'<Put> operation is performed.",
                                                                            "'Stack operations: Pop x2."}))),
         "'Keyword: \"PUT\"."},
        {"DestructRecord", Ff(0x2A, {0x01, 0x00}),
         pcodetest::Join(type, {"'Address of current record's data is retrieved from top of stack.",
                                "'Address of record TypeDescriptor is retrieved from data pool via offset.",
                                "'Reference to current record's data is destroyed.",
                                "'Note: Current record's data is NOT erased from memory.", "'Stack operations: None."}),
         ""},
    };
    // DestructRecord pops nothing and writes no source line, though it reads the same
    // TypeDescriptor lines.
    for (const SentenceCase& c : cases) Check(c);
}

// C8 is shown as the decimal 200, while LargeBos shows its unused byte in hex as &hAB.
TEST(DescribersFF00to3F, LiteralsAndTheSmallBlocks) {
    // StAryCopy differs from StAryMove only by the line that frees the FROM array; both pop the
    // two storage addresses.
    const std::vector<SentenceCase> cases{
        {"LitI2_Byte C8 in decimal",
         Ff(0x1A, {0xC8}),
         {"'Parameter 1 = 1 byte.", "'Parameter 1 is 1-Byte Byte value.", "'Byte value = 200.",
          "'Byte value is pushed onto stack.", "'Stack operations: Push x1."},
         "'Byte data: 200."},
        {"LargeBos: the one byte is the value",
         Ff(0x1C, {0xAB}),
         {"'Parameter 1 = 1 byte.", "'Parameter 1 is unused.", "'Parameter 1 = &hAB.",
          "'Current value of Instruction Pointer is saved.", "'The next opcode is retrieved.",
          "'Program flow continues normally.", "'Stack operations: None."},
         ""},
        {"StAryMove",
         Ff(0x01),
         {"'Storage address for pointer to TO array is popped off stack.",
          "'Storage address of pointer to FROM array is popped off stack.",
          "'Data from FROM array is copied to TO array.",
          "'Pointer to TO array is stored into memory at TO array storage address.",
          "'Pointer value to FROM array is set to 0 (= free array).", "'Stack operations: Pop x2."},
         "'String array: Move."},
        {"StAryCopy frees nothing",
         Ff(0x02),
         {"'Storage address for pointer to TO array is popped off stack.",
          "'Storage address of pointer to FROM array is popped off stack.",
          "'Data from FROM array is copied to TO array.",
          "'Pointer to TO array is stored into memory at TO array storage address.", "'Stack operations: Pop x2."},
         "'String array: Copy."},
        {"VCallFPR8",
         Ff(0x2B, {0x54, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into CurrentObject's VTable.", "'Offset = &h54.",
          "'Method at offset in CurrentObject's VTable is accessed.", "'Stack operations: None."},
         "'Call: Object Method."},
        {"StAryVar: two blanks before the equals sign",
         Ff(0x36, {0x0C, 0x20}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 is ArrayDescriptor type.", "'ArrayDescriptor type  = &h200C.",
          "'Source address of array variant is found at top of stack.",
          "'Source address is replaced with address of ArrayDescriptor.", "'Stack operations: Overwrite."},
         ""},
        {"FnStrComp3Var",
         Ff(0x00, {0x34, 0x12}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h1234.",
          "'String comparison method is popped off stack.",
          "'Address of VariantDescriptor of second string is popped off stack.",
          "'Address of VariantDescriptor of first string is popped off stack.",
          "'String comparison operation is performed.",
          "'VariantDescriptor flag of result of operation is stored at offset.",
          "'VariantDescriptor value of result of operation is stored at offset + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Pop x3, Push x1."},
         "'Keyword: \"STRCOMP\"."},
    };
    // StAryVar's operand 0C 20 reads as &h200C, and FnStrComp3Var's 34 12 reads as &h1234.
    for (const SentenceCase& c : cases) Check(c);
}

// Offset 80 00 is &h80 and index 01 00 is slot 1, whose UTF-16 name "Caption" is quoted in the
// lines.
TEST(DescribersFF00to3F, TheLateBoundReadsNameTheMemberOfTheirSlot) {
    // In the call form, two Variants make eight pops at four per Variant. The final stack line
    // still reads Pop x5, Push x1, and the call writes no source line.
    const std::vector<SentenceCase> cases{
        {"VarLateMemLdRfVar",
         Ff(0x3D, {0x80, 0x00, 0x01, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is index into data pool.", "'Offset = &h80.", "'Index = &h1.",
          "'Data pool location = &h400200.", "'Pointer at index = &h400300.",
          "'Pointer value at index references \"Caption\" member.",
          "'Address of VariantDescriptor of Object is found at top of stack.",
          "'Address of VariantDescriptor of Object is popped from top of stack.",
          "'Member \"Caption\" is retrieved from Object.", "'Member is typed as Variant.",
          "'VariantDescriptor of member is stored into memory at offset location.",
          "'Address of offset location is pushed onto top of stack.", "'Stack operations: Pop x1, Push x1."},
         "'Keyword: \"GET\"."},
        {"VarLateMemCallLdRfVar with 2 Variants: 22 lines",
         Ff(0x3E, {0x80, 0x00, 0x01, 0x00, 0x02, 0x00}),
         {"'Parameter 1 = 2 bytes.",
          "'Parameter 2 = 2 bytes.",
          "'Parameter 3 = 2 bytes.",
          "'Parameter 1 is offset into memory.",
          "'Parameter 2 is index into data pool.",
          "'Parameter 3 is number of Variants to be popped off stack.",
          "'Offset = &h80.",
          "'Index = &h1.",
          "'Data pool location = &h400200.",
          "'Pointer value at index = &h400300.",
          "'Pointer value at index references \"Caption\" property.",
          "'Number of Variants to be popped off stack = &h2(= 8 pops).",
          "'Address of VariantDescriptor of Property Object is found at top of stack.",
          "'VariantDescriptor of index of Property Object is found at next top of stack.",
          "'Address of VariantDescriptor of Property Object is popped from top of stack.",
          "'PropertyValue of \"Caption\" property is retrieved from Property Object.",
          "'Stack correction is performed (= 8 pops).",
          "'PropertyValue is typed as Variant.",
          "'VariantDescriptor of PropertyValue is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.",
          "'Stack operations: Pop x5, Push x1."},
         ""},
    };
    for (const SentenceCase& c : cases) Check(c);
}

// All three end the procedure with the same source line, but only the two with a return value mark
// the procedure as a Function.
TEST(DescribersFF00to3F, TheCallbackExitsAndEraseDestrKeepDataEndTheProcedure) {
    struct Case {
        Bytes code;
        // Unlike SentenceCase, the expected lines here are indented in place, so the bare
        // "(unknown)" of FF 31 can stay unindented.
        Lines lines;  // from line 2, without the four blanks; "(unknown)" stands bare
        bool function;
    };
    const std::vector<Case> cases{
        {Ff(0x2F, {0x08, 0x00, 0x04, 0x00}),
         Indented({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
                   "'Parameter 2 is byte count of number of bytes in procedure return value.", "'Offset = &h8.",
                   "'Byte count = &h4.", "'Procedure is exited with CallBack value.",
                   "'Callback value is function result.", "'Callback value is found in memory at offset location.",
                   "'Callback value is copied into caller's memory space.",
                   "'Copy operation occurs immediately before caller's next opcode is executed."}),
         true},
        {Ff(0x30, {0x08, 0x00, 0x0C, 0x00, 0x10, 0x00}),
         Indented({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 3 = 2 bytes.",
                   "'Parameter 1 is offset into memory.", "'Parameter 2 is offset into memory.",
                   "'Parameter 3 is number of bytes to be returned to calling function.", "'Offset #1 = &h8.",
                   "'Offset #2 = &hC.", "'Number of bytes to be returned = &h10.",
                   "Offset #1 location contains source data to be returned.",
                   "Offset #2 location contains pointer to destination address.",
                   "'Data is copied form source address to destination address.",
                   "'Data at destination address is returned to calling function."}),
         true},
        {Ff(0x31, {0x01, 0x00}), {"(unknown)"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HexByte(c.code[1]));
        PoolTarget t;
        // Describing at offset 4 gives the exit's source line the label of offset 4.
        const Description d = t.Describe(c.code, 4);
        EXPECT_EQ(LinesFrom(d, 2), c.lines);
        EXPECT_EQ(t.SourceLines(), Lines{SourceLine(4, "    'Flow control: Exit procedure.")});
        EXPECT_TRUE(t.ctx.Pcode.ProcedureEndSeen);
        EXPECT_EQ(t.ctx.Pcode.ProcedureIsFunction, c.function);
        // FF 30 has three operand words but annotates none of them, the same as the undetailed FF
        // 31.
        EXPECT_EQ(d.Script.Operands.Count, c.code[1] == 0x2F ? 2 : 0) << "only FF 2F annotates its operands";
    }
}

// ImpAdCallNonVirt: slot 0 points to a thunk at 0x400; the module "modMain" has its ObjectInfo at
// 0x600.
constexpr std::size_t kThunk = 0x400;

// Every case uses slot 0 for the thunk. The one module's ObjectInfo address, 0x600, is what
// NativeStub's descriptor points back to, so the call can be tied to "modMain".
struct ThunkTarget : PoolTarget {
    ThunkTarget() {
        // The slot holds an image address, and the expected lines show it as the pointer &h400400.
        Slot(0, kImageBase + kThunk);
        // The module entry gives "modMain" the ObjectInfo at 0x600, the value NativeStub's
        // descriptor holds, plus a third field of 0.
        ctx.Model.Modules.push_back({"modMain", 0x600, 0});
    }
    // FF 25, the import-table entry at 0x700 that holds the routine's address.
    void VectoredCall(std::uint32_t routine) {
        // FF 25 is the x86 indirect jump through a 32-bit absolute address, here that of the
        // import-table entry.
        Put(kThunk, {0xFF, 0x25});
        PutDWord(kThunk + 2, kImageBase + 0x700);
        PutDWord(0x700, routine);
    }
    // B8, 4 bytes, 66, 3 bytes, BA, the descriptor at 0x480, 68, 4 bytes, C3; the descriptor names
    // modMain's ObjectInfo and a code length of 0x40.
    void NativeStub() {
        // Bytes 1 to 4, 6 to 8 and 15 to 18 are fillers the shape test ignores; only the marker
        // bytes at 0, 5, 9, 14 and 19 and the descriptor address matter.
        Put(kThunk, {0xB8, 1, 2, 3, 4, 0x66, 5, 6, 7, 0xBA, 0, 0, 0, 0, 0x68, 8, 9, 10, 11, 0xC3});
        // Offset 10 is the BA instruction's four-byte operand, so the descriptor's address
        // overwrites those zeros.
        PutDWord(kThunk + 10, kImageBase + 0x480);
        PutDWord(0x480, kImageBase + 0x600);
        // The code length is added to the thunk's address: 0x400400 plus 0x40 gives the procedure
        // at &h400440 that the native case expects.
        PutDWord(0x488, 0x40);
    }
};

// The slot goes into the low byte of the index word, and the stack byte count is split
// little-endian into the second word.
Bytes NonVirtualCall(std::uint16_t stackBytes, std::uint8_t slot = 0) {
    return Ff(0x1E, {slot, 0x00, static_cast<std::uint8_t>(stackBytes), static_cast<std::uint8_t>(stackBytes >> 8)});
}

// The stack line has no closing text of its own: each caller passes the value, its pops and the
// period.
Lines CallHead(const std::string& index, const std::string& stack, const std::string& pointer) {
    return Indented({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is index into data pool.",
                     "'Parameter 2 is number of additional stack bytes used by external routine.",
                     "'Index = &h" + index + ".", "'Number of additional stack bytes = &h" + stack,
                     "'Data pool location = &h400200.", "'Pointer at index = &h" + pointer + "."});
}

TEST(DescribersFF00to3F, TheNonVirtualCallFollowsAVectoredOrNativeCodeThunk) {
    struct Case {
        const char* what;
        void (*plant)(ThunkTarget&);
        std::uint16_t stackBytes;
        std::string stackLine;  // line 7 from its value on
        Lines lines;            // from line 10 on
        std::string datum;
    };
    const std::vector<Case> cases{
        {"vectored, 8 bytes",
         [](ThunkTarget& t) { t.VectoredCall(0x660010); },
         8,
         "8 (= 2 pops).",
         {"'Call is vectored through &h400700.", "'Pointer to called routine = &h400400.",
          "'Called routine = &h660010.", "'Storage location for return value is function dependent.",
          "'Stack operations: Pop x2."},
         "'Call procedure: &h660010."},
        {"vectored through the entry of a bound import, 4 bytes",
         [](ThunkTarget& t) {
             // The routine value is ignored here once the entry's address is found among the bound
             // import slots.
             t.VectoredCall(0x77001000);
             // The entry at kImageBase+0x700 maps to ole32's StringFromCLSID, so the library and
             // function names, joined by an underscore, replace the address in both the lines and
             // the datum.
             t.ctx.Pcode.ImportSlots = {{"ole32"}, {{kImageBase + 0x700, {0, "StringFromCLSID"}}}};
         },
         4,
         "4 (= 1 pops).",
         {"'Call is vectored through &h400700.", "'Pointer to called routine = &h400400.",
          "'Called routine = \"ole32_StringFromCLSID\".", "'Storage location for return value is function dependent.",
          "'Stack operations: Pop x1."},
         "'Call procedure: \"ole32_StringFromCLSID\"."},
        {"vectored to an import by ordinal, no bytes",
         [](ThunkTarget& t) { t.VectoredCall(0x80000123); },
         0,
         "0 (= 0 pops).",
         {"'Call is vectored through &h400700.", "'Pointer to called routine = &h400400.",
          "'Called routine = &h80000123.", "'Storage location for return value is function dependent.",
          "'Stack operations: None."},
         "'Call procedure: &h80000123."},
        {"native code into modMain, 6 bytes",
         [](ThunkTarget& t) { t.NativeStub(); },
         6,
         "6 (= 1.5 pops).",
         {"'Call is to Native Code routine at &h400400.", "'NativeCode routine calls procedure in module \"modMain\".",
          "'Call is to procedure at &h400440.", "'Storage location for return value is function dependent.",
          "'Stack operations: Pop x1.5."},
         "'Call procedure: modMain_&h400440."},
    };
    // Each case plants its thunk in a fresh target, so the cases share only the constructor's slot
    // and module.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThunkTarget t;
        c.plant(t);
        // At offset 2 the source line's label is that of offset 2.
        const Description d = t.Describe(NonVirtualCall(c.stackBytes), 2);
        EXPECT_FALSE(d.Failed);
        // Slot 0 holds the thunk's address in every case, so the head always reads index 0 and
        // pointer &h400400.
        Lines head = CallHead("0", c.stackLine, "400400");
        EXPECT_EQ(LinesFrom(d, 2), pcodetest::Join(head, Indented(c.lines)));
        EXPECT_EQ(t.SourceLines(), Lines{SourceLine(2, "    " + c.datum)});
        // Both operand words are annotated whichever way the thunk resolves.
        EXPECT_EQ(d.Script.Operands.Count, 2);
    }
}

// Slot 1 is never set and holds 0, so the pointer line reads &h400000 and nothing is followed past
// it.
TEST(DescribersFF00to3F, AnEmptySlotEndsTheNonVirtualCallAfterItsPointerLine) {
    ThunkTarget t;
    const Description d = t.Describe(NonVirtualCall(8, 1));
    // No thunk lines, no return or stack lines and no source line follow the pointer line.
    EXPECT_EQ(LinesFrom(d, 2), CallHead("1", "8 (= 2 pops).", "400000"));
    EXPECT_TRUE(t.SourceLines().empty());
}

TEST(DescribersFF00to3F, AThunkOfAnyOtherShapeIsUnknown) {
    // This is the same native shape that NativeStub builds, with the descriptor address written in
    // place as 80 04 40 00.
    const Bytes native{0xB8, 1, 2, 3, 4, 0x66, 5, 6, 7, 0xBA, 0x80, 0x04, 0x40, 0x00, 0x68, 8, 9, 10, 11, 0xC3};
    // Each mutation changes one byte of a copy, leaving the template for the other cases.
    const auto with = [&](std::size_t at, std::uint8_t byte) {
        Bytes thunk = native;
        thunk[at] = byte;
        return thunk;
    };
    // The last four cases break one marker each, at bytes 5, 9, 14 and 19. The first three have
    // other shapes altogether, one of them a plain jump.
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"the one-byte calls' module procedure stub", {0xBA, 0x80, 0x04, 0x40, 0x00, 0xB9, 1, 2, 3, 4, 0xFF, 0xE1}},
        {"the one-byte calls' Declare stub", {0xA1, 1, 2, 3, 4, 0x0B, 0xC0, 0x74, 0x02, 0xFF, 0xE0, 0x68}},
        {"a jump", {0xE9, 0, 0, 0, 0}},
        {"no 66", with(5, 0x67)},
        {"no BA", with(9, 0xB9)},
        {"no 68", with(14, 0x6A)},
        {"no C3", with(19, 0xC2)},
    };
    for (const auto& [what, thunk] : cases) {
        SCOPED_TRACE(what);
        ThunkTarget t;
        t.Put(kThunk, thunk);
        const Description d = t.Describe(NonVirtualCall(4));
        EXPECT_FALSE(d.Failed);
        // An unrecognized thunk is not a failure: after the label and head line, the details hold
        // only "unknown".
        EXPECT_EQ(t.Details(), (Lines{"L00000000: ", d.HeadLine, "unknown"}));
        EXPECT_TRUE(t.SourceLines().empty());
        // Describe's offset is not given, and the cursor ends just past the six-byte instruction.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 6u);
    }
}

// A thunk near the file's end: its shape is read byte by byte, so a wrong byte 5 ends the reading
// before byte 9 would lie outside the file.
TEST(DescribersFF00to3F, TheNativeThunksBytesAreReadOnlyWhileTheShapeHolds) {
    // The thunk occupies the file's last six bytes, so byte 9 of the shape would lie beyond them.
    for (const std::uint8_t fifth : {std::uint8_t{0x67}, std::uint8_t{0x66}}) {
        ThunkTarget t;
        t.Slot(0, kImageBase + kImageSize - 6);
        t.Put(kImageSize - 6, {0xB8, 1, 2, 3, 4, fifth});
        const Description d = t.Describe(NonVirtualCall(0));
        // With 67 at byte 5 the shape is rejected before any read past the file, giving "unknown".
        // With 66 the reading goes on to byte 9 past the file, and the instruction fails.
        EXPECT_EQ(d.Failed, fifth == 0x66);
        EXPECT_EQ(LinesFrom(d, 1), fifth == 0x66 ? kInvalidCodeFlowLines : Lines{"unknown"});
    }
}

// In every case a read lands below the image base or past the file, and the instruction then fails
// with the invalid code-flow lines.
TEST(DescribersFF00to3F, AReadBelowTheImageBaseOrPastTheFileFailsTheInstruction) {
    struct Case {
        const char* what;
        Bytes code;
        void (*plant)(ThunkTarget&);
    };
    // The member-name case at an empty slot fails because slot 1 holds 0. That contrasts with the
    // empty-slot call above, which stops without failing.
    const std::vector<Case> cases{
        {"a thunk below the image base", NonVirtualCall(0), [](ThunkTarget& t) { t.Slot(0, 0x1000); }},
        {"an import-table entry below the image base", NonVirtualCall(0),
         [](ThunkTarget& t) {
             t.VectoredCall(0x660010);
             // The entry's address is written without the image base, so it falls below it.
             t.PutDWord(kThunk + 2, 0x700);
         }},
        {"a descriptor below the image base", NonVirtualCall(0),
         [](ThunkTarget& t) {
             t.NativeStub();
             // The descriptor address likewise loses its image base.
             t.PutDWord(kThunk + 10, 0x480);
         }},
        {"a member name at an empty slot", Ff(0x3D, {0x00, 0x00, 0x01, 0x00}), [](ThunkTarget&) {}},
        {"a member name below the image base", Ff(0x3D, {0x00, 0x00, 0x01, 0x00}),
         [](ThunkTarget& t) { t.Slot(1, 0x1000); }},
        {"a property name below the image base", Ff(0x3E, {0x00, 0x00, 0x01, 0x00, 0x01, 0x00}),
         [](ThunkTarget& t) { t.Slot(1, 0x1000); }},
        {"a record's slot past the file", Ff(0x16, {0xFF, 0xFF}), [](ThunkTarget&) {}},
        {"a print's slot past the file", Ff(0x0E, {0xFF, 0xFF, 0x04, 0x00}), [](ThunkTarget&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThunkTarget t;
        c.plant(t);
        // At offset 8 the failure's source line carries the label of offset 8.
        const Description d = t.Describe(c.code, 8);
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(LinesFrom(d, 1), kInvalidCodeFlowLines);
        EXPECT_EQ(t.SourceLines(), Lines{SourceLine(8, kFailure)});
        // Even a failed instruction moves the cursor past all of its bytes.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 8 + c.code.size());
    }
}

}  // namespace
