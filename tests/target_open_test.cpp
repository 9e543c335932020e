// File > Open and the command line over targets that are no regular file: each is refused with
// the numbered file error, and none makes the program wait.
#include <gtest/gtest.h>

#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "tests/CliRun.h"
#include "tests/PlantedEntries.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testplant;

// Builds a folder for each test: a sample target whose name starts with a dash, a directory and a
// dangling link both named like executables, a link to the sample, and a FIFO. The test holds both
// ends of the FIFO open, so opening it can never wait for a writer.
class TargetOpen : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp stops the test here when the folder has no path, because every path below would
        // otherwise become a name under the root, such as "/folder.exe".
        ASSERT_FALSE(temp.Path().empty());
        const auto bytes = testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).bytes;
        WriteFile(sample, std::string(bytes.begin(), bytes.end()));
        fs::create_directory(temp.Path() + "/folder.exe");
        fs::create_symlink(temp.Path() + "/gone.exe", temp.Path() + "/dangling.exe");
        // dangling.exe points at gone.exe, which is never made; link.exe lets the first test show
        // that a link to a regular file opens like the file itself.
        fs::create_symlink(sample, temp.Path() + "/link.exe");
        ::mkfifo(fifo.c_str(), 0600);
        // Both ends held by the test: an open that waits for a writer returns at once, even on faulty code.
        fifoEnds = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fifoEnds, 0);
    }
    void TearDown() override {
        if (fifoEnds >= 0) ::close(fifoEnds);
    }

    TempFolder temp;
    const std::string sample = temp.Path() + "/-sample.exe";
    const std::string fifo = temp.Path() + "/fifo.exe";
    // Stays -1 if the open fails, so TearDown closes only a descriptor that was really opened.
    int fifoEnds = -1;
};

// The sample is opened first, so each refused open can be checked to leave the session on the
// sample with Extract still enabled.
TEST_F(TargetOpen, WhatIsNoRegularFileIsRefusedWithErrorNumber290) {
    MemoryFileStore files;
    SilentBeeper beeper;
    Session session(files, beeper);
    session.StartUp("/app");
    ASSERT_TRUE(session.Open(sample));
    // Each path comes with the system's reason the result must carry; an empty path is reported as
    // a missing file.
    const std::pair<std::string, const char*> refused[] = {
        {temp.Path() + "/folder.exe", "Is a directory"},
        {fifo, "Not a regular file"},
        {"/dev/null", "Not a regular file"},
        {temp.Path() + "/dangling.exe", "No such file or directory"},
        {temp.Path() + "/missing.exe", "No such file or directory"},
        {"", "No such file or directory"},
    };
    // Every refusal has the same status, caption and message; only the reason tells the cases
    // apart.
    for (const auto& [path, reason] : refused) {
        const OpenResult result = session.Open(path);
        EXPECT_FALSE(result) << path;
        EXPECT_EQ(result.Reason, reason) << path;
        EXPECT_EQ(result.Status, 290) << path;
        EXPECT_EQ(result.Caption(), "Error #290");
        EXPECT_EQ(result.Message(), "Unknown File Error");
        EXPECT_EQ(FileErrorText(result), "File error\n\nError #290\nUnknown File Error");
        EXPECT_EQ(session.TargetPath(), sample) << "the window stays as it was";
        EXPECT_TRUE(session.Window().ExtractEnabled);
    }
    if (::geteuid() != 0) {  // root reads any file
        const std::string locked = temp.Path() + "/locked.exe";
        WriteFile(locked, "x");
        ::chmod(locked.c_str(), 0);
        // A file with mode 0 can't be opened by a user who is not root, so the reason comes from
        // the permission check.
        EXPECT_EQ(session.Open(locked).Reason, "Permission denied");
    }
    EXPECT_TRUE(session.Open(temp.Path() + "/link.exe")) << "a link to a regular file is a target like any";
    EXPECT_EQ(FileErrorText(OpenResult{}), "File error") << "nothing chosen";
}

TEST_F(TargetOpen, CommandLinePrintsTheNumberedErrorAndTakesATargetAfterDashDash) {
    const std::string app = temp.Path() + "/app";
    const std::string err = temp.Path() + "/stderr.txt";
    // On standard error: the path and the system's reason, then the numbered error.
    const std::pair<std::string, const char*> refused[] = {
        {temp.Path() + "/folder.exe", "Is a directory"},
        {fifo, "Not a regular file"},
        {"/dev/null", "Not a regular file"},
        {temp.Path() + "/dangling.exe", "No such file or directory"},
        {"missing.exe", "No such file or directory"},
    };
    for (const auto& [target, reason] : refused) {
        // Standard error goes to the file err, and RunCli returns it as run.Err next to the exit
        // code and standard output.
        const CliRun run = RunCli(temp.Path(), {"--app-folder", app, target}, err);
        EXPECT_EQ(run.Exit, 1) << target;
        EXPECT_EQ(run.Out, "") << target;
        EXPECT_EQ(run.Err, "redere6-cli: cannot open " + target + ": " + reason + "\nError #290 Unknown File Error\n");
    }

    const CliRun unknown = RunCli(temp.Path(), {"--app-folder", app, "-sample.exe"}, err);
    // This run exits with 2, not with the 1 of a refused target, so option parsing stops it before
    // any open is tried.
    EXPECT_EQ(unknown.Exit, 2) << "without --, a name that starts with - is an option";

    const CliRun run = RunCli(temp.Path(), {"--app-folder", app, "--", "-sample.exe"}, err);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    // The target "-sample.exe" is written to a folder named "_sample", and the counts come from
    // the sample spec.
    EXPECT_EQ(run.Out, "Done: 2 forms, 1 module, 1 class; 10 files written to " + app + "/Extract/_sample/\n");
    EXPECT_TRUE(IsRegularFile(app + "/Extract/_sample/_sample.vbp"));
}

}  // namespace
