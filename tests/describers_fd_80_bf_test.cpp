// The lead-byte opcodes FD 80 to BF: stores through the current object, the Variant conversions,
// the exits with a callback value, frees of locals and loads and stores through the data pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "pcode/OpcodeTables.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"
#include "tests/WalkTargets.h"
#include "tests/support/SampleTargets.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Indented;
using pcodetest::Join;
using pcodetest::kFailure;
using pcodetest::kImageBase;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kObjectInfo;
using pcodetest::kPool;
using pcodetest::Lines;
using pcodetest::LinesFrom;
using pcodetest::WithZeroOperands;

// A target of 4 KiB at image base 0x400000 whose ObjectInfo at 0x100 names its data pool at
// 0x200. Slot 1 holds 0x400300, slot 3 (pool byte offset 12) 0x80001234 and slot 12 0x400ABC;
// the others hold 0. Each instruction is described from bytes at 0xF00 and handed to the sinks
// (Object Details at option 2, the source list at option 4).
struct Target : pcodetest::PoolTarget {
    // Only slots 1, 3 and 12 are set, so every other slot reads back as 0; slot 3 feeds the
    // data-pool cases, and slots 0, 1 and 12 are read by the ImpAdStUI1 byte-offset test.
    Target() {
        Slot(1, kImageBase + 0x300);
        Slot(3, 0x80001234);
        Slot(12, kImageBase + 0xABC);
    }
};

// These are the four lines every data-pool instruction with operand bytes 03 00 shares; the
// location &h400200 is the image base 0x400000 plus the pool's offset 0x200 given by the
// ObjectInfo.
const Lines kPoolIndex3{"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h3.",
                        "'Data pool location = &h400200."};

// Describes every opcode from 0x80 to 0xBF with zero operands and sorts each into unused,
// undetailed or lacking a block, so the lists below pin the exact shape of the range.
TEST(DescribersFD80toBF, UnusedUndetailedAndDescribedOpcodesAreThoseOfTheirLists) {
    // One describer covers the whole FD 80 to BF range, so its Unassigned set answers for every
    // opcode in the loop.
    const Describer& describer = DescriberFor(0xFD, 0x80);
    const BlockTable table = LeadFD80toBFBlocks();
    std::vector<int> unused, undetailed, withoutBlock;
    for (int opcode = 0x80; opcode <= 0xBF; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        // Counts the blocks naming this opcode; more than one would make the choice of block
        // ambiguous, hence the check of at most one.
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        EXPECT_LE(blocks, 1);
        if (describer.Unassigned.Contains(op)) unused.push_back(opcode);
        // An assigned opcode with no block would fall through to the bare "(unknown)" line; the
        // empty list checked after the loop shows that never happens.
        if (blocks == 0 && !describer.Unassigned.Contains(op)) withoutBlock.push_back(opcode);
        // A fresh Target for each opcode keeps decoding state from one description out of the
        // next.
        Target run;
        const Description d = run.Describe(WithZeroOperands(OpcodeTable::LeadFD, op));
        EXPECT_FALSE(d.Failed);
        if (d.Lines[2] == "(unknown)") {
            undetailed.push_back(opcode);
            EXPECT_EQ(d.Lines[1], "    '" + std::string(LeadFDOpcodes()[op].Description));
            EXPECT_EQ(d.Lines[3], "");
            EXPECT_EQ(d.Script.Operands.Count, 0) << "the operand is not read";
        }
    }
    // This list matches the opcodes driven through the unused-opcode test below.
    EXPECT_EQ(unused, (std::vector<int>{0x92, 0x97, 0x98, 0xAE, 0xAF}));
    // 0x96 is here, which is why the exit test expects only "(unknown)" after its first detail
    // line.
    EXPECT_EQ(undetailed,
              (std::vector<int>{0x82, 0x83, 0x84, 0x85, 0x87, 0x8C, 0x8D, 0x8E, 0x96, 0xBB, 0xBC, 0xBD, 0xBE}));
    EXPECT_EQ(withoutBlock, std::vector<int>{}) << "the bare \"(unknown)\" line is never reached";
    // Every block in the table must belong to this range, so a block placed in the wrong table
    // shows up here.
    for (const OpcodeBlock& block : table) EXPECT_TRUE(block.Opcode >= 0x80 && block.Opcode <= 0xBF);
}

