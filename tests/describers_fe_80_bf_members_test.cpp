// The lead-byte opcodes FE 98 to 9D and A0 to BF: late-bound members and properties of the
// current object, the indexed Variants and the literals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "pcode/OpcodeTables.h"
#include "pcode/TargetNames.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Fe;
using pcodetest::Indented;
using pcodetest::Join;
using pcodetest::kImageBase;
using pcodetest::kImageSize;
using pcodetest::Lines;
using pcodetest::LinesFrom;
using pcodetest::WithZeroOperands;

// The data pool at 0x400200: slot 1 points to "Caption", slot 2 to "Refresh", slot 3 to "a", CR,
// "b", slot 4 to "{P1}", slot 5 below the image base, slot 6 past the file's end, slot 7 to the
// last six bytes of the file, which hold "end" and no terminator; slot 0 holds 0.
struct Target : pcodetest::PoolTarget {
    // Each slot's address is kImageBase plus the same file offset its text is written at. Slot 1
    // is read back as &h400300, so kImageBase is &h400000. Slots 5 and 6 get no text because
    // neither address can be read.
    Target() {
        Slot(1, kImageBase + 0x300);
        PutWide(0x300, "Caption");
        Slot(2, kImageBase + 0x340);
        PutWide(0x340, "Refresh");
        Slot(3, kImageBase + 0x380);
        PutWide(0x380, "a\rb");
        Slot(4, kImageBase + 0x3C0);
        PutWide(0x3C0, "{P1}");
        Slot(5, 0x1000);
        Slot(6, kImageBase + 0x20000);
        // Slot 7's pointer is read back as &h400FFA, so kImageSize is &h1000. The three characters
        // of "end" take two bytes each and exactly fill the last six bytes.
        Slot(7, kImageBase + kImageSize - 6);
        PutWide(kImageSize - 6, "end");
    }
};

// The opcodes of this half of FE 80-BF: 98-9D, A0-B1 and B5-BF.
bool Mine(int opcode) {
    // The three ranges hold 6, 18 and 11 opcodes, 35 in all. 9E-9F and B2-B4 fall in the gaps
    // between them.
    return (opcode >= 0x98 && opcode <= 0x9D) || (opcode >= 0xA0 && opcode <= 0xB1) ||
           (opcode >= 0xB5 && opcode <= 0xBF);
}

// Checks four things: the member block table holds only this half's opcodes; the FE 80 describer
// leaves only 87 and 94 unassigned; each opcode here has exactly one block; and the rows described
// as "(unknown)" are exactly the listed fourteen.
TEST(DescribersFE80toBFMembers, TheTableHoldsTheMemberOpcodesAndItsUndetailedRowsAreThoseOfTheirList) {
    const BlockTable table = LeadFE80toBFMemberBlocks();
    // The opcode is cast to int so that a failure prints it as a number, not as a character.
    for (const OpcodeBlock& block : table) EXPECT_TRUE(Mine(block.Opcode)) << static_cast<int>(block.Opcode);
    // This describer covers all 64 second bytes from 80 to BF, so its Unassigned set is scanned
    // over the whole range, not only over Mine.
    const Describer& describer = DescriberFor(0xFE, 0x80);
    std::vector<int> unused;
    for (int opcode = 0x80; opcode <= 0xBF; ++opcode)
        if (describer.Unassigned.Contains(static_cast<std::uint8_t>(opcode))) unused.push_back(opcode);
    // Every other second byte in 80-BF is assigned, so a new gap or a newly filled one breaks this
    // line.
    EXPECT_EQ(unused, (std::vector<int>{0x87, 0x94}));

    std::vector<int> undetailed;
    // The loop starts at 0x98 because Mine excludes every lower opcode.
    for (int opcode = 0x98; opcode <= 0xBF; ++opcode) {
        if (!Mine(opcode)) continue;
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        // A second block for the same opcode would make the count 2, so duplicates are caught
        // here.
        EXPECT_EQ(std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; }), 1);
        Target run;
        const Description d = run.Describe(WithZeroOperands(OpcodeTable::LeadFE, op));
        if (d.Lines[2] != "(unknown)") continue;
        undetailed.push_back(opcode);
        EXPECT_EQ(d.Lines[1], "    '" + std::string(LeadFEOpcodes()[op].Description));
        EXPECT_EQ(d.Lines[3], "");
        EXPECT_EQ(d.Datum, "");
        // An undetailed row records no operand items, even when its row has operand bytes.
        EXPECT_EQ(d.Script.Operands.Count, 0) << "the operands are not read";
    }
    // The fourteen are A6 to AD (eight), B1, B6 and BB to BE (four).
    EXPECT_EQ(undetailed,
              (std::vector<int>{0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xB1, 0xB6, 0xBB, 0xBC, 0xBD, 0xBE}));
}

