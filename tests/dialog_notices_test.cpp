// The Done and Error dialogs list what the run told beside its lists, each whole, in the words the
// command line prints on standard error: what the Library folder and its programs told opens the
// dialog, and Object Details keeps its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "cli/TerminalText.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "target/run/RunExtraction.h"
#include "tests/ExtractionRun.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/FormStream.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;

constexpr char kProgram[] = "TabDlg.SSTab.qvk";

// The sample with one control of the program's class.
std::vector<std::uint8_t> TargetWithTabs() {
    testsupport::TargetSpec spec = testsupport::MakeSampleTargetSpec();
    spec.guiForms[0].stream->controls.push_back({.name = "tabMain",
                                                 .kind = testsupport::controlkind::External,
                                                 .externalClass = "TabDlg.SSTab",
                                                 .externalData = {0x08, 0x00, 0x00, 0x00, 0x5A}});
    return testsupport::BuildTarget(spec).bytes;
}

// The parts of a dialog's text, as its blank lines set them off.
std::vector<std::string> Parts(const std::string& text) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n\r\n", start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 4;
    }
}

// The lines the command line prints for the notices, without its name.
std::vector<std::string> CommandLineWords(const std::vector<std::string>& notices) {
    std::vector<std::string> words;
    const std::string printed = NoticeLines(notices);
    for (std::size_t start = 0; start < printed.size();) {
        const std::size_t end = printed.find('\n', start);
        words.push_back(printed.substr(start + std::string("redere6-cli: ").size(),
                                       end - start - std::string("redere6-cli: ").size()));
        start = end + 1;
    }
    return words;
}

class DialogNotices : public ::testing::Test {
protected:
    void SetUp() override {
        // A Library folder whose one program cannot be started (not a program the system runs), and
        // which tells a notice of its own.
        session = std::make_unique<Session>(files, beeper, [this](const LibrarySettings&) {
            auto library = std::make_unique<testsupport::FakeLibrary>();
            library->Listed = {kProgram};
            library->Outcome = ExchangeOutcome::NotStarted;
            library->NotStartedError = ENOEXEC;
            library->Waits = 0;
            library->PendingNotices = {told};
            return library;
        });
        session->StartUp("/app");
    }

    const std::string told = "Library program refused (writable by group or others): /app/Library/Other.qvk";
    MemoryFileStore files;
    SilentBeeper beeper;
    std::unique_ptr<Session> session;
    testrun::HookedObserver observer;
};

TEST_F(DialogNotices, TheDoneDialogOpensOnWhatTheLibraryProgramsToldInTheCommandLinesWords) {
    ASSERT_EQ(session->ExtractBytes(TargetWithTabs(), "tabs.exe", observer), 0);
    const WindowModel& window = session->Window();
    const std::string notStarted = std::string("Library program could not be started (Exec format error): ") + kProgram;
    const std::vector<std::string> words = CommandLineWords(session->NoticesToTell());
    ASSERT_EQ(words, (std::vector<std::string>{told, notStarted}));
    EXPECT_EQ(window.Summary.Notices, session->NoticesToTell());
    EXPECT_EQ(window.Summary.LibraryNotices, 2u);

    // Each notice a part of its own, before where the files went; the dialog's own text last.
    const std::vector<std::string> parts = Parts(window.Done.Text);
    ASSERT_GE(parts.size(), 4u) << window.Done.Text;
    EXPECT_EQ(parts[0], words[0]);
    EXPECT_EQ(parts[1], words[1]);
    EXPECT_TRUE(parts[2].ends_with(" written to " + session->OutputFolder())) << parts[2];
    EXPECT_EQ(window.Done.Text.substr(window.Done.Text.size() - DoneText().size()), DoneText());
    // Object Details keeps its lines.
    const std::vector<std::string>& details = window.ObjectDetails.Lines();
    EXPECT_NE(std::find(details.begin(), details.end(), notStarted), details.end());
}

TEST_F(DialogNotices, TheErrorDialogListsThemAfterWhatEndedTheRun) {
    ASSERT_NE(session->ExtractBytes({'M', 'Z'}, "bad.exe", observer), 0);
    const WindowModel& window = session->Window();
    const std::vector<std::string> parts = Parts(window.Error.Text);
    ASSERT_EQ(parts.size(), 3u) << window.Error.Text;
    EXPECT_EQ(parts[0], window.Summary.ErrorMessage);
    EXPECT_EQ(parts[1], told);
    EXPECT_EQ(parts[2], "Data currently displayed in \"...Details\" window will not be saved.");
}

// Built from the run's summary alone: the library's notices, where the files went, the others in the
// order told, the output's cut; a control byte of a name never reaches the dialog as one.
TEST(DialogNoticesText, TakesTheNoticesAsTheRunKeptThem) {
    RunSummary summary;
    summary.FilesWritten = 3;
    summary.Notices = {"Library folder refused (writable by group or others): /app/Library",
                       "Make it writable by you alone (chmod go-w /app/Library)",
                       "Code page 1251 used without a guess from the target's texts (too few)",
                       "/app/Extract/x/a\nb.frm was edited since it was written: it is kept as a\tb.frm.edited"};
    summary.LibraryNotices = 2;
    summary.OutputCut = "The output was cut short at its bound";
    EXPECT_EQ(DoneDialogText(summary, "/app/Extract/x/"),
              "Library folder refused (writable by group or others): /app/Library\r\n\r\n"
              "Make it writable by you alone (chmod go-w /app/Library)\r\n\r\n"
              "3 files written to /app/Extract/x/\r\n\r\n"
              "Code page 1251 used without a guess from the target's texts (too few)\r\n\r\n"
              "/app/Extract/x/a<LF>b.frm was edited since it was written: it is kept as a?b.frm.edited\r\n\r\n"
              "The output was cut short at its bound; each file cut short says so in a comment\r\n\r\n" +
                  DoneText());
    // Without notices, where the files went and the dialog's own text.
    EXPECT_EQ(DoneDialogText(RunSummary{}, "/app/Extract/x/"),
              "0 files written to /app/Extract/x/\r\n\r\n" + DoneText());
}

}  // namespace
