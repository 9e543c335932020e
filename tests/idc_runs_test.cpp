// The IDC script of whole runs: written only with --idc 1 or 2, ended by its closing brace also
// when the run fails, passing a C compiler's syntax check with hostile names, and a failed write
// reported as 290 without changing any other output. The golden scripts pass the check too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "idc/IdcText.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/IdcSyntax.h"
#include "tests/TextLines.h"
#include "tests/WalkTargets.h"
#include "tests/support/GoldenTargets.h"
#include "tests/support/StoreOver.h"

using namespace testsupport;
using namespace walktargets;

namespace {

using Lines = std::vector<std::string>;

// Named after target.exe; run.Files uses this short name as its key, while the store below uses
// full paths.
const std::string kScript = "target.idc";
// A fixed calendar makes the date in the version Message line the same on every run.
const redere6::FixedCalendar kDay{std::chrono::year{2026} / 12 / 15};

// Runs the whole extraction with Object Details option 1 and the given IDC option. The prepare
// step runs on the same store before extraction, so a test can leave files behind as an earlier
// run would.
testrun::ExtractionResult Scripted(const BuiltTarget& target, int idcOption,
                                   const std::function<void(redere6::MemoryFileStore&)>& prepare = {}) {
    return testrun::Extract(target.bytes, "target.exe",
                            [&](redere6::Session& session, redere6::MemoryFileStore& files) {
                                session.Window().Options = {.ObjectDetailsOption = 1, .IDCOption = idcOption};
                                session.UseCalendar(kDay);
                                if (prepare) prepare(files);
                            });
}

// Counts lines that begin with start; rfind from position 0 can only match at the start.
std::size_t CountStarting(const Lines& lines, const std::string& start) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
}

TEST(IdcRuns, OnlyOptionsOneAndTwoWriteAScriptAndOptionZeroLeavesNoneOfAnEarlierRun) {
    // The earlier run claims the same folder name, target, and publishes it, so a run with option
    // 0 has to take that script away and not just write nothing new.
    const testrun::ExtractionResult none =
        Scripted(BuildTarget(HandlersAndProceduresSpec()), 0, [&](redere6::MemoryFileStore& files) {
            // An earlier run's script, published as a run publishes it.
            redere6::FolderClaim earlier = files.ClaimFolder("/app", {"target", "target.exe", std::nullopt});
            files.Open({*earlier.Hold, kScript}, redere6::WriteAt::Create)->WriteLine("old script");
            ASSERT_TRUE(files.Publish(*earlier.Hold));
        });
    ASSERT_EQ(none.Status, 0) << none.Window.Error.Text;
    EXPECT_EQ(none.Files.count(kScript), 0u) << "an earlier run's script is gone";
    // Without an earlier run, option 0 also leaves no script.
    EXPECT_EQ(Scripted(BuildTarget(HandlersAndProceduresSpec()), 0).Files.count(kScript), 0u);

    for (const int option : {1, 2}) {
        SCOPED_TRACE(option);
        const testrun::ExtractionResult run = Scripted(BuildTarget(HandlersAndProceduresSpec()), option);
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const Lines lines = TextLines(run.Files.at(kScript));
        EXPECT_EQ(lines.front(), "//Filename: target.idc");
        // Index 21 is the version line, whose date comes from kDay.
        EXPECT_EQ(lines[21], "    Message(\"Version 1.0 (PCode only) - 2026-12-15\\n\");");
        EXPECT_EQ(lines.back(), "}");
        // The begin and end banners of two handlers, the module's procedure and the class's
        // method, and with option 2 two lines more for each of their six instructions.
        EXPECT_EQ(CountStarting(lines, "    ExtLinA(0x00"), option == 2 ? 20u : 8u);
        // Only option 2 writes the lines that end in the Description comment, one for each of the
        // six instructions.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.ends_with(",0,\"Description:\");"); }),
                  option == 2 ? 6 : 0);
    }
}

// The script asks for the walk of every procedure itself: --idc alone writes the same script as
// with P-code in Object Details, its banners and instructions included.
TEST(IdcRuns, TheScriptAloneWalksEveryProcedure) {
    // Only the IDC option is set here, with no Object Details, yet the script must match
    // Scripted's, which also sets Object Details.
    const BuiltTarget target = BuildTarget(HandlersAndProceduresSpec());
    for (const int option : {1, 2}) {
        SCOPED_TRACE(option);
        const testrun::ExtractionResult alone =
            testrun::Extract(target.bytes, "target.exe", [&](redere6::Session& session, redere6::MemoryFileStore&) {
                session.Window().Options = {.IDCOption = option};
                session.UseCalendar(kDay);
            });
        ASSERT_EQ(alone.Status, 0) << alone.Window.Error.Text;
        const std::string& script = alone.Files.at(kScript);
        EXPECT_EQ(CountStarting(TextLines(script), "    ExtLinA(0x00"), option == 2 ? 20u : 8u);
        // The whole script is compared, not just its banner count.
        EXPECT_EQ(script, Scripted(target, option).Files.at(kScript));
    }
}

