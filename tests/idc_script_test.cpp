// The IDC script's own texts and items, written by ScriptWriter into a file of its own: the
// escaping of string literals, the address forms, the header's date, the gate on the IDC option,
// the procedure banners and the items of one instruction. Every script written here also passes
// a C compiler's syntax check (tests/IdcSyntax.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "idc/IdcText.h"
#include "idc/ScriptWriter.h"
#include "platform/Calendar.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/IdcSyntax.h"
#include "tests/TextLines.h"
#include "tests/UnclaimedMemoryFolder.h"

using namespace redere6;

namespace {

using Lines = std::vector<std::string>;

// One row of the escape table: the raw text and the exact literal body EscapeText must return for
// it.
struct EscapeCase {
    std::string Text;
    std::string Escaped;
};

// The NUL rows show why a hex digit after a byte escape is escaped too: a C compiler would read
// \x00b as one escape with value 0x0B, so a NUL before b gives \x00\x62 while a NUL before z stays
// \x00z.
TEST(IdcText, EscapeTextMakesTheInsideOfAStringLiteral) {
    // As the rows expect, a carriage return comes out as \n and a line feed as \r, so a CR LF pair
    // gives \n\r. A tab and other bytes below 0x20 take a two-digit \x escape, while 0x7F and
    // bytes above 0x7F pass through unchanged. A backslash is doubled, so the text \x41 is never
    // read as an escape. The "\x01" "A9z" literal is split because C++ would otherwise read \x01A9
    // as one escape.
    const EscapeCase cases[] = {
        {"", ""},
        {"Form1 cmdGo_Click", "Form1 cmdGo_Click"},
        // A quote, a backslash, a carriage return and a line feed, in this order.
        {"\"\\\r\n", "\\\"\\\\\\n\\r"},
        {"a\r\nb", "a\\n\\rb"},
        {std::string("a\0z", 3), "a\\x00z"},
        {std::string("a\0b", 3), "a\\x00\\x62"},
        {"tab\there", "tab\\x09here"},
        // A hexadecimal digit behind a byte escape is escaped too; other characters are not.
        {std::string("\x01"
                     "A9z",
                     4),
         "\\x01\\x41\\x39z"},
        {std::string("\x1Fz", 2), "\\x1Fz"},
        {"caf\xE9 \x7F\xFF", "caf\xE9 \x7F\xFF"},
        {"\\x41", "\\\\x41"},
    };
    // SCOPED_TRACE prints the raw text so a failing row can be told apart; the empty row checks
    // that empty input gives an empty result.
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(EscapeText(c.Text), c.Escaped);
    }
    // IdcString escapes its text and wraps it in double quotes, so the result is a complete C
    // literal.
    EXPECT_EQ(IdcString("say \"hi\""), "\"say \\\"hi\\\"\"");
}

// PcodeAddress writes 0x00 before the unpadded uppercase hex digits: 0x401A2C gives 0x00401A2C and
// 0 gives 0x000. ScriptAddress writes 0x and the digits alone, and a value past 32 bits keeps all
// nine of its digits.
TEST(IdcText, InstructionAddressesKeepTwoZerosOtherAddressesNone) {
    EXPECT_EQ(PcodeAddress(0x401A2C), "0x00401A2C");
    EXPECT_EQ(ScriptAddress(0x401A2C), "0x401A2C");
    EXPECT_EQ(PcodeAddress(0), "0x000");
    EXPECT_EQ(ScriptAddress(0x1000000FF), "0x1000000FF");
}

