// The lead-byte opcodes FC C0 to FC FF: LineInput, Error, Stop, Erase, End, Return, LBound and
// UBound, the typed exits, and the loads and stores of local variables.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "pcode/OpcodeTables.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Described;
using pcodetest::Fc;
using pcodetest::kUnassignedLines;
using pcodetest::Lines;
using pcodetest::RowDescription;

// C5 to C7, D2, D6 to DF, EE and EF have no instruction.
constexpr OpcodeSet kUnassigned("C5-C7 D2 D6-DF EE EF");
// FD and FE are assigned but give no detail beyond "(unknown)".
constexpr OpcodeSet kUndetailed("FD FE");
// The typed exits are CC to D1 and D3 to D5. D2, between them, is unassigned.
constexpr OpcodeSet kExits("CC-D1 D3-D5");

// Each opcode from 0xC0 to 0xFF gets the operand bytes 10 00. Two bytes cover the widest operand
// in this range (the 2-byte offsets; C4 reads one). The test checks the kind of each opcode and
// whether it ends the walk as a function.
TEST(DescribersFCC0toFF, UnassignedUndetailedAndDescribedOpcodesAreThoseOfTheInstructionSet) {
    const Describer& describer = DescriberFor(0xFC, 0xC0);
    for (int opcode = 0xC0; opcode <= 0xFF; ++opcode) {
        const auto op = static_cast<std::uint8_t>(opcode);
        SCOPED_TRACE(opcode);
        // The describer's own Unassigned set must match kUnassigned exactly, in both directions.
        EXPECT_EQ(describer.Unassigned.Contains(op), kUnassigned.Contains(op));
        const Described d(Fc(op, {0x10, 0x00}));
        const Lines lines = d.DescriptionLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0], "(unknown)") << "every opcode of the range has a block";
        if (kUnassigned.Contains(op)) {
            EXPECT_EQ(lines, kUnassignedLines);
            // Unlike the 80 to BF test, unassigned opcodes here are also checked to give no datum.
            EXPECT_EQ(d.description.Datum, "");
        } else if (kUndetailed.Contains(op)) {
            EXPECT_EQ(lines, (Lines{"    '(unknown)", "(unknown)"}));
            EXPECT_EQ(d.description.Datum, "");
        } else {
            EXPECT_NE(lines[1], "(unknown)");
        }
        // Only the exits end the procedure; each of them returns the procedure's value.
        EXPECT_EQ(d.EndSeen(), kExits.Contains(op));
        // ProcedureIsFunction is checked for every opcode, so no opcode outside kExits may set it.
        EXPECT_EQ(d.run.ctx.Pcode.ProcedureIsFunction, kExits.Contains(op));
    }
    // 48 blocks are 64 less the 16 unassigned: 3 for C5 to C7, 1 for D2, 10 for D6 to DF and 2 for
    // EE and EF.
    EXPECT_EQ(LeadFCC0toFFBlocks().size(), 48u) << "one block for each assigned opcode";
}

TEST(DescribersFCC0toFF, LineOneOfAGroupedOpcodeIsItsFirstMembersRow) {
    // Each pair maps a member to the first opcode of its group. D4 and D5 both point to D3.
    const std::vector<std::pair<std::uint8_t, std::uint8_t>> groups{
        {0xD4, 0xD3}, {0xD5, 0xD3}, {0xE3, 0xE2}, {0xE5, 0xE4}, {0xE8, 0xE7}, {0xF3, 0xF2}, {0xF5, 0xF4}};
    for (const auto& [member, first] : groups) {
        SCOPED_TRACE(static_cast<int>(member));
        // Both sides get the same operand bytes {1, 2}. The offset opcodes therefore read the same
        // offset, and any difference comes from the opcode alone.
        const Described a(Fc(member, {1, 2}));
        const Described b(Fc(first, {1, 2}));
        EXPECT_EQ(a.description.Lines[1], "    '" + RowDescription(OpcodeTable::LeadFC, first));
        EXPECT_EQ(a.DescriptionLines(), b.DescriptionLines());
        EXPECT_EQ(a.description.Datum, b.description.Datum);
    }
    // E7 and E8 are FLdR4 as E2 is, and told the same way.
    EXPECT_EQ(Described(Fc(0xE8, {1, 2})).DescriptionLines(), Described(Fc(0xE2, {1, 2})).DescriptionLines());
    // D3 to D5 are told as CE.
    EXPECT_EQ(Described(Fc(0xD4)).DescriptionLines(), Described(Fc(0xCE)).DescriptionLines());
}

struct LinesCase {
    Bytes Code;
    Lines Expected;     // line 2 onward, each behind four blanks
    std::string Datum;  // "" for none
};