// Each code is described at offset 6. This checks that an undetailed row prints only its table
// text and "(unknown)", writes no source line and still steps over the full instruction.
TEST(DescribersFE80toBFMembers, UndetailedRowsShowTheirOwnDescriptionOrUnknown) {
    struct Case {
        Bytes code;
        std::string lineOne;
    };
    const Case cases[] = {
        {Fe(0xA6, Bytes(6, 0x11)), "    '(unknown)"},
        {Fe(0xAB), "    '(unknown)"},  // a row of length 1: no operand bytes at all
        {Fe(0xB1, {0x01, 0x02}), "    '(unknown)"},
        {Fe(0xB6, {0xFF, 0x7F}), "    'Define 2-Byte literal Integer."},
        {Fe(0xBC, Bytes(8, 0x40)), "    'Define 8-Byte literal Data type."},
        {Fe(0xBE, Bytes(8, 0x40)), "    'Define 8-Byte literal Data type."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code[1]));
        Target run;
        // The second argument is the offset the instruction sits at. The source label and the
        // advanced offset below both start from it.
        const Description d = run.Describe(c.code, 6);
        EXPECT_EQ(LinesFrom(d, 1), (Lines{c.lineOne, "(unknown)"}));
        EXPECT_TRUE(run.SourceLines().empty());
        // The offset moves past the lead bytes and every operand byte even though none is read.
        // For example, FE A6 with six operand bytes is 8 bytes long, so the offset goes from 6 to
        // 14.
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 6 + c.code.size());
    }
    // Details is kept apart from Lines: it still names the bytes and the mnemonic of a row whose
    // description line is "(unknown)".
    Target run;
    run.Describe(Fe(0xAB));
    EXPECT_EQ(run.Details()[1], "    'FE AB, LateIdNamedCallLdVar");
}

// Each case names itself for SCOPED_TRACE, gives the instruction bytes and states what the
// description must hold.
struct LinesCase {
    const char* name;
    Bytes code;
    Lines lines;  // lines 2 onward, without the four blanks
    // The expected datum line, or empty when the opcode writes none. It is passed unchanged to the
    // shared check.
    std::string datum;
    // The operand items the Script must record: their count and each size in bytes.
    ScriptOperands script;
};

// Each case runs in a fresh Target, so no read or source line carries over from one case to the
// next. Every case is described at offset 0x24, and the operand count and sizes are checked apart
// from the lines.
void ExpectCases(const std::vector<LinesCase>& cases) {
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        Target run;
        const Description d = run.Describe(c.code, 0x24);
        pcodetest::ExpectDescribedAt24(run, d, OpcodeTable::LeadFE, c.code, Indented(c.lines), c.datum);
        EXPECT_EQ(d.Script.Operands.Count, c.script.Count);
        EXPECT_EQ(d.Script.Operands.Sizes, c.script.Sizes);
    }
}

// Shared by every opcode here whose first two operands are two 2-byte words.
const Lines kTwoWords{"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes."};