TEST(IdcRuns, HandlersAreNamedByObjectOwnerAndEvent) {
    const BuiltTarget target = BuildTarget(HandlersAndProceduresSpec());
    const testrun::ExtractionResult run = Scripted(target, 1);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    Lines banners;
    for (const std::string& line : TextLines(run.Files.at(kScript))) {
        // A banner's text starts at its quoted "---", so the line's prefix and address are cut
        // off.
        const std::size_t at = line.find("\"---");
        if (at != std::string::npos) banners.push_back(line.substr(at));
    }
    // Begin banners join owner, control and name with colons and leave the control empty for a
    // form's own event ("frmMain::Load"). End banners put "_" before a handler's event and use a
    // single colon for procedures and methods. ProcName supplies the module procedure's name as
    // the target was built.
    EXPECT_EQ(banners, (Lines{"\"---Begin frmMain:cmdGo:Click---\");", "\"---End frmMain:cmdGo:_Click---\");",
                              "\"---Begin frmMain::Load---\");", "\"---End frmMain::_Load---\");",
                              "\"---Begin modMain::" + ProcName(target, 1, 0) + "---\");",
                              "\"---End modMain:" + ProcName(target, 1, 0) + "---\");",
                              "\"---Begin clsThing::DoIt---\");", "\"---End clsThing:DoIt---\");"}));
}

TEST(IdcRuns, HostileNamesGiveAScriptThatPassesTheSyntaxCheck) {
    REQUIRE_C_COMPILER();
    // The name carries a quote, a backslash, a carriage return, a line feed, a control byte and a
    // byte above 0x7F, all of which must survive in string literals.
    const std::string hostile = "a\"b\\c\rd\ne\x01\xE9";
    const struct {
        std::string Form, Control, Class, Method;
    } names{"frm" + hostile, "cmd" + hostile, "cls" + hostile, "Do" + hostile};
    const testrun::ExtractionResult run =
        Scripted(BuildTarget(HandlersAndProceduresSpec(names.Form, names.Control, names.Class, names.Method)), 2);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const std::string& script = run.Files.at(kScript);
    // The banner must hold the names as EscapeText writes them, joined by the same colons as in
    // the banner test.
    EXPECT_NE(script.find("---Begin " + redere6::EscapeText(names.Form + ":" + names.Control + ":Click")),
              std::string::npos);
    EXPECT_NE(script.find("---Begin " + redere6::EscapeText(names.Class + "::" + names.Method)), std::string::npos);
    const idcsyntax::SyntaxResult result = idcsyntax::CheckSyntax(script);
    EXPECT_TRUE(result.Passed) << result.Messages;
}

// Message reads its text as a printf format: a percent sign from a target's name is doubled there
// and nowhere else, and the compiler's format check finds no conversion without its argument.
TEST(IdcRuns, APercentSignInANameIsDoubledInTheMessageFormatsOnly) {
    REQUIRE_C_COMPILER();
    const testrun::ExtractionResult run =
        Scripted(BuildTarget(HandlersAndProceduresSpec("frm%d", "cmd%s", "cls% x", "Do100%")), 2);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const std::string& script = run.Files.at(kScript);
    // These are Message texts, so each percent sign from a name appears doubled.
    for (const std::string message :
         {"Message(\"Found GUIBlock for frm%%d at &h00", "Message(\"Found frm%%d:cmd%%s:Click at",
          "Message(\"Found cls%% x::Do100%% at"}) {
        EXPECT_NE(script.find(message), std::string::npos) << message;
    }
    // The banner is not a Message format, so its percent signs stay single.
    EXPECT_NE(script.find("\"---Begin frm%d:cmd%s:Click---\""), std::string::npos);
    EXPECT_NE(script.find("MakeComm(0x"), std::string::npos);
    // No Message may show the name with its percent undoubled.
    EXPECT_EQ(script.find("Message(\"Found frm%d"), std::string::npos);
    const idcsyntax::SyntaxResult result = idcsyntax::CheckSyntax(script);
    EXPECT_TRUE(result.Passed) << result.Messages;
}

TEST(IdcRuns, ATargetRefusedBeforeTheReportIsOpenedGetsNoScript) {
    std::vector<std::uint8_t> bytes = BuildTarget(HandlersAndProceduresSpec()).bytes;
    // 64 bytes keep only the DOS header, so the run stops before any report is opened and no
    // script may appear.
    bytes.resize(64);  // the DOS header alone
    const testrun::ExtractionResult run = Scripted(BuiltTarget{.bytes = bytes}, 2);
    EXPECT_NE(run.Status, 0);
    EXPECT_EQ(run.Files.count(kScript), 0u);
}

