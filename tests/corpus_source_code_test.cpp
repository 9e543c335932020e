// The readers the corpus descriptions test compares with: source code as the compiler sees it
// (#If blocks, continued lines, comments, string literals, Declares), and the procedures, labels and
// datums that a run writes into its Object Details and rebuilt files.
#include <gtest/gtest.h>

#include "tests/corpus/DescribedCode.h"
#include "tests/corpus/InstructionCensus.h"
#include "tests/corpus/SourceCode.h"

using namespace testcorpus;

namespace {

// Each case is traced with afDebug = 5 and iVBVer = 6. "afDebug And 8 Or 16" is (5 And 8) Or 16 =
// 0 Or 16 = 16. The parenthesised form gives 5 And 24 = 0, and 0 = 16 is False. A true comparison
// yields -1, and &H10 + 2 * 3 is 16 + 6 = 22.
TEST(ConditionalCompilation, ExpressionsEvaluateAsTheCompilerDoes) {
    // ParseCondComp accepts one quoted string of Name = value pairs separated by colons, with or
    // without blanks around each colon.
    const ConditionalConstants constants = ParseCondComp("\"iVBVer = 6 : afDebug = 5: fFunction = 1\"");
    // Names are stored lower-cased, so a lookup must use the lower-case key: "iVBVer" is found as
    // "ivbver".
    EXPECT_EQ(constants.at("ivbver"), 6);
    EXPECT_EQ(constants.at("ffunction"), 1);
    const struct {
        const char* expression;
        std::int64_t value;
    } cases[] = {
        {"afDebug", 5},
        {"afDebug And 4", 4},
        {"afDebug And 2", 0},
        {"afDebug And 8 Or 16", 16},  // And binds tighter than Or
        {"(afDebug And (8 Or 16)) = 16", 0},
        {"iVBVer <= 5", 0},
        {"iVBVer > 5", -1},
        {"IVBVER <> 5", -1},  // names without regard to case
        {"Not iVBVer > 5", 0},
        {"undefinedName", 0},  // an undefined constant is 0
        {"fUndefined = 0", -1},
        {"True", -1},
        {"False Or 0", 0},
        {"&H10 + 2 * 3", 22},
        {"7 Mod 4", 3},
        {"-1 Xor -1", 0},
    };
    // Streaming the expression onto a failure names the case that went wrong, since the loop gives
    // no other label.
    for (const auto& c : cases) EXPECT_EQ(EvaluateConditional(c.expression, constants), c.value) << c.expression;
}

// ReadCode returns only code statements. The VERSION, Attribute and # directive lines produce
// none, which is why sixteen lines give six statements.
TEST(ConditionalCompilation, StatementsAreActiveInTheBranchTheConstantsChoose) {
    constexpr std::string_view kModule =
        "VERSION 1.0 CLASS\r\n"
        "Attribute VB_Name = \"MTest\"\r\n"
        "#Const afLog = 1\r\n"
        "#If afDebug And afLog Then\r\n"
        "a = 1\r\n"
        "#ElseIf afDebug Then\r\n"
        "b = 2\r\n"
        "#Else\r\n"
        "c = 3\r\n"
        "  #If 1 Then\r\n"
        "d = 4\r\n"
        "  #End If\r\n"
        "#End If\r\n"
        "e = 5 ' a comment with \"quotes\"\r\n"
        "f = \"x'y\" & _\r\n"
        "    \"z\": Rem a remark\r\n";
    // The module's own #Const adds afLog = 1 to the constants passed here, and afDebug = 4 chooses
    // the branches.
    const auto statements = ReadCode(kModule, ParseCondComp("afDebug = 4"));
    std::vector<std::pair<std::string, bool>> read;
    // Pairing each text with its Active flag lets the whole result be checked in one EXPECT_EQ.
    for (const auto& statement : statements) read.emplace_back(statement.Code, statement.Active);
    // afDebug And afLog is 4 And 1 = 0, so the #ElseIf branch is compiled; the nested #If stays off.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"a = 1", false}, {"b = 2", true}, {"c = 3", false},
        {"d = 4", false}, {"e = 5", true}, {"f = \"x'y\" & \"z\":", true},
    };
    // A comment is cut from the text, but the apostrophe inside "x'y" is kept. A continued line is
    // joined with one blank, and Rem ends the statement while its colon separator stays. The
    // nested #If 1 is true yet inactive, because its enclosing #Else branch is not compiled.
    EXPECT_EQ(read, expected);
    EXPECT_EQ(statements.back().Line, 15);  // the first line of the continued statement
}

