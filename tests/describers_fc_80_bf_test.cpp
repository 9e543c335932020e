// The lead-byte opcodes FC 80 to FC BF: Input items, pops, array element loads and stores, Mid and
// LineInput on Variants.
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
using pcodetest::Join;
using pcodetest::kFailure;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kUnassignedLines;
using pcodetest::Lines;
using pcodetest::RowDescription;

constexpr OpcodeSet kUnassigned("9E 9F");
constexpr OpcodeSet kUndetailed("80-88 AB-AF B3-BA BC-BE");

// Walks all 64 second bytes from 0x80 to 0xBF and sorts each into one of three kinds: unassigned,
// undetailed or described. Each opcode gets four zero operand bytes. That covers the longest
// operand list in the range (8F reads four), so no block runs out of code while the kinds are
// checked.
TEST(DescribersFC80toBF, UnassignedUndetailedAndDescribedOpcodesAreThoseOfTheInstructionSet) {
    // The describer chosen by lead byte FC and second byte 0x80 carries its own Unassigned set.
    // The loop checks that this set agrees, opcode by opcode, with kUnassigned here.
    const Describer& describer = DescriberFor(0xFC, 0x80);
    for (int opcode = 0x80; opcode <= 0xBF; ++opcode) {
        const auto op = static_cast<std::uint8_t>(opcode);
        SCOPED_TRACE(opcode);
        // Both sides must agree in both directions, so an opcode missing from either set fails
        // here, not only a wrongly added one.
        EXPECT_EQ(describer.Unassigned.Contains(op), kUnassigned.Contains(op));
        const Described d(Fc(op, {0, 0, 0, 0}));
        const Lines lines = d.DescriptionLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0], "(unknown)") << "every opcode of the range has a block";
        if (kUnassigned.Contains(op)) {
            // An unassigned opcode yields the shared kUnassignedLines exactly, whatever its
            // operand bytes.
            EXPECT_EQ(lines, kUnassignedLines);
        } else if (kUndetailed.Contains(op)) {
            // An undetailed opcode yields exactly two lines: its own first line, whatever the
            // block gives, and then "(unknown)". It has no datum and no script operands.
            EXPECT_EQ(lines, (Lines{lines[0], "(unknown)"}));
            EXPECT_EQ(d.description.Datum, "");
            EXPECT_EQ(d.description.Script.Operands.Count, 0);
        } else {
            // A described opcode must give more than the opcode line and one further line, and
            // that further line must not be the undetailed "(unknown)".
            EXPECT_GT(lines.size(), 2u);
            EXPECT_NE(lines[1], "(unknown)");
        }
    }
    // 62 blocks are the 64 second bytes less the two unassigned ones, 9E and 9F.
    EXPECT_EQ(LeadFC80toBFBlocks().size(), 62u) << "one block for each assigned opcode";
}

TEST(DescribersFC80toBF, LineOneOfAGroupedOpcodeIsItsFirstMembersRow) {
    const std::vector<std::pair<std::uint8_t, std::string>> cases{
        {0x80, "(unknown)"},
        {0x82, RowDescription(OpcodeTable::LeadFC, 0x81)},
        {0x83, RowDescription(OpcodeTable::LeadFC, 0x82)},
        {0x93, RowDescription(OpcodeTable::LeadFC, 0x92)},
        {0x95, RowDescription(OpcodeTable::LeadFC, 0x94)},
        {0x98, RowDescription(OpcodeTable::LeadFC, 0x97)},
        {0xA3, RowDescription(OpcodeTable::LeadFC, 0xA2)},
        {0xA5, RowDescription(OpcodeTable::LeadFC, 0xA4)},
        {0xAB, "Store single element of array."},
        {0xB3, "Load address of single element of array."},
        {0xB5, "Store single element of array."},
        {0xBB, "Perform <Mid$> operation on Variant."},
    };
    for (const auto& [opcode, description] : cases) {
        const Described d(Fc(opcode));
        // The opcode is printed as an int so that a failure names it as a number rather than as a
        // raw char.
        EXPECT_EQ(d.description.Lines[1], "    '" + description) << static_cast<int>(opcode);
    }
    // The members of a pair are described alike.
    for (const auto& [member, first] : std::vector<std::pair<std::uint8_t, std::uint8_t>>{
             {0x93, 0x92}, {0x95, 0x94}, {0x98, 0x97}, {0xA3, 0xA2}, {0xA5, 0xA4}}) {
        const Described a(Fc(member));
        const Described b(Fc(first));
        EXPECT_EQ(a.DescriptionLines(), b.DescriptionLines()) << static_cast<int>(member);
        EXPECT_EQ(a.description.Datum, b.description.Datum) << static_cast<int>(member);
    }
}

