// The lead-byte opcodes FE 40 to 7F: the Variant copy of Set, the external call through a vectored
// stub, Open with its mode, access and lock words, Erase, the fixed-length string load and the
// loops, whose code offsets name the labels of the loop's other end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "pcode/OpcodeTables.h"
#include "target/model/NumberText.h"
#include "tests/DescriberCases.h"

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
using pcodetest::PoolTarget;

// The first description line of an opcode: four blanks, a quote and the row's description text.
std::string LineOne(std::uint8_t opcode) { return "    '" + pcodetest::RowDescription(OpcodeTable::LeadFE, opcode); }

// The operand items of the script: "2 2" two 2-byte items, "" none.
std::string ScriptItemsOf(const ScriptOperands& operands) {
    // Joins the item sizes with single blanks; Count 2 with sizes 1 and 1 gives "1 1", Count 0
    // gives "".
    std::string text;
    for (std::uint8_t k = 0; k < operands.Count; ++k) text += (k ? " " : "") + std::to_string(operands.Sizes[k]);
    return text;
}

// The thirty FE opcodes from 40 to 7F that the describer reports as unassigned.
const std::set<int> kUnused{0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x50, 0x51,
                            0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5F, 0x69, 0x71, 0x7F};
// Opcodes with a block but no detail lines; they print "(unknown)" and add no script items.
const std::set<int> kUndetailed{0x5E, 0x7C};

// Checks every opcode from 40 to 7F against the describer's Unassigned set, the row mnemonic, the
// block table and the rendered description.
TEST(DescribersFE40to7F, UnusedUndetailedAndDescribedOpcodesAreTheRangesLists) {
    for (int opcode = 0x40; opcode < 0x80; ++opcode) {
        SCOPED_TRACE(HexByte(opcode));
        const auto op = static_cast<std::uint8_t>(opcode);
        EXPECT_EQ(DescriberFor(0xFE, op).Unassigned.Contains(op), kUnused.contains(opcode));
        EXPECT_EQ(LeadFEOpcodes()[op].Mnemonic == "InvalidExcode", kUnused.contains(opcode));
        // The block table is rebuilt on every iteration; each assigned opcode must appear in it
        // exactly once.
        const BlockTable table = LeadFE40to7FBlocks();
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        EXPECT_EQ(blocks, kUnused.contains(opcode) ? 0 : 1);

        PoolTarget t;
        // Six zero operand bytes cover the longest instruction in the range, 76 and 77 with three
        // 2-byte operands.
        const Description d = t.Describe(Fe(op, {0, 0, 0, 0, 0, 0}));
        if (kUnused.contains(opcode)) {
            EXPECT_EQ(Lines(t.Details().begin() + 2, t.Details().end()), kUnassignedLines);
            EXPECT_TRUE(t.SourceLines().empty());
        } else if (kUndetailed.contains(opcode)) {
            EXPECT_EQ(LinesFrom(d, 1), (Lines{LineOne(op), "(unknown)"}));
            EXPECT_TRUE(t.SourceLines().empty()) << "no datum";
            EXPECT_EQ(d.Script.Operands.Count, 0) << "no operand item although the row has operands";
        } else {
            EXPECT_EQ(d.Lines[1], LineOne(op)) << "every described opcode shows its own row";
            EXPECT_NE(d.Lines[2], "(unknown)");
        }
    }
}

// Derives the expected script items per opcode: two 2-byte items by default, with the exceptions
// listed below.
TEST(DescribersFE40to7F, EachOpcodeGivesTheScriptItsOperandItems) {
    for (const OpcodeBlock& block : LeadFE40to7FBlocks()) {
        SCOPED_TRACE(HexByte(block.Opcode));
        EXPECT_FALSE(block.Script.List);
        std::string expected = "2 2";
        // Open at 5D has two 1-byte items, LdFixedStr at 61 one 2-byte item, and the array loops
        // 76 and 77 three.
        if (block.Opcode == 0x5D)
            expected = "1 1";
        else if (block.Opcode == 0x61)
            expected = "2";
        else if (block.Opcode == 0x76 || block.Opcode == 0x77)
            expected = "2 2 2";
        else if (block.Opcode == 0x4D || block.Opcode == 0x4E || block.Opcode == 0x60 ||
                 kUndetailed.contains(block.Opcode))
            expected = "";
        EXPECT_EQ(ScriptItemsOf(block.Script), expected);
    }
}