// Doubled quotes inside a literal read as one quote, an empty literal still counts, and Chr$(34)
// is not a literal. Position is the 0-based index of the opening quote, so "a:b" starts at
// character 38.
TEST(SourceStatements, LiteralsDeclaresAndNamesAreReadAsVbWritesThem) {
    const auto literals = StringLiterals(R"(MsgBox "Say ""hi""" & "" & Chr$(34) & "a:b")");
    ASSERT_EQ(literals.size(), 3u);
    EXPECT_EQ(literals[0].Text, "Say \"hi\"");
    EXPECT_EQ(literals[1].Text, "");
    EXPECT_EQ(literals[2].Text, "a:b");
    EXPECT_EQ(literals[2].Position, 38u);

    // Each literal's characters become the same number of blanks, with the quotes kept. Positions
    // in the result therefore match the original, and a routine name inside a string cannot be
    // taken for a call.
    EXPECT_EQ(WithoutStrings(R"(x = "GetTickCount" & GetTickCount)"), R"(x = "            " & GetTickCount)");
    // NamesWord ignores case but needs whole-word boundaries, so GetTickCount2 does not name
    // GetTickCount.
    EXPECT_TRUE(NamesWord("n = getTickCount()", "GetTickCount"));
    EXPECT_FALSE(NamesWord("n = GetTickCount2()", "GetTickCount"));

    DeclareStatement declare;
    // The type suffix & is dropped from the name, and Routine takes the Alias text when one is
    // given.
    ASSERT_TRUE(
        ParseDeclare(R"(Private Declare Function SendMessage& Lib "user32" Alias "SendMessageA" (ByVal h&))", declare));
    EXPECT_EQ(declare.Name, "SendMessage");
    EXPECT_EQ(declare.Library, "user32");
    EXPECT_EQ(declare.Routine, "SendMessageA");
    ASSERT_TRUE(ParseDeclare(R"(Declare Sub Sleep Lib "kernel32" (ByVal ms As Long))", declare));
    // With no Alias, Routine is the declared name itself.
    EXPECT_EQ(declare.Routine, "Sleep");
    // Declare text inside a string literal is not a Declare statement, so the parse returns false
    // and the fields are not checked.
    EXPECT_FALSE(ParseDeclare(R"(x = "Declare Sub Sleep Lib ""k""")", declare));
}