// Code is the full byte sequence: the FC lead byte, the second byte, then any operand bytes.
// Expected holds the description sentences without their indent.
struct LinesCase {
    Bytes Code;
    Lines Expected;     // line 2 onward, each behind four blanks
    std::string Datum;  // "" for none
};

void ExpectCases(const std::vector<LinesCase>& cases) {
    for (const LinesCase& c : cases) {
        // Code[1] is the second opcode byte, since Code[0] is always the FC lead byte.
        SCOPED_TRACE(static_cast<int>(c.Code[1]));
        Described d(c.Code);
        Lines expected{d.description.Lines[1]};
        for (const std::string& sentence : c.Expected) expected.push_back("    " + sentence);
        EXPECT_EQ(d.DescriptionLines(), expected);
        // An empty datum must stay empty. It is not turned into four blanks, so "no datum" is told
        // apart from a blank one.
        EXPECT_EQ(d.description.Datum, c.Datum.empty() ? "" : "    " + c.Datum);
        // Only a datum produces a source line. Opcodes without one leave the source listing
        // untouched.
        EXPECT_EQ(d.run.SourceLines().size(), c.Datum.empty() ? 0u : 1u);
        // The describer must consume exactly its operand bytes. For example, Fc(0x8D, {0x02,
        // 0x00}) is four bytes long, so the next offset is 4.
        EXPECT_EQ(d.nextOffset, c.Code.size());
        EXPECT_FALSE(d.readOutside);
    }
}