void ExpectCases(const std::vector<LinesCase>& cases) {
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Code[1]));
        Described d(c.Code);
        // For a grouped member, the row of the opcode itself is used here, so these cases must be
        // first members or ungrouped opcodes.
        Lines expected{"    '" + RowDescription(OpcodeTable::LeadFC, c.Code[1])};
        for (const std::string& sentence : c.Expected) expected.push_back("    " + sentence);
        EXPECT_EQ(d.DescriptionLines(), expected);
        EXPECT_EQ(d.description.Datum, c.Datum.empty() ? "" : "    " + c.Datum);
        EXPECT_EQ(d.run.SourceLines().size(), c.Datum.empty() ? 0u : 1u);
        EXPECT_EQ(d.nextOffset, c.Code.size());
        EXPECT_FALSE(d.readOutside);
    }
}

// C4's one-byte parameter is printed in hex without padding, so 0x7F reads &h7F and 0x00 reads
// &h0. In both cases the parameter is one byte and the description is otherwise the same.
TEST(DescribersFCC0toFF, Statements) {
    ExpectCases({
        {Fc(0xC0),
         {"'String destination address is popped off stack.", "'File handle number is popped off stack.",
          "'<LineInput> operation is performed.", "'Retrieved data is stored at destination address.",
          "'Stack operations: Pop x2."},
         "'Keyword: \"LINEINPUT#\"."},
        {Fc(0xC1), {"'Error number is popped off stack.", "'Stack operations: Pop x1."}, "'Keyword: \"ERROR\"."},
        // Four description lines and no datum: no source line.
        {Fc(0xC2),
         {"'Application is terminated.", "'Appropriate classes are destroyed.", "'Appropriate memory is freed."},
         ""},
        {Fc(0xC3),
         {"'Address of ArrayDescriptor is popped off stack.", "'Array elements are initialized to default data.",
          "'Stack operations: Pop x1."},
         "'Keyword: \"ERASE\"."},
        {Fc(0xC4, {0x7F}),
         {"'Parameter 1 = 1 byte.", "'Parameter 1 is unused.", "'Parameter 1 = &h7F.",
          "'Current value of Instruction Pointer is saved.", "'The next opcode is retrieved.",
          "'Program flow continues normally.", "'Stack operations: None."},
         ""},
        {Fc(0xC4, {0x00}),
         {"'Parameter 1 = 1 byte.", "'Parameter 1 is unused.", "'Parameter 1 = &h0.",
          "'Current value of Instruction Pointer is saved.", "'The next opcode is retrieved.",
          "'Program flow continues normally.", "'Stack operations: None."},
         ""},
        {Fc(0xC8), {"'Stack operations: None."}, "'Flow control: End application."},
        {Fc(0xC9),
         {"'<Return From Gosub> address is popped off stack.",
          "'Program execution continues from <Return From Gosub> address.", "'Stack operations: Pop x1."},
         "'Flow control: Return."},
        {Fc(0xCA),
         {"'Element number of desired array is popped off stack.", "'Pointer to array descriptor is popped off stack.",
          "'<LBound> operation is performed.", "'Result of operation is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'Keyword: \"LBOUND()\"."},
        {Fc(0xCB),
         {"'Element number of desired array is popped off stack.", "'Pointer to array descriptor is popped off stack.",
          "'<UBound> operation is performed.", "'Result of operation is pushed onto stack.",
          "'Stack operations: Pop x2, Push x1."},
         "'Keyword: \"UBOUND()\"."},
    });
}

// Exits returning 1-byte, 2-byte or Currency values push onto the caller's stack. Currency needs
// Push x2. The 4-byte and 8-byte returns go to the FloatingPoint register with no stack operation.
// CE and D3 to D5 give only the String line, with no stack line.
TEST(DescribersFCC0toFF, TypedExits) {
    const std::string exit = "'Flow control: Exit procedure.";
    const Lines toCaller{"'Return value is pushed onto caller's stack.",
                         "'Stack push occurs immediately before caller's next opcode is executed."};
    const Lines toRegister{"'Return value is stored into FloatingPoint register.",
                           "'FloatingPoint store occurs immediately before caller's next opcode is executed.",
                           "'Stack operations: None."};
    // The lambda puts the type line first, then the shared middle lines. It adds the last line
    // only when one is given, so the register exits end with toRegister's own stack line.
    const auto lines = [](std::string first, const Lines& middle, std::string last = "") {
        Lines out{std::move(first)};
        out.insert(out.end(), middle.begin(), middle.end());
        if (!last.empty()) out.push_back(std::move(last));
        return out;
    };
    const Lines string{"'Return value is String data type."};
    // Every exit reports the same exit datum and so adds one source line.
    ExpectCases({
        {Fc(0xCC),
         lines("'Return value is 1-Byte Unsigned Integer data type.", toCaller,
               "'Stack operations: Push x1 (caller stack)."),
         exit},
        {Fc(0xCD),
         lines("'Return value is 2-Byte Integer data type.", toCaller, "'Stack operations: Push x1 (caller stack)."),
         exit},
        {Fc(0xCE), string, exit},
        {Fc(0xCF), lines("'Return value is 4-Byte data type.", toRegister), exit},
        {Fc(0xD0), lines("'Return value is 8-Byte data type.", toRegister), exit},
        {Fc(0xD1),
         lines("'Return value is Currency data type.", toCaller, "'Stack operations: Push x2 (caller stack)."), exit},
        {Fc(0xD3), string, exit},
        {Fc(0xD4), string, exit},
        {Fc(0xD5), string, exit},
    });
}

TEST(DescribersFCC0toFF, LoadsAndStoresOfLocalVariables) {
    // The offset lines, then the opcode's own lines.
    const auto at = [](std::string offset, Lines own) {
        Lines lines{"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h" + offset + "."};
        lines.insert(lines.end(), own.begin(), own.end());
        return lines;
    };
    // Little-endian bytes for the offset &hFF10, shared by most cases.
    const Bytes ff10{0x10, 0xFF};
    // Only the object stores F8 and FF report the SET keyword as a datum. Every other load and
    // store here has none.
    const std::string set = "'Keyword: \"SET\".";
    // E6 and EC give the same lines, as do E2 and E7. E9 and EA copy to the FloatingPoint register
    // stack with no stack operation.
    ExpectCases({
        {Fc(0xE0, ff10),
         at("FF10", {"'Data is retrieved from memory at offset.", "'Data is pushed onto stack.",
                     "'Stack operations: Push x1."}),
         ""},
        {Fc(0xE0, {0x00, 0x00}),
         at("0", {"'Data is retrieved from memory at offset.", "'Data is pushed onto stack.",
                  "'Stack operations: Push x1."}),
         ""},
        {Fc(0xE1, ff10),
         at("FF10", {"'2-Byte Integer value is retrieved from memory at offset.",
                     "'2-Byte Integer value is pushed onto stack.", "'Stack operations: Push x1."}),
         ""},
        {Fc(0xE2, ff10),
         at("FF10", {"'4-Byte data value is retrieved from memory at offset.",
                     "'4-Byte data value is pushed onto stack.", "'Stack operations: Push x1."}),
         ""},
        {Fc(0xE7, {0x08, 0x00}),
         at("8", {"'4-Byte data value is retrieved from memory at offset.", "'4-Byte data value is pushed onto stack.",
                  "'Stack operations: Push x1."}),
         ""},
        {Fc(0xE4, ff10),
         at("FF10", {"'8-Byte data value is retrieved from memory at offset.",
                     "'8-Byte data value is pushed onto stack.", "'Stack operations: Push x2."}),
         ""},
        {Fc(0xE6, ff10),
         at("FF10", {"'Data at offset is reference to variable.", "'Address of offset is pushed onto stack.",
                     "'Stack operations: Push x1."}),
         ""},
        {Fc(0xEC, ff10),
         at("FF10", {"'Data at offset is reference to variable.", "'Address of offset is pushed onto stack.",
                     "'Stack operations: Push x1."}),
         ""},
        {Fc(0xE9, ff10),
         at("FF10", {"'4-Byte data value is located at offset.",
                     "'4-Byte data value is copied onto FloatingPoint register stack.", "'Stack operations: None."}),
         ""},
        {Fc(0xEA, ff10),
         at("FF10", {"'8-Byte data value is located at offset.",
                     "'8-Byte data value is copied onto FloatingPoint register stack.", "'Stack operations: None."}),
         ""},
        {Fc(0xEB, ff10),
         at("FF10", {"'Address of object is found at offset location.",
                     "'Address of object is stored into CurrentObject pointer.", "'Object becomes the CurrentObject.",
                     "'Stack operations: None."}),
         ""},
        {Fc(0xED, ff10),
         at("FF10", {"'VariantDescriptor at offset is copied to stack (= 4 pushes).", "'Stack operations: Push x4."}),
         ""},
        {Fc(0xF0, ff10),
         at("FF10", {"'1-Byte Unsigned Integer value to be stored is popped off stack.",
                     "'1-Byte Unsigned Integer value is stored into memory at offset.", "'Stack operations: Pop x1."}),
         ""},
        {Fc(0xF1, ff10),
         at("FF10", {"'2-Byte Integer value to be stored is popped off stack.",
                     "'2-Byte Integer value is stored into memory at offset.", "'Stack operations: Pop x1."}),
         ""},
        {Fc(0xF2, ff10),
         at("FF10", {"'4-Byte data value to be stored is popped off stack.",
                     "'4-Byte data value is stored into memory at offset.", "'Stack operations: Pop x1."}),
         ""},
        // Two blanks before "is".
        {Fc(0xF4, ff10),
         at("FF10", {"'8-Byte data value to be stored  is popped off stack (= 2 pops).",
                     "'8-Byte data value is stored into memory at offset location.", "'Stack operations: Pop x2."}),
         ""},
        {Fc(0xF6, ff10),
         at("FF10",
            {"'Address of VariantDescriptor is popped off stack.",
             "'VariantDescriptor data is stored into memory at offset location.", "'Stack operations: Pop x1."}),
         ""},
        {Fc(0xF7, ff10),
         at("FF10", {"'Address of string is popped off stack.",
                     "'Address of string is stored into memory at offset location.", "'Stack operations: Pop x1."}),
         ""},
        {Fc(0xF8, ff10),
         at("FF10", {"'Pointer to object is popped off stack.",
                     "'Pointer to object is stored into memory at offset location.", "'Stack operations: Pop x1."}),
         set},
        {Fc(0xF9, ff10),
         at("FF10", {"'Data to be stored is popped off FloatingPoint register ST0.",
                     "'Data is stored into memory at offset location.", "'Stack operations: None."}),
         ""},
        {Fc(0xFA, ff10),
         at("FF10", {"'Data to be stored (8 bytes) is popped off FloatingPoint register ST0.",
                     "'Data is stored into memory at offset location.", "'Stack operations: None."}),
         ""},
        {Fc(0xFB, ff10),
         at("FF10",
            {"'Object address is popped off stack.", "'Object address is typed as Variant.",
             "'VariantDescriptor of Object is stored into memory at offset location.", "'Stack operations: Pop x1."}),
         ""},
        {Fc(0xFC, ff10),
         at("FF10",
            {"'Address of object or object's function is found at top of stack.", "'Address is popped off stack.",
             "'Address is converted to Variant data type.",
             "'VariantDescriptor of address is stored into memory at offset location.", "'Stack operations: Pop x1."}),
         ""},
        {Fc(0xFF, {0x00, 0x80}),
         at("8000", {"'Object/function/method address is popped off stack.",
                     "'Object/function/method address is stored into memory at offset location.",
                     "'Stack operations: Pop x1."}),
         set},
    });
}

// The sole opcode in this range with a one-byte operand item is C4. Each offset opcode in E0 to
// ED, F0 to FC and FF has one two-byte item. All others have none, including the undetailed FD and
// FE and the unassigned EE and EF.
TEST(DescribersFCC0toFF, OnlyTheOperandBlocksGiveTheScriptOperandItems) {
    // This set skips EE and EF, which are unassigned, and FD and FE, which are undetailed,
    // although they sit among the offset opcodes.
    constexpr OpcodeSet offsets("E0-ED F0-FC FF");
    for (int opcode = 0xC0; opcode <= 0xFF; ++opcode) {
        const auto op = static_cast<std::uint8_t>(opcode);
        // Two zero operand bytes are enough for both the one-byte and the two-byte operands.
        const Described d(Fc(op, {0, 0}));
        const ScriptOperands& items = d.description.Script.Operands;
        if (op == 0xC4) {
            EXPECT_EQ(items.Count, 1);
            EXPECT_EQ(items.Sizes[0], 1);
        } else if (offsets.Contains(op)) {
            EXPECT_EQ(items.Count, 1) << opcode;
            EXPECT_EQ(items.Sizes[0], 2) << opcode;
        } else {
            EXPECT_EQ(items.Count, 0) << opcode;
        }
        // No opcode in this range marks its operands as a list.
        EXPECT_FALSE(items.List) << opcode;
    }
}

// FD takes two operand bytes that are shown only on the opcode line, after its mnemonic. The walk
// still skips them, giving a next offset of 4. With no datum, no source line is added.
TEST(DescribersFCC0toFF, UndetailedStoresShowTheirOperandBytesOnlyInTheOpcodeLine) {
    Described d(Fc(0xFD, {0x34, 0x12}));
    EXPECT_EQ(d.run.Details(), (Lines{"L00000000: ", "    'FC FD, FStVarUnk, 34, 12", "    '(unknown)", "(unknown)"}));
    EXPECT_EQ(d.nextOffset, 4u);
    EXPECT_TRUE(d.run.SourceLines().empty());
}

}  // namespace