// Parts are trimmed and empty parts are dropped, so " :: " gives none and the label line "Fail:"
// gives just its name. A colon inside quotes never splits.
TEST(SourceStatements, PartsAreSplitAtColonsOutsideStrings) {
    const struct {
        std::string_view Code;
        std::vector<std::string> Parts;
    } cases[] = {
        {"If a Then b: c", {"If a Then b", "c"}},
        {R"(x = "a:b" : On Error GoTo Fail)", {R"(x = "a:b")", "On Error GoTo Fail"}},
        {"Fail:", {"Fail"}},
        {" :: ", {}},
        {"Do While n < 3", {"Do While n < 3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(StatementParts(c.Code), c.Parts) << c.Code;
}

// Object Details of two objects, a failed description and a spilled list inside a procedure, and
// a numbered event stub.
constexpr std::string_view kReport =
    "---Begin Form1 contained events---\r\n"
    " \r\n"
    "Sub Form_Load( )\r\n"
    "L00000000: \r\n"
    "    '1C, BranchF, 0C, 00\r\n"
    "    'Offset points to L00000012.\r\n"
    "L00000003: \r\n"
    "'==>INVALID CODE FLOW<==\r\n"
    "******************************\r\n"
    "         LIST OVERFLOW        \r\n"
    "******************************\r\n"
    "L00000012: \r\n"
    "    'FE 21, ImpAdCallI4, 02, 00, 10, 00\r\n"
    "    'Data pool location = &h401A20.\r\n"
    "\r\n"
    "---End Form1 contained events---\r\n"
    "---Begin Module1 contained procedures---\r\n"
    "Proc Proc_h4027B8( )\r\n"
    "L00000000: \r\n"
    "    'Start of loop is L00000009.\r\n"
    "\r\n"
    "tab_Event17( ) \r\n"
    "L00000000: \r\n";

// Each procedure is filed under the object of its enclosing Begin section. L00000003 is still a
// label though its description failed, while the INVALID CODE FLOW and LIST OVERFLOW lines add no
// instruction.
TEST(DescribedCode, ObjectDetailsAreReadPerProcedure) {
    const ObjectDetails details = ReadObjectDetails(std::string(kReport));
    ASSERT_EQ(details.Procedures.size(), 3u);
    const DetailsProcedure& load = details.Procedures[0];
    EXPECT_EQ(load.Object, "Form1");
    EXPECT_EQ(load.Name, "Form_Load");
    EXPECT_EQ(load.Labels, (std::vector<std::string>{"L00000000", "L00000003", "L00000012"}));
    ASSERT_EQ(load.Targets.size(), 1u);
    EXPECT_EQ(load.Targets[0].first, "L00000012");
    ASSERT_EQ(load.Instructions.size(), 2u);
    // A two-byte opcode splits into Lead FE and Opcode 21, and the bytes after the mnemonic become
    // Operands. Label is the label line above the instruction.
    EXPECT_EQ(load.Instructions[1].Lead, 0xFE);
    EXPECT_EQ(load.Instructions[1].Opcode, 0x21);
    EXPECT_EQ(load.Instructions[1].Mnemonic, "ImpAdCallI4");
    EXPECT_EQ(load.Instructions[1].Operands, (std::vector<std::uint8_t>{2, 0, 0x10, 0}));
    EXPECT_EQ(load.Instructions[1].Label, "L00000012");
    // The data pool address is read per object from the "Data pool location = &h..." sentence, as
    // hexadecimal.
    EXPECT_EQ(details.DataPools.at("Form1"), 0x401A20u);
    EXPECT_EQ(details.Procedures[1].Object, "Module1");
    EXPECT_EQ(details.Procedures[1].Name, "Proc_h4027B8");
    // "Start of loop is" names a target just as "Offset points to" does.
    EXPECT_EQ(details.Procedures[1].Targets[0].first, "L00000009");
    EXPECT_EQ(details.Procedures[2].Name, "tab_Event17");  // a numbered stub has no keyword
}

// ReadDatums takes the object from Attribute VB_Name and the procedure from the nearest Sub head,
// including a head with a leading blank and "( )". Each indented label line yields one datum whose
// Sentence starts at its apostrophe.
TEST(DescribedCode, DatumsKeepTheirObjectProcedureAndQuotedText) {
    const std::string file =
        "Attribute VB_Name = \"Form1\"\r\n"
        "Private Sub Command1_Click()\r\n"
        "    L00000005:      'String data: \"say \"hi\"\".\r\n"
        "    L00000009:      'Variant String data: (NULL).\r\n"
        "End Sub\r\n"
        " Sub Proc_h401000( )\r\n"
        "    L00000000:      'Flow control: Branch to L00000012.\r\n"
        "End Sub\r\n";
    const auto datums = ReadDatums("Form1.frm", file);
    ASSERT_EQ(datums.size(), 3u);
    EXPECT_EQ(datums[0].Object, "Form1");
    EXPECT_EQ(datums[0].Procedure, "Command1_Click");
    EXPECT_EQ(datums[0].Label, "L00000005");
    // QuotedDatum strips the beginning, the outer quotes and the final period, and keeps inner
    // quotes as written. "(NULL)" has no quotes, so nothing is returned for it.
    EXPECT_EQ(QuotedDatum(datums[0].Sentence, "'String data: "), "say \"hi\"");
    EXPECT_EQ(QuotedDatum(datums[1].Sentence, "'Variant String data: "), std::nullopt);
    EXPECT_EQ(datums[2].Procedure, "Proc_h401000");
    EXPECT_EQ(datums[2].Sentence, "'Flow control: Branch to L00000012.");
}

// LabelsNamed pads a number to eight digits and prefixes L, so "Goto 64" names L00000064. Goto 0,
// the Resume forms, a loop exit and a Goto inside quoted string data name no label.
TEST(DescribedCode, DatumsNameLabelsInEachBranchForm) {
    const struct {
        std::string_view Sentence;
        std::vector<std::string> Labels;
    } cases[] = {
        {"'Flow control: Branch to L00000320.", {"L00000320"}},
        {"'Flow control: If False Goto L00000012.", {"L00000012"}},
        {"'Flow control: Gosub 00000100.", {"L00000100"}},
        {"'Error handler: Goto 64.", {"L00000064"}},
        {"'Error handler: Goto 65533.", {"L00065533"}},
        {"'Error handler: Goto 0.", {}},
        {"'Error handler: Resume Next.", {}},
        {"'Error handler: Resume.", {}},
        {"'Loop Control: Exit FOR/NEXT loop.", {}},
        {"'String data: \"Goto 12.\".", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelsNamed(c.Sentence), c.Labels) << c.Sentence;
}

// The OnErrorGoto offset L00065534 gives no target, while the BranchF offset L00065535 is kept.
// Only two of the three "Offset points to" lines therefore become targets.
TEST(DescribedCode, AnErrorHandlersSpecialOffsetsNameNoInstruction) {
    const std::string report =
        "---Begin Module1 contained procedures---\r\n"
        "Proc Proc_h401000( )\r\n"
        "L00000000: \r\n"
        "    'FD 0B, OnErrorGoto, FE, FF\r\n"
        "    'Offset points to L00065534.\r\n"
        "L00000004: \r\n"
        "    'FD 0B, OnErrorGoto, 0C, 00\r\n"
        "    'Offset points to L00000012.\r\n"
        "L00000008: \r\n"
        "    '1C, BranchF, FF, FF\r\n"
        "    'Offset points to L00065535.\r\n";
    const ObjectDetails details = ReadObjectDetails(report);
    ASSERT_EQ(details.Procedures.size(), 1u);
    const auto& targets = details.Procedures[0].Targets;
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].first, "L00000012");
    EXPECT_EQ(targets[1].first, "L00065535");
}

// In this flat buffer a file offset equals the address minus ImageBase, so slot 1 of the pool at
// 0x400100 lives at offset 0x104.
TEST(DescribedCode, DeclareStubsAreFollowedFromTheirDataPoolSlot) {
    // A PE header naming ImageBase 0x400000, a data pool at 0x400100 whose slot 1 points to a
    // Declare stub at 0x400200, its record at 0x400300 and the two names behind it.
    std::string exe(0x400, '\0');
    // put writes a 32-bit value little-endian, lowest byte first.
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int k = 0; k < 4; ++k) exe[at + static_cast<unsigned>(k)] = static_cast<char>(value >> (8 * k));
    };
    // Offset 0x3C holds where the PE header starts.
    put(0x3C, 0x40);
    // ImageBase lies 28 bytes into the optional header, which follows the 4-byte signature and the
    // 20-byte file header.
    put(0x40 + 24 + 28, 0x400000);
    put(0x104, 0x400200);
    // The stub is matched as this 12-byte pattern, and the 4 bytes after it, at 0x20C, hold the
    // record's address.
    const std::string stub = std::string("\xA1\0\0\0\0\x0B\xC0\x74\x02\xFF\xE0\x68", 12);
    exe.replace(0x200, stub.size(), stub);
    put(0x20C, 0x400300);
    // The record's first word points to the library name and its second to the routine name; the
    // answer joins the two with an underscore.
    put(0x300, 0x400310);
    put(0x304, 0x400320);
    exe.replace(0x310, 6, "user32");
    exe.replace(0x320, 11, "MessageBeep");
    EXPECT_EQ(DeclareStubTarget(exe, 0x400100, 1), "user32_MessageBeep");
    EXPECT_EQ(DeclareStubTarget(exe, 0x400100, 0), std::nullopt);  // the slot holds 0
    // Changing one byte of the pattern is enough for the stub to be refused.
    exe[0x20A] = '\xE1';                                           // FF E1: not a Declare stub
    EXPECT_EQ(DeclareStubTarget(exe, 0x400100, 1), std::nullopt);
    EXPECT_EQ(DeclareStubTarget(exe, 0x3FFF00, 1), std::nullopt);  // a pool below ImageBase
}

