// File > Open and the command line over targets that are no regular file: each is refused with
// the numbered file error, and none makes the program wait.
#include <gtest/gtest.h>

#include "shell/model/Session.h"
#include "tests/CliRun.h"
#include "tests/PlantedEntries.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testplant;

class TargetOpen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        const auto bytes = testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).bytes;
        WriteFile(sample, std::string(bytes.begin(), bytes.end()));
        fs::create_directory(temp.Path() + "/folder.exe");
        fs::create_symlink(temp.Path() + "/gone.exe", temp.Path() + "/dangling.exe");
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
    int fifoEnds = -1;
};

TEST_F(TargetOpen, WhatIsNoRegularFileIsRefusedWithErrorNumber290) {
    MemoryFileStore files;
    SilentBeeper beeper;
    Session session(files, beeper);
    session.StartUp("/app");
    ASSERT_TRUE(session.Open(sample));
    const std::string refused[] = {temp.Path() + "/folder.exe",  fifo, "/dev/null", temp.Path() + "/dangling.exe",
                                   temp.Path() + "/missing.exe", ""};
    for (const std::string& path : refused) {
        const OpenResult result = session.Open(path);
        EXPECT_FALSE(result) << path;
        EXPECT_EQ(result.Status, 290) << path;
        EXPECT_EQ(result.Caption(), "Error #290");
        EXPECT_EQ(result.Message(), "Unknown File Error");
        EXPECT_EQ(FileErrorText(result), "File error\n\nError #290\nUnknown File Error");
        EXPECT_EQ(session.TargetPath(), sample) << "the window stays as it was";
        EXPECT_TRUE(session.Window().ExtractEnabled);
    }
    EXPECT_TRUE(session.Open(temp.Path() + "/link.exe")) << "a link to a regular file is a target like any";
    EXPECT_EQ(FileErrorText(OpenResult{}), "File error") << "nothing chosen";
}

TEST_F(TargetOpen, CommandLinePrintsTheNumberedErrorAndTakesATargetAfterDashDash) {
    const std::string app = temp.Path() + "/app";
    const std::string err = temp.Path() + "/stderr.txt";
    for (const std::string& target :
         {temp.Path() + "/folder.exe", fifo, std::string("/dev/null"), temp.Path() + "/dangling.exe"}) {
        const CliRun run = RunCli(temp.Path(), {"--app-folder", app, target}, err);
        EXPECT_EQ(run.Exit, 1) << target;
        EXPECT_EQ(run.Out, "Error #290 Unknown File Error\n") << target;
        EXPECT_NE(run.Err.find("File error"), std::string::npos) << target;
    }

    const CliRun unknown = RunCli(temp.Path(), {"--app-folder", app, "-sample.exe"}, err);
    EXPECT_EQ(unknown.Exit, 2) << "without --, a name that starts with - is an option";

    const CliRun run = RunCli(temp.Path(), {"--app-folder", app, "--", "-sample.exe"}, err);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out, "Done: 2 forms, 1 module, 1 class; 10 files written to " + app + "/Extract/_sample/\n");
    EXPECT_TRUE(IsRegularFile(app + "/Extract/_sample/_sample.vbp"));
}

}  // namespace