TEST(IdcRuns, AFailedRunStillEndsItsScriptWithTheClosingBrace) {
    TargetSpec spec = HandlersAndProceduresSpec();
    // Kind 99 is not a known form kind, so the run fails inside its first form after the script's
    // header and that form's first items are written.
    spec.guiForms[0].kind = 99;  // an unknown form kind stops the run in its first form
    const testrun::ExtractionResult run = Scripted(BuildTarget(spec), 2);
    ASSERT_NE(run.Status, 0);
    const Lines lines = TextLines(run.Files.at(kScript));
    // The header, the items of the form block's start, whose kind of no form reads as a
    // UserControl, and the closing brace.
    ASSERT_EQ(lines.size(), 69u);
    // Index 67 is the last item before the brace: a form block's kind written as UserControl when
    // the kind is no form.
    EXPECT_TRUE(lines[67].ends_with(", \"UserControl\");")) << lines[67];
    EXPECT_EQ(lines.back(), "}");
    // The line checks above run everywhere; only the syntax check needs a compiler.
    if (!idcsyntax::CompilerPresent()) return;
    const idcsyntax::SyntaxResult result = idcsyntax::CheckSyntax(run.Files.at(kScript));
    EXPECT_TRUE(result.Passed) << result.Messages;
}

// A script file that stores its first lines and then no more, as a full disk does.
class FailingScript final : public redere6::TextFile {
public:
    explicit FailingScript(std::unique_ptr<redere6::TextFile> file) : file_(std::move(file)) {}
    // Every call is counted, but only the first 60 lines reach the real file and later ones are
    // dropped without notice.
    void WriteLine(std::string_view line) override {
        if (++lines_ <= kStored) file_->WriteLine(line);
    }
    // The real file is closed first and always, because && checks the right side only after it.
    // Close reports failure if more than 60 lines were offered.
    bool Close() override { return file_->Close() && lines_ <= kStored; }

private:
    static constexpr int kStored = 60;
    std::unique_ptr<redere6::TextFile> file_;
    int lines_ = 0;
};

// Memory files whose scripts fail.
class FailingScriptStore final : public testsupport::StoreOver {
public:
    FailingScriptStore() : StoreOver(files_) {}
    std::unique_ptr<redere6::TextFile> Open(const redere6::FilePlace& place, redere6::WriteAt mode) override {
        std::unique_ptr<redere6::TextFile> file = files_.Open(place, mode);
        // Only names ending in .idc are wrapped; other files and a null result pass through as the
        // memory store gives them.
        if (file && place.Name.ends_with(".idc")) return std::make_unique<FailingScript>(std::move(file));
        return file;
    }
    // The stored text by path, including the script's first 60 lines.
    const std::map<std::string, std::string>& Files() const { return files_.Files(); }

private:
    redere6::MemoryFileStore files_;
};

TEST(IdcRuns, AScriptThatCannotBeWrittenEndsTheRunWith290AndChangesNoOtherFile) {
    const BuiltTarget target = BuildTarget(HandlersAndProceduresSpec());
    // Runs one whole extraction against the given store and records its status. The observer must
    // show an error exactly once when the run fails and never when it succeeds.
    auto run = [&](redere6::FileStore& files, int& status) {
        redere6::RecordingBeeper beeper;
        testrun::HookedObserver observer;
        redere6::Session session(files, beeper);
        session.StartUp("/app");
        session.UseCalendar(kDay);
        session.Window().Options = {.ObjectDetailsOption = 1, .IDCOption = 2};
        status = session.ExtractBytes(target.bytes, "target.exe", observer);
        EXPECT_EQ(observer.ErrorShown, status == 0 ? 0 : 1);
    };
    FailingScriptStore failing;
    redere6::MemoryFileStore working;
    // The start values differ from both expected results, so each check fails if its run never
    // sets the status.
    int failed = 0, done = -1;
    run(failing, failed);
    run(working, done);
    EXPECT_EQ(failed, 290);
    EXPECT_EQ(done, 0);
    // Takes away every .idc entry so the rest of the two stores can be compared.
    auto withoutScript = [](std::map<std::string, std::string> files) {
        std::erase_if(files, [](const auto& file) { return file.first.ends_with(".idc"); });
        return files;
    };
    // Apart from the script, the failed run leaves exactly the files the working run leaves.
    EXPECT_EQ(withoutScript(failing.Files()), withoutScript(working.Files()));
    // The failing script keeps exactly the 60 lines FailingScript stored.
    EXPECT_EQ(TextLines(failing.Files().at("/app/Extract/target/target.idc")).size(), 60u);
}

TEST(IdcRuns, EveryGoldenScriptPassesTheSyntaxCheck) {
    REQUIRE_C_COMPILER();
    int scripts = 0;
    // Every .idc file anywhere under the golden folder is checked, however deep.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(REDERE6_TEST_DATA_DIR "/golden")) {
        if (entry.path().extension() != ".idc") continue;
        SCOPED_TRACE(entry.path().string());
        const idcsyntax::SyntaxResult result = idcsyntax::CheckSyntax(testplant::ReadFile(entry.path().string()));
        EXPECT_TRUE(result.Passed) << result.Messages;
        ++scripts;
    }
    // At least one script must be found, so an empty or moved golden folder cannot pass unnoticed.
    EXPECT_GT(scripts, 0);
}

}  // namespace
