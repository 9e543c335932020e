// The lead-byte opcodes FE 80 to BF that are statements: the ends and starts of FOR/NEXT and
// FOR EACH loops, TypeOf, ReDim, the Variant copy, On ... GoSub/GoTo, the exits with a callback
// value and the free lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "pcode/OpcodeTables.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"
#include "tests/WalkTargets.h"
#include "tests/support/SampleTargets.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Join;
using pcodetest::kFailure;
using pcodetest::kImageBase;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kObjectInfo;
using pcodetest::kUnassignedLines;
using pcodetest::Lines;
using pcodetest::LinesFrom;

// The opcodes of this half of the range that have a block of their own.
const std::vector<int> kStatementOpcodes{0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x88, 0x89,
                                         0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92,
                                         0x93, 0x95, 0x96, 0x97, 0x9E, 0x9F, 0xB2, 0xB3, 0xB4};

// Four blanks before each sentence; the bare "(unknown)" line has none.
Lines Indented(Lines sentences) {
    Lines out;
    // Empty lines and the bare "(unknown)" marker pass through unchanged; every other expected
    // sentence gets the four blanks that description lines carry after the opcode line, so the
    // case tables can be written without them.
    for (const std::string& s : sentences) out.push_back(s.empty() || s == "(unknown)" ? s : "    " + s);
    return out;
}

// The opcode after FE with zero operand bytes, an empty list for a variable-length row.
Bytes WithZeroOperands(int opcode) {
    // A variable-length row reads a count word before its list, so its zero-operand form is the
    // count 00 00 with an empty list; the "OnGoto of none" case shows this gives 0 entries.
    // Fixed-length rows are left to the shared helper for the FE table.
    if (LeadFEOpcodes()[static_cast<std::size_t>(opcode)].Length == kVariableLength)
        return pcodetest::Lead(0xFE, static_cast<std::uint8_t>(opcode), {0x00, 0x00});
    return pcodetest::WithZeroOperands(OpcodeTable::LeadFE, opcode);
}

// Slot 2 holds 0x400ABC and slot 5 0x80001234; the others hold 0.
struct Target : pcodetest::PoolTarget {
    Target() {
        // CheckType with index 2 reads this slot and prints "Pointer at index = &h400ABC"; the
        // collection loops with index 5 read slot 5 and print "&h80001234". Any other index reads
        // 0.
        Slot(2, kImageBase + 0xABC);
        Slot(5, 0x80001234);
    }
};

// Checks that three lists agree for this half: the block table holds exactly kStatementOpcodes in
// that order, the describer marks only 87 and 94 unassigned, and of the described rows only 93 and
// 97 print the bare "(unknown)".
TEST(DescribersFE80toBFStatements, UnusedUndetailedAndDescribedOpcodesAreThoseOfTheirLists) {
    const BlockTable table = LeadFE80toBFStatementBlocks();
    std::vector<int> inTable;
    // Collected in table order, so the comparison catches a reordered, missing or repeated block,
    // not only a wrong set.
    for (const OpcodeBlock& block : table) inTable.push_back(block.Opcode);
    EXPECT_EQ(inTable, kStatementOpcodes) << "one block per opcode, in order";

    const Describer& describer = DescriberFor(0xFE, 0x80);
    std::vector<int> unused, undetailed;
    // The scan covers all of 80 to BF. Opcodes such as 98 to 9D or A0 to B1 have no block here and
    // still must not be marked unassigned, because only 87 and 94 may appear.
    for (int opcode = 0x80; opcode <= 0xBF; ++opcode)
        if (describer.Unassigned.Contains(static_cast<std::uint8_t>(opcode))) unused.push_back(opcode);
    EXPECT_EQ(unused, (std::vector<int>{0x87, 0x94}));

    for (const int opcode : kStatementOpcodes) {
        SCOPED_TRACE(opcode);
        Target run;
        // Zero operands keep every row's reads in range, so no row may fail. Lines[0] is the label
        // and Lines[1] the row text of the opcode.
        const Description d = run.Describe(WithZeroOperands(opcode));
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[1], "    '" + pcodetest::RowDescription(OpcodeTable::LeadFE, opcode));
        // An undetailed row stops at its "(unknown)" line: a blank line follows, no datum is
        // produced and no operand reaches the script.
        if (d.Lines[2] == "(unknown)") {
            undetailed.push_back(opcode);
            EXPECT_EQ(d.Lines[3], "");
            EXPECT_EQ(d.Datum, "");
            EXPECT_EQ(d.Script.Operands.Count, 0) << "the operands are not read";
        }
    }
    EXPECT_EQ(undetailed, (std::vector<int>{0x93, 0x97}));
}

