// The report and source-list services: spills, offset lines, file headers and saving.
#include <gtest/gtest.h>

#include "platform/Beeper.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/RunObserver.h"
#include "shell/model/WindowModel.h"
#include "sourcefiles/CompositeFiles.h"
#include "target/output/BudgetedFileStore.h"
#include "target/output/Report.h"
#include "target/run/RunContext.h"
#include "tests/UnclaimedMemoryFolder.h"

using namespace redere6;

namespace {

class ListsTest : public ::testing::Test {
protected:
    MemoryFileStore files;
    SilentBeeper beeper;
    RunObserver observer;
    WindowModel window = NewWindowModel();
    // ctx is declared after window and files, so both exist before ctx is built from them.
    RunContext ctx{window, window.Options, files};

    // The paths are set before the folder is taken, because the folder is /app/Extract/t/, which
    // is built from these paths.
    void SetUp() override {
        ctx.Paths.AppFolder = "/app";
        ctx.Paths.TargetBaseName = "t";
        basKoruCompositeFiles::ResetCompositeFiles(ctx);
        folder = &testsupport::HoldInMemory(ctx);
        ctx.Report = files.Open({*folder, "t.txt"}, WriteAt::Create);
        window.ObjectDetails.Clear();
    }
    // std::map-style at() throws if the run never wrote that name, which makes a missing file fail
    // the test.
    const std::string& File(const std::string& name) { return folder->Files().at(name); }

    // The run's output folder, /app/Extract/t/.
    testsupport::UnclaimedMemoryFolder* folder = nullptr;
};

// Exactly 25000 lines stay in the list. One more writes all 25001 lines to the report and leaves
// only the three-line banner.
TEST_F(ListsTest, ObjectDetailsSpillsOnlyPastTwentyFiveThousandLines) {
    for (int i = 0; i < 25000; ++i) window.ObjectDetails.Add("line");
    SpillObjectDetails(ctx);
    EXPECT_EQ(window.ObjectDetails.Count(), 25000u);
    EXPECT_TRUE(File("t.txt").empty());

    window.ObjectDetails.Add("one more");
    SpillObjectDetails(ctx);
    const std::vector<std::string> banner{kStarLine, kOverflowLine, kStarLine};
    EXPECT_EQ(window.ObjectDetails.Lines(), banner);
    // 25000 lines of "line" plus CRLF make 6 bytes each, and "one more" plus CRLF adds the final
    // 10.
    EXPECT_EQ(File("t.txt").size(), 25000 * 6 + 10u);
}

// Lines that wait in the list are searched for CR, LF and NUL at once before they are written:
// one such byte in any of them, read before or waiting, still turns into <CR>, <LF> or nothing,
// in that line only, and the budget counts the bytes the file holds.
TEST(SpilledLines, EachLineIsWrittenOneLineWhereverItsBreakWaits) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string read;  // a line the list made a string of its own before the others came
        std::string waiting;
        std::string expected;
    };
    // The s suffix keeps the NUL inside "a\n\0b"; a plain literal would end the string at it.
    const std::vector<Case> cases{
        {"no break", "read", "a\tb", "read\r\na\tb\r\nlast\r\n"},
        {"CR waiting", "read", "a\rb", "read\r\na<CR>b\r\nlast\r\n"},
        {"LF and NUL waiting", "read", "a\n\0b"s, "read\r\na<LF>b\r\nlast\r\n"},
        {"LF read", "re\nad", "ab", "re<LF>ad\r\nab\r\nlast\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileStore memory;
        OutputBudget budget;
        budget.Start(1);
        BudgetedFileStore files(memory, budget);
        testsupport::UnclaimedMemoryFolder folder;
        WindowModel window = NewWindowModel();
        RunContext ctx{window, window.Options, files};
        ctx.Report = files.Open({folder, "t.txt"}, WriteAt::Create);
        window.ObjectDetails.Clear();
        window.ObjectDetails.Add(c.read);
        // The first line reads back unchanged, so any CR, LF or NUL is only converted when the
        // list is written.
        EXPECT_EQ(window.ObjectDetails[0], c.read);
        window.ObjectDetails.AddCopy(c.waiting);
        window.ObjectDetails.AddCopy("last");
        WriteObjectDetails(ctx);
        ASSERT_TRUE(ctx.Report->Close());
        EXPECT_EQ(folder.Files().at("t.txt"), c.expected);
        // The budget matches the file's size after conversion, e.g. "a<CR>b" counts 6 bytes, not
        // 3.
        EXPECT_EQ(budget.Written(), c.expected.size());
    }
}