// Body means some line past the first says something, and UnusedRow and UnknownRow are the two
// fixed row texts. LineOneOnly covers a single line or no description at all.
TEST(DescribedCode, InstructionsAreSortedByHowFarTheirDescriptionGoes) {
    const struct {
        std::vector<std::string> Description;
        DescriptionReach Reach;
    } cases[] = {
        {{"    'Call external routine.", "    'Parameter 1 = 2 bytes."}, DescriptionReach::Body},
        {{"    'Unused/Unassigned opcode.", "    'This opcode is unused.",
          "    'This opcode should never occur in normal operation.",
          "    'This opcode will generate an <Error 51 Internal Error> error message dialog box.",
          "    'Program operation will terminate."},
         DescriptionReach::UnusedRow},
        {{"    '(unknown)", "(unknown)"}, DescriptionReach::UnknownRow},
        // A row of a describer without details, and a call stub of no known shape.
        {{"(unknown)"}, DescriptionReach::LineOneOnly},
        {{"unknown"}, DescriptionReach::LineOneOnly},
        {{"    'Begin 2-Byte-Integer based FOR/NEXT loop."}, DescriptionReach::LineOneOnly},
        {{}, DescriptionReach::LineOneOnly},
        // A failed description has lines of its own; the test counts it apart.
        {{"'==>INVALID CODE FLOW<==", "'==>ANALYSIS OF THIS OPCODE CANNOT CONTINUE<=="}, DescriptionReach::Body},
        // "(unknown)" after more than line 1 is a body that says so.
        {{"    'Call external routine.", "    'Parameter 1 = 2 bytes.", "(unknown)"}, DescriptionReach::Body},
    };
    for (const auto& c : cases) {
        OpcodeLine instruction;
        instruction.Description = c.Description;
        EXPECT_EQ(ReachOf(instruction), c.Reach) << (c.Description.empty() ? "" : c.Description.back());
    }
}