// An unused opcode gives its label, the InvalidExcode row line and the shared unassigned lines. It
// produces no datum, no script operands and no source line, and it consumes only its two opcode
// bytes.
TEST(DescribersFE80toBFStatements, TheUnusedOpcodesGetTheFiveLinesAndNothingElse) {
    for (const std::uint8_t opcode : {std::uint8_t{0x87}, std::uint8_t{0x94}}) {
        SCOPED_TRACE(static_cast<int>(opcode));
        Target run;
        // The trailing 01 00 must stay unread. Describing at offset 12 gives the label L00000012,
        // and the next offset must be 14.
        const Description d = run.Describe({0xFE, opcode, 0x01, 0x00}, 12);
        EXPECT_EQ(run.Details(),
                  Join({"L00000012: ", "    'FE " + std::string(opcode == 0x87 ? "87" : "94") + ", InvalidExcode"},
                       kUnassignedLines));
        EXPECT_EQ(d.Datum, "");
        EXPECT_EQ(d.Script.Operands.Count, 0);
        // The script gets neither counted words nor a list.
        EXPECT_FALSE(d.Script.Operands.List);
        // Without a datum there is nothing to write as a source line.
        EXPECT_TRUE(run.SourceLines().empty());
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 14u) << "an unused row is two bytes long";
    }
}

using pcodetest::LinesCase;

// Every case in the tables below goes through the shared helper for the FE table at offset 24,
// with Indented applied to its expected sentences.
void ExpectCases(const std::vector<LinesCase>& cases) {
    pcodetest::ExpectCasesAt24<Target>(OpcodeTable::LeadFE, cases, Indented);
}

// Builds the eleven lines shared by the NextStep rows. memory and start are hex words without
// leading zeros, and label is the decimal label of start: start 2F gives L00000047, and FFFF gives
// L00065535.
Lines NextStepLines(const std::string& memory, const std::string& start, const std::string& label) {
    return {"'Parameter 1 = 2 bytes.",
            "'Parameter 2 = 2 bytes.",
            "'Parameter 1 is offset into memory.",
            "'Parameter 2 is offset to start of loop.",
            "'Offset (memory) = &h" + memory + ".",
            "'Offset (start of loop) = &h" + start + ".",
            "'Offset location in memory is used as scratchpad.",
            "'Address of variable is popped off stack.",
            "'Address of variable is used to hold current loopcount value.",
            "'Start of loop is " + label + ".",
            "'Stack operations: Pop x1."};
}

// Every NextStep row ends its loop in the same eleven lines; a negative frame offset is shown as
// its unsigned word.
TEST(DescribersFE80toBFStatements, TheNextStepFamilyEndsItsLoopsAlike) {
    const std::string datum = "'Loop Control: End FOR/NEXT loop.";
    std::vector<LinesCase> cases{
        {"NextStepI2 of FF20 and 2F",
         {0xFE, 0x81, 0x20, 0xFF, 0x2F, 0x00},
         NextStepLines("FF20", "2F", "L00000047"),
         datum},
        {"NextStepUI1 of 0 and 0", {0xFE, 0x80, 0x00, 0x00, 0x00, 0x00}, NextStepLines("0", "0", "L00000000"), datum},
        {"NextStepVar of 8 and FFFF",
         {0xFE, 0x86, 0x08, 0x00, 0xFF, 0xFF},
         NextStepLines("8", "FFFF", "L00065535"),
         datum},
    };
    // Opcodes 82 to 85 get the same bytes and must give the same lines. Memory word 58 FF shows as
    // FF58, and start word 0C 00 shows as C with label L00000012. The uint8_t loop ends because
    // 0x86 exceeds the bound.
    for (std::uint8_t opcode = 0x82; opcode <= 0x85; ++opcode)
        cases.push_back({"the middle of the family",
                         {0xFE, opcode, 0x58, 0xFF, 0x0C, 0x00},
                         NextStepLines("FF58", "C", "L00000012"),
                         datum});
    ExpectCases(cases);
}