TEST(Calendar, TheDayHasOneFormAndAnEpochTextGivesItsUtcDay) {
    using namespace std::chrono;
    // IsoDateText pads month and day to two digits, as January 2 shows.
    EXPECT_EQ(IsoDateText(2026y / December / 15d), "2026-12-15");
    EXPECT_EQ(IsoDateText(2001y / January / 2d), "2001-01-02");
    year_month_day day;
    // DayOfEpochText reads decimal seconds since the Unix epoch and yields the UTC calendar day:
    // 1797292800 is that day's 00:00:00, and 1797379199 is 86399 seconds later, still the same
    // day.
    ASSERT_TRUE(DayOfEpochText("1797292800", day));
    EXPECT_EQ(day, 2026y / December / 15d);
    ASSERT_TRUE(DayOfEpochText("1797379199", day));  // the day's last second
    EXPECT_EQ(day, 2026y / December / 15d);
    // Rejected texts are an empty one, a negative one, one with the letter O in place of zeros,
    // one with a leading space and one of thirteen digits; day is not checked after a failed
    // parse.
    for (const char* text : {"", "-1", "17972928OO", " 1797292800", "1234567890123"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DayOfEpochText(text, day));
    }
}

// A fixed day, so the header's version line reads 2026-12-15 on every run; WrittenScript keeps its
// address, so it must outlive every writer.
const FixedCalendar kDay{std::chrono::year{2026} / 12 / 15};

// A script written into memory by one ScriptWriter.
class WrittenScript {
public:
    // Members are built in declaration order: files_, then folder_, then file_ opens s.idc there,
    // and only then does writer_ get file_'s raw pointer. Reordering the fields would hand the
    // writer a file not yet opened. The target name Target gives the header's first line.
    explicit WrittenScript(int idcOption)
        : file_(files_.Open({folder_, "s.idc"}, WriteAt::Create)), writer_(file_.get(), idcOption, {"Target", &kDay}) {}

    ScriptWriter& Writer() { return writer_; }
    // Reads what the in-memory folder holds under s.idc; at throws when no file of that name was
    // made.
    std::string Bytes() const { return folder_.Files().at("s.idc"); }
    Lines LinesWritten() const { return TextLines(Bytes()); }

private:
    MemoryFileStore files_;
    testsupport::UnclaimedMemoryFolder folder_;
    std::unique_ptr<TextFile> file_;
    ScriptWriter writer_;
};

// The script's head and foot around the body lines, as a C compiler checks it.
idcsyntax::SyntaxResult CheckedBody(const std::string& body) {
    // Header and footer come from two separate writers, so the body given here, which no writer
    // wrote, sits between them. Both use option 1, which writes them.
    WrittenScript head(1);
    head.Writer().WriteHeader();
    WrittenScript foot(1);
    foot.Writer().WriteFooter();
    return idcsyntax::CheckSyntax(head.Bytes() + body + foot.Bytes());
}

// The option 2 header has fifty lines. It opens with the filename built from the target name, has
// static main(void) at index 11 and shows the fixed day in the version message at index 21. The
// escaped quotes and \n in the expected strings show that each message text is a C literal.
TEST(ScriptWriter, TheHeaderHasFiftyLinesAndTheFooterThree) {
    WrittenScript script(2);
    script.Writer().WriteHeader();
    const Lines header = script.LinesWritten();
    ASSERT_EQ(header.size(), 50u);
    EXPECT_EQ(header[0], "//Filename: Target.idc");
    EXPECT_EQ(header[11], "static main(void)");
    EXPECT_EQ(header[14], "    auto MemAddress;       //Currently active IDC address");
    EXPECT_EQ(header[16], "    " + std::string(68, '/'));
    EXPECT_EQ(header[21], "    Message(\"Version 1.0 (PCode only) - 2026-12-15\\n\");");
    EXPECT_EQ(header[25],
              "    Message(\"and IDAPRO(tm) series disassembler/debuggers.  When applied to a VB6 P-Coded\\n\");");
    EXPECT_EQ(header[35], "    Message(    \"RegularDataName = RED\\n\");");
    EXPECT_EQ(header[40], "    Message(    \"\\n\");");
    EXPECT_EQ(
        header[43],
        "    Warning(\"The REDERE6(tm) script is waiting for the autoanalysis to finish before executing.\\n\");");
    EXPECT_EQ(header[49], "    Message(\"Beginning REDERE6(tm) script...\\n\");");
    // No header line may hold any of the three texts searched for.
    for (const std::string& line : header) {
        EXPECT_EQ(line.find("http"), std::string::npos) << line;
        EXPECT_EQ(line.find("www"), std::string::npos) << line;
        EXPECT_EQ(line.find("DataRescue"), std::string::npos) << line;
    }

    // The footer writes one message as both Message and Warning, then closes the main body the
    // header opened.
    WrittenScript footer(1);
    footer.Writer().WriteFooter();
    const std::string finished =
        "The REDERE6(tm) script has finished executing.  Note that large programs may require additional "
        "autoanalysis at this time.\\n";
    EXPECT_EQ(footer.LinesWritten(),
              (Lines{"    Message(\"" + finished + "\");", "    Warning(\"" + finished + "\");", "}"}));
}