// The member named in the data pool: the count's hex runs straight into "(=", pops are four per
// Variant, FE 98 has no datum and FE 9A's names the method.
TEST(DescribersFE80toBFMembers, MembersNamedInTheDataPool) {
    // FE 9C and 9D print the same lines. A count of &hC gives 12 × 4 = 48 pops, and the total of
    // 52 is those 48 plus 4 more.
    const Lines assignment =
        Join(kTwoWords,
             {"'Parameter 1 is index into data pool.", "'Parameter 2 is number of to be Variants popped off stack, -1.",
              "'Index = &h1.", "'Data pool location = &h400200.", "'Pointer value at index = &h400300.",
              "'Pointer value at index references \"Caption\" property.",
              "'Number of VariantDescriptors popped off stack = &hC(= 48 pops).",
              "'Property value at index is assigned to CurrentObject.", "'Stack correction is performed (= 48 pops).",
              "'Stack operations: Pop x52"});
    // FE 98's "offset" &h2 selects the same slot as index 2, pointer &h400340. FE 99's bytes 10 80
    // read little-endian as &h8010. FE 9A's count &hA gives 40 pops. FE 9C and 9D differ only in
    // the operand items they record.
    ExpectCases({
        {"LateMemCall", Fe(0x98, {0x02, 0x00, 0x02, 0x00}),
         Join(kTwoWords,
              {"'Parameter 1 is offset into data pool.", "'Parameter 2 is number of Variants to be popped off stack.",
               "'Offset = &h2.", "'Number of Variants to be popped off stack = &h2(= 8 pops).",
               "'Data pool location = &h400200.", "'Pointer value at index = &h400340.",
               "'Pointer value at index references \"Refresh\" method.", "'Object being referenced is CurrentObject.",
               "'Method \"Refresh\" is applied to CurrentObject.", "'Stack correction is performed (= 8 pops).",
               "'Stack operations: Pop x8"}),
         "", Operands(2, 2)},
        {"LateMemLdVar", Fe(0x99, {0x10, 0x80, 0x01, 0x00}),
         Join(kTwoWords,
              {"'Parameter 1 is offset into memory.", "'Parameter 2 is index into data pool.", "'Offset = &h8010.",
               "'Index = &h1.", "'Data pool location = &h400200.", "'Pointer value at index = &h400300.",
               "'Pointer value at index references \"Caption\" property.", "'Object being referenced is CurrentObject.",
               "'PropertyValue of \"Caption\" property is retrieved from CurrentObject.",
               "'PropertyValue is typed as Variant.",
               "'VariantDescriptor of PropertyValue is stored into memory at offset location.",
               "'Address of offset location is pushed onto top of stack.", "'Stack operations: Push x1."}),
         "'Keyword: \"GET\".", Operands(2, 2)},
        {"LateMemCallLdVar",
         Fe(0x9A, {0x20, 0x00, 0x02, 0x00, 0x0A, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 3 = 2 bytes.",
          "'Parameter 1 is offset into memory.", "'Parameter 2 is index into data pool.",
          "'Parameter 3 is number of Variants to be popped off stack.", "'Offset = &h20.", "'Index = &h2.",
          "'Number of Variants to be popped off stack = &hA(= 40 pops).", "'Data pool location = &h400200.",
          "'Data value from data pool location = &h400340.", "'Pointer value at index references \"Refresh\" method.",
          "'Object being referenced is CurrentObject.", "'Method \"Refresh\" is applied to CurrentObject.",
          "'Method return value is typed as Variant.",
          "'VariantDescriptor of Method return value is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.", "'Stack correction is performed (= 40 pops).",
          "'Stack operations: Pop x40, push x1."},
         "'Call procedure: Object Method (\"Refresh\").",
         Operands(2, 2, 2)},
        {"LateMemSt",
         Fe(0x9B, {0x01, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h1.",
          "'Index points to Property.", "'Data pool location = &h400200.", "'Propery at index = \"Caption\".",
          "'VariantDescriptor of PropertyValue is popped off stack.", "'PropertyValue is assigned to CurrentObject.",
          "'Stack operations: Pop x4."},
         "'Keyword: \"LET\".",
         Operands(2)},
        {"LateMemCallSt, without operand items", Fe(0x9C, {0x01, 0x00, 0x0C, 0x00}), assignment,
         "'Array: Assign element.", kNoOperands},
        {"LateMemStAd, the same lines with items", Fe(0x9D, {0x01, 0x00, 0x0C, 0x00}), assignment,
         "'Array: Assign element.", Operands(2, 2)},
    });
}

// Members by description: the high word of a property description is its type, the low word its
// ID; FE A1 and A2 read it from operand byte 2, FE A3 and A5 from byte 0.
TEST(DescribersFE80toBFMembers, MembersByDescription) {
    // The bytes 01 02 03 04 read little-endian as &h4030201, printed without a leading zero. The
    // high word &h403 is the type and the low word &h201 is the ID.
    const Lines typeAndId403{"'Property description = &h4030201.", "'Property type = &h403.", "'Property ID = &h201."};
    // A0's 78 56 34 92 gives &h92345678. A3's and A5's 05 00 08 00 give &h80005: type &h8, ID &h5.
    // A4's count of 2 is 8 pops, and Pop x12 is 8 + 4. A5's count of 3 is 12 pops, and Pop x16 is
    // 12 + 4.
    ExpectCases({
        {"LateIdCall",
         Fe(0xA0, {0x78, 0x56, 0x34, 0x92, 0x01, 0x00}),
         {"'Parameter 1 = 4 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 usage is method description.",
          "'Parameter 2 is number of Variants to be popped off stack.", "'MethodDescription = &h92345678.",
          "'Number of Variants to be popped off stack = &h1(= 4 pops).", "'Method is executed on CurrentObject.",
          "'Stack correction is performed (= 4 pops).", "'Stack operations: Pop x4."},
         "'Call: Object Method.",
         Operands(4, 2)},
        {"LateIdLdVar", Fe(0xA1, {0x08, 0x00, 0x01, 0x02, 0x03, 0x04}),
         Join(Join({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 4 bytes.", "'Parameter 1 is offset into memory.",
                    "'Parameter 2 is property description (2 bytes = ID, 2 bytes = type).", "'Offset = &h8."},
                   typeAndId403),
              {"'PropertyValue is retrieved from property of CurrentObject.", "'Proprety value is typed as Variant.",
               "'Address of VariantDescriptor is pushed onto stack.", "'Stack operations: Push x1."}),
         "", Operands(2, 4)},
        {"LateIdCallLdVar", Fe(0xA2, {0x08, 0x00, 0x01, 0x02, 0x03, 0x04, 0x03, 0x00}),
         Join(Join({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 4 bytes.", "'Parameter 3 = 2 bytes.",
                    "'Parameter 1 is offset into memory.",
                    "'Parameter 2 property description (2 bytes = ID, 2 bytes = type).",
                    "'Parameter 3 is number of Variants to be popped off stack.", "'Offset = &h8."},
                   typeAndId403),
              {"'Number of Variants to be popped off stack = &h3(= 12 pops).",
               "'VariantDescriptor at top of stack represents object data.",
               "'Object data at top of stack is bound to CurrentObject.",
               "'Result is creation of child/sub-class object.", "'New child/sub-class object is typed as Variant.",
               "'VariantDescriptor of child/sub-class object is stored into memory at offset location.",
               "'Address of offset location is pushed onto stack.", "'Stack correction is performed (= 12 pops).",
               "'Stack operations: Pop x12, push x1."}),
         "'Keyword: \"GET\".", Operands(2, 4, 2)},
        {"LateIdSt",
         Fe(0xA3, {0x05, 0x00, 0x08, 0x00}),
         {"'Parameter 1 = 4 bytes.", "'Parameter 1 is property description (2 bytes = ID, 2 bytes = type).",
          "'Property description = &h80005.", "'Property type = &h8.", "'Property ID = &h5.",
          "'VariantDescriptor of PropertyValue is popped from top of stack (= 4 pops).",
          "'PropertyValue is assigned to property of CurrentObject.", "'Stack operations: Pop x4."},
         "",
         Operands(4)},
        {"LateIdCallSt",
         Fe(0xA4, {0x00, 0x00, 0x00, 0x80, 0x02, 0x00}),
         {"'Parameter 1 = 4 bytes.", "'Parameter 2 = 2 bytes.",
          "'Parameter 1 is offset into object's Descriptor table.",
          "'Parameter 2 is number of Variants to be popped off stack, -1.", "'Offset = &h80000000.",
          "'Number of Variants to be popped off stack = &h2(= 8 pops).",
          "'VariantDescriptor of PropertyValue is found at top of stack.",
          "'PropertyValue is assigned to CurrentObject's Property.",
          "'VariantDescriptor of PropertyValue is popped from stop of stack (= 4 pops).",
          "'Stack correction is performed (= 8 pops).", "'Stack operations: Pop x12"},
         "",
         Operands(4, 2)},
        {"LateIdStAd",
         Fe(0xA5, {0x05, 0x00, 0x08, 0x00, 0x03, 0x00}),
         {"'Parameter 1 = 4 bytes.", "'Parameter 2 = 2 bytes.",
          "'Parameter 1 is property description (2 bytes = ID, 2 bytes = type).",
          "'Parameter 2 is number of 16 byte parameters to be popped off stack.", "'Property description = &h80005.",
          "'Property type = &h8.", "'Property ID = &h5.", "'Parameter count = 3.",
          "'VariantDescriptor of pointer to Object/PropertyValue is popped from top of stack (= 4 pops).",
          "'PropertyValue is assigned to property via call to object at CurrentObject pointer.",
          "'Parameter count popped from stack = 3 (= 12 pops).", "'Stack operations: Pop x16."},
         "",
         Operands(4, 2)},
    });
}

// The indexed Variants: "(" without "=" after the count, and FE AE's own spelling of line 12.
TEST(DescribersFE80toBFMembers, IndexedVariants) {
    // The offset bytes FF FF are shown unsigned as &hFFFF, not as -1.
    const Lines head =
        Join(kTwoWords, {"'Parameter 1 is offset into memory.",
                         "'Parameter 2 is number of Variants to be popped off stack.", "'Offset = &hFFFF."});
    // These four lines are shared by FE AE and AF. The 8 pops of the correction come from the
    // count of 2.
    const Lines copied{"'Address of source VariantDescriptor array is popped off stack.",
                       "'Address of VariantDescriptor containing Index value is copied from (new) top of stack.",
                       "'VariantDescriptor at source Indexed position is copied to destination VariantDescriptor.",
                       "'Stack correction is performed (= 8 pops)."};
    // AE and AF differ only in the wording of the count line and in AE's spelling of
    // "Desscriptor". Both give Pop x9, which is 8 + 1. B0's count of 3 is 12 pops, and Pop x17 is
    // 12 + 5.
    ExpectCases({
        {"VarIndexLdVar", Fe(0xAE, {0xFF, 0xFF, 0x02, 0x00}),
         Join(Join(head, {"'Number of Variant data types popped off stack = &h2 (8 pops)."}),
              Join(copied, {"'Address of destination VariantDesscriptor is pushed onto stack.",
                            "'Stack operations: Pop x9, Push x1."})),
         "", Operands(2, 2)},
        {"VarIndexLdRfVar", Fe(0xAF, {0xFF, 0xFF, 0x02, 0x00}),
         Join(Join(head, {"'Number of Variants to be popped off stack = &h2 (8 pops)."}),
              Join(copied, {"'Address of destination VariantDescriptor is pushed onto stack.",
                            "'Stack operations: Pop x9, Push x1."})),
         "", Operands(2, 2)},
        {"VarIndexSt",
         Fe(0xB0, {0x03, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is number of VariantDescriptors used as function parameters, -1.",
          "'Number of VariantDescriptors used as function parameters = &h3 (= 12 pops).",
          "'Address of VariantArray structure is popped off stack ( = pop x1).",
          "'VariantDescriptor of indexed variant's value is found at (new) top-of-stack.",
          "'VariantDescriptor of indexed variant's index is found at (next new) top-of-stack.",
          "'Indexed variant is stored into VariantArray at indexed position.", "'Stack correction is performed.",
          "'Stack operations: Pop x17."},
         "",
         Operands(2)},
    });
}

// The counts are 16-bit: the largest gives pops of six digits, with no overflow.
TEST(DescribersFE80toBFMembers, TheLargestCountsGiveTheirFullPops) {
    // line indexes the description's Lines, and text is the expected line without its four-blank
    // indent.
    struct Case {
        Bytes code;
        int line;
        std::string text;
    };
    // &hFFFF × 4 = 262140. FE 9D and A5 add 4 to make 262144. FE AE adds 1 to make 262141. FE B0
    // adds 5 to make 262145. The expected lines differ in whether a period ends them.
    const Case cases[] = {
        {Fe(0x98, {0x01, 0x00, 0xFF, 0xFF}), 7, "'Number of Variants to be popped off stack = &hFFFF(= 262140 pops)."},
        {Fe(0x9D, {0x01, 0x00, 0xFF, 0xFF}), 13, "'Stack operations: Pop x262144"},
        {Fe(0xA5, {0, 0, 0, 0, 0xFF, 0xFF}), 13, "'Stack operations: Pop x262144."},
        {Fe(0xAE, {0, 0, 0xFF, 0xFF}), 13, "'Stack operations: Pop x262141, Push x1."},
        {Fe(0xB0, {0xFF, 0xFF}), 10, "'Stack operations: Pop x262145."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code[1]));
        Target run;
        const Description d = run.Describe(c.code);
        // Each expected text gets the four-blank indent prefixed before it is compared.
        EXPECT_EQ(d.Lines[c.line], "    " + c.text);
    }
}

// The literals: signed integers, the Currency integer unscaled, the single through the number-text
// helper.
TEST(DescribersFE80toBFMembers, LiteralValues) {
    struct Case {
        Bytes code;
        std::string value;
    };
    // B5 is a 2-byte signed value, so FF FF is -1. B8 and B9 are 4-byte signed values. B7's 10 27
    // 00 00 is 10000, shown as the integer and not divided down. The BA singles come out as 1.5,
    // -0.5 and 3.141593: at most six decimals, with no trailing zeros.
    const Case cases[] = {
        {Fe(0xB5, {0xFF, 0xFF}), "-1"},
        {Fe(0xB5, {0x00, 0x80}), "-32768"},
        {Fe(0xB5, {0xFF, 0x7F}), "32767"},
        {Fe(0xB8, {0xFF, 0xFF, 0xFF, 0xFF}), "-1"},
        {Fe(0xB8, {0x00, 0x00, 0x00, 0x80}), "-2147483648"},
        {Fe(0xB9, {0xFF, 0xFF, 0xFF, 0xFF}), "-1"},
        {Fe(0xB9, {0x00, 0x00, 0x00, 0x80}), "-2147483648"},
        {Fe(0xB9, {0xFF, 0xFF, 0xFF, 0x7F}), "2147483647"},
        {Fe(0xB7, {0x10, 0x27, 0x00, 0x00}), "10000"},
        {Fe(0xB7, {0x00, 0x00, 0x00, 0x80}), "-2147483648"},
        {Fe(0xBA, {0x00, 0x00, 0xC0, 0x3F}), "1.5"},
        {Fe(0xBA, {0x00, 0x00, 0x00, 0xBF}), "-0.5"},
        {Fe(0xBA, {0xDB, 0x0F, 0x49, 0x40}), "3.141593"},
        {Fe(0xBA, {0x00, 0x00, 0x00, 0x00}), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.code[1]) << " " << c.value);
        Target run;
        const Description d = run.Describe(c.code);
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Script.Operands.Count, 1);
        // The single operand is the whole code except its two lead bytes: 2 for B5 and 4 for the
        // rest.
        EXPECT_EQ(d.Script.Operands.Sizes[0], c.code.size() - 2);
        // The second byte picks the wording: B5, B8 and B9 share the integer lines, B7 has the
        // Currency lines, and BA falls to the default.
        switch (c.code[1]) {
            case 0xB5:
            case 0xB8:
            case 0xB9:
                // The parameter size comes from the code's length, so B5 reads "2 bytes" and B8
                // and B9 read "4 bytes".
                EXPECT_EQ(LinesFrom(d, 2),
                          Indented({"'Parameter 1 = " + std::to_string(c.code.size() - 2) + " bytes.",
                                    "'Parameter 1 is Integer value.", "'Integer value = " + c.value + ".",
                                    "'Integer value is pushed onto stack.", "'Stack operations: Push x1."}));
                EXPECT_EQ(d.Datum, "    'Integer data: " + c.value + ".");
                break;
            case 0xB7:
                // The 4-byte Currency value is widened to 8 bytes and pushed as two items. Its
                // last line has no trailing period.
                EXPECT_EQ(LinesFrom(d, 2),
                          Indented({"'Parameter 1 = 4 bytes.", "'Parameter 1 is 4-Byte signed Currency value.",
                                    "'4-Byte signed Currency value = " + c.value + ".",
                                    "'4-Byte signed Currency value is converted to 8-Byte signed Currency value.",
                                    "'8-Byte signed Currency value is pushed onto stack (= 2 pushes).",
                                    "'Stack operations: Push x2"}));
                EXPECT_EQ(d.Datum, "    'Currency data: " + c.value + ".");
                break;
            default:
                // The single value goes to the floating-point stack, so nothing is pushed and the
                // stack line reads "None.".
                EXPECT_EQ(LinesFrom(d, 2), Indented({"'Parameter 1 = 4 bytes.", "'Parameter 1 is 4-Byte data value.",
                                                     "'4-Byte data value = " + c.value + ".",
                                                     "'4-Byte data value is stored in FloatingPoint register stack.",
                                                     "'Stack operations: None."}));
                EXPECT_EQ(d.Datum, "    'FloatingPoint data: " + c.value + ".");
        }
    }
}