// Collection rows (88, 8B) read three words: memory offset, pool index and code offset. Variant
// rows (89, 8A, 8C) read two words: memory offset and code offset. Every case uses memory FF40 and
// code 60, labelled L00000096, and index 5 reads slot 5, 80001234.
TEST(DescribersFE80toBFStatements, ForEachLoopsOverACollectionOrAVariant) {
    const Lines collectionHead{"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 3 = 2 bytes.",
                               "'Parameter 1 is offset into memory.", "'Parameter 2 is index into data pool."};
    const Lines collectionValues{"'Offset (memory) = &hFF40.",      "'Index = &h5.",
                                 "'Data pool location = &h400200.", "'Pointer at index = &h80001234.",
                                 "'Offset (code) = &h60.",          "'Address of scratchpad area is popped off stack."};
    // Before the values, Variant rows give only the role of Parameter 1. Each case adds the role
    // of Parameter 2 itself, either from after or as the start-of-loop line.
    const Lines variantHead{"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.",
                            "'Parameter 1 is offset into memory."};
    const Lines variantValues{"'Offset (memory) = &hFF40.", "'Offset (code) = &h60.", "'Parameter 1 usage is unknown."};
    const Lines variantPopped{"'Address of scratchpad area is popped off stack.",
                              "'Pointer to VariantDescriptor is popped off stack."};
    // Only the start rows end with the code after the loop and two pops. The end rows name the
    // start of the loop and pop once.
    const Lines afterEnd{"'Code after end of loop is L00000096.", "'Stack operations: Pop x2."};
    const Lines after{"'Parameter 2 is offset to code after end of loop."};
    // The start rows 88, 89 and 8A share the "Start FOR/NEXT loop" datum, and the end rows 8B and
    // 8C share "End FOR/NEXT loop". 8A gives 89's lines plus one extra sentence.
    ExpectCases({
        {"ForEachCollObj, sixteen lines",
         {0xFE, 0x88, 0x40, 0xFF, 0x05, 0x00, 0x60, 0x00},
         Join(Join(Join(collectionHead, {"'Parameter 3 is offset to code after end of loop."}), collectionValues),
              Join({"'Pointer to CollectionDescriptor is popped off stack."}, afterEnd)),
         "'Loop Control: Start FOR/NEXT loop."},
        {"NextEachCollObj, fifteen lines",
         {0xFE, 0x8B, 0x40, 0xFF, 0x05, 0x00, 0x60, 0x00},
         Join(Join(Join(collectionHead, {"'Parameter 3 is offset to code at start of loop."}), collectionValues),
              {"'Code at start of loop is L00000096.", "'Stack operations: Pop x1."}),
         "'Loop Control: End FOR/NEXT loop."},
        {"ForEachVar",
         {0xFE, 0x89, 0x40, 0xFF, 0x60, 0x00},
         Join(Join(Join(Join(variantHead, after), variantValues), variantPopped), afterEnd),
         "'Loop Control: Start FOR/NEXT loop."},
        {"ForEachVarFree, with its line without an apostrophe",
         {0xFE, 0x8A, 0x40, 0xFF, 0x60, 0x00},
         Join(Join(Join(Join(Join(variantHead, after), variantValues), variantPopped),
                   {"Variant is freed from memory."}),
              afterEnd),
         "'Loop Control: Start FOR/NEXT loop."},
        {"NextEachVar",
         {0xFE, 0x8C, 0x40, 0xFF, 0x60, 0x00},
         Join(Join(Join(variantHead, {"'Parameter 2 is offset to code at start of loop."}), variantValues),
              {"'Code at start of loop is L00000096.", "'Address of scratchpad area is popped off stack.",
               "'Stack operations: Pop x1."}),
         "'Loop Control: End FOR/NEXT loop."},
    });
    Target run;
    const Description d = run.Describe({0xFE, 0x8A, 0x40, 0xFF, 0x60, 0x00});
    // The count for index 11 runs: label and opcode line at 0 and 1, three head lines at 2 to 4,
    // the role of Parameter 2 at 5, three values at 6 to 8 and two pops at 9 and 10. The sentence
    // without an apostrophe still gets four blanks.
    EXPECT_EQ(d.Lines[11], "    Variant is freed from memory.");
}