TEST(DescribersFD80toBF, AnUnusedOpcodeGetsTheFiveLinesAndNothingElse) {
    for (const int opcode : {0x92, 0x97, 0x98, 0xAE, 0xAF}) {
        SCOPED_TRACE(opcode);
        Target run;
        // The instruction is placed at offset 6 with operand bytes 01 00 that must not be read.
        const Description d = run.Describe({0xFD, static_cast<std::uint8_t>(opcode), 0x01, 0x00}, 6);
        // The four warning lines begin at index 2 and carry the usual indent.
        EXPECT_EQ(LinesFrom(d, 2),
                  Indented({"'This opcode is unused.", "'This opcode should never occur in normal operation.",
                            "'This opcode will generate an <Error 51 Internal Error> error message "
                            "dialog box.",
                            "'Program operation will terminate."}));
        EXPECT_EQ(d.Lines[1], "    'Unused/Unassigned opcode.");
        EXPECT_EQ(d.Datum, "");
        EXPECT_EQ(d.Script.Operands.Count, 0);
        // An unused opcode writes nothing to the source list.
        EXPECT_TRUE(run.SourceLines().empty());
        // The offset goes from 6 to 8, so the 01 00 bytes after the opcode are not consumed.
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 8u) << "an unused row is two bytes long";
    }
}

using pcodetest::LinesCase;

// Each case carries a name, the instruction bytes, the expected detail lines and the expected
// datum, and the shared helper checks them against a fresh Target for the FD opcode table.
void ExpectCases(const std::vector<LinesCase>& cases) {
    pcodetest::ExpectCasesAt24<Target>(OpcodeTable::LeadFD, cases);
}

