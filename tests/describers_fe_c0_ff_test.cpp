// The lead-byte opcodes FE C0-FF: Variant literals, conversions to and from String, Variant
// clean-up and copies, the indexed Variant load, record assignment, object checks, InStr and
// StrComp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "describers/DescriberFrame.h"
#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Indented;
using pcodetest::Join;
using pcodetest::kImageBase;
using pcodetest::Lines;
using pcodetest::LinesFrom;
using pcodetest::RowDescription;

// Texts are written at file offset 0x600. Slot 1 points at kImageBase + 0x600, which prints as
// 400600. Slot 2 points at 0x640, where no text is written, so it prints as "" (see
// StringLiteralsShowTheTextAsRead).
constexpr std::size_t kTexts = 0x600;

// A target of 4 KiB at image base 0x400000 whose data pool lies at 0x200. Slots: 0 holds 0, 1 the
// text "Hello", 2 an empty text, 3 an address below the image base, 4 a text with a quotation mark
// and a line break, 5 an address past the file's end, 6 the address 0x400ABC.
struct Target : pcodetest::PoolTarget {
    Target() {
        // Slots hold virtual addresses, so each text offset is rebased onto kImageBase. Slots 3
        // and 5 point where no text read can succeed: below the image base, and past the 4 KiB
        // file.
        Slot(1, kImageBase + kTexts);
        PutWide(kTexts, "Hello");
        Slot(2, kImageBase + kTexts + 0x40);
        Slot(3, 0x1000);
        Slot(4, kImageBase + kTexts + 0x80);
        // The quotation marks and CR LF are stored as plain characters. The tests then check that
        // description lines print them unchanged while source lines mark the break.
        PutWide(kTexts + 0x80, "Say \"hi\"\r\nthere");
        Slot(5, kImageBase + 0x20000);
        Slot(6, kImageBase + 0xABC);
    }
};

// Linear search; the opcode lists are short.
bool In(const std::vector<int>& opcodes, int opcode) {
    return std::find(opcodes.begin(), opcodes.end(), opcode) != opcodes.end();
}