// CheckType reads a pool slot, the array ReDim rows read four words and the Variant ReDims two.
// FDupVar describes two memory offsets without a datum, and FDupStr is undetailed.
TEST(DescribersFE80toBFStatements, TypeOfReDimAndTheVariantCopy) {
    const Lines redimHead{"'Parameter 1 = 2 bytes.",
                          "'Parameter 2 = 2 bytes.",
                          "'Parameter 3 = 2 bytes.",
                          "'Parameter 4 = 2 bytes.",
                          "'Parameter 1 is number of dimensions in array.",
                          "'Parameter 2 is data type flag.",
                          "'Parameter 3 is data type size in bytes.",
                          "'Parameter 4 is array manipulation flag."};
    // Only the dimension count varies between cases. The other three values come from the fixed
    // bytes 02 00, 10 00 and 92 80 in every ReDim case.
    const auto redimValues = [](const std::string& dimensions) {
        return Lines{"'Parameter 1 = &h" + dimensions + ".", "'Parameter 2 = &h2.", "'Parameter 3 = &h10.",
                     "'Parameter 4 = &h8092."};
    };
    // The pop count is one for the array pointer plus two bounds per dimension: 1 dimension gives
    // 3, 2 give 5, and FFFF (65535) gives 131071. The count is therefore not held to a word.
    const auto redimTail = [](const std::string& pops) {
        return Lines{"'Address of pointer to newly dimensioned array is popped off stack.",
                     "'Upper and lower boundry values for each array element are popped off stack (= 2 pops per "
                     "element).",
                     "'Array address is stored into pointer location.", "'Stack operations: Pop x" + pops + "."};
    };
    // Both sentences are kept exactly as the describer writes them, spelling included, because the
    // comparison is exact.
    const std::string discard = "'Rediminsion an array size; do not maintain existing array data.";
    const std::string keep = "'Rediminsion an array size; maintain existing array data.";
    // The Variant ReDim rows show their two words straight after the roles: 3 and C, from bytes 03
    // 00 0C 00. For these bytes they end in Pop x3.
    const Lines variantRedimHead{
        "'Parameter 1 = 2 bytes.",         "'Parameter 2 = 2 bytes.", "'Parameter 1 is number of dimensions in array.",
        "'Parameter 2 is data type flag.", "'Parameter 1 = &h3.",     "'Parameter 2 = &hC."};
    // Only the plain Redim (8E) ends with the CHOOSE note. FDupVar prints the word 00 80 as the
    // unsigned 8000.
    ExpectCases({
        {"CheckType",
         {0xFE, 0x8D, 0x02, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 is index into data pool.", "'Index = &h2.",
          "'Data pool location = &h400200.", "'Pointer at index = &h400ABC.",
          "'Pointer points to GUID of target object class.", "'Address of reference object is popped off stack.",
          "'Target object class is checked against reference object class.",
          "'Comparison returns TRUE/FALSE for equality of classes.", "'Result of comparison is pushed onto stack.",
          "'Stack operations: Pop x1, push x1."},
         "'Keyword: \"IF TYPEOF\"."},
        {"Redim of one dimension",
         {0xFE, 0x8E, 0x01, 0x00, 0x02, 0x00, 0x10, 0x00, 0x92, 0x80},
         Join(Join(Join(redimHead, redimValues("1")), Join({discard}, redimTail("3"))),
              {"'(Note: \"REDIM\" is called automatically by the \"CHOOSE\" function)."}),
         "'Keyword: \"REDIM\"."},
        {"RedimPreserve of two dimensions, without the note",
         {0xFE, 0x8F, 0x02, 0x00, 0x02, 0x00, 0x10, 0x00, 0x92, 0x80},
         Join(Join(redimHead, redimValues("2")), Join({keep}, redimTail("5"))),
         "'Keyword: \"REDIM PRESERVE\"."},
        {"Redim of FFFF dimensions",
         {0xFE, 0x8E, 0xFF, 0xFF, 0x02, 0x00, 0x10, 0x00, 0x92, 0x80},
         Join(Join(Join(redimHead, redimValues("FFFF")), Join({discard}, redimTail("131071"))),
              {"'(Note: \"REDIM\" is called automatically by the \"CHOOSE\" function)."}),
         "'Keyword: \"REDIM\"."},
        {"RedimVar",
         {0xFE, 0x90, 0x03, 0x00, 0x0C, 0x00},
         Join(variantRedimHead, {discard, "'Stack operations: Pop x3."}),
         "'Keyword: \"REDIM\"."},
        {"RedimPreserveVar",
         {0xFE, 0x91, 0x03, 0x00, 0x0C, 0x00},
         Join(variantRedimHead, {keep, "'Stack operations: Pop x3."}),
         "'Keyword: \"REDIM PRESERVE\"."},
        {"FDupVar, without a datum",
         {0xFE, 0x92, 0x40, 0xFF, 0x00, 0x80},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is offset into memory.", "'Parameter 1 0ffset = &hFF40.", "'Parameter 2 offset = &h8000.",
          "'Parameter 1 offset in memory is source location.", "'Parameter 2 offset in memory is destination location.",
          "'VariantDescriptor of Variant is copied from source location to destination location.",
          "'Stack operations: None."},
         ""},
        {"FDupStr, without a datum", {0xFE, 0x93, 0x40, 0xFF, 0x00, 0x80}, {"(unknown)"}, ""},
    });
}