// The header alone leaves main's brace open, so it must fail the check, which also shows that the
// check can fail.
TEST(ScriptWriter, AHeaderWithItsFooterIsAProgramAndWithoutItNot) {
    REQUIRE_C_COMPILER();
    const idcsyntax::SyntaxResult whole = CheckedBody("");
    EXPECT_TRUE(whole.Passed) << whole.Messages;
    WrittenScript head(1);
    head.Writer().WriteHeader();
    EXPECT_FALSE(idcsyntax::CheckSyntax(head.Bytes()).Passed);
}

// Every item of one walked procedure of two instructions, the second behind a lead byte with an
// operand list, under the given option.
Lines OneProcedure(int idcOption) {
    // A procedure of ten bytes from 0x401000, so its end banner and both byte loops stop at
    // 0x401000 + 10 = 0x40100A. The first instruction is an opcode byte with one two-byte operand
    // at 0x401001. The second, at 0x401003, has two lead bytes, so its list's count word lands at
    // 0x401005 and its one two-byte item (ListLength 2) lands at 0x401007.
    WrittenScript script(idcOption);
    ScriptWriter& writer = script.Writer();
    writer.WriteProcedureBegin(0x401000, 10, "_Click", {"frmMain", "cmdGo"});
    Description first;
    // The label feeds the Procedure Offset line and Lines[1] feeds ExtLinB number 1; both appear
    // only under option 2.
    first.Label = "L00000000: ";
    first.Lines[1] = "'First.";
    first.Script = {.Address = 0x401000,
                    .Named = true,
                    .Name = "LitI2",
                    .Comment = "Define literal Integer.",
                    .Operands = Operands(2)};
    writer.Take(first);
    Description second;
    second.Label = "L00000003: ";
    second.Lines[1] = "'Second.";
    second.Script = {.Address = 0x401003,
                     .LeadBytes = 2,
                     .Named = true,
                     .Name = "FFreeVar",
                     .Comment = "Free.",
                     .Operands = kOperandList,
                     .ListLength = 2};
    writer.Take(second);
    // The owner pair names the object and the control. The begin banner shows the name as Click
    // without its underscore, while the end banner keeps _Click.
    writer.WriteProcedureEndWithOwner(0x40100A, "_Click", {"frmMain", "cmdGo"});
    return script.LinesWritten();
}