struct SentenceCase {
    const char* what;
    Bytes code;
    // The expected text without the four leading blanks, which Indented adds before comparing.
    Lines lines;  // after line 1, without the four blanks
    std::string datum;
};

// Describes one instruction at the given offset, then checks the row line, the remaining lines,
// the datum and that the offset advanced by the whole instruction including the FE byte.
void Check(const SentenceCase& c, std::uint64_t offset = 24) {
    SCOPED_TRACE(c.what);
    PoolTarget t;
    const Description d = t.Describe(c.code, offset);
    EXPECT_EQ(d.Lines[1], LineOne(c.code[1]));
    EXPECT_EQ(LinesFrom(d, 2), Indented(c.lines));
    // An empty datum means no source line may be written; otherwise the line is four blanks, the
    // offset's label and five blanks before the datum.
    if (c.datum.empty())
        EXPECT_TRUE(t.SourceLines().empty());
    else
        EXPECT_EQ(t.SourceLines(), Lines{"    " + OpcodeLabelOf(offset) + "     " + c.datum});
    EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, offset + c.code.size());
}

TEST(DescribersFE40to7F, SetVarVarAndSetVarVarFuncSayTheSame) {
    const Lines lines{"'Address of VariantDescriptor of destination variant is found at top of stack.",
                      "'Address of VariantDescriptor of source variant is found at next top of stack.",
                      "'Source variant is copied to destination variant.", "'Source variant is freed from memory.",
                      "'Stack operations: Pop x2"};
    // Both opcodes take no operands, so their instructions are the two opcode bytes alone.
    Check({"SetVarVar", Fe(0x4D), lines, "'Keyword: \"SET\"."});
    Check({"SetVarVarFunc", Fe(0x4E), lines, "'Keyword: \"SET\"."});
}

