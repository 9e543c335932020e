// The exchange with a library program over whole runs: the request that names the target and the
// control's data, the results that become Object Details lines, source lines between the control's
// Begin and End and pictures; what a missing, silent or aborted program leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/WindowModel.h"
#include "sourcefiles/CompanionFiles.h"
#include "target/output/LibraryPictures.h"
#include "target/output/LibraryResults.h"
#include "target/run/RunContext.h"
#include "target/run/RunExtraction.h"
#include "tests/CompanionEntries.h"
#include "tests/RebuiltStructure.h"
#include "tests/TextLines.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/FormStream.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace testsupport;
using redere6::ExchangeOutcome;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

// The class every Tab control carries unless told otherwise. The library lists its program as
// "tabdlg.sstab.QVK", so the lookup and the program differ only in case.
const std::string kClass = "TabDlg.SSTab";
// The control data written after the class name. DataPosition searches for the class name, a zero
// byte and these bytes together, so they must follow the name directly in the built image.
const FileBytes kData = {0x08, 0x00, 0x00, 0x00, 0xC1, 0xC2, 0xC3, 0xC4};

// An external control of `className` carrying kData. With an `index` it becomes a member of a
// control array, which adds an Index line to its block and an index to its picture file names;
// without one, those names use -1.
ControlSpec Tab(std::string name, std::optional<std::uint16_t> index = std::nullopt, std::string className = kClass) {
    return {.name = std::move(name),
            .kind = controlkind::External,
            .arrayIndex = index,
            .externalClass = std::move(className),
            .externalData = kData};
}

// A plain control with a single text property. It follows external controls so the tests can check
// that their lines stay intact: a three-line block of Begin, one property and End.
ControlSpec Label(std::string name) {
    return {.name = std::move(name), .kind = controlkind::Label, .properties = {prop::Text(1, "Label")}};
}

// A container control with one word property, holding `children`. A nested external control inside
// it shows that library lines take the nesting depth of the control they belong to.
ControlSpec Box(std::string name, std::vector<ControlSpec> children) {
    return {.name = std::move(name),
            .kind = controlkind::PictureBox,
            .properties = {prop::Word(18, 0)},
            .children = std::move(children)};
}

// The sample target whose main form holds the given controls and no picture of its own.
BuiltTarget TargetWith(std::vector<ControlSpec> controls) {
    TargetSpec spec = MakeSampleTargetSpec();
    // The form gets only a Text property, so its companion file begins with the form's empty icon
    // entry. Library pictures therefore start at offset 000C (12), after that entry.
    spec.guiForms[0].stream = FormStreamSpec{.properties = {prop::Text(1, "Main")}, .controls = std::move(controls)};
    return BuildTarget(spec);
}

// A whole run with the fake Library folder; the run's context stays open afterwards.
class LibraryBench : public redere6::RunYield {
public:
    // Points the run's context at the fake library and at this bench's Abort flag. It also sets
    // fixed paths, which is why notices name /app/Library.
    explicit LibraryBench(FakeLibrary& library, const redere6::RunOptions& options = {}) {
        window_.Options = options;
        ctx.Library = &library;
        ctx.AbortRequested = &Abort;
        ctx.Paths.AppFolder = "/app";
        ctx.Paths.TargetPath = "target.exe";
        ctx.Paths.TargetFileTitle = "target.exe";
    }

    // Makes the target bytes the run's image and runs the whole extraction. It returns the run's
    // ErrorStatus, which the tests expect to be 0 unless a failure or abort ends the run. A
    // request's Target points into this image.
    int Run(const BuiltTarget& built) {
        ctx.Image = redere6::TargetImage(built.bytes);
        redere6::RunExtraction(ctx);
        return ctx.ErrorStatus;
    }

    // Counts each yield to the window, so a test can see from BeforeWait that every wait yields
    // once.
    void OnYield() override { ++Yields; }

    const Lines& Details() const { return window_.ObjectDetails.Lines(); }
    const redere6::WindowModel& Window() const { return window_; }
    std::string File(const std::string& name) const {
        const auto found = files_.Files().find(ctx.Paths.OutputFolder() + name);
        return found == files_.Files().end() ? "<none>" : found->second;
    }
    // The number of files the store holds. Zero means the run published nothing.
    std::size_t FilesWritten() const { return files_.Files().size(); }
    // The lines of the form file from a control's Begin line to the End line that closes it.
    Lines Block(const std::string& begin) const {
        const Lines lines = TextLines(File("frmMain.frm"));
        const auto from = std::find(lines.begin(), lines.end(), begin);
        if (from == lines.end()) return {};
        // The closing line is the Begin line's indentation followed by "End". For example, "
        // Begin TabDlg.SSTab tabTop" is closed by "    End", so a nested control at eight spaces
        // is closed at eight spaces rather than by its parent's End.
        const std::string end = begin.substr(0, begin.find("Begin")) + "End";
        // The range takes in the End line itself, so an empty control gives two lines and a
        // control with one property gives three.
        return {from, std::find(from, lines.end(), end) + 1};
    }
    // Object Details after the control's Library line, up to the next banner or End line.
    Lines DetailsAfterLibraryLine(const std::string& name) const {
        const Lines& lines = Details();
        // The search starts at the control's own Name line, so a Library line that belongs to an
        // earlier control is never taken.
        auto from = std::find(lines.begin(), lines.end(), "Name: " + name);
        from = std::find_if(from, lines.end(), [](const std::string& l) { return l.rfind("Library: ", 0) == 0; });
        if (from == lines.end()) return {};
        // The lines stop at the single-space separator or at the closing banner. The Library line
        // itself is left out (from + 1), and an empty result means the control got no library
        // lines.
        const auto to = std::find_if(from, lines.end(),
                                     [](const std::string& l) { return l == " " || l.rfind("----------End", 0) == 0; });
        return {from + 1, to};
    }

    // The run's abort flag, read through ctx.AbortRequested. Tests set it from the library's
    // BeforeWait to abort partway through an exchange.
    std::atomic<bool> Abort = false;
    int Yields = 0;

private:
    redere6::MemoryFileStore files_;
    redere6::WindowModel window_ = redere6::NewWindowModel();

public:
    // Declared after files_ and window_ because members are initialized in declaration order, and
    // the context is built from references to both. The public section is reopened only for this
    // member.
    redere6::RunContext ctx{window_, window_.Options, files_, this};
};