// Option 2 writes banners, items and description blocks; option 1 drops the blocks; option 0
// writes nothing, not even the banners.
TEST(ScriptWriter, AProcedureGetsItsBannersAndEachInstructionItsItems) {
    const std::string separator = "    " + std::string(50, '/') + " ";
    const Lines banner{
        separator,
        "    ExtLinA(0x00401000,0,\"---Begin frmMain:cmdGo:Click---\");",
        "    Message(\"Found frmMain:cmdGo:Click at 0x401000\\n\");",
        "    for (MemAddress = 0x401000; MemAddress <= 0x40100A; MemAddress++)",
        "    {",
        "        MakeUnkn(MemAddress,0);",
        "    }",
        "    for (MemAddress = 0x401000; MemAddress <= 0x40100A; MemAddress++)",
        "    {",
        "        MakeByte(MemAddress);",
        "    }",
    };
    const Lines first{
        "    MakeName(0x00401000,\"___401000:LitI2\");",
        "    MakeComm(0x00401000,\"Define literal Integer.\");",
        "    MakeArray(0x00401001,2);",
        "    MakeComm(0x00401001,\"Param1\");",
    };
    const Lines firstBlock{
        "    ExtLinA(0x00401000,1,\" \");",
        "    ExtLinA(0x00401000,2,\"Procedure Offset L00000000: \");",
        "    ExtLinB(0x00401000,0,\"Description:\");",
        "    ExtLinB(0x00401000,1,\"'First.\");",
    };
    // The second instruction's lead bytes come first, as a two-byte array at the instruction's own
    // address, before its name and comment.
    const Lines second{
        "    MakeArray(0x00401003,2);",
        "    MakeName(0x00401003,\"___401003:FFreeVar\");",
        "    MakeComm(0x00401003,\"Free.\");",
        "    MakeArray(0x00401005,2);",
        "    MakeComm(0x00401005,\"Parameter byte count\");",
        "    MakeArray(0x00401007,2);",
        "    MakeComm(0x00401007,\"Param1\");",
    };
    const Lines secondBlock{
        "    ExtLinA(0x00401003,0,\" \");",
        "    ExtLinA(0x00401003,1,\"Procedure Offset L00000003: \");",
        "    ExtLinB(0x00401003,0,\"Description:\");",
        "    ExtLinB(0x00401003,1,\"'Second.\");",
    };
    // The end banner sits at the procedure's end address, followed by the separator and a
    // one-space line.
    const Lines end{"    ExtLinA(0x0040100A,0,\"---End frmMain:cmdGo:_Click---\");", separator, " "};

    // Concatenates the expected parts in order, so each option's whole output is compared as one
    // sequence.
    auto joined = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    EXPECT_EQ(OneProcedure(2), joined({banner, first, firstBlock, second, secondBlock, end}));
    EXPECT_EQ(OneProcedure(1), joined({banner, first, second, end}));
    EXPECT_EQ(OneProcedure(0), Lines{});
}

TEST(ScriptWriter, AProceduresItemsMakeAProgramWithTheHeaderAndFooter) {
    REQUIRE_C_COMPILER();
    for (int option : {1, 2}) {
        std::string body;
        // The lines are joined back with CRLF and wrapped in header and footer; option 0 is left
        // out because it writes no items to check.
        for (const std::string& line : OneProcedure(option)) body += line + "\r\n";
        const idcsyntax::SyntaxResult result = CheckedBody(body);
        EXPECT_TRUE(result.Passed) << result.Messages;
    }
}

// When owner and object are both frmMain, the owner is shown empty, as in frmMain::Load. The 17
// lines are the 11 begin-banner lines (0 to 10), the 3 end-with-owner lines (11 to 13) and the 3
// module end lines (14 to 16).
TEST(ScriptWriter, AnOwnerThatIsTheObjectIsShownEmptyAndAModulesEndBannerNamesNoOwner) {
    WrittenScript script(1);
    script.Writer().WriteProcedureBegin(0x401000, 0, "_Load", {"frmMain", "frmMain"});
    script.Writer().WriteProcedureEndWithOwner(0x401000, "_Load", {"frmMain", "frmMain"});
    // With an empty owner the end banner names only module and procedure, joined by a single
    // colon.
    script.Writer().WriteProcedureEnd(0x402000, "Main", {"modMain", ""});
    const Lines lines = script.LinesWritten();
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[1], "    ExtLinA(0x00401000,0,\"---Begin frmMain::Load---\");");
    EXPECT_EQ(lines[2], "    Message(\"Found frmMain::Load at 0x401000\\n\");");
    // A procedure without code: its byte loops cover the one byte after it.
    EXPECT_EQ(lines[3], "    for (MemAddress = 0x401000; MemAddress <= 0x401000; MemAddress++)");
    EXPECT_EQ(lines[11], "    ExtLinA(0x00401000,0,\"---End frmMain::_Load---\");");
    EXPECT_EQ(lines[14], "    ExtLinA(0x00402000,0,\"---End modMain:Main---\");");
}