// The lists behind a count word: the opcode line shows the counted bytes, not the count; the
// number of entries is half the count, a fraction for an odd one.
TEST(DescribersFE80toBFStatements, BranchTablesAndFreeListsCountTheirEntries) {
    // Each case's entry count is half its count word: 06 00 gives 3, 05 00 gives 2.5 and 00 00
    // gives 0. The first line keeps its trailing blank and the last has no full stop; both must
    // match exactly.
    const auto branchTable = [](const std::string& entries) {
        return Lines{"'Parameter list represents offsets to target lines. ",
                     "'Line offsets are represented by 2-byte pairs.",
                     "'Parameter list represents " + entries + " line offsets.",
                     "'Desired offset number is popped off stack.",
                     "'Code flow continues at target line represented by offset value.",
                     "'Stack operations: Pop x1"};
    };
    // The three free lists share a head naming the entry count and kind, and a tail with no stack
    // operation. own holds the four kind-specific lines between them.
    const auto freed = [](const std::string& entries, const std::string& kind, const Lines& own) {
        return Join({"'Parameter list represents " + entries + " " + kind + ".",
                     "'Parameter list represents offsets into memory."},
                    Join(own, {"'Stack operations: None."}));
    };
    const Lines variants{"'Variant offsets are represented by 2-byte pairs.",
                         "'Data at offset locations represents pointers to VariantDescriptors of Variants to be freed.",
                         "'Variants at these offsets will be freed from memory.",
                         "'Variants are freed by storing zeros into offset locations."};
    const Lines strings{"'String offsets are represented by 2-byte pairs.",
                        "'Data at offset locations represents pointers to strings to be freed.",
                        "'Strings at these pointer locations will be freed from memory.",
                        "'Strings are freed by storing zeros into offset locations."};
    const Lines addresses{"'Address offsets are represented by 2-byte pairs.",
                          "'Data at offset locations represents address's to be freed.",
                          "'Addresses at these offsets will be freed from memory.",
                          "'Addresses are freed by storing zeros into offset locations."};
    // six has count 6 and three words. five has count 5 and five bytes, an odd count that ends
    // halfway through a word.
    const Bytes six{0x06, 0x00, 0x10, 0x00, 0x20, 0x00, 0x30, 0x00};
    const Bytes five{0x05, 0x00, 0x10, 0x00, 0x20, 0x00, 0x30};
    // Puts a list after FE and the opcode; the list begins with its own count word.
    const auto code = [](std::uint8_t opcode, const Bytes& list) { return pcodetest::Lead(0xFE, opcode, list); };
    ExpectCases({
        {"OnGosub of three", code(0x95, six), branchTable("3"), "'Keyword: \"ON_GOSUB\"."},
        {"OnGosub of two and a half", code(0x95, five), branchTable("2.5"), "'Keyword: \"ON_GOSUB\"."},
        {"OnGoto of none", code(0x96, {0x00, 0x00}), branchTable("0"), "'Keyword: \"ON_GOTO\"."},
        {"OnGoto of two and a half", code(0x96, five), branchTable("2.5"), "'Keyword: \"ON_GOTO\"."},
        {"FFreeVar of three", code(0xB2, six), freed("3", "variants", variants), ""},
        {"FFreeStr of two", code(0xB3, {0x04, 0x00, 0x58, 0xFF, 0x54, 0xFF}), freed("2", "strings", strings), ""},
        {"FFreeAd of two and a half", code(0xB4, five), freed("2.5", "addresses", addresses), ""},
    });

    Target run;
    const Description d = run.Describe(code(0x95, six));
    // The opcode line lists the six counted bytes but not the count word 06 00, and the script is
    // told that its operands are a list of 6 bytes.
    EXPECT_EQ(run.Details()[1], "    'FE 95, OnGosub, 10, 00, 20, 00, 30, 00");
    EXPECT_TRUE(d.Script.Operands.List);
    EXPECT_EQ(d.Script.ListLength, 6u);
}