template <typename T>
std::vector<T> Concat(std::vector<T> head, const std::vector<T>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Both ends are inclusive, so Span(0xD0, 0xDD) holds fourteen opcodes; a first past last gives an
// empty list.
std::vector<int> Span(int first, int last) {
    std::vector<int> opcodes;
    for (int op = first; op <= last; ++op) opcodes.push_back(op);
    return opcodes;
}

// The opcodes of C0 to FF that the describer marks unassigned and that have no block.
const std::vector<int> kUnassigned{0xCA, 0xCB, 0xDE, 0xDF, 0xF3, 0xF4};

// FreeStrNoPop, FreeAdNoPop, EraseNoPop and the word-memory loads and stores.
const std::vector<int> kUndetailed = Concat(Concat<int>({0xCC, 0xCE, 0xCF}, Span(0xD0, 0xDD)), Span(0xE0, 0xF1));

// For every opcode from C0 to FF: unassigned opcodes have no block and all others exactly one, and
// "(unknown)" is the row text only for undetailed opcodes other than F1. The output takes one of
// three forms: unassigned, undetailed or described.
TEST(DescribersFEC0toFF, UnassignedUndetailedAndDescribedOpcodesFollowTheirLists) {
    const Describer& describer = DescriberFor(0xFE, 0xC0);
    const BlockTable table = LeadFEC0toFFBlocks();
    for (int opcode = 0xC0; opcode <= 0xFF; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        // The test counts blocks rather than searching for one, so a duplicate block fails just as
        // a missing one does.
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        EXPECT_EQ(describer.Unassigned.Contains(op), In(kUnassigned, opcode));
        EXPECT_EQ(blocks, In(kUnassigned, opcode) ? 0 : 1);
        EXPECT_EQ(RowDescription(OpcodeTable::LeadFE, opcode) == "(unknown)", In(kUndetailed, opcode) && opcode != 0xF1)
            << "only WMemStStrCopy of the undetailed opcodes has a text of its own in its row";

        Target t;
        // Ten operand bytes are enough for every row. The second word, 01 00, matters for
        // LitVarStr (C6) and DestructAnsiOFrame (F6), which read it as a pool index: slot 1 holds
        // readable text, whereas slot 0 makes LitVarStr fail.
        const Description d = t.Describe({0xFE, op, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
        EXPECT_FALSE(d.Failed);
        if (In(kUnassigned, opcode)) {
            // After the label, unassigned rows print only the shared unassigned lines.
            EXPECT_EQ(LinesFrom(d, 1), pcodetest::kUnassignedLines);
        } else if (In(kUndetailed, opcode)) {
            // Undetailed rows print just the row line and "(unknown)", with nothing after, and
            // give no datum or script operands.
            EXPECT_EQ(LinesFrom(d, 1), (Lines{"    '" + RowDescription(OpcodeTable::LeadFE, opcode), "(unknown)"}));
            EXPECT_EQ(d.Datum, "");
            EXPECT_EQ(d.Script.Operands.Count, 0);
        } else {
            EXPECT_NE(d.Lines[2], "(unknown)");
        }
    }
}

TEST(DescribersFEC0toFF, PairedOpcodesAndFStVarZeroShowTheSameLineOne) {
    for (const auto& [second, first] : {std::pair{0xD5, 0xD4}, {0xD8, 0xD7}, {0xE3, 0xE2}, {0xE5, 0xE4}}) {
        SCOPED_TRACE(second);
        // Separate targets keep the two descriptions from sharing any state.
        Target a;
        Target b;
        const Description pair = a.Describe({0xFE, static_cast<std::uint8_t>(second), 0x00, 0x00});
        const Description lead = b.Describe({0xFE, static_cast<std::uint8_t>(first), 0x00, 0x00});
        EXPECT_EQ(pair.Lines[1], lead.Lines[1]);
        EXPECT_EQ(pair.Lines[1], "    '" + RowDescription(OpcodeTable::LeadFE, first));
    }
    // FE F7 shows FF 39's row, which says the same as its own.
    EXPECT_EQ(RowDescription(OpcodeTable::LeadFE, 0xF7), RowDescription(OpcodeTable::LeadFF, 0x39));
    Target t;
    EXPECT_EQ(t.Describe({0xFE, 0xF7, 0x10, 0x00}).Lines[1], "    '" + RowDescription(OpcodeTable::LeadFF, 0x39));
}

// Checks the operand items each block hands to the script, read directly from the block table
// rather than through a description.
TEST(DescribersFEC0toFF, EachOpcodeGivesTheScriptItsOperandItems) {
    struct Case {
        std::vector<int> opcodes;
        ScriptOperands items;
    };
    // Sizes follow the literal widths, each after a 2-byte offset: a word for I2, four bytes for
    // I4 and R4, eight for Cy, R8 and Date. C6 and F6 read an offset and a pool index, and F2
    // reads three words.
    const Case cases[] = {
        {{0xC0, 0xC6, 0xF6}, Operands(2, 2)},          {{0xC1, 0xC2}, Operands(2, 4)},
        {{0xC3, 0xC4, 0xC5}, Operands(2, 8)},          {{0xF2}, Operands(2, 2, 2)},
        {{0xF5, 0xF7, 0xF8, 0xFC, 0xFE}, Operands(2)},
    };
    // Iterating the blocks means unassigned opcodes are not checked here. Any block outside the
    // cases must have no operands.
    for (const OpcodeBlock& block : LeadFEC0toFFBlocks()) {
        SCOPED_TRACE(static_cast<int>(block.Opcode));
        // This default applies to every block outside the cases, the undetailed ones included.
        ScriptOperands expected = kNoOperands;
        for (const Case& c : cases)
            if (In(c.opcodes, block.Opcode)) expected = c.items;
        // No row in this half reads a list.
        EXPECT_FALSE(block.Script.List);
        EXPECT_EQ(block.Script.Count, expected.Count);
        EXPECT_EQ(block.Script.Sizes, expected.Sizes);
    }
}

struct SentenceCase {
    // what names the case for SCOPED_TRACE. code starts with FE and the opcode, and code[1]
    // selects the expected row text.
    const char* what;
    Bytes code;
    Lines lines;        // after line 1, without the four blanks
    std::string datum;  // without the four blanks
};

// The shared tail of VerifyVarObj (F9) and VerifyPVarObj (FA), which differ only in how they reach
// the VariantDescriptor.
const Lines kObjectRule{"'Data type must be either \"Object\" or \"DataBase Object\".",
                        "'Invalid data type generates error #424, \"Object required\".", "'Stack operations: None."};

// The four pops shared by the stack forms FB and FD. The Variant forms FC and FE word them
// differently in InStrVariant.
const Lines kInStrPops{"'Compare method flag is popped off stack.", "'Address of string to find is popped off stack.",
                       "'Address of string to search is popped off stack.",
                       "'Start position for search is popped off stack."};

// The Variant InStr forms read one offset word, 2C in both cases, where the result is stored. Only
// operation differs between FC and FE, and the "Result of operation" line has no apostrophe in
// both.
Lines InStrVariant(const std::string& operation) {
    return {"'Parameter 1 = 2 bytes.",
            "'Parameter 1 is offset into memory.",
            "'Offset = &h2C.",
            "'Compare method flag is popped off stack.",
            "'Address of Variant string to find is popped off stack.",
            "'Address of Variant string to search is popped off stack.",
            "'Start position for search is popped off stack.",
            operation,
            "Result of operation is stored into offset location.",
            "'Address of offset location is pushed onto stack.",
            "'Stack operations: Pop x4, Push x1."};
}

TEST(DescribersFEC0toFF, EachOpcodeWritesItsSentences) {
    // Worked values: C0's FF FF is -1, and C1's 40 E2 01 00 is 0x1E240, or 123456. C3's 98 3A is
    // 15000, shown with Currency's four decimals as 1.5000. C5's 36526 shows as &h8EAE. F2's 3
    // Variants make 12 pops, plus the array pop for Pop x13. F5's slot 6, 0x400ABC, shows as ABC.
    const std::vector<SentenceCase> cases{
        {"LitVarI2 of -1 at the offset FF58",
         {0xFE, 0xC0, 0x58, 0xFF, 0xFF, 0xFF},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is 2-Byte data value.", "'Offset = &hFF58.", "'Variant data value = -1.",
          "'VariantDescriptor flag 0x02 (Integer) is stored into memory at offset location.",
          "'VariantDescriptor value is stored into memory at offset location + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Push x1."},
         "'Variant Integer data: -1."},
        {"LitVarI4: \"stored at into\"",
         {0xFE, 0xC1, 0x10, 0x00, 0x40, 0xE2, 0x01, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 4 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is 4-Byte data value.", "'Offset = &h10.", "'Variant data value = 123456.",
          "'VariantDescriptor flag 0x03 (Long Integer) is stored into memory at offset location.",
          "'VariantDescriptor value is stored at into memory at offset location + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Push x1."},
         "'Variant Integer data: 123456."},
        {"LitVarR4 of 1",
         {0xFE, 0xC2, 0x10, 0x00, 0x00, 0x00, 0x80, 0x3F},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 4 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is 4-Byte data value.", "'Offset = &h10.", "'Variant data value = 1.",
          "'VariantDescriptor flag 0x04 (Single Precision Floating Point) is stored into memory at offset location.",
          "'VariantDescriptor value is stored into memory at offset location + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Push x1."},
         "'Variant 4-byte data: 1."},
        {"LitVarCy of 1.5: the offset between the role lines, \"8-bytte\", no datum",
         {0xFE, 0xC3, 0x10, 0x00, 0x98, 0x3A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 8 bytes.", "'Parameter 1 is offset into memory.",
          "'Offset = &h10.", "'Parameter 2 is 8 byte Currency value.", "'8-byte Currency value = 1.5000.",
          "'8-bytte Currency value is converted to Variant data type.",
          "'VariantDescriptor of Currency value is stored into memory as offset location.",
          "'Address of VariantDescriptor is pushed onto stack.", "'Stack operations: Push x1"},
         ""},
        {"LitVarR8 of 1",
         {0xFE, 0xC4, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 8 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is 8-Byte data value.", "'Offset = &h10.", "'Variant data value = 1.",
          "'VariantDescriptor flag 0x05 (Double Precision Floating Point) is stored into memory at offset location.",
          "'VariantDescriptor value is stored into memory at offset location + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Push x1."},
         "'Variant 8-byte data: 1."},
        {"LitVarDate of 1 January 2000: no datum",
         {0xFE, 0xC5, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 8 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is 8 byte Date value.", "'Offset = &h10.", "'Date value = &h8EAE (36526 days).",
          "'Date value is number of days since 12/30/1899.", "'Date value is stored in memory at offset location.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Push x1."},
         ""},
        {"LitVarStr of slot 1",
         {0xFE, 0xC6, 0x20, 0x00, 0x01, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is index into data pool.", "'Offset = &h20.", "'Index = &h1.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h400600.",
          "'Pointer value points to StringText.", "'StringText at Pointer = \"Hello\".",
          "'VariantDescriptor flag 0x08 (String) is stored into memory at offset location.",
          "'VariantDescriptor value is stored into memory at offset location + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Push x1."},
         "'Variant String data: \"Hello\"."},
        {"CStrBool",
         {0xFE, 0xC7},
         {"'Boolean value to be converted is popped off stack.", "'Boolean value is converted to string text.",
          "'Boolean value of 0 is converted to \"FALSE\".", "'Boolean value of -1 is converted to \"TRUE\".",
          "'Pointer to resultant text is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         "'Type Conversion: CStr."},
        {"CStrDate: line 2 without its apostrophe",
         {0xFE, 0xC8},
         {"Date value to be converted is popped off FloatingPoint stack.", "'Date value is converted to string text.",
          "'Pointer to resultant text is pushed onto stack.", "'Stack operations: Push x1."},
         "'Type Conversion: CStr."},
        {"CDateStr",
         {0xFE, 0xC9},
         {"'Address of string data to be converted is popped off stack.", "'<CDate> operation is performed.",
          "'Converted data is stored on FloatingPoint register stack.", "'Stack operations: Pop x1."},
         "'Type Conversion: CDate."},
        {"FreeVarNoPop",
         {0xFE, 0xCD},
         {"'Address at top of stack is pointer to VariantDescriptor of Variant to be freed.",
          "'Variant at this address will be freed from memory.",
          "'Variant is freed by storing zero into memory at address location.", "'Stack operations: None."},
         ""},
        {"VarIndexLdRfVarLock of 3 Variants: no blank before \"(=\"",
         {0xFE, 0xF2, 0x10, 0x00, 0x20, 0x00, 0x03, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 3 = 2 bytes.",
          "'Parameter 1 is offset into memory.", "'Parameter 2 is offset into memory.",
          "'Parameter 3 is number of Variants to be popped off stack.", "'Offset #1 = &h10.", "'Offset #2 = &h20.",
          "'Number of Variants to be popped off stack = &h3(= 12 pops).",
          "'Address of VariantDescriptor of array structure is popped off stack.",
          "'Address of VariantDescriptor containing Index value is copied from (new) top of stack.",
          "'VariantDescriptor data value (= address of array structure) is stored into memory at offset location #2.",
          "'VariantDescriptor at source Indexed position is copied to destination VariantDescriptor.",
          "'Address of destination VariantDescriptor is stored into memory at offset location #1.",
          "'Stack correction is performed (= 12 pops).", "'Address of offset location #1 is pushed onto stack.",
          "'Stack operations: Pop x13, push x1."},
         ""},
        {"AssignRecord of slot 6: the slot as a file offset",
         {0xFE, 0xF5, 0x06, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h6.",
          "'Data pool location = &h400200.", "'Data value at index = &hABC.",
          "'Address of destination record is popped off stack.", "'Address of source record is popped off stack.",
          "'Record is copied from source address to destination address.", "'Stack operations: Pop x2."},
         "'Record: Assign."},
        {"DestructAnsiOFrame of slot 1",
         {0xFE, 0xF6, 0x30, 0x00, 0x01, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is index into data pool.", "'Offset = &h30.", "'Index = &h1.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h400600.", "'Parameter 1 usage is unknown.",
          "'Parameter 2 usage is unknown.", "'Stack operations: None."},
         ""},
        {"FStVarZero",
         {0xFE, 0xF7, 0x10, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h10.",
          "'Address of VariantDescriptor is popped off stack.",
          "'VariantDescriptor data is stored into memory at offset location.",
          "'Address of VariantDescriptor is set to zero.", "'Stack operations: Pop x1."},
         ""},
        {"FStVarCopyObj",
         {0xFE, 0xF8, 0x10, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h10.",
          "'Address of VariantDescriptor of original object is popped off stack.",
          "'VariantDescriptor of copy is stored into memory at offset location.", "'Stack operations: Pop x1."},
         ""},
        {"VerifyVarObj",
         {0xFE, 0xF9},
         Join({"'VariantDescriptor at top of stack is accessed.", "'VariantDescriptor data type is determined."},
              kObjectRule),
         ""},
        {"VerifyPVarObj",
         {0xFE, 0xFA},
         Join({"'Pointer at top of stack is accessed.", "'Pointer points to VariantDescriptor.",
               "'VariantDescriptor data type is determined."},
              kObjectRule),
         ""},
        {"FnInStrB4",
         {0xFE, 0xFB},
         Join(kInStrPops, {"'<Byte InStr> operation is performed.", "'Result of operation is pushed onto stack.",
                           "'Stack operations: Pop x4, Push x1."}),
         "'String function: InString."},
        {"FnInStrB4Var: line 10 without its apostrophe",
         {0xFE, 0xFC, 0x2C, 0x00},
         InStrVariant("'<Byte InStr> operation is performed."),
         "'String function: Byte InString."},
        {"FnInStr4",
         {0xFE, 0xFD},
         Join(kInStrPops, {"'<InStr> operation is performed.", "'Result of operation is pushed onto stack.",
                           "'Stack operations: Pop x4, Push x1."}),
         "'String function: InString."},
        {"FnInStr4Var",
         {0xFE, 0xFE, 0x2C, 0x00},
         InStrVariant("'<InStr> operation is performed."),
         "'String function: InString."},
        {"FnStrComp3",
         {0xFE, 0xFF},
         {"'String comparison method is popped off stack.", "'Address of second string is popped off stack.",
          "'Address of first string is popped off stack.", "'String comparison operation is performed.",
          "'Result of string comparison operation is pushed onto stack.", "'Stack operations: Pop x3, Push x1."},
         "'Keyword: \"STRCOMP\"."},
    };
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        // Describing at offset 6 puts L00000006 on any source line and makes the next offset 6
        // plus the size of the code.
        const Description d = t.Describe(c.code, 6);
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[1], "    '" + RowDescription(OpcodeTable::LeadFE, c.code[1]));
        EXPECT_EQ(LinesFrom(d, 2), Indented(c.lines));
        // A datum carries four blanks; a row without one gives an empty datum and no source line.
        EXPECT_EQ(d.Datum, c.datum.empty() ? "" : "    " + c.datum);
        EXPECT_EQ(t.SourceLines(), c.datum.empty() ? Lines{} : Lines{"    L00000006:      " + c.datum});
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 6 + c.code.size());
        EXPECT_EQ(d.Exit, ExitKind::None);
    }
}