// One AnnotateOperands call: the lead bytes, the operand sizes or kOperandList, the list's byte
// length, and the expected items without their indent.
struct OperandCase {
    const char* Name;
    int LeadBytes;
    ScriptOperands Operands;
    std::uint32_t ListLength;
    Lines Items;
};

// Operands start one byte after the address with no lead bytes and two bytes after with LeadBytes
// 2. Each next operand follows the last one's size, so sizes 1, 1, 2, 8 land at 0x401001,
// 0x401002, 0x401003 and 0x401005. A list is a two-byte count, then two-byte items covering
// ListLength bytes, rounded up: 5 bytes give three items and 0 gives none.
TEST(ScriptWriter, OperandItemsFollowTheOpcodeAndEachOther) {
    const OperandCase cases[] = {
        {"two operands",
         0,
         Operands(2, 4),
         0,
         {"MakeArray(0x00401001,2);", "MakeComm(0x00401001,\"Param1\");", "MakeArray(0x00401003,4);",
          "MakeComm(0x00401003,\"Param2\");"}},
        {"two operands behind a lead byte",
         2,
         Operands(2, 4),
         0,
         {"MakeArray(0x00401002,2);", "MakeComm(0x00401002,\"Param1\");", "MakeArray(0x00401004,4);",
          "MakeComm(0x00401004,\"Param2\");"}},
        {"four operands",
         0,
         Operands(1, 1, 2, 8),
         0,
         {"MakeArray(0x00401001,1);", "MakeComm(0x00401001,\"Param1\");", "MakeArray(0x00401002,1);",
          "MakeComm(0x00401002,\"Param2\");", "MakeArray(0x00401003,2);", "MakeComm(0x00401003,\"Param3\");",
          "MakeArray(0x00401005,8);", "MakeComm(0x00401005,\"Param4\");"}},
        {"a list of 5 bytes",
         0,
         kOperandList,
         5,
         {"MakeArray(0x00401001,2);", "MakeComm(0x00401001,\"Parameter byte count\");", "MakeArray(0x00401003,2);",
          "MakeComm(0x00401003,\"Param1\");", "MakeArray(0x00401005,2);", "MakeComm(0x00401005,\"Param2\");",
          "MakeArray(0x00401007,2);", "MakeComm(0x00401007,\"Param3\");"}},
        {"an empty list",
         0,
         kOperandList,
         0,
         {"MakeArray(0x00401001,2);", "MakeComm(0x00401001,\"Parameter byte count\");"}},
        {"a list behind a lead byte",
         2,
         kOperandList,
         2,
         {"MakeArray(0x00401002,2);", "MakeComm(0x00401002,\"Parameter byte count\");", "MakeArray(0x00401004,2);",
          "MakeComm(0x00401004,\"Param1\");"}},
    };
    for (const OperandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WrittenScript script(1);
        script.Writer().AnnotateOperands(0x401000, c.LeadBytes, c.Operands, c.ListLength);
        Lines expected;
        // Every item is written with a four-space indent.
        for (const std::string& item : c.Items) expected.push_back("    " + item);
        EXPECT_EQ(script.LinesWritten(), expected);
    }
}

TEST(ScriptWriter, DescriptionLinesKeepTheirNumbersAndAreTrimmedAndEscaped) {
    WrittenScript script(2);
    DescriptionLines lines;
    lines[1] = "   'Say \"hi\" to C:\\   ";
    lines[2] = "";
    lines[3] = "     ";
    lines[22] = "'Last\r\nline";
    script.Writer().AnnotateOpcodeDescription(0x401010, "L00000016: ", lines);
    EXPECT_EQ(script.LinesWritten(), (Lines{
                                         "    ExtLinA(0x00401010,0,\" \");",
                                         "    ExtLinA(0x00401010,1,\"Procedure Offset L00000016: \");",
                                         "    ExtLinB(0x00401010,0,\"Description:\");",
                                         "    ExtLinB(0x00401010,1,\"'Say \\\"hi\\\" to C:\\\\\");",
                                         "    ExtLinB(0x00401010,3,\"\");",
                                         "    ExtLinB(0x00401010,22,\"'Last\\n\\rline\");",
                                     }));
}