// The string literal and the member names are text as read: a line break stays raw in the line and
// is escaped only in the source line; braces are no template.
TEST(DescribersFE80toBFMembers, TextsReadFromTheTargetAreWrittenAsRead) {
    // shown is the text as the description line prints it; source is the text as the source line
    // prints it; pointer is the slot's address in hex.
    struct Case {
        std::uint8_t slot;
        std::string pointer, shown, source;
    };
    // Slot 3's carriage return stays raw in the description line but becomes <CR> in the source
    // line. Slot 4's braces come out unchanged.
    const Case cases[] = {
        {1, "400300", "Caption", "Caption"},
        {3, "400380", "a\rb", "a<CR>b"},
        {4, "4003C0", "{P1}", "{P1}"},
        {7, "400FFA", "end", "end"},  // the name runs to the end of the file without a terminator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Target run;
        // Describing at offset 9 labels the source line L00000009.
        const Description d = run.Describe(Fe(0xBF, {c.slot, 0x00}), 9);
        EXPECT_EQ(LinesFrom(d, 2),
                  Indented({"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.",
                            "'Index = &h" + std::to_string(c.slot) + ".", "'Pointer to string is pushed onto stack.",
                            "'Data pool location = &h400200.", "'Pointer value at index = &h" + c.pointer + ".",
                            "'Pointer value is pushed onto stack.", "'Pointer value points to StringText.",
                            "'StringText at Pointer = \"" + c.shown + "\".", "'Stack operations: Push x1."}));
        EXPECT_EQ(run.SourceLines(), Lines{"    L00000009:      'String data: \"" + c.source + "\"."});

        Target call;
        const Description member = call.Describe(Fe(0x9A, {0x00, 0x00, c.slot, 0x00, 0x00, 0x00}), 9);
        EXPECT_EQ(member.Lines[13], "    'Pointer value at index references \"" + c.shown + "\" method.");
        EXPECT_EQ(call.SourceLines(),
                  Lines{"    L00000009:      'Call procedure: Object Method (\"" + c.source + "\")."});
    }
}