TEST(DescribersFE40to7F, EraseAndTheFixedStringLoad) {
    PoolTarget t;
    // Slot 3 holds a value the describer cannot place, which the lines below report as
    // "(Unknown)".
    t.Slot(3, 0x80001234);
    const Description d = t.Describe(Fe(0x60, {0x03, 0x00}));
    EXPECT_EQ(LinesFrom(d, 2),
              Indented({"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h3.",
                        "'Data pool location = &h400200.", "'Pointer value at index = &h80001234.",
                        "'Pointer value at index references (Unknown).",
                        "'Address of pointer to ArrayDescriptor is popped from top of stack.",
                        "'Data elements of array are erased.", "'ArrayDescriptor is deleted from memory.",
                        "'Stack operations: Pop x1."}));
    // Erase writes no datum.
    EXPECT_EQ(d.Datum, "");

    // The count 0x11A is read little-endian from 1A 01, and the expected text keeps the two blanks
    // before the equals sign.
    Check({"LdFixedStr: two blanks before the equals sign",
           Fe(0x61, {0x1A, 0x01}),
           {"'Parameter 1 = 2 bytes.", "'Parameter 1 is count of string characters to load.", "'Count  = &h11A.",
            "'Address of source string is popped off stack.", "'New string memory space is allocated.",
            "'Source string is copied into memory at allocated space.",
            "'Address of new memory space is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
           ""});
}

TEST(DescribersFE40to7F, OpenShowsItsModeAccessAndLockWords) {
    struct Case {
        std::uint8_t mode;
        std::uint8_t accessLock;
        std::string modeLine;
        std::string accessLine;
        std::string datum;
    };
    // Mode values without a name (3, FF) print only their hex value and leave the datum as plain
    // Open; access/lock values such as 05, 50 and FF print "(none)" and add nothing to the datum.
    const Case cases[] = {
        {0x01, 0x21, "'Mode type  = &h1 (input).", "'Access/lock type  = &h21 (access read) (lock write)",
         "'File Operation: Open(input)(access read)(lock write)."},
        {0x20, 0x00, "'Mode type  = &h20 (binary).", "'Access/lock type  = &h0 (none)",
         "'File Operation: Open(binary)."},
        {0x02, 0x42, "'Mode type  = &h2 (output).", "'Access/lock type  = &h42 (access write) (shared)",
         "'File Operation: Open(output)(access write)(shared)."},
        {0x04, 0x13, "'Mode type  = &h4 (random).", "'Access/lock type  = &h13 (access read write) (lock read write)",
         "'File Operation: Open(random)(access read write)(lock read write)."},
        {0x08, 0x30, "'Mode type  = &h8 (append).", "'Access/lock type  = &h30 (lock read)",
         "'File Operation: Open(append)(lock read)."},
        {0x03, 0x00, "'Mode type  = &h3.", "'Access/lock type  = &h0 (none)", "'File Operation: Open."},
        {0x01, 0x05, "'Mode type  = &h1 (input).", "'Access/lock type  = &h5 (none)", "'File Operation: Open(input)."},
        {0x01, 0x50, "'Mode type  = &h1 (input).", "'Access/lock type  = &h50 (none)", "'File Operation: Open(input)."},
        {0xFF, 0xFF, "'Mode type  = &hFF.", "'Access/lock type  = &hFF (none)", "'File Operation: Open."},
    };
    for (const Case& c : cases) {
        // The datum text doubles as the trace name of the case.
        Check({c.datum.c_str(),
               Fe(0x5D, {c.mode, c.accessLock}),
               {"'Parameter 1 = 1 byte.", "'Parameter 2 = 1 byte.", "'Parameter 1 is file mode type.",
                "'Parameter 2 is file access/lock type.", c.modeLine, c.accessLine,
                "'Record len (255 = none) is popped off stack.", "'File handle number is popped off stack.",
                "'Address of source string is popped off stack.", "'<Open> operation is performed.",
                "'Stack operations: Pop x3."},
               c.datum});
    }
}

// The code offset after the loop is printed as a label whose digits are the offset in decimal:
// 0x1234 gives L00004660, independent of the instruction's own offset 24.
TEST(DescribersFE40to7F, AForNamesTheLabelAfterItsLoop) {
    Check(
        {"ForI2",
         Fe(0x63, {0x58, 0xFF, 0x34, 0x12}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is offset to code after end of loop.", "'Offset (memory) = &hFF58.", "'Offset (code) = &h1234.",
          "'Offset location in memory is used as scratchpad.", "'Default <STEP> value of 1 is used.",
          "'<TO> value is popped off stack.", "'Address of variable is popped off stack.",
          "'Address of variable is used to hold current loopcount value.", "'<FROM> value is popped off stack.",
          "'Code after end of loop is L00004660.", "'Stack operations: Pop x3."},
         "'Loop Control: Start FOR/NEXT loop."});

    // The label digits of the smallest and the largest code offset.
    for (const auto& [low, high, label] :
         {std::tuple<std::uint8_t, std::uint8_t, const char*>{0x00, 0x00, "L00000000"}, {0xFF, 0xFF, "L00065535"}}) {
        PoolTarget t;
        const Description d = t.Describe(Fe(0x64, {0x10, 0x00, low, high}));
        EXPECT_EQ(d.Lines[14], std::string("    'Code after end of loop is ") + label + ".");
    }
}

TEST(DescribersFE40to7F, EachForSaysItsOwnOffsetStepBoundsAndPops) {
    struct Case {
        std::uint8_t opcode;
        std::string offset;  // line 6, with the offset 10
        std::string step;
        std::string to;
        std::string from;
        std::string pops;
    };
    const std::string stack = "popped off stack.";
    const std::string registerStack = "popped off FloatingPoint register stack.";
    const std::string st0 = "popped off FloatingPoint register ST0.";
    const std::string currency = "popped off stack (= 2 pops).";
    const std::string currencyApart = "popped off stack ( = 2 pops).";
    const std::string memory = "'Offset (memory) = &h10.";
    const std::string byDefault = "'Default <STEP> value of 1 is used.";
    // Each row pins the offset wording, where STEP, TO and FROM come from and the pop count; the
    // loops with an explicit STEP (6A to 70) pop one value more than their default-STEP
    // counterparts, except the register-stack forms, which stay at one pop.
    const Case cases[] = {
        {0x62, "'Offset = &h10.", byDefault, stack, stack, "3"},
        {0x63, memory, byDefault, stack, stack, "3"},
        {0x64, memory, byDefault, stack, stack, "3"},
        {0x65, memory, byDefault, st0, st0, "1"},
        {0x66, memory, byDefault, registerStack, registerStack, "1"},
        {0x67, "'Offset (memory)= &h10.", byDefault, currency, currency, "5"},
        {0x68, memory, byDefault, stack, stack, "3"},
        {0x6A, memory, "'<STEP> value is " + stack, stack, stack, "4"},
        {0x6B, memory, "'<STEP> value is " + stack, stack, stack, "4"},
        {0x6C, memory, "'<STEP> value is " + stack, stack, stack, "4"},
        {0x6D, memory, "'<STEP> value is " + registerStack, registerStack, registerStack, "1"},
        {0x6E, memory, "'<STEP> value is " + registerStack, registerStack, registerStack, "1"},
        {0x6F, memory, "'<STEP> value is " + currencyApart, currencyApart, currencyApart, "7"},
        {0x70, memory, "'<STEP> value is " + stack, stack, stack, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HexByte(c.opcode));
        PoolTarget t;
        // The memory offset 0x10 and the code offset 0x40 are read little-endian; 0x40 is 64 in
        // decimal, hence the label L00000064.
        const Description d = t.Describe(Fe(c.opcode, {0x10, 0x00, 0x40, 0x00}), 6);
        const Lines lines = LinesFrom(d, 1);
        // Fifteen lines after the head line are required before indexing them.
        ASSERT_EQ(lines.size(), 15u);
        EXPECT_EQ(lines[0], LineOne(c.opcode));
        EXPECT_EQ(lines[5], "    " + c.offset);
        EXPECT_EQ(lines[8], "    " + c.step);
        EXPECT_EQ(lines[9], "    '<TO> value is " + c.to);
        EXPECT_EQ(lines[12], "    '<FROM> value is " + c.from);
        EXPECT_EQ(lines[13], "    'Code after end of loop is L00000064.");
        EXPECT_EQ(lines[14], "    'Stack operations: Pop x" + c.pops + ".");
        // The datum carries the label of offset 6, where the instruction is placed.
        EXPECT_EQ(t.SourceLines(), Lines{"    L00000006:      'Loop Control: Start FOR/NEXT loop."});
    }
}

TEST(DescribersFE40to7F, ForEachAndItsNextNameEachOthersLabels) {
    const Lines collectionHead{"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.",
                               "'Parameter 1 is offset into memory."};
    const Lines arrayHead{"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 3 = 2 bytes.",
                          "'Parameter 1 is offset into memory.", "'Parameter 2 is VariantDescriptor data type."};
    const Lines arrayValues{"'Offset (memory) = &hFF58.", "'VariantDescriptor data type = &h8.",
                            "'Offset (code) = &h30.", "'Address of scratchpad area is popped off stack."};
    const std::string start = "'Loop Control: Start FOR/NEXT loop.";
    const std::string end = "'Loop Control: End FOR/NEXT loop.";
    // Code offset 0x30 is 48 in decimal, so every case names L00000048 for the loop's other end.
    const std::vector<SentenceCase> cases{
        {"ForEachCollVar", Fe(0x72, {0x58, 0xFF, 0x30, 0x00}),
         pcodetest::Join(collectionHead,
                         {"'Parameter 2 is offset to code after end of loop.", "'Offset (memory) = &hFF58.",
                          "'Offset (code) = &h30.", "'Parameter 1 usage is unknown.",
                          "'Address of scratchpad area is popped off stack.",
                          "'Pointer to CollectionDescriptor is popped off stack.",
                          "'Code after end of loop is L00000048.", "'Stack operations: Pop x2."}),
         start},
        {"NextEachCollAd", Fe(0x75, {0x58, 0xFF, 0x30, 0x00}),
         pcodetest::Join(
             collectionHead,
             {"'Parameter 2 is offset to code at start of loop.", "'Offset (memory) = &hFF58.",
              "'Offset (code) = &h30.", "'Parameter 1 usage is unknown.", "'Code at start of loop is L00000048.",
              "'Address of scratchpad area is popped off stack.", "'Stack operations: Pop x1."}),
         end},
        {"ForEachAryVar", Fe(0x76, {0x58, 0xFF, 0x08, 0x00, 0x30, 0x00}),
         pcodetest::Join(
             pcodetest::Join(arrayHead, {"'Parameter 3 is offset to code after end of loop."}),
             pcodetest::Join(arrayValues, {"'Pointer to Variant Array is popped off stack.",
                                           "'Code after end of loop is L00000048.", "'Stack operations: Pop x2."})),
         start},
        {"NextEachAryVar", Fe(0x77, {0x58, 0xFF, 0x08, 0x00, 0x30, 0x00}),
         pcodetest::Join(
             pcodetest::Join(arrayHead, {"'Parameter 3 is offset to code at start of loop."}),
             pcodetest::Join(arrayValues, {"'Code at start of loop is L00000048.", "'Stack operations: Pop x1."})),
         end},
    };
    for (const SentenceCase& c : cases) Check(c);

    // The Var and Ad forms of a collection loop say the same.
    for (const auto& [var, ad] : {std::pair<std::uint8_t, std::uint8_t>{0x72, 0x74}, {0x73, 0x75}}) {
        PoolTarget a;
        PoolTarget b;
        EXPECT_EQ(LinesFrom(a.Describe(Fe(var, {1, 2, 3, 4})), 2), LinesFrom(b.Describe(Fe(ad, {1, 2, 3, 4})), 2));
    }
}

// Every Next prints the same lines under its own row: the start offset 6 becomes the label
// L00000006.
TEST(DescribersFE40to7F, EveryNextNamesTheStartOfItsLoopUnderItsOwnRow) {
    const Lines lines{"'Parameter 1 = 2 bytes.",
                      "'Parameter 2 = 2 bytes.",
                      "'Parameter 1 is offset into memory.",
                      "'Parameter 2 is offset to start of loop.",
                      "'Offset (memory) = &hFF58.",
                      "'Offset (start of loop) = &h6.",
                      "'Offset location in memory is used as scratchpad.",
                      "'Address of variable is popped off stack.",
                      "'Address of variable is used to hold current loopcount value.",
                      "'Start of loop is L00000006.",
                      "'Stack operations: Pop x1."};
    for (const int opcode : {0x78, 0x79, 0x7A, 0x7B, 0x7D, 0x7E}) {
        SCOPED_TRACE(HexByte(opcode));
        Check({"Next", Fe(static_cast<std::uint8_t>(opcode), {0x58, 0xFF, 0x06, 0x00}), lines,
               "'Loop Control: End FOR/NEXT loop."});
    }
    EXPECT_EQ(LineOne(0x7D), "    'End Currency based FOR/NEXT loop.");
    EXPECT_EQ(LineOne(0x7E), "    'End Variant based FOR/NEXT loop.");
}

TEST(DescribersFE40to7F, ObjectDetailsOptionsOneAndThreeFrameTheSameLines) {
    const Bytes code = Fe(0x79, {0x58, 0xFF, 0x06, 0x00});
    // The constructor argument is the object-details option; with 1 only the label and the head
    // line reach the details.
    PoolTarget bare(1);
    bare.Describe(code, 8);
    EXPECT_EQ(bare.Details(), (Lines{"L00000008: ", "    'FE 79, NextI2, 58, FF, 06, 00"}));

    PoolTarget full(3);
    const Description d = full.Describe(code, 8);
    const Lines& details = full.Details();
    // Option 3 adds the twelve description lines after the head line, then one empty entry.
    ASSERT_EQ(details.size(), 15u) << "label, opcode line, twelve lines and one empty item";
    EXPECT_EQ(Lines(details.begin() + 2, details.end() - 1), LinesFrom(d, 1));
    EXPECT_EQ(details.back(), "");
    EXPECT_EQ(full.SourceLines(), Lines{"    L00000008:      'Loop Control: End FOR/NEXT loop."});
}

// ImpAdCallHresult: slot 0 points to a stub at 0x400; a vectored stub goes through the
// import-table entry at 0x800.
constexpr std::size_t kStub = 0x400;

struct CallTarget : PoolTarget {
    // Slot 0 points to the stub at file offset 0x400, addressed as image base plus 0x400.
    CallTarget() { Slot(0, kImageBase + kStub); }

    // Writes the stub's two opcode bytes, then the import-table entry address after them, and puts
    // the routine value at file offset 0x800, so only an entry of kImageBase + 0x800 leads to that
    // routine.
    void VectoredCall(std::uint32_t entry, std::uint32_t routine) {
        Put(kStub, {0xFF, 0x25});
        PutDWord(kStub + 2, entry);
        PutDWord(0x800, routine);
    }
};

Bytes Call(std::uint16_t stackBytes, std::uint8_t slot = 0) {
    // The pool slot is written as the first little-endian word and the stack byte count, split
    // into its low and high byte, as the second.
    return Fe(0x4F, {slot, 0x00, static_cast<std::uint8_t>(stackBytes), static_cast<std::uint8_t>(stackBytes >> 8)});
}

// The eight lines every FE 4F call starts with; the caller supplies the text after "&h" for the
// stack count and the pointer.
Lines CallHead(const std::string& stack, const std::string& pointer) {
    return {"'Parameter 1 = 2 bytes.",
            "'Parameter 2 = 2 bytes.",
            "'Parameter 1 is index into data pool.",
            "'Parameter 2 is number of additional stack bytes used by external routine.",
            "'Index = &h0.",
            "'Number of additional stack bytes = &h" + stack,
            "'Data pool location = &h400200.",
            "'Pointer at index = &h" + pointer + "."};
}

TEST(DescribersFE40to7F, AVectoredCallNamesTheRoutineByAddress) {
    struct Case {
        std::uint16_t stackBytes;
        std::string stack;  // line 7 after "&h"
        std::string stackLine;
    };
    const Case cases[] = {
        {0, "0 (= 0 pops).", "'Stack operations: None."},
        {8, "8 (= 2 pops).", "'Stack operations: Pop x2."},
        {6, "6 (= 1.5 pops).", "'Stack operations: Pop x1.5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stackBytes);
        CallTarget t;
        t.VectoredCall(kImageBase + 0x800, 0x12345);
        // Described at offset 30, so the datum's label is L00000030 and the end offset is 30 plus
        // six bytes.
        const Description d = t.Describe(Call(c.stackBytes), 30);
        EXPECT_EQ(LinesFrom(d, 2), Indented(pcodetest::Join(
                                       CallHead(c.stack, "400400"),
                                       {"'Call is vectored through &h400800.", "'Pointer to called routine = &h400400.",
                                        "'Called routine = &h12345.",
                                        "'Storage location for return value is function dependent.", c.stackLine})));
        EXPECT_EQ(t.SourceLines(), Lines{"    L00000030:      'Call procedure: &h12345."});
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 36u);
    }

    // A routine at 2^31 or above is written in full.
    CallTarget t;
    t.VectoredCall(kImageBase + 0x800, 0x80000123);
    // The routine value 0x80000123 is printed as its full hex value.
    EXPECT_EQ(t.Describe(Call(0)).Datum, "    'Call procedure: &h80000123.");
}

TEST(DescribersFE40to7F, AnEmptySlotEndsTheCallAtItsPointerLine) {
    CallTarget t;
    // Slot 1 is not planted, so the pointer line shows &h400000 and the description ends there
    // with no datum.
    const Description d = t.Describe(Call(8, 1));
    Lines expected = CallHead("8 (= 2 pops).", "400000");
    // Only the index line differs from the head built for slot 0.
    expected[4] = "'Index = &h1.";
    EXPECT_EQ(LinesFrom(d, 2), Indented(expected));
    EXPECT_EQ(d.Datum, "");
    EXPECT_FALSE(d.Failed);
}

// FE 4F accepts only the vectored stub shape; even the module procedure and Declare shapes that
// other call opcodes take are refused with the single line "unknown".
TEST(DescribersFE40to7F, AStubOfAnyOtherShapeIsTheLoneLineUnknown) {
    const Bytes stubs[] = {
        {0xE9, 0, 0, 0, 0},
        {0xBA, 0x80, 0x04, 0x40, 0x00, 0xB9, 1, 2, 3, 4, 0xFF, 0xE1},  // a module procedure stub
        {0xA1, 1, 2, 3, 4, 0x0B, 0xC0, 0x74, 0x02, 0xFF, 0xE0, 0x68, 0x20, 0x05, 0x40, 0x00},  // a Declare stub
    };
    for (const Bytes& stub : stubs) {
        SCOPED_TRACE(HexByte(stub[0]));
        CallTarget t;
        t.Put(kStub, stub);
        const Description d = t.Describe(Call(4));
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(t.Details(), (Lines{"L00000000: ", "    'FE 4F, ImpAdCallHresult, 00, 00, 04, 00", "unknown"}));
        EXPECT_TRUE(t.SourceLines().empty());
    }
}

TEST(DescribersFE40to7F, ACallThatLeadsOutsideTheFileIsInvalidCodeFlow) {
    const std::vector<std::pair<const char*, void (*)(CallTarget&)>> cases{
        {"a slot below the image base", [](CallTarget& t) { t.Slot(0, 0x400); }},
        {"a slot past the file", [](CallTarget& t) { t.Slot(0, kImageBase + 0x8000); }},
        {"a slot with the top bit set", [](CallTarget& t) { t.Slot(0, 0x80000000); }},
        {"an import-table entry below the image base", [](CallTarget& t) { t.VectoredCall(0x800, 1); }},
        {"an import-table entry past the file", [](CallTarget& t) { t.VectoredCall(0xFFFFFFFF, 1); }},
        {"a stub cut by the file's end",
         [](CallTarget& t) {
             // The slot points three bytes before the file's end, leaving room for only three stub
             // bytes.
             t.Slot(0, kImageBase + kImageSize - 3);
             t.Put(kImageSize - 3, {0xFF, 0x25, 0x00});
         }},
    };
    for (const auto& [what, plant] : cases) {
        SCOPED_TRACE(what);
        CallTarget t;
        plant(t);
        const Description d = t.Describe(Call(0), 8);
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(LinesFrom(d, 1), kInvalidCodeFlowLines);
        // On failure the source line has the label and one blank before the failure text, not the
        // five blanks of a normal datum.
        EXPECT_EQ(t.SourceLines(), Lines{"    " + OpcodeLabelOf(8) + " " + kFailure});
        // The offset still moves past the six-byte instruction, from 8 to 14.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 14u);
    }
}

TEST(DescribersFE40to7F, AnInstructionCutByTheProceduresEndIsInvalidCodeFlow) {
    // Each instruction is one operand byte short of its full length: Open needs two bytes, ForI2
    // four and NextEachAryVar six.
    const Bytes cases[] = {Fe(0x5D, {0x01}), Fe(0x63, {0x10, 0x00, 0x20}), Fe(0x77, {1, 0, 2, 0, 3})};
    for (const Bytes& code : cases) {
        SCOPED_TRACE(HexByte(code[1]));
        pcodetest::PcodeRun run(code, 2, 4);
        const Description d = pcodetest::DescribeOne(run, 6);
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(LinesFrom(d, 1), kInvalidCodeFlowLines);
        EXPECT_EQ(run.SourceLines(), Lines{"    " + OpcodeLabelOf(6) + " " + kFailure});
    }
}

// For I = 1 To 3 ... Next compiled as ForI2 whose end label is the code after NextI2, and NextI2
// whose start label is the loop's body: both labels are instructions the walk describes.
TEST(DescribersFE40to7F, AWalkedForNextLoopNamesLabelsOfItsOwnInstructions) {
    // The run starts empty; the image is loaded and walked below.
    pcodetest::PcodeRun run({}, 2, 4);
    const Bytes code{
        0xFE, 0x63, 0x58, 0xFF, 0x0E, 0x00,  // 0: ForI2, code after the loop at 14
        0xFD, 0x3E,                          // 6: CloseAll
        0xFE, 0x79, 0x58, 0xFF, 0x06, 0x00,  // 8: NextI2, start of the loop at 6
        0x14,                                // 14: EndProc
    };
    // The code is placed after 0x100 zero bytes, and labels are counted from the start of the
    // walked code, so the EndProc at 0x10E is labelled L00000014.
    Bytes image(0x100, 0);
    image.insert(image.end(), code.begin(), code.end());
    run.Load(image);
    // Walks from 0x100 over the code's size, describing each instruction in turn.
    run.Walk(0x100, static_cast<std::uint32_t>(code.size()));
    EXPECT_EQ(run.SourceLines(), (Lines{
                                     "    L00000000:      'Loop Control: Start FOR/NEXT loop.",
                                     "    L00000006:      'File Operation: Close.",
                                     "    L00000008:      'Loop Control: End FOR/NEXT loop.",
                                     "    L00000014:      'Flow control: End procedure.",
                                 }));
    const Lines& details = run.Details();
    // ForI2's code offset 0x0E is 14 decimal and names the EndProc label.
    EXPECT_NE(std::find(details.begin(), details.end(), "    'Code after end of loop is L00000014."), details.end());
    EXPECT_NE(std::find(details.begin(), details.end(), "    'Start of loop is L00000006."), details.end());
    // The label lines for 14 and 6 in the details show that both loop targets were themselves
    // walked as instructions.
    EXPECT_NE(std::find(details.begin(), details.end(), "L00000014: "), details.end());
    EXPECT_NE(std::find(details.begin(), details.end(), "L00000006: "), details.end());
}

}  // namespace