// d.Lines[7] is the value line of every numeric literal, and the same text follows the datum head,
// so both places must format the value alike.
TEST(DescribersFEC0toFF, NumericLiteralsShowTheirValuesInDecimal) {
    struct Case {
        const char* what;
        Bytes code;
        std::string value;
        std::string datumHead;
    };
    // Edge values: the ends of the I2 and I4 ranges stay signed, and FF FF FF FF is -1. R4 0.1
    // prints as 0.1 after six-decimal rounding, R8 1/3 keeps fifteen digits, and 1E+20 takes the
    // exponent form.
    const Case cases[] = {
        {"I2 -32768", {0xFE, 0xC0, 0x58, 0xFF, 0x00, 0x80}, "-32768", "'Variant Integer data: "},
        {"I2 32767", {0xFE, 0xC0, 0x58, 0xFF, 0xFF, 0x7F}, "32767", "'Variant Integer data: "},
        {"I4 -2147483648", {0xFE, 0xC1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, "-2147483648", "'Variant Integer data: "},
        {"I4 2147483647", {0xFE, 0xC1, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F}, "2147483647", "'Variant Integer data: "},
        {"I4 -1", {0xFE, 0xC1, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, "-1", "'Variant Integer data: "},
        {"R4 0.1, rounded to six decimals",
         {0xFE, 0xC2, 0x00, 0x00, 0xCD, 0xCC, 0xCC, 0x3D},
         "0.1",
         "'Variant 4-byte data: "},
        {"R4 -2.5", {0xFE, 0xC2, 0x00, 0x00, 0x00, 0x00, 0x20, 0xC0}, "-2.5", "'Variant 4-byte data: "},
        {"R4 0", {0xFE, 0xC2, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "0", "'Variant 4-byte data: "},
        {"R8 0.25",
         {0xFE, 0xC4, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F},
         "0.25",
         "'Variant 8-byte data: "},
        {"R8 1/3, fifteen digits",
         {0xFE, 0xC4, 0x00, 0x00, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0xD5, 0x3F},
         "0.333333333333333",
         "'Variant 8-byte data: "},
        {"R8 1E+20, the exponent form",
         {0xFE, 0xC4, 0x00, 0x00, 0x40, 0x8C, 0xB5, 0x78, 0x1D, 0xAF, 0x15, 0x44},
         "1E+20",
         "'Variant 8-byte data: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        const Description d = t.Describe(c.code);
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[7], "    'Variant data value = " + c.value + ".");
        EXPECT_EQ(d.Datum, "    " + c.datumHead + c.value + ".");
    }
}

// The day count is rounded to a whole number, with halves going to the even neighbour, and shown
// in hex as 32 bits; the decimal keeps the exact days.
TEST(DescribersFEC0toFF, DateLiteralsShowTheRoundedDaysInHexAndTheDaysInDecimal) {
    struct Case {
        const char* what;
        Bytes value;
        std::string line7;
    };
    // 36526.5 rounds to 36526 (8EAE) and 1.5 rounds to 2, while -1 shows as FFFFFFFF. 2^31 still
    // prints, as 80000000; 2^32 and a day before -2^31 fail in ABadSlotOrValueFailsTheDescription.
    const Case cases[] = {
        {"half a day after 1 January 2000",
         {0x00, 0x00, 0x00, 0x00, 0xD0, 0xD5, 0xE1, 0x40},
         "'Date value = &h8EAE (36526.5 days)."},
        {"a day and a half: the half goes to the even neighbour",
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F},
         "'Date value = &h2 (1.5 days)."},
        {"the base day itself", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "'Date value = &h0 (0 days)."},
        {"a day before the base: a two's complement",
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xBF},
         "'Date value = &hFFFFFFFF (-1 days)."},
        {"2^31 days: unsigned digits, not a failure",
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x41},
         "'Date value = &h80000000 (2147483648 days)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        const Description d = t.Describe(Concat<std::uint8_t>({0xFE, 0xC5, 0x10, 0x00}, c.value));
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[7], "    " + c.line7);
        // A date literal gives no datum, whatever its value.
        EXPECT_EQ(d.Datum, "");
        EXPECT_TRUE(t.SourceLines().empty());
    }
}