// The 1-based file position of the control data that follows the class name.
std::uint64_t DataPosition(const BuiltTarget& built, const std::string& className = kClass) {
    // The pattern is the class name, a zero byte, then kData.
    std::vector<std::uint8_t> needle(className.begin(), className.end());
    needle.push_back(0);
    needle.insert(needle.end(), kData.begin(), kData.end());
    const auto at = std::search(built.bytes.begin(), built.bytes.end(), needle.begin(), needle.end());
    // Turns the zero-based match into the one-based position of the first data byte. If the name
    // starts at 100 and is 12 bytes long, the zero byte sits at 112 and the data at 113, which is
    // position 114 = 100 + 12 + 2.
    return static_cast<std::uint64_t>(at - built.bytes.begin()) + className.size() + 2;
}

// A fake library listing the Tab class's program under a different case and an unrelated program.
// `results` maps exchange file names, such as the details and source result files or the picture
// files, to the bytes the program leaves in them.
FakeLibrary LibraryWith(std::map<std::string, FileBytes> results) {
    FakeLibrary library;
    library.Listed = {"tabdlg.sstab.QVK", "Other.qvk"};
    library.Results = std::move(results);
    return library;
}

// Each pass runs the same target, once without and once with offsets shown. The only thing that
// changes is the request's Y/N flag.
TEST(LibraryExchange, TheRequestCarriesTheRunsBytesAndThePositionOfTheControlData) {
    const BuiltTarget built = TargetWith({Tab("tabMain")});
    for (const bool offsets : {false, true}) {
        SCOPED_TRACE(offsets);
        FakeLibrary library = LibraryWith({});
        LibraryBench bench(library, {.ShowOffsets = offsets});
        std::vector<int> yieldsBeforeWait;
        // Records the yield count before each wait. Here the fake library waits three times.
        library.BeforeWait = [&](int) { yieldsBeforeWait.push_back(bench.Yields); };
        ASSERT_EQ(bench.Run(built), 0);
        // The lookup asks for the class as written plus ".qvk". The request names the listed
        // spelling, which differs only in case.
        EXPECT_EQ(library.Lookups, Lines{kClass + ".qvk"});
        ASSERT_EQ(library.Requests.size(), 1u);
        const redere6::ExchangeRequest& request = library.Requests[0];
        EXPECT_EQ(request.Program, "tabdlg.sstab.QVK");
        // The very bytes the run analyses, not the file at the target's path.
        EXPECT_EQ(request.Target.data(), bench.ctx.Image.data());
        EXPECT_TRUE(std::ranges::equal(request.Target, built.bytes));
        // The path holds the request's own separators and end byte. The expected text shows it
        // goes in unchanged, followed by "#", the data position, "@", the offsets flag and the
        // 0xFF end byte.
        EXPECT_EQ(
            request.Request("/tmp/x#1@Y\xFF/TARGET"),
            "%/tmp/x#1@Y\xFF/TARGET#" + std::to_string(DataPosition(built)) + "@" + (offsets ? "Y" : "N") + "\xFF");
        EXPECT_EQ(request.Answer, "^DONE\xFF");
        EXPECT_EQ(request.End, "^END\xFF");
        // The wait yields to the window every time it is called.
        ASSERT_EQ(yieldsBeforeWait.size(), 3u);
        EXPECT_EQ(yieldsBeforeWait[1], yieldsBeforeWait[0] + 1);
        EXPECT_EQ(yieldsBeforeWait[2], yieldsBeforeWait[1] + 1);
    }
}

TEST(LibraryExchange, ResultsBecomeDetailsAndTheControlsLinesOneLevelDeeper) {
    // The first result file becomes Object Details lines and the second becomes source lines, the
    // second starting with its version header. The NUL in each, and the CR CR ending, show how
    // each kind is cleaned.
    FakeLibrary library = LibraryWith({
        {"ROZARERAROR.TMP", BytesOf("Tabs: 3\r\nCaption: Tab\0One\nEmpty follows\r\r"s)},
        {"ROZARERAROR2.TMP", BytesOf("LibraryVersion 003\r\nTabs            =   3\nCaption         =   \"A\0B\"\r"s)},
    });
    LibraryBench bench(library);
    ASSERT_EQ(bench.Run(TargetWith({Tab("tabTop"), Box("picBox", {Tab("tabInner")}), Label("lblAfter")})), 0);

    // "Tab\0One" loses its NUL, and "\r\r" gives one empty line, because the second line end adds
    // none.
    const Lines details{"Tabs: 3", "Caption: TabOne", "Empty follows", ""};
    EXPECT_EQ(bench.DetailsAfterLibraryLine("tabTop"), details);
    EXPECT_EQ(bench.DetailsAfterLibraryLine("tabInner"), details);
    // The version line is not copied, and the source lines are re-indented one level below the
    // control. The control at four spaces gets lines at eight, and the nested control at twelve.
    EXPECT_EQ(bench.Block("    Begin TabDlg.SSTab tabTop"),
              (Lines{"    Begin TabDlg.SSTab tabTop", "        Tabs            =   3",
                     "        Caption         =   \"AB\"", "    End"}));
    EXPECT_EQ(bench.Block("        Begin TabDlg.SSTab tabInner"),
              (Lines{"        Begin TabDlg.SSTab tabInner", "            Tabs            =   3",
                     "            Caption         =   \"AB\"", "        End"}));
    EXPECT_EQ(bench.Block("    Begin VB.Label lblAfter").size(), 3u);
    // Two controls of one class: two exchanges, each told where its own data lies.
    ASSERT_EQ(library.Requests.size(), 2u);
    // Both controls share a class and a program, but their requests differ because each carries
    // its own data position.
    EXPECT_NE(library.Requests[0].Request("/t"), library.Requests[1].Request("/t"));
    // The result files are read with their cap.
    EXPECT_EQ(library.Reads[0], (std::pair<std::string, std::uint64_t>{"ROZARERAROR.TMP", 4u << 20}));
    EXPECT_EQ(library.Reads[1], (std::pair<std::string, std::uint64_t>{"ROZARERAROR2.TMP", 4u << 20}));
}