TEST_F(ListsTest, SourceListSpillsKeepOneContinuousFile) {
    // After a spill, the lines added later still go to the same M.bas file, below a banner.
    basKoruCompositeFiles::BeginCodeFile(ctx, "M", redere6::kDefaultCodePage, ObjectType::StandardModule);
    OutputList& list = window.CurrentSourceList().Lines;
    list.Add("first part");
    FlushOutputList(ctx, 1);
    list.Add("second part");
    FlushOutputList(ctx, 1);
    list.Add("last part");
    ASSERT_TRUE(CompositeSaveAll(ctx));
    // Each spill's banner is a comment in the source file.
    const std::string banner =
        "'******************************\r\n'         LIST OVERFLOW        \r\n'(See output file for full data)\r\n"
        "'******************************\r\n";
    // The saved module starts with its VB_Name attribute and a line holding one space, before the
    // listed lines.
    EXPECT_EQ(File("M.bas"), "Attribute VB_Name = \"M\"\r\n \r\nfirst part\r\n" + banner + "second part\r\n" + banner +
                                 "last part\r\n");
}

// With ShowOffsets off nothing is added. With it on, the offset is shown in decimal and hex, e.g.
// 1234 is 4D2.
TEST_F(ListsTest, OffsetLineOnlyWhenOffsetsAreShown) {
    AddOffsetLine(ctx, 1234);
    EXPECT_EQ(window.ObjectDetails.Count(), 0u);
    window.Options.ShowOffsets = true;
    AddOffsetLine(ctx, 1234);
    AddOffsetLine(ctx, 0);
    const std::vector<std::string> lines{"  (Offset d/h: 1234/4D2)", "  (Offset d/h: 0/0)"};
    EXPECT_EQ(window.ObjectDetails.Lines(), lines);
}

// Kinds 13 and 20 both save as .frm, and 40, 41 and 42 save as .ctl, .pag and .dob.
TEST_F(ListsTest, FormFilesBeginByKind) {
    struct Case {
        int Kind;
        const char* Begin;
        const char* Tag;
    };
    const Case cases[] = {{13, "Begin VB.Form F13", "F13.frm"},
                          {20, "Begin VB.MDIForm F20", "F20.frm"},
                          {40, "Begin VB.UserControl F40", "F40.ctl"},
                          {41, "Begin VB.PropertyPage F41", "F41.pag"},
                          {42, "Begin VB.UserDocument F42", "F42.dob"}};
    for (const Case& c : cases) {
        basKoruCompositeFiles::BeginFormFile(ctx, "F" + std::to_string(c.Kind), redere6::kDefaultCodePage, c.Kind);
        const SourceList& list = window.CurrentSourceList();
        EXPECT_EQ(list.Lines[0], "VERSION 5.00");
        EXPECT_EQ(list.Lines[1], c.Begin);
        EXPECT_EQ(list.Tag, c.Tag);
        EXPECT_FALSE(folder->Files().count(list.Tag)) << "made only when the list is written";
        EXPECT_EQ(list.HeaderLines, 2u);
        // Open holds the closing lines waiting to be written, with the VB_Name attribute line
        // first and End second.
        ASSERT_EQ(list.Open.size(), 2u) << "the form's End and name lines, until its controls are read";
        EXPECT_EQ(list.Open[0].End, "Attribute VB_Name = \"" + std::string(list.VbName) + "\"");
        EXPECT_EQ(list.Open[1].End, "End");
    }
    // Kind 255 takes the class GUID from DesignerClassGuid in place of a VB type name, and a name
    // it does not know gives "{Unknown}".
    basKoruCompositeFiles::BeginFormFile(ctx, "DataEnvironment1", redere6::kDefaultCodePage, 255,
                                         basKoruCompositeFiles::DesignerClassGuid("DERuntime.DERuntime"));
    EXPECT_EQ(window.CurrentSourceList().Lines[1], "Begin {C0E45035-5775-11D0-B388-00A0C9055D8E} DataEnvironment1");
    EXPECT_EQ(basKoruCompositeFiles::DesignerClassGuid("Other.Thing"), "{Unknown}");
    // Six files were begun after the reset, and the current index is 6.
    EXPECT_EQ(window.CompositeIndex, 6);
}