// The stores through the current object: the three kinds of line 3 with their spellings, FD 91's
// "Offset value" and FD 8F's keyword datum against FD 80's none.
TEST(DescribersFD80toBF, StoresThroughTheCurrentObject) {
    // The expected text is matched character for character, so spellings such as "Currentobject"
    // and "CurrentObject" must stay as written. The 2-byte offset is read little-endian and shown
    // unsigned, so 34 12 gives &h1234, 00 80 gives &h8000 and FF FF gives &hFFFF, not a negative
    // number.
    ExpectCases({
        {"MemStUI1",
         {0xFD, 0x80, 0x34, 0x12},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset from CurrentObject pointer.", "'Offset = &h1234.",
          "'Unsigned Integer value is popped off stack.", "'CurrentObject pointer is retrieved.",
          "'Offset value is added to CurrentObject pointer to obtain new pointer.",
          "'Unsigned Integer value is stored into address indicated by new pointer.", "'Stack operations: Pop x1."},
         ""},
        {"MemStI2",
         {0xFD, 0x81, 0x40, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into object's Descriptor table.", "'Offset = &h40.",
          "'Address at offset in object's Descriptor table is pointer to memory location for data storage.",
          "'2-Byte Integer value is popped off stack.",
          "'2-Byte Integer value is stored into memory at pointer address.", "'Stack operations: Pop x1."},
         ""},
        {"MemStVar",
         {0xFD, 0x86, 0x00, 0x80},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into Currentobject's Descriptor table.",
          "'Offset = &h8000.", "'Pointer to VariantDescriptor is popped off stack.",
          "'16 byte VariantDescriptor data is copied into Currentobject's Descriptor table at offset.",
          "'Stack operations: Pop x1."},
         ""},
        {"MemStAd",
         {0xFD, 0x88, 0x08, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into Currentobject's Descriptor table.", "'Offset = &h8.",
          "'Function address is popped off stack.",
          "'Function address is stored into Currentobject's Descriptor table at offset.", "'Stack operations: Pop x1."},
         ""},
        {"MemStFPR8",
         {0xFD, 0x8A, 0xFF, 0xFF},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into object's Descriptor table.", "'Offset = &hFFFF.",
          "'Address at offset in object's Descriptor table is pointer to memory location for data storage.",
          "'8-Byte Integer value is popped off FloatingPoint register stack.",
          "'8-Byte Integer value is stored into memory at pointer address.", "'Stack operations: None."},
         ""},
        {"MemStVarAd",
         {0xFD, 0x8B, 0x58, 0xFF},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF58.",
          "'Address of object is popped off stack.",
          "'VariantDescriptor flag 0x09 (Object) is stored into memory at offset location.",
          "'Address of object becomes VariantDescriptor data value.",
          "'VariantDescriptor data value is stored into memory at offset location + 8.", "'Stack operations: Pop x1."},
         ""},
        {"MemStAdFunc",
         {0xFD, 0x8F, 0x10, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset from CurrentObject pointer.", "'Offset = &h10.",
          "'Function address is popped off stack.", "'CurrentObject pointer is retrieved.",
          "'Offset value is added to CurrentObject pointer to obtain new pointer.",
          "'Function address is stored into address indicated by new pointer.", "'Stack operations: Pop x1."},
         "'Keyword: \"SET\"."},
        {"MemStVarCopy",
         {0xFD, 0x90, 0x0C, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into CurrentObject pointer.", "'Offset = &hC.",
          "'Offset location is destination address of Variant.", "'Source address of Variant is popped off stack.",
          "'Variant data is copied from source address to destination address.", "'Stack operations: Pop x1."},
         ""},
        {"MemStStrCopy",
         {0xFD, 0x91, 0x00, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset value = &h0.",
          "'Address of source string is popped off stack.", "'String-copy operation is performed.",
          "'Pointer to copy is stored into memory at offset.", "'Stack operations: Pop x1."},
         ""},
    });
}

// The conversions, the frees with their two kinds of offset label and the loads of the object.
TEST(DescribersFD80toBF, ConversionsFreesAndObjectLoads) {
    // FFree1Var and FFree1Str label their offset with two spaces before "=", while FFree1Ad and
    // the no-pop stores use one. FLdPrThis and LdPrVar are two bytes long and have no parameter
    // lines.
    ExpectCases({
        {"CDargRef",
         {0xFD, 0x93, 0x08, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is VariantDescriptor flag.", "'VariantDescriptor flag = &h8.",
          "'Data value is popped off stack.", "'Data value from stack becomes VariantDescriptor value.",
          "'Stack pointer is moved 16 bytes (= 4 pushes).", "'VariantDescriptor flag is stored at top-of-stack.",
          "'VariantDescriptor value is stored at top-of-stack + 8.", "'Stack operations: Push x4."},
         "'Type Conversion: Variant."},
        {"FFree1Var",
         {0xFD, 0x99, 0x58, 0xFF},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset  = &hFF58.",
          "'Data at offset represents pointer to VariantDescriptor of Variant to be freed.",
          "'Variant at this offset will be freed from memory.",
          "'Variant is freed by storing zero into offset location.", "'Stack operations: None."},
         ""},
        {"FFree1Str",
         {0xFD, 0x9A, 0x58, 0xFF},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset  = &hFF58.",
          "'Data at offset location represents pointer to string to be freed.",
          "'String at this offset will be released from memory.",
          "'String is freed by storing zero into offset location.", "'Stack operations: None."},
         ""},
        {"FFree1Ad",
         {0xFD, 0x9B, 0x58, 0xFF},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF58.",
          "'Data at offset location represents address to be freed.",
          "'Address at this offset will be freed from memory.",
          "'Address is freed by storing zero into offset location.", "'Stack operations: None."},
         ""},
        {"FStAdNoPop",
         {0xFD, 0x9C, 0x80, 0xFF},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF80.",
          "'Reference address is copied from stack.", "'Reference address is stored into memory at offset location.",
          "'Stack operations: None."},
         ""},
        {"FStAdFuncNoPop",
         {0xFD, 0x9D, 0x80, 0xFF},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF80.",
          "'Function/methhod address is copied from stack.",
          "'Function/method address is stored into memory at offset location.", "'Stack operations: None."},
         ""},
        {"FLdPrThis",
         {0xFD, 0x9E},
         {"'Address of object is retrieved from the \"THIS\" object pointer.",
          "'Address of object is stored into CurrentObject pointer.", "'The \"THIS\" object becomes the CurrentObject.",
          "'Stack operations: None."},
         ""},
        {"LdPrVar",
         {0xFD, 0x9F},
         {"'VariantDescriptor of object is popped from top of stack.",
          "'Object referenced by VariantDescriptor becomes CurrentObject.", "'Stack operations: Pop x1."},
         ""},
    });
}