// Currency values are a signed 64-bit count of ten-thousandths, printed with four decimals and no
// leading zero: 5000 gives .5000, -10000 gives -1.0000, and the largest value gives
// 922337203685477.5807.
TEST(DescribersFEC0toFF, CurrencyLiteralsReadTheirValueBehindTheOffsetAndLeaveTheOperandsAlone) {
    struct Case {
        Bytes value;
        std::string text;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ".0000"},
        {{0x88, 0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ".5000"},
        {{0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "-1.0000"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "922337203685477.5807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Target t;
        const Bytes code = Concat<std::uint8_t>({0xFE, 0xC3, 0xAB, 0xCD}, c.value);
        const Description d = t.Describe(code);
        EXPECT_FALSE(d.Failed);
        // The offset bytes AB CD read as the little-endian word CDAB.
        EXPECT_EQ(d.Lines[5], "    'Offset = &hCDAB.");
        EXPECT_EQ(d.Lines[7], "    '8-byte Currency value = " + c.text + ".");
        // Reading the value must not change the stored operand bytes; they must equal the code
        // after FE and C3.
        const Bytes operands(t.ctx.Pcode.CurrentOpcode.OperandBytes.begin(),
                             t.ctx.Pcode.CurrentOpcode.OperandBytes.end());
        EXPECT_EQ(operands, Bytes(code.begin() + 2, code.end())) << "the operands stand as they were read";
    }
}

TEST(DescribersFEC0toFF, StringLiteralsShowTheTextAsRead) {
    Target empty;
    Description d = empty.Describe({0xFE, 0xC6, 0x20, 0x00, 0x02, 0x00}, 6);
    // Slot 2 points at 0x640, where nothing was written, so the text and the datum both show "".
    EXPECT_EQ(d.Lines[9], "    'Pointer value at index = &h400640.");
    EXPECT_EQ(d.Lines[11], "    'StringText at Pointer = \"\".");
    EXPECT_EQ(d.Datum, "    'Variant String data: \"\".");

    Target quoted;
    d = quoted.Describe({0xFE, 0xC6, 0x20, 0x00, 0x04, 0x00}, 6);
    // The description line prints the quotation marks and CR LF unchanged; the source line keeps
    // the quotation marks but writes the break as <CR><LF>.
    EXPECT_EQ(d.Lines[11], "    'StringText at Pointer = \"Say \"hi\"\r\nthere\".");
    EXPECT_EQ(quoted.SourceLines(), Lines{"    L00000006:      'Variant String data: \"Say \"hi\"<CR><LF>there\"."});
}

// Each Variant takes four pops. 0 Variants give 0, leaving only the array's pop (Pop x1). FFFF, or
// 65535, gives 262140 and Pop x262141, beyond a word.
TEST(DescribersFEC0toFF, VarIndexLoadOfNoVariantsPopsOnlyTheArray) {
    Target t;
    const Description d = t.Describe({0xFE, 0xF2, 0x10, 0x00, 0x20, 0x00, 0x00, 0x00});
    EXPECT_EQ(d.Lines[10], "    'Number of Variants to be popped off stack = &h0(= 0 pops).");
    EXPECT_EQ(d.Lines[16], "    'Stack correction is performed (= 0 pops).");
    EXPECT_EQ(d.Lines[18], "    'Stack operations: Pop x1, push x1.");

    Target most;
    const Description e = most.Describe({0xFE, 0xF2, 0x10, 0x00, 0x20, 0x00, 0xFF, 0xFF});
    EXPECT_EQ(e.Lines[10], "    'Number of Variants to be popped off stack = &hFFFF(= 262140 pops).");
    EXPECT_EQ(e.Lines[18], "    'Stack operations: Pop x262141, push x1.");
}

// The slot is shown as a file offset. A zero slot stays 0, and other values lose the image base in
// 32-bit arithmetic: 0x400600 gives 600, and 0x1000 wraps to FFC01000.
TEST(DescribersFEC0toFF, AssignRecordShowsTheSlotAsAFileOffset) {
    struct Case {
        const char* what;
        std::uint8_t slot;
        std::string value;
    };
    const Case cases[] = {
        {"an empty slot", 0, "0"},
        {"a text's address", 1, "600"},
        {"an address below the image base: a two's complement", 3, "FFC01000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        const Description d = t.Describe({0xFE, 0xF5, c.slot, 0x00});
        // An address that falls below the image base is still printed and does not fail the row.
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[6], "    'Data value at index = &h" + c.value + ".");
    }
}

// Each case must fail at offset 4 and is checked by the shared failure helper.
TEST(DescribersFEC0toFF, ABadSlotOrValueFailsTheDescription) {
    struct Case {
        const char* what;
        Bytes code;
    };
    // The byte pair 00 04 is index 0x400; with 4-byte slots from 0x200 that reaches 0x1200, past
    // the 4 KiB file. R8 infinity, a Date that is not a number, and dates outside 32 bits also
    // fail.
    const Case cases[] = {
        {"LitVarStr, an empty slot", {0xFE, 0xC6, 0x20, 0x00, 0x00, 0x00}},
        {"LitVarStr, an address below the image base", {0xFE, 0xC6, 0x20, 0x00, 0x03, 0x00}},
        {"LitVarStr, an address past the file", {0xFE, 0xC6, 0x20, 0x00, 0x05, 0x00}},
        {"LitVarStr, a slot past the file", {0xFE, 0xC6, 0x20, 0x00, 0x00, 0x04}},
        {"AssignRecord, a slot past the file", {0xFE, 0xF5, 0x00, 0x04}},
        {"DestructAnsiOFrame, a slot past the file", {0xFE, 0xF6, 0x30, 0x00, 0x00, 0x04}},
        {"LitVarR8, infinity", {0xFE, 0xC4, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F}},
        {"LitVarDate, not a number", {0xFE, 0xC5, 0x10, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F}},
        {"LitVarDate, 2^32 days: more than 32 bits hold",
         {0xFE, 0xC5, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x41}},
        {"LitVarDate, a day before -2^31", {0xFE, 0xC5, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0xE0, 0xC1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        const Description d = t.Describe(c.code, 4);
        pcodetest::ExpectFailedAt4(t, d, c.code);
    }
}

TEST(DescribersFEC0toFF, DestructAnsiOFrameReadsNoTextAtItsSlot) {
    // Only the slot is shown: an address below the image base is a value, not a failed read.
    Target t;
    // F6 shows the slot as read: 0x1000 prints as 1000 with no text read. LitVarStr fails on the
    // same slot, and AssignRecord rebases it to FFC01000.
    const Description d = t.Describe({0xFE, 0xF6, 0x30, 0x00, 0x03, 0x00});
    EXPECT_FALSE(d.Failed);
    EXPECT_EQ(d.Lines[9], "    'Pointer value at index = &h1000.");
}

}  // namespace