// A name that starts in the last byte of the file has no whole character; one that starts past it,
// or below the image base, cannot be read.
TEST(DescribersFE80toBFMembers, ANameStopsAtTheEndOfTheFileAndAtItsCap) {
    {
        // Pointing slot 7 at the last byte leaves one byte, too few for a two-byte character. The
        // name comes out empty and the description does not fail.
        Target run;
        run.Slot(7, kImageBase + kImageSize - 1);
        // The last byte is made nonzero, so the empty name comes from the end of the file and not
        // from a zero terminator.
        run.image.back() = 'x';
        const Description d = run.Describe(Fe(0x9B, {0x07, 0x00}));
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[7], "    'Propery at index = \"\".");
    }
    // A name without a terminator is cut after its 64 KiB, however far the file goes on.
    Target run;
    // The image is grown to &h30000 zero bytes, so slot 7's address at file offset &h1000 now lies
    // inside the file.
    run.image.resize(0x30000, 0);
    run.Slot(7, kImageBase + 0x1000);
    // An 'n' goes on each even offset and the odd bytes stay zero. This gives 70000 two-byte
    // characters with no zero character among them, ending well before &h30000.
    for (std::size_t at = 0x1000; at < 0x1000 + 2 * 70000; at += 2) run.image[at] = 'n';
    const Description d = run.Describe(Fe(0x9B, {0x07, 0x00}));
    EXPECT_FALSE(d.Failed);
    // The cap counts bytes, so the name keeps kMaxTargetNameBytes / 2 characters. Since 70000
    // characters exceed the cap, it is the cut, not the file's end, that ends the name.
    EXPECT_EQ(d.Lines[7], "    'Propery at index = \"" + std::string(kMaxTargetNameBytes / 2, 'n') + "\".");
}