// Line 7 of CVarRef is there only for the by-reference Integer, Double, String and Variant types.
TEST(DescribersFD80toBF, CVarRefNamesTheTypeOnlyWhenItStoresIt) {
    // Operand 1 is the offset (10 00 gives &h10) and operand 2 is the VariantDescriptor type, read
    // little-endian from bytes 4 and 5, so 05 40 gives &h4005.
    const Lines head{"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
                     "'Parameter 2 is VariantDescriptor type.", "'Offset = &h10."};
    const Lines tail{"'Address of referenced variable is copied from stack.",
                     "'Address of referenced variable is stored into memory at offset location + 8.",
                     "'Address of offset location is copied to stack.", "'Stack operations: Overwrite."};
    const auto stored = [&](const std::string& type) {
        return Join(Join(head, {"'VariantDescriptor type (&h" + type + ") is stored into memory at offset location."}),
                    tail);
    };
    const Lines skipped = Join(Join(head, {""}), tail);
    // Only the exact values 4005, 4002, 4008 and 400C are stored. 4003 and 400D also carry the
    // 0x4000 bit, 0005 lacks it and C005 has an extra 0x8000 bit, and all four fall to the skipped
    // form.
    ExpectCases({
        {"type 4005", {0xFD, 0x94, 0x10, 0x00, 0x05, 0x40}, stored("4005"), ""},
        {"type 4002", {0xFD, 0x94, 0x10, 0x00, 0x02, 0x40}, stored("4002"), ""},
        {"type 4008", {0xFD, 0x94, 0x10, 0x00, 0x08, 0x40}, stored("4008"), ""},
        {"type 400C", {0xFD, 0x94, 0x10, 0x00, 0x0C, 0x40}, stored("400C"), ""},
        {"type 4003", {0xFD, 0x94, 0x10, 0x00, 0x03, 0x40}, skipped, ""},
        {"type 5, not by reference", {0xFD, 0x94, 0x10, 0x00, 0x05, 0x00}, skipped, ""},
        {"type 400D", {0xFD, 0x94, 0x10, 0x00, 0x0D, 0x40}, skipped, ""},
        {"type C005", {0xFD, 0x94, 0x10, 0x00, 0x05, 0xC0}, skipped, ""},
    });
    // The listing goes straight from the offset line to the copy line.
    Target run;
    run.Describe({0xFD, 0x94, 0x10, 0x00, 0x03, 0x40});
    // Searches the Object Details listing rather than the description, since the listing is where
    // the empty line must not appear.
    const auto offset = std::find(run.Details().begin(), run.Details().end(), "    'Offset = &h10.");
    ASSERT_NE(offset, run.Details().end());
    EXPECT_EQ(*(offset + 1), "    'Address of referenced variable is copied from stack.");
}

