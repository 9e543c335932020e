// The lead-byte opcodes FF 40 to FF FF: the late-bound members of objects held in Variants
// (FF 41 to FF 45), named by the string a data-pool slot points to; every other opcode is unused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "pcode/OpcodeTables.h"
#include "target/model/HexText.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Ff;
using pcodetest::Indented;
using pcodetest::kImageBase;
using pcodetest::kImageSize;
using pcodetest::kUnassignedLines;
using pcodetest::Lines;
using pcodetest::LinesFrom;
using pcodetest::WithZeroOperands;

// The pool target with member names: slot 1 points to "Caption", slot 2 to "Add"; slot 0 holds
// 0, slot 3 an address below the image base, slot 4 an address past the file's end, slot 5 the
// file's last two bytes, "X" without a terminator.
struct Target : pcodetest::PoolTarget {
    explicit Target(int objectDetailsOption = 2) : PoolTarget(objectDetailsOption) {
        Slot(1, kImageBase + 0x600);
        PutWide(0x600, "Caption");
        Slot(2, kImageBase + 0x640);
        PutWide(0x640, "Add");
        Slot(3, 0x1000);
        Slot(4, kImageBase + 0x20000);
        Slot(5, kImageBase + kImageSize - 2);
        PutWide(kImageSize - 2, "X");
    }
};

// Checks every opcode from FF 40 to FF FF in one pass. Only FF 41 to FF 45 may be missing from the
// describer's Unassigned set, and each of them must have exactly one block in the table. Each
// opcode is also described at offset 4 with zeroed operands, so the later checks see how a used
// and an unused opcode end.
TEST(DescribersFF40toFF, UnusedAndUndetailedOpcodesAreThoseOfTheirLists) {
    // The table is counted for opcodes up to FF as well, so any opcode from 80 up that shows a
    // block fails the count of zero.
    const BlockTable table = LeadFF40to7FBlocks();
    for (int opcode = 0x40; opcode <= 0xFF; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        const bool used = opcode >= 0x41 && opcode <= 0x45;
        const Describer& describer = DescriberFor(0xFF, op);
        EXPECT_EQ(describer.Unassigned.Contains(op), !used);
        EXPECT_EQ(std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; }),
                  used ? 1 : 0);
        // Only the upper half is required to have no Details; unused opcodes below 80 may still
        // carry one.
        if (opcode >= 0x80) {
            EXPECT_EQ(describer.Details, nullptr) << "FF 80 to FF FF are the frame alone";
        }

        Target t;
        // For FF 41 to FF 44 the zeroed operands select pool slot 0, which Target leaves holding
        // 0, so no member name can be read. FF 45 succeeds because the test at the end of
        // EachMemberOperationWritesItsSentences shows it writes no name sentence.
        const Bytes code = WithZeroOperands(OpcodeTable::LeadFF, opcode);
        const Description d = t.Describe(code, 4);
        EXPECT_EQ(d.Failed, opcode >= 0x41 && opcode <= 0x44) << "zero operands name the member of the empty slot";
        // The position must move past every byte of the code even when the description failed, so
        // a failed opcode never stalls the walk through the p-code.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 4 + code.size());
        // The used opcodes are checked in detail by the sentence tests below; only the unused ones
        // are held to the unassigned shape here.
        if (used) continue;
        EXPECT_EQ(LinesFrom(d, 1), kUnassignedLines);
        EXPECT_EQ(d.Datum, "");
        EXPECT_TRUE(t.SourceLines().empty());
        EXPECT_EQ(d.Script.Operands.Count, 0);
    }
}

// The sampled opcodes sit at the edges of the used range and of the 40 to 7F, 80 to BF and C0 to
// FF spans. This covers both the block-table half and the frame-only half.
TEST(DescribersFF40toFF, AnUnusedOpcodeAtItsFullShape) {
    for (const std::uint8_t opcode : Bytes{0x40, 0x46, 0x7F, 0x80, 0xBF, 0xC0, 0xFF}) {
        SCOPED_TRACE(static_cast<int>(opcode));
        Target t;
        // The code is just the two opcode bytes: an unused opcode takes no operands, so nothing
        // else is read.
        t.Describe({0xFF, opcode}, 18);
        EXPECT_EQ(t.Details(),
                  pcodetest::Join({"L00000018: ", "    'FF " + Hex(opcode) + ", InvalidExcode"}, kUnassignedLines));
        EXPECT_TRUE(t.SourceLines().empty());
    }
}