// Slot 0 holds 0, slot 5 an address below the image base, slot 6 one past the file's end, and
// index &h400 a slot past the file's end itself: every name read fails the description, which
// still advances past the instruction and leaves no failed read behind.
TEST(DescribersFE80toBFMembers, ANameThatCannotBeReadFailsTheDescription) {
    // FE 98 and 9C read slot 0, and FE 99, 9B, 9D and BF read slot 5. FE 9A and the second BF read
    // slot 6. The last BF's bytes 00 04 read little-endian as index &h400.
    const Bytes cases[] = {
        Fe(0x98, {0x00, 0x00, 0x01, 0x00}),
        Fe(0x99, {0x00, 0x00, 0x05, 0x00}),
        Fe(0x9A, {0x00, 0x00, 0x06, 0x00, 0x01, 0x00}),
        Fe(0x9B, {0x05, 0x00}),
        Fe(0x9C, {0x00, 0x00, 0x00, 0x00}),
        Fe(0x9D, {0x05, 0x00, 0x00, 0x00}),
        Fe(0xBF, {0x05, 0x00}),
        Fe(0xBF, {0x06, 0x00}),
        Fe(0xBF, {0x00, 0x04}),
    };
    for (const Bytes& code : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(code[1]) << " " << static_cast<int>(code[2]));
        Target run;
        // A fresh Target per case keeps a failed read from one instruction out of the next. The
        // shared check then covers the failure at offset 4.
        const Description d = run.Describe(code, 4);
        pcodetest::ExpectFailedAt4(run, d, code);
    }
}

}  // namespace