TEST(LibraryExchange, EachPictureLineNamesItsOwnPictureWrittenUnderTheControlsName) {
    const FileBytes icon = TinyIcon();
    const FileBytes bitmap = TinyBitmap();
    // A picture line's trailing spaces are dropped, and "../Icon" names a property. The
    // placeholder lines in the source result are filled in order, and "Third" has no picture left,
    // so its line is dropped.
    FakeLibrary library = LibraryWith({
        {"ROZARERAROR.TMP", BytesOf("Style: 1\nPicture: KORUGRAPHICFILE1.bmp  \n../Icon:KORUGRAPHICFILE2.ico\n")},
        {"KORUGRAPHICFILE1.TMP", bitmap},
        {"KORUGRAPHICFILE2.TMP", icon},
        {"ROZARERAROR2.TMP", BytesOf("LibraryVersion 003\nStyle = 1\nPicture KORUGRAPHICFILE\nIcon KORUGRAPHICFILE\n"
                                     "Third KORUGRAPHICFILE\nEnd of it\n")},
    });
    struct Case {
        std::optional<std::uint16_t> Index;
        std::string Suffix;
    };
    // One pass with no index, whose names carry -1, and one with index 4. The same library is
    // reused, so Reads accumulates across both passes.
    for (const Case& c : {Case{std::nullopt, "(-1)"}, Case{4, "(4)"}}) {
        SCOPED_TRACE(c.Suffix);
        LibraryBench bench(library);
        ASSERT_EQ(bench.Run(TargetWith({Tab("tabPics", c.Index)})), 0);
        const std::string first = "frmMain_tabPics[Picture" + c.Suffix + "].bmp";
        // In the file name, "../" of the property becomes "___". The property name itself stays
        // "../Icon" in the details and source lines.
        const std::string second = "frmMain_tabPics[___Icon" + c.Suffix + "].ico";
        EXPECT_EQ(bench.File(first), std::string(bitmap.begin(), bitmap.end()));
        EXPECT_EQ(bench.File(second), std::string(icon.begin(), icon.end()));

        const redere6::WindowModel& window = bench.Window();
        EXPECT_EQ(window.ImageNames.Lines(), (Lines{first, second}));
        EXPECT_EQ(window.FormNameBox, "frmMain");
        EXPECT_EQ(window.OwnerNameBox, "tabPics");
        EXPECT_EQ(window.ImagePropertyBox, "../Icon" + c.Suffix);
        EXPECT_EQ(window.ImagePoolMaximum, 1);
        EXPECT_EQ(bench.ctx.ExtLibrary.LibraryImageProperty, "../Icon");

        const Lines details = bench.DetailsAfterLibraryLine("tabPics");
        EXPECT_EQ(Lines(details.end() - 3, details.end()), (Lines{"Style: 1", "Picture: (BITMAP)", "../Icon: (ICON)"}));
        const std::string begin = "    Begin TabDlg.SSTab tabPics";
        Lines block = bench.Block(begin);
        if (c.Index) block.erase(block.begin() + 1);  // the Index line
        // Each names its entry of the form's companion file, after the form's icon (None).
        const std::string secondEntry = redere6::EntryReference("frmMain.frx", 2 * 12 + bitmap.size());
        EXPECT_EQ(block, (Lines{begin, "        Style = 1", "        Picture         =   \"frmMain.frx\":000C",
                                "        ../Icon         =   " + secondEntry, "        End of it", "    End"}));
        const auto none = redere6::EmptyPictureEntry();
        const FileBytes bitmapEntry = redere6::CompanionPictureEntry(bitmap);
        const FileBytes iconEntry = redere6::CompanionPictureEntry(icon);
        EXPECT_EQ(bench.File("frmMain.frx"), std::string(none.begin(), none.end()) +
                                                 std::string(bitmapEntry.begin(), bitmapEntry.end()) +
                                                 std::string(iconEntry.begin(), iconEntry.end()));
    }
    // Reads[0] is the details result file of the first pass. Reads[1] is its bitmap, read with a
    // cap of 32 MiB (32 << 20).
    EXPECT_EQ(library.Reads[1], (std::pair<std::string, std::uint64_t>{"KORUGRAPHICFILE1.TMP", 32u << 20}));
}

TEST(LibraryExchange, APictureThatCannotBeTakenLeavesNoTrace) {
    // One byte over the 32 MiB picture cap (32 << 20 | 1 = 33,554,433). It starts with "BM" so its
    // kind is a bitmap, and size alone refuses it.
    FileBytes oversized(std::size_t{32} << 20 | 1, 0);
    oversized[0] = 'B';
    oversized[1] = 'M';
    // Five picture lines that are not taken: one names a path out of the folder, one a file the
    // program did not leave, one the oversized file, one has no extension and one has no colon.
    // Only the GIF is kept, and it fills the first source placeholder while the second is dropped.
    FakeLibrary library = LibraryWith({
        {"ROZARERAROR.TMP", BytesOf("Escape: ../KORUGRAPHICFILE1.bmp\nGone: KORUGRAPHICFILE2.bmp\n"
                                    "Huge: KORUGRAPHICFILE3.bmp\nShort: KORUGRAPHICFILE\nNoColon KORUGRAPHICFILE\n"
                                    "Kept: KORUGRAPHICFILE4.gif\n")},
        {"KORUGRAPHICFILE3.TMP", oversized},
        {"KORUGRAPHICFILE4.TMP", TinyGif()},
        {"ROZARERAROR2.TMP", BytesOf("LibraryVersion 004\nA KORUGRAPHICFILE\nB KORUGRAPHICFILE\n")},
    });
    LibraryBench bench(library);
    ASSERT_EQ(bench.Run(TargetWith({Tab("tabPics")})), 0);

    const std::string kept = "frmMain_tabPics[Kept(-1)].gif";
    EXPECT_EQ(bench.Window().ImageNames.Lines(), Lines{kept});
    EXPECT_EQ(bench.DetailsAfterLibraryLine("tabPics"), Lines{"Kept: (GIF)"});
    EXPECT_EQ(bench.Block("    Begin TabDlg.SSTab tabPics"),
              (Lines{"    Begin TabDlg.SSTab tabPics", "        Kept            =   \"frmMain.frx\":000C", "    End"}));
    // No file read carries a separator, so the "../" name never reached the exchange folder.
    for (const auto& [name, cap] : library.Reads) EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_EQ(bench.File("frmMain_tabPics[Huge(-1)].bmp"), "<none>");
}