struct SentenceCase {
    const char* what;
    Bytes code;
    Lines lines;  // from line 2, without their four blanks
    std::string datum;
    ScriptOperands script;
};

TEST(DescribersFF40toFF, EachMemberOperationWritesItsSentences) {
    // Operands are little-endian 16-bit values, so {0x30, 0x00} reads as &h30. Each Variant counts
    // four pops. In the FF 42 case two Variants give 8, plus the parent's pop for Pop x9, and
    // &hFFFF gives 65535 * 4 = 262140, plus one for 262141. FF 44 takes 4 per Variant, 4 more and
    // one for the referenced property: one Variant is 4+4+1 = 9 and none is 0+4+1 = 5. FF 43 pops
    // 4 plus 1, which is 5. FF 44 uses its first operand as the slot, so {0x02, 0x00} names "Add".
    const std::vector<SentenceCase> cases{
        {"VarLateMemLdVar reads the property named in slot 1",
         Ff(0x41, {0x30, 0x00, 0x01, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is index into data pool.", "'Offset = &h30.", "'Index = &h1.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h400600.",
          "'Pointer value at index references \"Caption\" property.",
          "'Address of VariantDescriptor of Property Object is found at top of stack.",
          "'Address of VariantDescriptor of Property Object is popped from top of stack.",
          "'PropertyValue of \"Caption\" property is retrieved from Property Object.",
          "'PropertyValue is typed as Variant.",
          "'VariantDescriptor of PropertyValue is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         "'Keyword: \"GET\".",
         Operands(2, 2)},
        {"VarLateMemCallLdVar with two Variants",
         Ff(0x42, {0x30, 0x00, 0x02, 0x00, 0x02, 0x00}),
         {"'Parameter 1 = 2 bytes.",
          "'Parameter 2 = 2 bytes.",
          "'Parameter 3 = 2 bytes.",
          "'Parameter 1 is offset into memory.",
          "'Parameter 2 is index into data pool.",
          "'Parameter 3 is number of Variants to be popped off stack.",
          "'Offset = &h30.",
          "'Index = &h2.",
          "'Number of Variants to be popped off stack = &h2(= 8 pops).",
          "'Data pool location = &h400200.",
          "'Pointer at index = &h400640.",
          "'Pointer value at index references \"Add\" method.",
          "'Address of VariantDescriptor of Object (parent) is popped off stack.",
          "'Method \"Add\"is applied to parent.",
          "'Result is creation of new object (child).",
          "'Stack correction is performed (= 8 pops).",
          "'Child object is typed as Variant.",
          "'VariantDescriptor of child object is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.",
          "'Stack operations: Pop x9, Push x1."},
         "'Keyword: \"GET\".",
         Operands(2, 2, 2)},
        {"VarLateMemCallLdVar with the largest count",
         Ff(0x42, {0x30, 0x00, 0x02, 0x00, 0xFF, 0xFF}),
         {"'Parameter 1 = 2 bytes.",
          "'Parameter 2 = 2 bytes.",
          "'Parameter 3 = 2 bytes.",
          "'Parameter 1 is offset into memory.",
          "'Parameter 2 is index into data pool.",
          "'Parameter 3 is number of Variants to be popped off stack.",
          "'Offset = &h30.",
          "'Index = &h2.",
          "'Number of Variants to be popped off stack = &hFFFF(= 262140 pops).",
          "'Data pool location = &h400200.",
          "'Pointer at index = &h400640.",
          "'Pointer value at index references \"Add\" method.",
          "'Address of VariantDescriptor of Object (parent) is popped off stack.",
          "'Method \"Add\"is applied to parent.",
          "'Result is creation of new object (child).",
          "'Stack correction is performed (= 262140 pops).",
          "'Child object is typed as Variant.",
          "'VariantDescriptor of child object is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.",
          "'Stack operations: Pop x262141, Push x1."},
         "'Keyword: \"GET\".",
         Operands(2, 2, 2)},
        {"VarLateMemSt assigns the property named in slot 1",
         Ff(0x43, {0x01, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h1.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h400600.",
          "'Pointer value at index references \"Caption\" Property.",
          "'Address of VariantDescriptor of Property Object is found at top of stack.",
          "'VariantDescriptor of PropertyValue of Property is found at next top of stack.",
          "'Address of VariantDescriptor of Property Object is popped off stack.",
          "'PropertyValue is assigned to the \"Caption\" property of the Property Object.",
          "'VariantDescriptor of PropertyValue of Property is popped off stack (= 4 pops).",
          "'PropertyValue is applied to \"Caption\" property.", "'Stack operations: Pop x5."},
         "'Keyword: \"SET\".",
         Operands(2)},
        {"VarLateMemCallSt with one Variant reads Parameter 1 as the index",
         Ff(0x44, {0x02, 0x00, 0x01, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into data pool.",
          "'Parameter 2 is number of Variants to be popped off stack.", "'Offset = &h2.",
          "'Number of Variants to be popped off stack = &h1(= 4 pops).", "'Data pool location = &h400200.",
          "'Pointer value at index = &h400640.", "'Pointer value at index references \"Add\" method.",
          "Address of VariantDescriptor of property being referenced is popped from top of stack.",
          "'Property value \"Add\" is applied to referenced property.",
          "'Stack correction for Parameter #2 is performed (= 4 pops).",
          "'Additional stack correction is performed  = 4 pops.", "'Stack operations: Pop x9."},
         "",
         kNoOperands},
        {"VarLateMemCallSt without Variants",
         Ff(0x44, {0x01, 0x00, 0x00, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into data pool.",
          "'Parameter 2 is number of Variants to be popped off stack.", "'Offset = &h1.",
          "'Number of Variants to be popped off stack = &h0(= 0 pops).", "'Data pool location = &h400200.",
          "'Pointer value at index = &h400600.", "'Pointer value at index references \"Caption\" method.",
          "Address of VariantDescriptor of property being referenced is popped from top of stack.",
          "'Property value \"Caption\" is applied to referenced property.",
          "'Stack correction for Parameter #2 is performed (= 0 pops).",
          "'Additional stack correction is performed  = 4 pops.", "'Stack operations: Pop x5."},
         "",
         kNoOperands},
        {"VarLateMemStAd is undetailed, though it gives the script its operands",
         Ff(0x45, {0x30, 0x00, 0x01, 0x00}),
         {},
         "",
         Operands(2, 2)},
    };
    // Each case starts at offset 6, which is why the source line below is labelled L00000006.
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        const Description d = t.Describe(c.code, 6);
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[1], "    '" + pcodetest::RowDescription(OpcodeTable::LeadFF, c.code[1]));
        if (c.lines.empty()) {
            // An opcode without sentences shows a single unindented "(unknown)" in place of the
            // indented sentences.
            EXPECT_EQ(LinesFrom(d, 2), Lines{"(unknown)"});
        } else {
            EXPECT_EQ(LinesFrom(d, 2), Indented(c.lines));
        }
        // The datum is indented by four blanks. The same keyword sentence becomes the only source
        // line, after the indented label.
        EXPECT_EQ(d.Datum, c.datum.empty() ? "" : "    " + c.datum);
        EXPECT_EQ(t.SourceLines(), c.datum.empty() ? Lines{} : Lines{"    L00000006:      " + c.datum});
        EXPECT_EQ(d.Script.Operands.Count, c.script.Count);
        EXPECT_EQ(d.Script.Operands.Sizes, c.script.Sizes);
        // Each case starts at 6, so the expected end is 6 plus the case's full byte count,
        // including the two opcode bytes.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 6 + c.code.size());
        EXPECT_EQ(d.Exit, ExitKind::None);
    }
}

// Option 1 keeps only the header and row. Option 2 adds the sentences. Option 3 adds a trailing
// blank line, and the test also checks its keyword source line. Describe without an offset starts
// at 0, which gives the L00000000 label.
TEST(DescribersFF40toFF, EachObjectDetailsOptionShowsItsShareOfTheLines) {
    const Bytes code = Ff(0x41, {0x30, 0x00, 0x01, 0x00});
    const Lines head{"L00000000: ", "    'FF 41, VarLateMemLdVar, 30, 00, 01, 00"};
    Target full(2);
    const Description d = full.Describe(code);
    const Lines lines = LinesFrom(d, 1);
    // 17 is the row plus the 16 sentences of FF 41. The assertion stops the test before the Join
    // comparisons if the count is off.
    ASSERT_EQ(lines.size(), 17u);

    // Options 1 and 3 are each described on their own Target, so their outputs do not mix with the
    // full one.
    Target labelsOnly(1);
    labelsOnly.Describe(code);
    EXPECT_EQ(labelsOnly.Details(), head);
    EXPECT_EQ(full.Details(), pcodetest::Join(head, lines));
    Target setApart(3);
    setApart.Describe(code);
    EXPECT_EQ(setApart.Details(), pcodetest::Join(pcodetest::Join(head, lines), {""}));
    EXPECT_EQ(setApart.SourceLines(), Lines{"    L00000000:      'Keyword: \"GET\"."});
}

// The load and the store both name the slot 1 member "Caption"; only the case of the word
// "property" tells them apart.
TEST(DescribersFF40toFF, TheAssignmentSaysPropertyWithACapitalAndTheReadWithout) {
    Target load;
    const Description read = load.Describe(Ff(0x41, {0x30, 0x00, 0x01, 0x00}));
    Target store;
    const Description assign = store.Describe(Ff(0x43, {0x01, 0x00}));
    // The name sentence is the ninth sentence of FF 41 and the sixth of FF 43. After the header
    // and row lines, this puts them at indexes 10 and 7.
    EXPECT_EQ(read.Lines[10], "    'Pointer value at index references \"Caption\" property.");
    EXPECT_EQ(assign.Lines[7], "    'Pointer value at index references \"Caption\" Property.");
}

// FF 45 at offset 2 shows its header, its operand bytes, its table row and the bare "(unknown)".
// It writes no source line because it writes no keyword.
TEST(DescribersFF40toFF, TheUndetailedAssignmentShowsItsRowAndTheBareUnknown) {
    Target t;
    t.Describe(Ff(0x45, {0x30, 0x00, 0x01, 0x00}), 2);
    EXPECT_EQ(t.Details(), (Lines{"L00000002: ", "    'FF 45, VarLateMemStAd, 30, 00, 01, 00",
                                  "    'Assign PropertyValue to property.", "(unknown)"}));
    EXPECT_TRUE(t.SourceLines().empty());
}

// Every case here must fail, whether the slot holds 0 (slot 0), points below the image base (slot
// 3) or points past the file (slot 4). The operand {0x00, 0x04} reads as slot &h400, whose own
// position lies beyond the file.
TEST(DescribersFF40toFF, AMemberNameThatCannotBeReadFailsTheDescription) {
    struct Case {
        const char* what;
        Bytes code;
    };
    const Case cases[] = {
        {"VarLateMemLdVar, an empty slot", Ff(0x41, {0x30, 0x00, 0x00, 0x00})},
        {"VarLateMemLdVar, an address below the image base", Ff(0x41, {0x30, 0x00, 0x03, 0x00})},
        {"VarLateMemLdVar, an address past the file", Ff(0x41, {0x30, 0x00, 0x04, 0x00})},
        {"VarLateMemLdVar, a slot past the file", Ff(0x41, {0x30, 0x00, 0x00, 0x04})},
        {"VarLateMemCallLdVar, an empty slot", Ff(0x42, {0x30, 0x00, 0x00, 0x00, 0x02, 0x00})},
        {"VarLateMemCallLdVar, an address below the image base", Ff(0x42, {0x30, 0x00, 0x03, 0x00, 0x02, 0x00})},
        {"VarLateMemSt, an empty slot", Ff(0x43, {0x00, 0x00})},
        {"VarLateMemSt, a slot past the file", Ff(0x43, {0x00, 0x04})},
        {"VarLateMemCallSt, an empty slot", Ff(0x44, {0x00, 0x00, 0x01, 0x00})},
        {"VarLateMemCallSt, an address below the image base", Ff(0x44, {0x03, 0x00, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        const Description d = t.Describe(c.code, 4);
        // The header line is written even when the member name cannot be read.
        EXPECT_EQ(t.Details()[0], "L00000004: ");
        pcodetest::ExpectFailedAt4(t, d, c.code);
    }
}

// Slot 5 points at the file's last two bytes, which hold "X" with no terminator. Reaching the end
// of the file ends the name rather than failing, so the name sentence shows "X".
TEST(DescribersFF40toFF, ANameWithoutTerminatorStopsAtTheFileEnd) {
    Target t;
    const Description d = t.Describe(Ff(0x43, {0x05, 0x00}));
    EXPECT_FALSE(d.Failed);
    EXPECT_EQ(d.Lines[7], "    'Pointer value at index references \"X\" Property.");
}

}  // namespace