// The loads through the data pool show the slot's value; ImpAdStUI1 and ImpAdStVar go on with it,
// the other stores name it as the storage location. ImpAdStUI1's datum is the slot's byte offset.
TEST(DescribersFD80toBF, LoadsAndStoresThroughTheDataPool) {
    // Loads and the stores that go on with the value show slot 3's dword, 0x80001234, as a pointer
    // value.
    const Lines slot3 = Join(kPoolIndex3, {"'Pointer value at index = &h80001234."});
    // The other stores name the same dword as the memory location for data storage, using two
    // lines instead of one.
    const Lines location3 = Join(kPoolIndex3, {"'Address at index is memory location for data storage.",
                                               "'Memory location for data storage = &h80001234."});
    // Some "Stack operations" lines end without a full stop; they are matched verbatim, as the
    // case names record. ImpAdStUI1's datum 12 is slot index 3 times 4 bytes per slot.
    ExpectCases({
        {"ImpAdLdUI1, nine lines",
         {0xFD, 0xA0, 0x03, 0x00},
         Join(slot3, {"'Pointer value is address of Unsigned Integer.", "'Unsigned Integer value is pushed onto stack.",
                      "'Stack operations: Push x1."}),
         ""},
        {"ImpAdLdStr",
         {0xFD, 0xA8, 0x03, 0x00},
         Join(slot3, {"'Pointer value is address of string.", "'String address is pushed onto stack.",
                      "'Stack operations: Push x1."}),
         ""},
        {"ImpAdLdCy",
         {0xFD, 0xA5, 0x03, 0x00},
         Join(slot3, {"'Pointer value is address of Currency.", "'Currency value (8 bytes) is pushed onto stack.",
                      "'Stack operations: Push x2."}),
         ""},
        {"ImpAdLdRf",
         {0xFD, 0xAC, 0x03, 0x00},
         Join(slot3, {"'Pointer value is address of reference to item.", "'Pointer value is pushed onto stack.",
                      "'Stack operations: Push x1."}),
         ""},
        {"ImpAdLdPr",
         {0xFD, 0xAB, 0x03, 0x00},
         Join(slot3, {"'Pointer value is address of item.", "'Address of item is stored in CurrentObject pointer.",
                      "'Stack operations: None."}),
         ""},
        {"ImpAdLdVar",
         {0xFD, 0xAD, 0x03, 0x00},
         Join(slot3, {"'Pointer value is address of Variant data.", "'Variant data is pushed onto stack (= 4 pushes).",
                      "'Stack operations: Push x4."}),
         ""},
        {"ImpAdStUI1",
         {0xFD, 0xB0, 0x03, 0x00},
         Join(slot3,
              {"'Unsigned Integer value to be stored is popped off stack.",
               "'Unsigned Integer value is stored into address referenced by pointer.", "'Stack operations: Pop x1."}),
         "'Unsigned Integer data: 12."},
        {"ImpAdStI2, no full stop",
         {0xFD, 0xB1, 0x03, 0x00},
         Join(location3, {"'2-Byte Integer value to be stored is popped off stack.",
                          "'2-Byte Integer value is stored into data storage location.", "'Stack operations: Pop x1"}),
         ""},
        {"ImpAdStR8",
         {0xFD, 0xB5, 0x03, 0x00},
         Join(location3, {"'8-Byte data value to be stored is popped off stack (= 2 pops).",
                          "'8-Byte data value is stored into data storage location.", "'Stack operations: Pop x2"}),
         ""},
        {"ImpAdStVar",
         {0xFD, 0xB6, 0x03, 0x00},
         Join(slot3, {"'Pointer value at index is destination address of Variant.",
                      "'Source address of Variant is popped off stack.",
                      "'Variant data is copied from source address to destination address.",
                      "'Variant data at source is cleared.", "'Stack operations: Pop x1."}),
         ""},
        {"ImpAdStStr, with a full stop",
         {0xFD, 0xB7, 0x03, 0x00},
         Join(location3, {"'Address of string is popped off stack.",
                          "'Address of string is stored into data storage location.", "'Stack operations: Pop x1."}),
         ""},
        {"ImpAdStFPR4",
         {0xFD, 0xB9, 0x03, 0x00},
         Join(location3, {"'4-Byte data value to be stored is popped off FloatingPoint register stack.",
                          "'4-Byte data value is stored into data storage location.", "'Stack operations: None"}),
         ""},
        {"ImpAdStAdFunc",
         {0xFD, 0xBF, 0x03, 0x00},
         Join(location3, {"'Function address is popped off stack.",
                          "'Function address is stored into data storage location.", "'Stack operations: Pop x1"}),
         ""},
    });
}