TEST(LibraryExchange, AResultWithoutAKnownVersionGivesOneLineAndAMissingOneNone) {
    struct Case {
        const char* Name;
        std::map<std::string, FileBytes> Results;
        Lines Inside;
    };
    const std::string invalid = "        {Invalid Library Version}";
    // Versions 002 and a missing mark each give one invalid-version line inside the block. No
    // file, an empty file, or a first line over 65,536 bytes gives no line at all.
    const Case cases[] = {
        {"version 2", {{"ROZARERAROR2.TMP", BytesOf("LibraryVersion 002\r\nTabs = 3\r\n")}}, {invalid}},
        {"no version mark", {{"ROZARERAROR2.TMP", BytesOf("Version 003\r\nTabs = 3\r\n")}}, {invalid}},
        {"no files", {}, {}},
        {"empty source file", {{"ROZARERAROR2.TMP", {}}}, {}},
        {"first line too long", {{"ROZARERAROR2.TMP", BytesOf(std::string(65'537, 'x') + "\nTabs = 3\n")}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeLibrary library = LibraryWith(c.Results);
        LibraryBench bench(library);
        ASSERT_EQ(bench.Run(TargetWith({Tab("tabMain"), Label("lblAfter")})), 0);
        Lines expected{"    Begin TabDlg.SSTab tabMain"};
        expected.insert(expected.end(), c.Inside.begin(), c.Inside.end());
        expected.push_back("    End");
        EXPECT_EQ(bench.Block("    Begin TabDlg.SSTab tabMain"), expected);
        // No details result file is given in any case, so the control has no details lines after
        // its Library line.
        EXPECT_TRUE(bench.DetailsAfterLibraryLine("tabMain").empty());
    }
}

TEST(LibraryExchange, AProgramThatDoesNotAnswerLeavesOnlyTheControlsOwnLines) {
    // Each outcome here leaves no result, so no file may be read. The block keeps only the
    // control's own Index line, and the details keep the failure line.
    for (const ExchangeOutcome outcome : {ExchangeOutcome::NotStarted, ExchangeOutcome::NoExchange,
                                          ExchangeOutcome::NoAnswer, ExchangeOutcome::TimedOut}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", BytesOf("Tabs: 3\n")},
                                           {"ROZARERAROR2.TMP", BytesOf("LibraryVersion 003\nTabs = 3\n")}});
        library.Outcome = outcome;
        LibraryBench bench(library, {.ShowOffsets = true});
        ASSERT_EQ(bench.Run(TargetWith({Tab("tabMain", 2), Label("lblAfter")})), 0);
        EXPECT_TRUE(library.Reads.empty());
        EXPECT_EQ(bench.Block("    Begin TabDlg.SSTab tabMain"),
                  (Lines{"    Begin TabDlg.SSTab tabMain", "        Index           =  2", "    End"}));
        const Lines details = bench.DetailsAfterLibraryLine("tabMain");
        // Details hold four lines after the Library line with offsets shown. The second is the
        // Index, and the last starts with "Library program ", which tells the failure.
        ASSERT_EQ(details.size(), 4u);
        EXPECT_EQ(details[1], "Index: 2");
        EXPECT_EQ(details[3].rfind("Library program ", 0), 0u) << "the failure is told";
        EXPECT_EQ(bench.Block("    Begin VB.Label lblAfter").size(), 3u);
    }
}

TEST(LibraryExchange, AnAbortDuringTheWaitEndsTheRun) {
    FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", BytesOf("Tabs: 3\n")}});
    // Five waits are planned, and the abort is raised before the second. The run stops with status
    // 492 after two wait calls, the second control is never asked, and no result is read.
    library.Waits = 5;
    LibraryBench bench(library);
    library.BeforeWait = [&](int call) {
        if (call == 2) bench.Abort = true;
    };
    EXPECT_EQ(bench.Run(TargetWith({Tab("tabMain"), Tab("tabNext")})), 492);
    EXPECT_EQ(library.WaitCalls, 2);
    EXPECT_EQ(library.Requests.size(), 1u);
    EXPECT_TRUE(library.Reads.empty());
}

// A failure of the system at the Library folder ends the run at the control that met it, as a
// failed write does: the file error with the failure kept, no later control asked, nothing
// published and no notice in the failure's place.
TEST(LibraryExchange, AFailureOfTheSystemAtTheLibraryEndsTheRunWithTheFileError) {
    const struct {
        const char* name;
        ExchangeOutcome outcome;
        redere6::LibraryFailure failure;
        std::size_t requests;
    } cases[] = {
        {"an exchange that could not be set up",
         ExchangeOutcome::Failed,
         {redere6::libraryfailure::kExchangeFolder, "/tmp", EIO},
         1},
        {"a listing that failed", ExchangeOutcome::Read, {redere6::libraryfailure::kList, "/app/Library", EIO}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", BytesOf("Tabs: 3\n")}});
        library.Outcome = c.outcome;
        // A failure of the exchange comes with the Failed outcome. A listing failure is left
        // pending in the folder and stops the run before any request is made, hence zero requests.
        if (c.outcome == ExchangeOutcome::Failed)
            library.ExchangeFailure = c.failure;
        else
            library.PendingFailure = c.failure;
        LibraryBench bench(library);
        // Both cases end with the same status, 290, and the run keeps the failure's verb, path and
        // error for SystemFailure.
        EXPECT_EQ(bench.Run(TargetWith({Tab("tabMain"), Tab("tabNext")})), 290);
        EXPECT_EQ(library.Requests.size(), c.requests);
        EXPECT_EQ(library.Lookups.size(), 1u) << "the next control asks nothing";
        EXPECT_EQ(bench.ctx.LibrarySystemFailure,
                  redere6::SystemFailure(c.failure.Verb, c.failure.Path, c.failure.Error));
        EXPECT_EQ(bench.FilesWritten(), 0u) << "a failed run was published";
        EXPECT_EQ(bench.Window().Notices, Lines{});
    }
}

TEST(LibraryExchange, AClassThatCannotNameAFileIsNeverLookedUp) {
    // Names with separators, bare dots, control characters, DEL or a tab are never looked up, even
    // though the listing holds a program for each.
    for (const std::string className : {"a/b", "a\\b", ".", "..",
                                        "a\x01"
                                        "b",
                                        "a\x7F", "Lib\tClass"}) {
        SCOPED_TRACE(className);
        FakeLibrary library = LibraryWith({});
        library.Listed.push_back(className + ".qvk");
        LibraryBench bench(library);
        ASSERT_EQ(bench.Run(TargetWith({Tab("tabMain", std::nullopt, className)})), 0);
        EXPECT_TRUE(library.Lookups.empty());
        EXPECT_TRUE(library.Requests.empty());
    }
}

TEST(LibraryExchange, TheBlocksEndIsCheckedAfterTheExchangeAndItsLinesStay) {
    ControlSpec cut = Tab("tabMain");
    // The block is declared one byte shorter than its bytes. The exchange still runs, then the end
    // check fails with status 21099, and the "Tabs: 3" details line it produced stays.
    cut.blockLength = static_cast<std::uint32_t>(ControlBlockBytes(cut, 1).size() - 1);
    FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", BytesOf("Tabs: 3\n")}});
    LibraryBench bench(library);
    EXPECT_EQ(bench.Run(TargetWith({cut})), 21099);
    EXPECT_EQ(library.Requests.size(), 1u);
    EXPECT_NE(std::find(bench.Details().begin(), bench.Details().end(), "Tabs: 3"), bench.Details().end());
}

TEST(LibraryExchange, TheFoldersNoticesReachTheRunsOutputs) {
    FakeLibrary library = LibraryWith({});
    // The notice is pending in the folder and reaches the window's notices unchanged, once,
    // however many controls run.
    library.PendingNotices = {"Library program refused (writable by group or others): /app/Library/Other.qvk"};
    const Lines notices = library.PendingNotices;
    LibraryBench bench(library);
    ASSERT_EQ(bench.Run(TargetWith({Tab("tabMain"), Tab("tabNext")})), 0);
    EXPECT_EQ(bench.Window().Notices, notices);
}

TEST(LibraryResultLines, CutsAtEachKindOfLineEndAndStopsAtALineTooLong) {
    // 65,536 bytes is the longest line kept. The cases put a line of that length and one a byte
    // longer side by side.
    const std::string longest(65'536, 'x');
    struct Case {
        const char* Name;
        std::string Bytes;
        Lines Expected;
    };
    // A line ends at CR LF, at a lone LF or at a lone CR. A final line end adds no line, and a
    // line over the limit ends the reading, so nothing from it onward is kept, even a last line
    // without an end.
    const Case cases[] = {
        {"CR LF, LF and CR", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a last line end adds no line", "a\r\n", {"a"}},
        {"empty lines", "\r\n\n\r\r\n", {"", "", "", ""}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"nothing", "", {}},
        {"NUL stays in its line", "a\0b\n"s, {"a\0b"s}},
        {"the longest line", longest + "\nnext", {longest, "next"}},
        {"a longer line ends the reading", "first\n" + longest + "y\nnext\n", {"first"}},
        {"a longer last line is dropped", "first\r" + longest + "y", {"first"}},
    };
    for (const Case& c : cases) {
        const FileBytes bytes = BytesOf(c.Bytes);
        // SIZE_MAX lifts the line-count cap, so only line ends and the length limit decide the
        // lines.
        const std::vector<std::string_view> lines = redere6::LibraryResultLines(bytes, SIZE_MAX).Lines;
        EXPECT_EQ(Lines(lines.begin(), lines.end()), c.Expected) << c.Name;
    }
}

TEST(LibraryResultLines, AVersionHeaderNeedsItsMarkAndANumberOfThreeOrMore) {
    // The mark is case-sensitive and may follow other text, and a space before the number is
    // optional. A lone 3 is refused while 003, 010 and 3.0 are taken, and 002, 2.9, -04 and a
    // non-number are refused.
    const std::pair<const char*, bool> cases[] = {
        {"LibraryVersion 003", true},    {"LibraryVersion 010", true},  {"LibraryVersion003", true},
        {"xx LibraryVersion 3.0", true}, {"LibraryVersion 002", false}, {"LibraryVersion 2.9", false},
        {"LibraryVersion -04", false},   {"LibraryVersion 3", false},   {"Version 003", false},
        {"libraryversion 003", false},   {"LibraryVersion abc", false},
    };
    for (const auto& [line, taken] : cases) EXPECT_EQ(redere6::IsLibraryVersionHeader(line), taken) << line;
}

TEST(LibraryPictures, APictureLineNamesItsPropertyAndItsExchangeFile) {
    struct Case {
        const char* Line;
        bool Taken;
        const char* Property;
        const char* File;
    };
    // The property is the text before the first colon, and the file is the rest trimmed, with its
    // last extension replaced by ".TMP". So "pic.x.jpg" becomes "pic.x.TMP" and ".ico" becomes
    // ".TMP". A name without a dot, without a colon, or holding a separator is refused.
    const Case cases[] = {
        {"Picture: KORUGRAPHICFILE1.bmp", true, "Picture", "KORUGRAPHICFILE1.TMP"},
        {"Picture:   pic.x.jpg   ", true, "Picture", "pic.x.TMP"},
        {"A: B: KORUGRAPHICFILE.gif", true, "A", "B: KORUGRAPHICFILE.TMP"},
        {"Icon: .ico", true, "Icon", ".TMP"},
        {"Icon: ico", false, "", ""},
        {"KORUGRAPHICFILE.bmp", false, "", ""},
        {"Picture: ../../victim.bmp", false, "", ""},
        {"Picture: a\\b.bmp", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = redere6::ParseLibraryPictureLine(c.Line);
        ASSERT_EQ(parsed.has_value(), c.Taken) << c.Line;
        if (!parsed) continue;
        EXPECT_EQ(parsed->Property, c.Property) << c.Line;
        EXPECT_EQ(parsed->SourceFile, c.File) << c.Line;
    }
}

// A picture of a kind not known is written as .unk for the Image Pool, yet, as the IDE would not load
// it, it gets no entry in the form's companion file and no line in the form file.
TEST(LibraryPictures, AnUnknownKindIsWrittenAsUnkWithoutEntryOrLine) {
    FileBytes emf = TinyEnhancedMetafile();
    // A copy of the EMF with its first two bytes changed, so its kind is no longer found. Like the
    // JPEG, it is written as .unk and named UNKNOWN in the details.
    FileBytes turned = emf;
    turned[0] = 0;
    turned[1] = 1;
    FakeLibrary library = LibraryWith({
        {"ROZARERAROR.TMP", BytesOf("A: KORUGRAPHICFILE1.emf\nB: KORUGRAPHICFILE2.emf\nC: KORUGRAPHICFILE3.jpg\n")},
        {"KORUGRAPHICFILE1.TMP", emf},
        {"KORUGRAPHICFILE2.TMP", turned},
        {"KORUGRAPHICFILE3.TMP", ExifJpeg()},
        {"ROZARERAROR2.TMP",
         BytesOf("LibraryVersion 003\nA KORUGRAPHICFILE\nB KORUGRAPHICFILE\nC KORUGRAPHICFILE\nEnd of it\n")},
    });
    LibraryBench bench(library);
    ASSERT_EQ(bench.Run(TargetWith({Tab("tabPics")})), 0);
    EXPECT_EQ(bench.DetailsAfterLibraryLine("tabPics"), (Lines{"A: (EMF)", "B: (UNKNOWN)", "C: (UNKNOWN)"}));
    EXPECT_EQ(bench.Window().ImageNames.Lines(),
              (Lines{"frmMain_tabPics[A(-1)].emf", "frmMain_tabPics[B(-1)].unk", "frmMain_tabPics[C(-1)].unk"}));
    EXPECT_EQ(bench.File("frmMain_tabPics[B(-1)].unk"), std::string(turned.begin(), turned.end()));

    // Only the EMF fills a placeholder. The B and C placeholder lines go with their pictures, and
    // the line without a placeholder stays.
    EXPECT_EQ(bench.Block("    Begin TabDlg.SSTab tabPics"),
              (Lines{"    Begin TabDlg.SSTab tabPics", "        A               =   \"frmMain.frx\":000C",
                     "        End of it", "    End"}));
    const auto none = redere6::EmptyPictureEntry();
    const FileBytes emfEntry = redere6::CompanionPictureEntry(emf);
    EXPECT_EQ(bench.File("frmMain.frx"),
              std::string(none.begin(), none.end()) + std::string(emfEntry.begin(), emfEntry.end()));
}

// A result file of `count` lines, each `line`, after `head`.
FileBytes RepeatedLines(const std::string& line, std::size_t count, const std::string& head = {}) {
    std::string text = head;
    // Reserves room for each line plus its CR LF end.
    text.reserve(head.size() + (line.size() + 2) * count);
    for (std::size_t i = 0; i < count; ++i) text += line + "\r\n";
    return BytesOf(text);
}

std::size_t CountOf(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(LibraryBounds, ATargetOfManyExternalControlsStartsABoundedNumberOfPrograms) {
    FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", BytesOf("Tabs: 3\n")}});
    // No waits, so nearly three hundred exchanges finish quickly.
    library.Waits = 0;
    LibraryBench bench(library);
    const std::size_t bound = bench.ctx.LibraryWork.Bounds.ExchangesPerRun;
    // With 296 controls, 40 lie past the bound of 256. Each control within the bound gets one
    // details line, and the stop is noted once.
    ASSERT_EQ(bound, 256u);
    ASSERT_EQ(bench.Run(ManyExternalControls(bound + 40, kClass, kData)), 0);
    EXPECT_EQ(library.Requests.size(), bound);
    EXPECT_EQ(CountOf(bench.Details(), "Tabs: 3"), bound);
    EXPECT_EQ(CountOf(bench.Details(), "Library programs not started: this run reached 256 library exchanges"), 1u);
    // A control past the bound keeps only its Begin and End lines.
    EXPECT_EQ(bench.Block("    Begin TabDlg.SSTab ext296").size(), 2u) << "the control itself stays";
}

TEST(LibraryBounds, SlowProgramsStopWhenTheRunsExchangeTimeIsSpent) {
    using namespace std::chrono_literals;
    FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", BytesOf("Tabs: 3\n")}});
    library.Waits = 1;
    // Each exchange waits once and that wait sleeps 100 ms, so at most three exchanges start
    // within 250 ms.
    library.BeforeWait = [](int) { std::this_thread::sleep_for(100ms); };
    LibraryBench bench(library);
    bench.ctx.LibraryWork.Bounds.ExchangeTimePerRun = 250ms;
    ASSERT_EQ(bench.Run(ManyExternalControls(10, kClass, kData)), 0);
    ASSERT_GE(library.Requests.size(), 1u);
    EXPECT_LE(library.Requests.size(), 3u);
    EXPECT_EQ(library.Requests[0].TimeLeft, 250ms);
    if (library.Requests.size() > 1) {
        // After the first exchange at least 100 ms is spent, so the second starts with at most 150
        // of the 250 ms left.
        EXPECT_LE(library.Requests[1].TimeLeft, 150ms) << "an exchange gets what is left";
    }
    EXPECT_EQ(CountOf(bench.Details(), "Library programs not started: this run's library exchanges took 250 ms"), 1u);
}

TEST(LibraryBounds, AResultNamingOnePictureOnEveryLineWritesItOnce) {
    // A hundred thousand picture lines all name the same file, and as many placeholders follow the
    // version header.
    FakeLibrary library =
        LibraryWith({{"ROZARERAROR.TMP", RepeatedLines("Picture: KORUGRAPHICFILE1.bmp", 100'000)},
                     {"ROZARERAROR2.TMP", RepeatedLines("KORUGRAPHICFILE", 100'000, "LibraryVersion 003\r\n")},
                     {"KORUGRAPHICFILE1.TMP", TinyBitmap()}});
    LibraryBench bench(library);
    ASSERT_EQ(bench.Run(TargetWith({Tab("tabMain")})), 0);
    const std::size_t bound = bench.ctx.LibraryWork.Bounds.PicturesPerExchange;
    // Only PicturesPerExchange lines are taken (256, as the note says). The file is written and
    // counted once, and its one companion entry at 000C serves every line.
    EXPECT_EQ(CountOf(bench.Details(), "Picture: (BITMAP)"), bound);
    EXPECT_EQ(bench.Window().ImageNames.Lines(), Lines{"frmMain_tabMain[Picture(-1)].bmp"});
    EXPECT_EQ(bench.ctx.LibraryWork.PictureFiles, 1u);
    EXPECT_EQ(bench.ctx.LibraryWork.PictureBytes, TinyBitmap().size());
    const FileBytes entry = redere6::CompanionPictureEntry(TinyBitmap());
    EXPECT_EQ(bench.File("frmMain.frx").size(), 12 + entry.size()) << "the form's icon (None) and one entry";
    const Lines block = bench.Block("    Begin TabDlg.SSTab tabMain");
    // Each taken picture gives one property line, plus the control's Begin and End.
    EXPECT_EQ(block.size(), bound + 2);
    EXPECT_EQ(CountOf(block, "        Picture         =   \"frmMain.frx\":000C"), bound);
    EXPECT_EQ(CountOf(bench.Details(), "Library pictures left out: a result names more than 256 pictures"), 1u);
}

// Two controls whose results name two picture files each, under a bound of three files a run: the
// fourth is left out with one note, and its property line with it.
TEST(LibraryBounds, ARunWritesABoundedNumberOfPictureFiles) {
    FakeLibrary library =
        LibraryWith({{"ROZARERAROR.TMP", BytesOf("A: KORUGRAPHICFILE1.bmp\nB: KORUGRAPHICFILE2.gif\n")},
                     {"KORUGRAPHICFILE1.TMP", TinyBitmap()},
                     {"KORUGRAPHICFILE2.TMP", TinyGif()},
                     {"ROZARERAROR2.TMP", BytesOf("LibraryVersion 003\nA KORUGRAPHICFILE\n"
                                                  "B KORUGRAPHICFILE\n")}});
    LibraryBench bench(library);
    // A bound of three files a run. tabOne writes two, tabTwo writes its A, and tabTwo's B is left
    // out, together with its property line.
    bench.ctx.LibraryWork.Bounds.PictureFilesPerRun = 3;
    ASSERT_EQ(bench.Run(TargetWith({Tab("tabOne"), Tab("tabTwo")})), 0);
    EXPECT_EQ(bench.Window().ImageNames.Lines(),
              (Lines{"frmMain_tabOne[A(-1)].bmp", "frmMain_tabOne[B(-1)].gif", "frmMain_tabTwo[A(-1)].bmp"}));
    const std::string notice = "Library pictures left out: this run's library pictures reached 3 files";
    EXPECT_EQ(bench.DetailsAfterLibraryLine("tabTwo"), (Lines{"A: (BITMAP)", notice}));
    EXPECT_EQ(CountOf(bench.Details(), notice), 1u);
    // WithoutEntryOffsets puts "@" for the entry's offset, so the line is compared without it.
    EXPECT_EQ(WithoutEntryOffsets(bench.Block("    Begin TabDlg.SSTab tabTwo")),
              (Lines{"    Begin TabDlg.SSTab tabTwo", "        A               =   \"frmMain.frx\":@", "    End"}));
    EXPECT_EQ(bench.File("frmMain_tabTwo[B(-1)].gif"), "<none>");
}

TEST(LibraryBounds, AResultFileOfManyLinesIsCutWithOneNote) {
    FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", RepeatedLines("x", 100'000)},
                                       {"ROZARERAROR2.TMP", RepeatedLines("y", 100'000, "LibraryVersion 003\r\n")}});
    LibraryBench bench(library);
    ASSERT_EQ(bench.Run(TargetWith({Tab("tabOne"), Tab("tabTwo")})), 0);
    const std::size_t bound = bench.ctx.LibraryWork.Bounds.LinesPerResultFile;
    // Each of the two controls keeps LinesPerResultFile details lines (10,000, as the note says),
    // yet the note appears only once.
    EXPECT_EQ(CountOf(bench.Details(), "x"), 2 * bound);
    // In the source result the version line is one of the counted lines, so bound − 1 property
    // lines remain, plus Begin and End.
    EXPECT_EQ(bench.Block("    Begin TabDlg.SSTab tabOne").size(), bound - 1 + 2) << "the version line is one";
    EXPECT_EQ(CountOf(bench.Details(), "Library results left out: a result file holds more than 10000 lines"), 1u);
}

// A result cut by the line bound inside a BeginProperty block keeps its lines up to that block:
// the form never holds a block left open.
TEST(LibraryBounds, AResultCutInsideABlockKeepsOnlyItsClosedBlocks) {
    std::string lines = "LibraryVersion 003\r\nTabs = 3\r\n";
    // Two header lines then 5,000 three-line blocks. The first 10,000 lines end two lines into a
    // block.
    for (int i = 0; i < 5000; ++i) lines += "BeginProperty Font\r\nName = \"Arial\"\r\nEndProperty\r\n";
    FakeLibrary library = LibraryWith({{"ROZARERAROR2.TMP", BytesOf(lines)}});
    LibraryBench bench(library);
    ASSERT_EQ(bench.Run(TargetWith({Tab("tabOne")})), 0);
    const Lines block = bench.Block("    Begin TabDlg.SSTab tabOne");
    // Of the file's first 10,000 lines, the version line, "Tabs", 3,332 whole blocks, and the next
    // block's first two lines, which are left out; the control's Begin and End around them.
    EXPECT_EQ(block.size(), 1 + 3 * 3332 + 2);
    // The last line before the control's End closes a block, and the check that follows finds no
    // open block in the whole form file.
    EXPECT_EQ(block[block.size() - 2], "        EndProperty");
    EXPECT_EQ(teststructure::StructureBreaches("frmMain.frm", bench.File("frmMain.frm")), Lines{});
}

TEST(LibraryBounds, ManyControlsWithLargeResultsKeepTheRunsLinesBounded) {
    const std::string line(1000, 'z');
    FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", RepeatedLines(line, 400)},
                                       {"ROZARERAROR2.TMP", RepeatedLines(line, 400, "LibraryVersion 003\r\n")}});
    library.Waits = 0;
    LibraryBench bench(library);
    redere6::LibraryBudget& work = bench.ctx.LibraryWork;
    work.Bounds.LineBytesPerRun = 4 << 20;
    // 100 controls of 800 lines would keep 80 MB.
    ASSERT_EQ(bench.Run(ManyExternalControls(100, kClass, kData)), 0);
    EXPECT_EQ(library.Requests.size(), 100u) << "every control still asks";
    EXPECT_LE(work.LineBytes, work.Bounds.LineBytesPerRun);
    // The kept line bytes stay within the cap and within two lines of it. Each line is reckoned as
    // its text plus kLibraryLineOverhead.
    EXPECT_GT(work.LineBytes, work.Bounds.LineBytesPerRun - 2 * (line.size() + redere6::kLibraryLineOverhead));
    const std::size_t kept = (4u << 20) / (line.size() + redere6::kLibraryLineOverhead);
    EXPECT_LE(CountOf(bench.Details(), line), kept);
    EXPECT_EQ(CountOf(bench.Details(), "Library results left out: this run's library lines reached 4 MiB"), 1u);
    const std::string source = bench.File("frmMain.frm");
    // With the 4 MiB cap the form file stays below 8 MiB.
    EXPECT_LT(source.size(), std::size_t{8} << 20);
}

// Each control asks again, but for a program that kept one waiting to the deadline: it would keep
// the next one waiting too.
TEST(LibraryBounds, AProgramThatFailsIsToldOnceInTheNoticesAndInObjectDetails) {
    const struct {
        ExchangeOutcome outcome;
        const char* told;
        std::size_t requests;
    } cases[] = {
        {ExchangeOutcome::NotStarted, "Library program could not be started (Exec format error): tabdlg.sstab.QVK", 2},
        {ExchangeOutcome::NoExchange,
         "Library program not started (no private exchange folder could be made): tabdlg.sstab.QVK", 2},
        {ExchangeOutcome::NoAnswer, "Library program ended without an answer: tabdlg.sstab.QVK", 2},
        {ExchangeOutcome::TimedOut,
         "Library program gave no answer in time and was ended (--library-deadline SECONDS allows longer): "
         "tabdlg.sstab.QVK",
         1},
        {ExchangeOutcome::Refused, nullptr, 2},
        {ExchangeOutcome::Read, nullptr, 2},
    };
    for (const auto& [outcome, told, requests] : cases) {
        SCOPED_TRACE(static_cast<int>(outcome));
        FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", BytesOf("Tabs: 3\n")}});
        library.Outcome = outcome;
        LibraryBench bench(library);
        ASSERT_EQ(bench.Run(TargetWith({Tab("tabOne"), Tab("tabTwo")})), 0);
        EXPECT_EQ(library.Requests.size(), requests);
        // A failure is told once in the notices and once in the details, though two controls meet
        // it.
        EXPECT_EQ(bench.Window().Notices, told ? Lines{told} : Lines{});
        if (told) {
            EXPECT_EQ(CountOf(bench.Details(), told), 1u);
        }
    }
}

// Three controls of a class whose program never answers: the first waits to the deadline, the
// other two are not waited for, the time-out is said once, and a control of another class still
// asks its own program.
TEST(LibraryBounds, AClassWhoseProgramGaveNoAnswerIsNotWaitedForAgain) {
    FakeLibrary library = LibraryWith({{"ROZARERAROR.TMP", BytesOf("Tabs: 3\n")}});
    // A second program listed for another class, asked by grdOne.
    library.Listed.push_back("Grids.Grid.qvk");
    library.Outcome = ExchangeOutcome::TimedOut;
    LibraryBench bench(library);
    ASSERT_EQ(bench.Run(TargetWith(
                  {Tab("tabOne"), Tab("tabTwo"), Tab("grdOne", std::nullopt, "Grids.Grid"), Tab("tabThree")})),
              0);
    // tabTwo and tabThree are not asked after their class timed out. grdOne still asks, so two
    // requests are made and each waits the full planned count.
    ASSERT_EQ(library.Requests.size(), 2u);
    EXPECT_EQ(library.Requests[0].Program, "tabdlg.sstab.QVK");
    EXPECT_EQ(library.Requests[1].Program, "Grids.Grid.qvk");
    EXPECT_EQ(library.WaitCalls, 2 * library.Waits);
    const std::string told =
        "Library program gave no answer in time and was ended (--library-deadline SECONDS allows longer): ";
    // Each timed-out program is told once, in the order its first request met the deadline.
    EXPECT_EQ(bench.Window().Notices, (Lines{told + "tabdlg.sstab.QVK", told + "Grids.Grid.qvk"}));
    EXPECT_EQ(CountOf(bench.Details(), told + "tabdlg.sstab.QVK"), 1u);
    EXPECT_EQ(bench.Block("    Begin TabDlg.SSTab tabThree").size(), 2u) << "the control itself stays";
}

// A program named by the class alone is never started: it is said once, with the name it should
// have, however many controls of the class there are; a class of its program, or one whose name
// holds no library, says nothing.
TEST(LibraryExchange, AProgramNamedByItsClassAloneIsToldOnceWithItsName) {
    const struct {
        const char* name;
        Lines listed;
        std::string className;
        Lines told;
    } cases[] = {
        {"named by the class alone",
         {"sstab.qvk"},
         kClass,
         {"Library program not run (named by its class alone): sstab.qvk",
          "name it TabDlg.SSTab.qvk (mv /app/Library/sstab.qvk /app/Library/TabDlg.SSTab.qvk)"}},
        {"a name of the shell's own",
         {"SSTab.qvk"},
         "Tab Dlg.SSTab",
         {"Library program not run (named by its class alone): SSTab.qvk",
          "name it Tab Dlg.SSTab.qvk (mv /app/Library/SSTab.qvk '/app/Library/Tab Dlg.SSTab.qvk')"}},
        {"its own program beside it", {"SSTab.qvk", "TabDlg.SSTab.qvk"}, kClass, {}},
        {"a class without a library", {"SSTab.qvk"}, "SSTab.", {}},
        {"a class leading out of the folder", {"SSTab.qvk"}, "../../TabDlg.SSTab", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLibrary library = LibraryWith({});
        library.Listed = c.listed;
        LibraryBench bench(library);
        ASSERT_EQ(
            bench.Run(TargetWith({Tab("tabOne", std::nullopt, c.className), Tab("tabTwo", std::nullopt, c.className)})),
            0);
        EXPECT_EQ(bench.Window().Notices, c.told);
        for (const std::string& line : c.told) EXPECT_EQ(CountOf(bench.Details(), line), 1u) << line;
        // With a single program listed, its name differs from the class's own, so no program may
        // be started.
        if (c.listed.size() == 1) {
            EXPECT_TRUE(library.Requests.empty()) << "a program of another name was started";
        }
    }
}

}  // namespace