// The script gets the operand words each row reads, or the list; the "(unknown)" rows give none.
TEST(DescribersFE80toBFStatements, TheScriptGetsTheOperandsOfEachRow) {
    // Groups opcodes by the operand shape the script must receive.
    struct Case {
        std::vector<int> opcodes;
        ScriptOperands operands;
    };
    // Two words for the NextStep rows, the Variant loops, RedimVar, RedimPreserveVar, FDupVar and
    // both exits; three for the collection loops; one for CheckType; four for the array ReDims; a
    // list for the branch tables and free lists; none for the undetailed 93 and 97.
    const Case cases[] = {
        {{0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x89, 0x8A, 0x8C, 0x90, 0x91, 0x92, 0x9E, 0x9F}, Operands(2, 2)},
        {{0x88, 0x8B}, Operands(2, 2, 2)},
        {{0x8D}, Operands(2)},
        {{0x8E, 0x8F}, Operands(2, 2, 2, 2)},
        {{0x95, 0x96, 0xB2, 0xB3, 0xB4}, kOperandList},
        {{0x93, 0x97}, kNoOperands},
    };
    std::vector<int> seen;
    for (const Case& c : cases) {
        for (const int opcode : c.opcodes) {
            SCOPED_TRACE(opcode);
            seen.push_back(opcode);
            Target run;
            const Description d = run.Describe(WithZeroOperands(opcode));
            EXPECT_EQ(d.Script.Operands.Count, c.operands.Count);
            EXPECT_EQ(d.Script.Operands.Sizes, c.operands.Sizes);
            EXPECT_EQ(d.Script.Operands.List, c.operands.List);
        }
    }
    // Sorting what was checked and matching it to kStatementOpcodes proves that each statement
    // opcode sits in exactly one case: none is skipped and none is checked twice.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, kStatementOpcodes);
}