// ImpAdStUI1 shows the slot's dword on its pointer line, but its datum is the slot's byte offset
// in the pool, not that dword.
TEST(DescribersFD80toBF, ImpAdStUI1ShowsTheSlotValueButItsDatumIsTheByteOffset) {
    struct Case {
        Bytes code;
        std::string index, slot, datum;
    };
    // Index 0xC gives byte offset 48 and value 400ABC, index 1 gives 4 and 400300, and index 0
    // gives 0 and the zero of an unset slot.
    const Case cases[] = {
        {{0xFD, 0xB0, 0x0C, 0x00}, "C", "400ABC", "    'Unsigned Integer data: 48."},
        {{0xFD, 0xB0, 0x00, 0x00}, "0", "0", "    'Unsigned Integer data: 0."},
        {{0xFD, 0xB0, 0x01, 0x00}, "1", "400300", "    'Unsigned Integer data: 4."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Target run;
        const Description d = run.Describe(c.code);
        // After the label and opcode lines, the two parameter lines put the index line at position
        // 4 and the pointer value line at position 6.
        EXPECT_EQ(d.Lines[4], "    'Index = &h" + c.index + ".");
        EXPECT_EQ(d.Lines[6], "    'Pointer value at index = &h" + c.slot + ".");
        EXPECT_EQ(d.Datum, c.datum);
    }
}

// Checks how many operands each opcode hands the script and their sizes, with every opcode of the
// range described using zero operands.
TEST(DescribersFD80toBF, OnlyTheBlocksThatReadAnOperandGiveTheScriptItsItems) {
    for (int opcode = 0x80; opcode <= 0xBF; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        Target run;
        const Description d = run.Describe(WithZeroOperands(OpcodeTable::LeadFD, op));
        // No operand reaches the script for an undetailed opcode, for the two-byte loads 9E and
        // 9F, or for an unassigned opcode.
        const bool none =
            d.Lines[2] == "(unknown)" || op == 0x9E || op == 0x9F || DescriberFor(0xFD, op).Unassigned.Contains(op);
        // CVarRef (0x94) alone reads two 2-byte operands; every other opcode that reads one reads
        // a single 2-byte operand.
        const int count = none ? 0 : op == 0x94 ? 2 : 1;
        EXPECT_EQ(d.Script.Operands.Count, count);
        // Unused size slots stay 0, so Sizes[0] is 2 only when there is at least one operand.
        EXPECT_EQ(d.Script.Operands.Sizes[0], count >= 1 ? 2 : 0);
        EXPECT_EQ(d.Script.Operands.Sizes[1], count == 2 ? 2 : 0);
        // No opcode in this range hands the script an operand list.
        EXPECT_FALSE(d.Script.Operands.List);
    }
}

// FD 95 makes the procedure a Function, FD 96 only ends it; no other opcode of the range touches the
// decoding state, the loads of the object included.
TEST(DescribersFD80toBF, TheExitsSetTheProcedureFlagsAndNothingElseChangesState) {
    struct Case {
        Bytes code;
        ExitKind exit;
        Lines lines;
    };
    // The 04 00 operand is shown as "Offset = &h4." even though the parameter line calls it a byte
    // count.
    const Case cases[] = {
        {{0xFD, 0x95, 0x04, 0x00},
         ExitKind::ValueExit,
         Indented({"'Parameter 1 = 2 bytes.",
                   "'Parameter 1 is byte count of number of bytes in procedure return value.", "'Offset = &h4.",
                   "'Procedure is exited with CallBack value.", "'Callback value is function result.",
                   "'Callback value is found in callee's memory space.",
                   "'Callback value is copied into caller's memory space.",
                   "'Copy operation occurs immediately before caller's next opcode is executed."})},
        {{0xFD, 0x96, 0x04, 0x00}, ExitKind::Exit, {"(unknown)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code[1]));
        Target run;
        // Describing at offset 4 is what gives the source line its L00000004 label.
        const Description d = run.Describe(c.code, 4);
        EXPECT_EQ(d.Exit, c.exit);
        // Both exits set ProcedureEndSeen; only ExitProcCb marks the procedure as a Function.
        EXPECT_EQ(run.ctx.Pcode.ProcedureEndSeen, true);
        EXPECT_EQ(run.ctx.Pcode.ProcedureIsFunction, c.exit == ExitKind::ValueExit);
        EXPECT_EQ(d.Lines[1], "    'Exit procedure.");
        EXPECT_EQ(LinesFrom(d, 2), c.lines);
        EXPECT_EQ(d.Datum, "    'Flow control: Exit Procedure.");
        // The exit datum is the only line written to the source list, placed under the
        // instruction's label.
        EXPECT_EQ(run.SourceLines(), Lines{"    L00000004:      'Flow control: Exit Procedure."});
    }
    // Seeds CurrentObject and MemberStackEffect with recognisable values and checks that each
    // other opcode leaves them, and both procedure flags, untouched. This includes FLdPrThis and
    // LdPrVar, whose text speaks of setting the CurrentObject.
    for (int opcode = 0x80; opcode <= 0xBF; ++opcode) {
        if (opcode == 0x95 || opcode == 0x96) continue;
        SCOPED_TRACE(opcode);
        Target run;
        run.ctx.Pcode.CurrentObject = "frmMain";
        run.ctx.Pcode.MemberStackEffect = "Pop x2";
        const Description d = run.Describe(WithZeroOperands(OpcodeTable::LeadFD, static_cast<std::uint8_t>(opcode)));
        EXPECT_EQ(d.Exit, ExitKind::None);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureEndSeen);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureIsFunction);
        EXPECT_EQ(run.ctx.Pcode.CurrentObject, "frmMain");
        EXPECT_EQ(run.ctx.Pcode.MemberStackEffect, "Pop x2");
    }
}

// A pool that cannot be read makes the data-pool instructions INVALID CODE FLOW; the offset still
// moves over the instruction.
TEST(DescribersFD80toBF, AnUnreadablePoolSlotFailsWithTheShortSentence) {
    struct Case {
        const char* name;
        Bytes code;
        std::uint32_t poolAddress;
        std::string opcodeLine;
    };
    // In the last case, index 0x400 is byte offset 0x1000, so the slot lies at 0x200 + 0x1000 =
    // 0x1200, past the 4 KiB file. FF FF puts the slot even further out, and 0x1000 lies below the
    // image base 0x400000.
    const Case cases[] = {
        {"a pool address of 0", {0xFD, 0xA1, 0x00, 0x00}, 0, "    'FD A1, ImpAdLdI2, 00, 00"},
        {"a slot past the file's end", {0xFD, 0xB6, 0xFF, 0xFF}, kImageBase + kPool, "    'FD B6, ImpAdStVar, FF, FF"},
        {"a pool below the image base", {0xFD, 0xB8, 0x01, 0x00}, 0x1000, "    'FD B8, ImpAdStAd, 01, 00"},
        {"a datum-writing store past the file's end",
         {0xFD, 0xB0, 0x00, 0x04},
         kImageBase + kPool,
         "    'FD B0, ImpAdStUI1, 00, 04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target run;
        // Overwrites the ObjectInfo field at offset 0x34, which holds the pool address, with the
        // case's value.
        run.PutDWord(kObjectInfo + 0x34, c.poolAddress);
        // The instruction sits at offset 10, so after its four bytes the offset must be 14.
        const Description d = run.Describe(c.code, 10);
        EXPECT_TRUE(d.Failed);
        // The details are the label line, the opcode line with its raw bytes, and then the shared
        // invalid-code-flow lines, with none of the instruction's usual text.
        EXPECT_EQ(run.Details(), Join({"L00000010: ", c.opcodeLine}, kInvalidCodeFlowLines));
        EXPECT_EQ(d.Datum, kFailure);
        // The failure sentence replaces the datum in the source list as well.
        EXPECT_EQ(run.SourceLines(), Lines{"    L00000010:  " + kFailure});
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 14u);
    }
}

// A module procedure that ends in FD 95 is rebuilt as a Function, one that ends in FD 96 as a Sub;
// the exit's datum stands in the source before the closing line.
TEST(DescribersFD80toBF, AProcedureEndingInExitProcCbIsAFunction) {
    using namespace walktargets;
    using namespace testsupport;
    struct Case {
        std::uint8_t exit;
        std::string kind;
    };
    // Builds and extracts the same procedure twice, once ending in each exit opcode, to compare
    // the reconstructed procedure kinds.
    for (const Case& c : {Case{0x95, "Function"}, Case{0x96, "Sub"}}) {
        SCOPED_TRACE(c.kind);
        // Two bytes of kLitI2Byte with operand 1, then the four-byte exit at offset 2 with operand
        // 04 00.
        const std::vector<std::uint8_t> code{kLitI2Byte, 0x01, 0xFD, c.exit, 0x04, 0x00};
        // The module holds two unnamed procedures; only the second carries the code, which is why
        // ProcName is asked for index 1.
        TargetSpec spec = Project({Object("modCalc", objecttype::Module, {Unnamed(), Unnamed(code)})});
        // The startup is a Sub Main in modCalc, so the project builds with the module as its
        // entry.
        spec.startup = StartupSpec::SubMain("modCalc", 0);
        const BuiltTarget t = BuildTarget(spec);
        // Object Details at option 2 and the source list at option 4, as in the single-instruction
        // tests.
        const auto result = Extracted(t, {.ObjectDetailsOption = 2, .CompositeOption = 4});
        // A status other than 0 stops the case before the file lookup.
        ASSERT_EQ(result.Status, 0);
        const std::string file = result.Files.at("modCalc.bas");
        // Expects the header, the literal's datum at L00000000, the exit datum at L00000002 and
        // the closing line, joined by Crlf, with "Function" or "Sub" in both the header and the
        // closing line.
        const std::string procedure =
            Crlf({" " + c.kind + " " + ProcName(t, 0, 1) + "( )", "    L00000000:      'Byte data: 1.",
                  "    L00000002:      'Flow control: Exit Procedure.", "End " + c.kind});
        EXPECT_NE(file.find(procedure), std::string::npos) << file;
        // The Object Details for the procedure must contain the exit's label, its opcode line with
        // the table name and operands, and the "Exit procedure." line in that order. FD 95 is
        // named ExitProcCb and FD 96 ExitProcCbStack.
        EXPECT_TRUE(
            HasRun(ProcedureLines(result.Window.ObjectDetails.Lines(), "modCalc"),
                   {"L00000002: ",
                    "    'FD " + std::string(c.exit == 0x95 ? "95, ExitProcCb" : "96, ExitProcCbStack") + ", 04, 00",
                    "    'Exit procedure."}));
    }
}

}  // namespace