TEST(ScriptWriter, TextsFromTheTargetAreEscapedInEveryItem) {
    REQUIRE_C_COMPILER();
    // The 13 bytes kept hold a quote, a backslash, CR, LF, NUL and a control byte. The expected
    // lines are built with EscapeText, and the syntax check covers the items not compared one by
    // one.
    const std::string hostile = std::string("a\"b\\c\rd\ne\0f\x01g\xE9", 13);
    WrittenScript script(2);
    ScriptWriter& writer = script.Writer();
    // Begin writes the eleven banner lines, written[0] to written[10], so AnnotateOpcode's name
    // and comment land at written[11] and written[12].
    writer.WriteProcedureBegin(0x401000, 4, hostile, {hostile, hostile + "x"});
    writer.AnnotateOpcode(0x401000, hostile, hostile);
    DescriptionLines lines;
    lines[1] = hostile;
    writer.AnnotateOpcodeDescription(0x401000, hostile, lines);
    writer.WriteProcedureEnd(0x401004, hostile, {hostile, ""});
    writer.WriteProcedureEndWithOwner(0x401004, hostile, {hostile, hostile + "x"});
    const std::string escaped = EscapeText(hostile);
    const Lines written = script.LinesWritten();
    EXPECT_EQ(written[1], "    ExtLinA(0x00401000,0,\"---Begin " + escaped + ":" + EscapeText(hostile + "x") + ":" +
                              escaped + "---\");");
    EXPECT_EQ(written[11], "    MakeName(0x00401000,\"___401000:" + escaped + "\");");
    EXPECT_EQ(written[12], "    MakeComm(0x00401000,\"" + escaped + "\");");
    // The writer's whole output, including the description block and both end banners, must
    // compile between header and footer.
    const idcsyntax::SyntaxResult result = CheckedBody(script.Bytes());
    EXPECT_TRUE(result.Passed) << result.Messages;
}

// Holds a raw NUL inside the literal; sizeof minus one keeps every byte after the NUL but not the
// terminator, where a const char* constructor would stop at the NUL.
constexpr char kNulLine[] = "    MakeComm(0x00401000,\"a raw \0 NUL\");\r\n";

// A line planted into a good script makes it fail the check: the check sees what it should.
TEST(ScriptWriter, TheSyntaxCheckFailsOnBrokenLines) {
    REQUIRE_C_COMPILER();
    WrittenScript head(1);
    head.Writer().WriteHeader();
    const std::string good = "    MakeComm(0x00401000,\"fine\");\r\n";
    WrittenScript foot(1);
    foot.Writer().WriteFooter();
    // The unbroken line must pass, so each failure below comes from the planted line alone.
    ASSERT_TRUE(idcsyntax::CheckSyntax(head.Bytes() + good + foot.Bytes()).Passed);
    // Each line breaks one rule: an unescaped quote, a raw CR inside a literal, a raw NUL,
    // MakeComm with too few arguments, MakeArray with too many, and a final backslash that escapes
    // the closing quote.
    const std::string planted[] = {
        "    MakeComm(0x00401000,\"a \"quote\");\r\n", "    MakeComm(0x00401000,\"a raw\rCR\");\r\n",
        std::string(kNulLine, sizeof kNulLine - 1),    "    MakeComm(0x00401000);\r\n",
        "    MakeArray(0x00401000,2,3);\r\n",          "    MakeComm(0x00401000,\"ends in a backslash\\\");\r\n",
    };
    for (const std::string& line : planted) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(idcsyntax::CheckSyntax(head.Bytes() + line + foot.Bytes()).Passed);
    }
    // The closing brace missing.
    const std::string footer = foot.Bytes();
    // Dropping the footer's last three bytes removes the closing brace and its line end.
    EXPECT_FALSE(idcsyntax::CheckSyntax(head.Bytes() + good + footer.substr(0, footer.size() - 3)).Passed);
}

}  // namespace