// ExitProcFrameCb and ExitProcFrameCbStack both copy the procedure's value into the caller's memory:
// the same eleven lines, a datum that differs in one letter. No other row of this half touches the
// procedure's end.
TEST(DescribersFE80toBFStatements, TheExitsEndTheProcedureAndMakeItAFunction) {
    // The values come from bytes 7C FF 04 00: the offset word shows as FF7C and the byte count as
    // 4.
    const Lines lines{"'Parameter 1 = 2 bytes.",
                      "'Parameter 2 = 2 bytes.",
                      "'Parameter 1 is offset into memory.",
                      "'Parameter 2 is byte count of number of bytes in procedure return value.",
                      "'Offset = &hFF7C.",
                      "'Byte count = &h4.",
                      "'Procedure is exited with CallBack value.",
                      "'Callback value is function result.",
                      "'Callback value is found in memory at offset location.",
                      "'Callback value is copied into callers memory space."};
    struct Case {
        std::uint8_t opcode;
        ExitKind exit;
        std::string datum;
    };
    // The two exits differ only in the capital P of the datum; both must report a value exit.
    for (const Case& c : {Case{0x9E, ExitKind::ValueExit, "'Flow control: Exit procedure."},
                          Case{0x9F, ExitKind::ValueExit, "'Flow control: Exit Procedure."}}) {
        SCOPED_TRACE(static_cast<int>(c.opcode));
        Target run;
        // Describing at offset 4 puts label L00000004 on the single source line.
        const Description d = run.Describe({0xFE, c.opcode, 0x7C, 0xFF, 0x04, 0x00}, 4);
        EXPECT_EQ(d.Exit, c.exit);
        // Either exit marks the end of the procedure as seen and makes the procedure a function;
        // the next test shows this in the rebuilt module text.
        EXPECT_TRUE(run.ctx.Pcode.ProcedureEndSeen);
        EXPECT_EQ(run.ctx.Pcode.ProcedureIsFunction, c.exit == ExitKind::ValueExit);
        EXPECT_EQ(d.Lines[1], "    'Exit procedure.");
        EXPECT_EQ(LinesFrom(d, 2), Indented(lines));
        EXPECT_EQ(run.SourceLines(), Lines{"    L00000004:      " + c.datum});
    }
    // No other statement row may set an exit kind or either procedure flag, even with zero
    // operands.
    for (const int opcode : kStatementOpcodes) {
        if (opcode == 0x9E || opcode == 0x9F) continue;
        SCOPED_TRACE(opcode);
        Target run;
        const Description d = run.Describe(WithZeroOperands(opcode));
        EXPECT_EQ(d.Exit, ExitKind::None);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureEndSeen);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureIsFunction);
    }
}