TEST(DescribersFC80toBF, PopsAndElementsOfSeveralDimensions) {
    // For 8D and 8E the pop count is the dimension count plus one, for the ArrayDescriptor
    // address. So 2 dimensions give Pop x3, &hA gives Pop x11, and &hFFFF gives Pop x65536, which
    // shows the count is not held in 16 bits. The two operand bytes are little-endian, so {0xFF,
    // 0xFF} reads &hFFFF.
    ExpectCases({
        {Fc(0x89),
         {"'Stack pointer is decremented by 4.", "'4-Byte data source is FloatingPoint register stack.",
          "'Data is copied to stack at new stack pointer position.", "'Result is equivalent to one stack push.",
          "'Stack operations: Push x1."},
         ""},
        {Fc(0x8A),
         {"'Stack pointer is decremented by 8.", "'8-Byte data source is FloatingPoint register stack.",
          "'Data is copied to stack at new stack pointer position.", "'Result is equivalent to two stack pushes.",
          "'Stack operations: Push x2."},
         ""},
        {Fc(0x8B), {"'Data is popped off stack.", "'Data is discarded.", "'Stack operations: Pop x1."}, ""},
        {Fc(0x8C),
         {"'Address of VariantDescriptor is popped off stack.", "'Push VariantDescriptor data onto stack (= 4 pushes).",
          "'Stack operations: Pop x1, Push x4."},
         ""},
        // The dimension count in hexadecimal, the pop count in decimal.
        {Fc(0x8D, {0x02, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is number of dimensions in array.", "'Number dimensions = &h2.",
          "'Address of ArrayDescriptor is popped off stack.",
          "'Value of each dimension is popped off stack in reverse order.",
          "'Address of desired array element is calculated.",
          "'Address of desired array item is stored into CurrentObject pointer.", "'Stack operations: Pop x3."},
         "'Array: Assign element."},
        {Fc(0x8D, {0x0A, 0x00}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is number of dimensions in array.", "'Number dimensions = &hA.",
          "'Address of ArrayDescriptor is popped off stack.",
          "'Value of each dimension is popped off stack in reverse order.",
          "'Address of desired array element is calculated.",
          "'Address of desired array item is stored into CurrentObject pointer.", "'Stack operations: Pop x11."},
         "'Array: Assign element."},
        {Fc(0x8E, {0xFF, 0xFF}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is number of dimensions in array.", "'Number dimensions = &hFFFF.",
          "'Address of ArrayDescriptor is popped off stack.",
          "'Value of each dimension is popped off stack in reverse order.",
          "'Address of desired array element is calculated.", "'Address of desired array item is calculated.",
          "'Address of desired array item is pushed onto stack.", "'Stack operations: Pop x65536, Push x1."},
         "'Array: Assign element."},
        // Fourteen lines, the last without a full stop, and no datum.
        {Fc(0x8F, {0x34, 0x12, 0x00, 0x80}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is index of destination array element.", "'Offset = &h1234.", "'Index = &h8000.",
          "'VariantDescriptor of destination array is found in memory at offset location.",
          "'Address of destination array data is retrieved from VariantDescriptor data value.",
          "'Address of destination indexed array element is determined.",
          "'Address of VariantDescriptor of source data is popped from stack.",
          "'VariantDescriptor of source data is copied to destination at indexed location (16 bytes).",
          "'VariantDescriptor of source data is erased.", "'Stack operations: Pop x1"},
         ""},
    });
}

// The single-index loads share two leading pop lines. Each case adds only its own tail, except 9B
// and B2, whose wording of the index line differs and is spelled out in full.
TEST(DescribersFC80toBF, SingleIndexLoads) {
    const Lines head{"'Address of ArrayDescriptor is popped off stack.",
                     "'Index of array element is popped off stack."};
    // The lambda copies the head for each call, so one case's tail never leaks into the next.
    const auto with = [&](Lines tail) {
        Lines lines = head;
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    // Most loads report this retrieve datum. 9D reports an assignment instead, as its own comment
    // notes.
    const std::string retrieve = "'Array: Retrieve element.";
    // 90, 91, 92 and 97 share one description. 94 pushes two values, 99 and 9A go to the
    // FloatingPoint register stack with no push, and 96 pushes a VariantDescriptor address.
    ExpectCases({
        {Fc(0x90), with({"'Value of indexed array item is pushed onto stack.", "'Stack operations: Pop x2, Push x1."}),
         retrieve},
        {Fc(0x91), with({"'Value of indexed array item is pushed onto stack.", "'Stack operations: Pop x2, Push x1."}),
         retrieve},
        {Fc(0x92), with({"'Value of indexed array item is pushed onto stack.", "'Stack operations: Pop x2, Push x1."}),
         retrieve},
        {Fc(0x97), with({"'Value of indexed array item is pushed onto stack.", "'Stack operations: Pop x2, Push x1."}),
         retrieve},
        {Fc(0x94),
         with({"'Value of indexed array item is pushed onto stack (= 2 pushes).",
               "'Stack operations: Pop x2, Push x2."}),
         retrieve},
        {Fc(0x96), with({"'Address of VariantDescriptor is pushed onto stack.", "'Stack operations: Pop x2, Push x1."}),
         retrieve},
        {Fc(0x99),
         with({"'Value of indexed array item is pushed onto FloatingPoint register stack.",
               "'Stack operations: Pop x2."}),
         retrieve},
        {Fc(0x9A),
         with({"'Value of indexed array item is pushed onto FloatingPoint register stack.",
               "'Stack operations: Pop x2."}),
         retrieve},
        {Fc(0x9B),
         {"'Address of ArrayDescriptor is popped off stack.", "'Index of desired array element is popped off stack.",
          "'Address of desired array element is calculated.",
          "'Address of desired array element is stored in CurrentObject pointer.", "'Stack operations: Pop x2."},
         retrieve},
        {Fc(0x9C),
         with({"'Address of reference to indexed item is calculated.",
               "'Address of reference to indexed item is pushed onto stack.", "'Stack operations: Pop x2, Push x1."}),
         retrieve},
        // A load whose datum speaks of an assignment; "push" in lower case.
        {Fc(0x9D),
         with({"'Array element data is accessed as Variant data type.",
               "'VariantDescriptor of array element data is pushed onto stack (= 4 pushes).",
               "'Stack operations: Pop x2, push x4."}),
         "'Array: Assign element."},
        // Its offset operand and the two ways the element is used, indented behind "' ".
        {Fc(0xB2, {0x10, 0xFF}),
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hFF10.",
          "'Address of ArrayDescriptor is popped off stack.", "'Index of array element is popped off stack.",
          "'Address of desired array element is calculated.", "'When array element is manipulate ByVal:",
          "' Address of desired array element is pushed onto stack.", "' Offset value is ignored.",
          "' Stack operations: Pop x2, Push x1.", "'When array element is manipulate ByRef:",
          "' Address of desired array element is stored into memory at offset location.",
          "' Address of offset location is pushed onto stack.", "' Stack operations: Pop x2, Push x1."},
         retrieve},
    });
}

// The store lambda opens with "array structure" wording. A7 and B1 name the ArrayDescriptor
// instead and list their lines in full.
TEST(DescribersFC80toBF, SingleIndexStores) {
    // Like the loads' helper, this lambda builds a fresh list for each case by appending the tail
    // to the two shared pop lines.
    const auto store = [](Lines tail) {
        Lines lines{"'Address of array structure is popped off stack.", "'Index of array element is popped off stack."};
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    // Only A7, A8 and B1 report the assign datum. The numeric, Variant and FloatingPoint stores
    // have none and so add no source line.
    const std::string assign = "'Array: Assign element.";
    ExpectCases({
        // Several stack lines have no full stop, and only the string and address stores a datum.
        {Fc(0xA0),
         store({"'1-byte Unsigned Integer value to be stored is popped off stack.",
                "'1-byte Unsigned Integer value is stored into indexed location.", "'Stack operations: Pop x3"}),
         ""},
        {Fc(0xA1),
         store({"'2-Byte Integer value to be stored is popped off stack.",
                "'2-Byte Integer value is stored into indexed location.", "'Stack operations: Pop x3"}),
         ""},
        {Fc(0xA2),
         store({"'4-Byte Integer value to be stored is popped off stack.",
                "'4-Byte Integer value is stored into indexed location.", "'Stack operations: Pop x3"}),
         ""},
        {Fc(0xA4),
         store({"'Currency value to be stored is popped off stack (= 2 pops).",
                "'Currency value is stored into indexed location.", "'Stack operations: Pop x4"}),
         ""},
        {Fc(0xA6),
         store({"'Variant value to be stored is popped off stack.", "'Variant value is stored into indexed location.",
                "'Stack operations: Pop x3"}),
         ""},
        {Fc(0xA7),
         {"'Address of ArrayDescriptor is popped off stack.", "'Index of array element is popped off stack.",
          "'Address of source string is popped off stack.",
          "'Address of source string is stored into array at index location.", "'Stack operations: Pop x3."},
         assign},
        {Fc(0xA8),
         store({"'Target address is popped off stack.", "'Target address is stored into array at index location.",
                "'Stack operations: Pop x3."}),
         assign},
        {Fc(0xA9),
         store({"'4-Byte data value to be stored is popped off FloatingPoint register.",
                "'4-Byte value is stored into indexed location.", "'Stack operations: Pop x2"}),
         ""},
        {Fc(0xAA),
         store({"'8-Byte data value to be stored is popped off FloatingPoint register.",
                "'8_Byte data value is stored into indexed location.", "'Stack operations: Pop x2"}),
         ""},
        {Fc(0xB0),
         store({"'Address of source VariantDescriptor is popped off stack.",
                "'Data at source VariantDescroptor is copied into indexed location in array.",
                "'Stack operations: Pop x3"}),
         ""},
        {Fc(0xB1),
         {"'Address of ArrayDescriptor is popped off stack.", "'Index of array element is popped off stack.",
          "'Address of source string is popped off stack.", "'Source string is copied to destination string.",
          "'Address of destination string is stored into array at index location.", "'Stack operations: Pop x3."},
         assign},
    });
}

// BB and BF act on Variants. Each reports a keyword datum with the keyword in double quotes, so
// each adds one source line.
TEST(DescribersFC80toBF, MidAndLineInputOnVariants) {
    ExpectCases({
        {Fc(0xBB),
         {"'Pointer to VariantDescriptor of replacement string data is popped off stack.",
          "'<Length> of replacement string is popped off stack.",
          "'<Start> position for replacement string is popped off stack.",
          "'Pointer to VariantDescriptor of original string data is popped off stack.",
          "'Replacement string is copied into original string.", "'Replacement string begins at <Start> position.",
          "'Replacement string continues for <Length> characters.", "'Stack operations: Pop x4."},
         "'Keyword: \"MID$\"."},
        {Fc(0xBF),
         {"'VariantDescriptor address is popped off stack.", "'File handle number is popped off stack.",
          "'<LineInput> operation is performed.", "'Retrieved data is stored at destination address.",
          "'Stack operations: Pop x2."},
         "'Keyword: \"LINEINPUT#\"."},
    });
}

// BC and BE are undetailed but still take two operand bytes. The walk must print those bytes after
// the mnemonic on the opcode line and skip them. It must not describe them, so nextOffset is 4:
// FC, the opcode and two operand bytes.
TEST(DescribersFC80toBF, OperandBytesOfUndetailedOpcodesStandOnlyInTheOpcodeLine) {
    for (const std::uint8_t opcode : {std::uint8_t{0xBC}, std::uint8_t{0xBE}}) {
        const Described d(Fc(opcode, {0x34, 0x12}));
        // The mnemonic is read from the LeadFC table indexed by the second byte, so the expected
        // opcode line follows whatever that table holds.
        const std::string mnemonic(OpcodeRows(OpcodeTable::LeadFC)[opcode].Mnemonic);
        // Details shows the "L00000000: " label for offset zero, then the opcode line with the
        // uppercase hex bytes in order. After that come the indented "(unknown)" line and an
        // unindented "(unknown)" line.
        EXPECT_EQ(
            d.run.Details(),
            (Lines{"L00000000: ", "    'FC " + std::string(opcode == 0xBC ? "BC" : "BE") + ", " + mnemonic + ", 34, 12",
                   "    '(unknown)", "(unknown)"}));
        EXPECT_EQ(d.nextOffset, 4u);
        EXPECT_EQ(d.description.Script.Operands.Count, 0);
    }
}

// Every opcode gets four zero operand bytes. Only 8F, with offset and index, gives two script
// operand items; 8D, 8E and B2 give one; every other opcode, including the undetailed BC and BE,
// gives none.
TEST(DescribersFC80toBF, OnlyTheOperandBlocksGiveTheScriptOperandItems) {
    for (int opcode = 0x80; opcode <= 0xBF; ++opcode) {
        const auto op = static_cast<std::uint8_t>(opcode);
        const Described d(Fc(op, {0, 0, 0, 0}));
        const ScriptOperands& items = d.description.Script.Operands;
        // For example, 0x8F gives 2, 0xB2 gives 1 and 0x90 gives 0.
        const int expected = op == 0x8F ? 2 : (op == 0x8D || op == 0x8E || op == 0xB2) ? 1 : 0;
        EXPECT_EQ(items.Count, expected) << opcode;
        // Every item these blocks give is two bytes wide. The index is cast because Sizes is
        // indexed by size_t.
        for (int k = 0; k < items.Count; ++k) EXPECT_EQ(items.Sizes[static_cast<std::size_t>(k)], 2) << opcode;
        // None of these blocks marks its operands as a list.
        EXPECT_FALSE(items.List) << opcode;
    }
}

// The code holds FC 8F with only the operand bytes 34 12 inside the walked span. Those two bytes
// must appear on the opcode line, followed by the invalid-code-flow lines. The FC 8B after them
// must not be taken as the missing operands. The source listing then gets the label followed by
// the failure text.
TEST(DescribersFC80toBF, AnElementStoreCutOffByTheProcedureEndIsInvalidCodeFlow) {
    // ParmAry1St needs four operand bytes; the procedure ends after two of them.
    pcodetest::PcodeRun run({0xFC, 0x8F, 0x34, 0x12, 0xFC, 0x8B}, 2, 4);
    run.Walk(0, 4);
    EXPECT_EQ(run.Details(), Join({"L00000000: ", "    'FC 8F, ParmAry1St, 34, 12"}, kInvalidCodeFlowLines));
    EXPECT_EQ(run.SourceLines(), Lines{"    L00000000:  " + kFailure});
}

}  // namespace