// QuotedInDescription matches an indented line whose text begins with Beginning, then needs a
// quote right after it. An empty quoted name gives "" rather than nothing, and the unindented line
// is not matched.
TEST(DescribedCode, QuotedNamesAreTakenFromTheLineThatBeginsTheSentence) {
    OpcodeLine instruction;
    instruction.Description = {
        "    'Call external routine.",
        "    'NativeCode routine accesses Parent library \"user32\".",
        "    'NativeCode routine accesses Library function \"\".",
        "'Pointer value at index references \"Caption\" property.",
        "    'Propery at index = \"Text\".",
        "    'Code after end of loop is L00000120.",
    };
    const struct {
        std::string_view Beginning;
        std::optional<std::string> Text;
    } cases[] = {
        {"'NativeCode routine accesses Parent library ", "user32"},
        {"'NativeCode routine accesses Library function ", ""},
        {"'Propery at index = ", "Text"},
        {"'Pointer value at index references ", std::nullopt},   // without its four blanks
        {"'NativeCode routine accesses Parent ", std::nullopt},  // no quote right after the beginning
        {"'NativeCode routine calls procedure in module ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedInDescription(instruction, c.Beginning), c.Text) << c.Beginning;
    // DescriptionSays tests the beginning of a line the same way but only reports whether one
    // matches.
    EXPECT_TRUE(DescriptionSays(instruction, "'Code after end of loop is L"));
    EXPECT_FALSE(DescriptionSays(instruction, "'Start of loop is L"));
}

// One report holds six instructions. BranchF has a body, InvalidExcode an unused row and
// StFixedStrRFree an unknown row, while the two LateMemCall and the ExitProcCbHresult have none.
TEST(InstructionCensus, InstructionsWithoutTheirBodyAreListedByOpcode) {
    const std::string report =
        "---Begin Module1 contained procedures---\r\n"
        "Proc Proc_h401000( )\r\n"
        "L00000000: \r\n"
        "    'FE 98, LateMemCall, 20, 00, 06, 00\r\n"
        "(unknown)\r\n"
        "\r\n"
        "L00000006: \r\n"
        "    '1C, BranchF, 0C, 00\r\n"
        "    'Branch if false.\r\n"
        "    'Offset points to L00000012.\r\n"
        "L00000009: \r\n"
        "    'FE 98, LateMemCall, 21, 00, 00, 00\r\n"
        "(unknown)\r\n"
        "L00000012: \r\n"
        "    'FF 2F, ExitProcCbHresult\r\n"
        "(unknown)\r\n"
        "L00000014: \r\n"
        "    'FE 1F, StFixedStrRFree, 01, 00\r\n"
        "    '(unknown)\r\n"
        "(unknown)\r\n"
        "L00000018: \r\n"
        "    'FE 06, InvalidExcode\r\n"
        "    'Unused/Unassigned opcode.\r\n"
        "    'This opcode is unused.\r\n";
    InstructionCensus one;
    one.Count(ReadObjectDetails(report));
    // Copying the census and adding it to itself doubles every count, giving 12 walked and 2, 2, 2
    // and 6 per kind.
    InstructionCensus census = one;
    census.Add(one);
    EXPECT_EQ(census.Walked, 12);
    EXPECT_EQ(census.WithBody, 2);
    EXPECT_EQ(census.UnusedRows, 2);
    EXPECT_EQ(census.UnknownRows, 2);
    EXPECT_EQ(census.WithoutBody, 6);
    // Text(1) lists only the most frequent opcode without body, LateMemCall at 2 per report times
    // 2, and counts the rest. Text() with no limit lists ExitProcCbHresult too.
    EXPECT_EQ(census.Text(1),
              "instructions walked 12: with body 2, unused rows 2, \"(unknown)\" rows 2, without body 6\n"
              "    without body: FE 98 LateMemCall x4\n"
              "    ... and 1 more opcodes\n");
    EXPECT_NE(census.Text().find("    without body: FF 2F ExitProcCbHresult x2\n"), std::string::npos);
}

}  // namespace