// A module procedure that ends in FE 9E or FE 9F, which copy the result into the caller's memory, is
// rebuilt as a Function.
TEST(DescribersFE80toBFStatements, AProcedureEndingInExitProcFrameCbIsAFunction) {
    using namespace walktargets;
    using namespace testsupport;
    struct Case {
        std::uint8_t exit;
        std::string kind, datum, opcodeLine;
    };
    const Case cases[] = {
        {0x9E, "Function", "'Flow control: Exit procedure.", "    'FE 9E, ExitProcFrameCb, 7C, FF, 04, 00"},
        {0x9F, "Function", "'Flow control: Exit Procedure.", "    'FE 9F, ExitProcFrameCbStack, 7C, FF, 04, 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The procedure pushes a literal with kLitI2Byte and its byte 01 at offsets 0 and 1, then
        // exits at offset 2 with the same operands as the previous test.
        const std::vector<std::uint8_t> code{kLitI2Byte, 0x01, 0xFE, c.exit, 0x7C, 0xFF, 0x04, 0x00};
        // One module, modCalc, with two unnamed procedures, and only the second holds the code
        // under test. The startup is Sub Main at index 0, and ProcName(t, 0, 1) gives the name
        // expected for the second procedure.
        TargetSpec spec = Project({Object("modCalc", objecttype::Module, {Unnamed(), Unnamed(code)})});
        spec.startup = StartupSpec::SubMain("modCalc", 0);
        const BuiltTarget t = BuildTarget(spec);
        const auto result = Extracted(t, {.ObjectDetailsOption = 2, .CompositeOption = 4});
        // Extraction must succeed before the module text is searched; at() throws if modCalc.bas
        // is absent.
        ASSERT_EQ(result.Status, 0);
        const std::string file = result.Files.at("modCalc.bas");
        // The rebuilt text must open with Function rather than Sub and close with End Function.
        // The literal appears as byte data at L00000000 and the exit's datum at L00000002.
        const std::string procedure =
            Crlf({" " + c.kind + " " + ProcName(t, 0, 1) + "( )", "    L00000000:      'Byte data: 1.",
                  "    L00000002:      " + c.datum, "End " + c.kind});
        EXPECT_NE(file.find(procedure), std::string::npos) << file;
        // The object details must show, in order, the exit's label, its opcode line with all four
        // operand bytes, and the exit sentence.
        EXPECT_TRUE(HasRun(ProcedureLines(result.Window.ObjectDetails.Lines(), "modCalc"),
                           {"L00000002: ", c.opcodeLine, "    'Exit procedure."}));
    }
}

// A pool slot that cannot be read makes the row INVALID CODE FLOW; the offset still moves over the
// instruction and no failed read is left behind (Describe checks that).
TEST(DescribersFE80toBFStatements, AnUnreadablePoolSlotFails) {
    struct Case {
        const char* name;
        Bytes code;
        std::uint32_t poolAddress;
        std::string opcodeLine;
    };
    // The first, second and fourth cases move the pool itself to an unreadable address. The third
    // keeps the pool and reads index FFFF, whose slot lies past the end of the file.
    const Case cases[] = {
        {"CheckType, a pool below the image base", {0xFE, 0x8D, 0x01, 0x00}, 0x1000, "    'FE 8D, CheckType, 01, 00"},
        {"CheckType, a pool address of 0", {0xFE, 0x8D, 0x00, 0x00}, 0, "    'FE 8D, CheckType, 00, 00"},
        {"ForEachCollObj, a slot past the file's end",
         {0xFE, 0x88, 0x00, 0x00, 0xFF, 0xFF, 0x10, 0x00},
         kImageBase + pcodetest::kPool,
         "    'FE 88, ForEachCollObj, 00, 00, FF, FF, 10, 00"},
        {"NextEachCollObj, a pool below the image base",
         {0xFE, 0x8B, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00},
         0x1000,
         "    'FE 8B, NextEachCollObj, 00, 00, 01, 00, 10, 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target run;
        // The dword at kObjectInfo + 0x34 is where these rows take the data pool address from, so
        // writing poolAddress moves the pool for this run only.
        run.PutDWord(kObjectInfo + 0x34, c.poolAddress);
        const Description d = run.Describe(c.code, 10);
        EXPECT_TRUE(d.Failed);
        // The label and opcode line stay, and the shared INVALID CODE FLOW lines replace the row's
        // sentences.
        EXPECT_EQ(run.Details(), Join({"L00000010: ", c.opcodeLine}, kInvalidCodeFlowLines));
        EXPECT_EQ(d.Datum, kFailure);
        // The source line carries the failure text after the label, with two blanks fewer than a
        // normal datum.
        EXPECT_EQ(run.SourceLines(), Lines{"    L00000010:  " + kFailure});
        // A failed row still consumes its whole instruction: 10 + 4 = 14 for CheckType, and 10 + 8
        // = 18 for the collection rows.
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 10 + c.code.size());
    }
}

}  // namespace