// Banner lines are kept in the .vbp project file but are dropped from the class file, while
// ordinary lines such as "kept" stay.
TEST_F(ListsTest, SavingSkipsBannerLinesExceptInTheProjectFile) {
    window.CompositeFiles[0].Tag = "t.vbp";
    window.CompositeFiles[0].Lines.Add(kStarLine);
    basKoruCompositeFiles::BeginCodeFile(ctx, "C", redere6::kDefaultCodePage, ObjectType::ClassModule);
    window.CurrentSourceList().Lines.Add(kStarLine);
    window.CurrentSourceList().Lines.Add(kOverflowLine);
    window.CurrentSourceList().Lines.Add("kept");
    ASSERT_TRUE(CompositeSaveAll(ctx));
    EXPECT_EQ(File("t.vbp"), std::string(kStarLine) + "\r\n");
    const std::string saved = File("C.cls");
    EXPECT_TRUE(saved.starts_with("VERSION 1.0 CLASS\r\nBEGIN\r\n")) << saved;
    EXPECT_TRUE(saved.ends_with("Attribute VB_Exposed = False\r\n \r\nkept\r\n")) << saved;
    EXPECT_EQ(saved.find(kStarLine), std::string::npos) << saved;
    EXPECT_EQ(saved.find(kOverflowLine), std::string::npos) << saved;
}

// Types 2 and 11 both give OleExe. Other types here give "unknown", except 14, which gives empty
// text.
TEST(ProjectTypeText, ByProjectType) {
    const std::pair<int, const char*> cases[] = {{1, "Exe"},     {2, "OleExe"},   {11, "OleExe"},
                                                 {3, "OleDll"},  {4, "Control"},  {0, "unknown"},
                                                 {8, "unknown"}, {13, "unknown"}, {14, ""}};
    for (const auto& [type, text] : cases) EXPECT_EQ(basKoruCompositeFiles::ProjectTypeText(type), text) << type;
}

// The length-taking constructor keeps the NUL. CR and LF become visible tags, and the NUL is
// dropped.
TEST(OneLine, LineBreaksAndNulsCannotBreakALine) { EXPECT_EQ(OneLine(std::string("a\r\nb\0c", 6)), "a<CR><LF>bc"); }

// Lines are tested many bytes at a time for a CR, LF or NUL: each of them and its near neighbours
// among the bytes (13, 14, 127, 128, 255) at every place of lines around those widths, against
// the line written out byte by byte.
TEST(OneLine, EveryPlaceOfEveryLengthIsSeen) {
    // byByte is the plain reference conversion that the faster scan must match.
    const auto byByte = [](const std::string& line) {
        std::string out;
        for (const char c : line) {
            if (c == '\r')
                out += "<CR>";
            else if (c == '\n')
                out += "<LF>";
            else if (c != '\0')
                out += c;
        }
        return out;
    };
    for (std::size_t length = 1; length <= 25; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const char c : {'\r', '\n', '\0', '\x0C', '\x0E', '\x7F', '\x80', '\xFF'}) {
                std::string line(length, 'a');
                line[at] = c;
                // Only CR, LF and NUL change a line. 0x0C, 0x0E, 0x7F, 0x80 and 0xFF sit next to
                // them in value and must pass through untouched.
                const bool changed = c == '\r' || c == '\n' || c == '\0';
                EXPECT_EQ(ChangedByOneLine(line), changed) << length << " " << at << " " << int(c);
                EXPECT_EQ(OneLine(line), byByte(line)) << length << " " << at << " " << int(c);
                // The stored length is the converted line plus two bytes for CRLF.
                EXPECT_EQ(StoredLength(line), byByte(line).size() + 2) << length << " " << at << " " << int(c);
            }
        }
    }
    // An empty line is unchanged and stores only its 2-byte line break.
    EXPECT_FALSE(ChangedByOneLine(""));
    EXPECT_EQ(StoredLength(""), 2u);
}

}  // namespace
