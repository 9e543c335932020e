// The window's Error dialog after a file error names what failed, where and why, as the command line
// does; after a user's stop it says what the output folder holds: the previous output where there
// was one, else that no output was written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "tests/ExtractionRun.h"
#include "tests/PlantedEntries.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testsupport;

const std::string kRemark = "\r\n\r\nData currently displayed in \"...Details\" window will not be saved.";

TEST(ErrorDialogText, AFileErrorNamesThePathAndReasonAndAStopSaysWhatTheFolderHolds) {
    const auto sample = BuildTarget(MakeSampleTargetSpec()).bytes;
    // The hold of another run on the output folder, for as long as the case runs.
    std::unique_ptr<FolderHold> otherRun;
    // When the user stops the run: never, at its first yield (before its output folder is claimed),
    // or once it holds the folder.
    enum class Stop { Never, AtOnce, OnceClaimed };
    struct Case {
        const char* Name;
        std::function<void(Session&, MemoryFileStore&)> Prepare;
        Stop Abort;
        int Status;
        std::string Text;
    };
    const auto rerun = [&](Session& session, MemoryFileStore&) {
        RunObserver quiet;
        ASSERT_EQ(session.ExtractBytes(sample, "prog.exe", quiet), 0);
    };
    const Case cases[] = {
        {"a refused output file", [](Session&, MemoryFileStore& files) { files.Refuse("/app/Extract/prog/prog.txt"); },
         Stop::Never, 290,
         "Unknown File Error\r\nCannot write /app/Extract/prog/prog.txt: Permission denied.\r\nPass --app-folder DIR "
         "to keep Library/ and Extract/ in a folder you can write." +
             kRemark},
        {"a folder another run holds",
         [&](Session&, MemoryFileStore& files) {
             otherRun = files.ClaimFolder("/app", {"prog", "prog.exe", std::nullopt}).Hold;
         },
         Stop::Never, 290,
         "Unknown File Error\r\nThe output folder Extract/prog/ is in use by another run; this run wrote nothing." +
             kRemark},
        {"a user's stop of a first run", {}, Stop::OnceClaimed, 492, "User Abort\r\nNo output was written." + kRemark},
        {"a user's stop of a rerun", rerun, Stop::OnceClaimed, 492,
         "User Abort\r\nThe previous output is kept as it was." + kRemark},
        {"a user's stop of a first run into a folder of the user's own files",
         [&](Session&, MemoryFileStore& files) { files.Plant("/app/Extract/prog/notes.txt", "mine"); },
         Stop::OnceClaimed, 492, "User Abort\r\nNo output was written." + kRemark},
        {"a user's stop before the folder is claimed", rerun, Stop::AtOnce, 492,
         "User Abort\r\nNo output was written; the output folder holds what it held." + kRemark},
        {"a complete run", {}, Stop::Never, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Session* running = nullptr;
        testrun::HookedObserver observer;
        observer.OnEachYield = [&] {
            // While the run writes, its files stand in its own folder beside the one it claimed.
            const bool claimed = running && running->OutputFolder().find(".redere6-run") != std::string::npos;
            if (running && (c.Abort == Stop::AtOnce || (c.Abort == Stop::OnceClaimed && claimed)))
                running->RequestAbort();
        };
        const auto run = testrun::Extract(
            sample, "prog.exe",
            [&](Session& session, MemoryFileStore& files) {
                running = &session;
                if (c.Prepare) c.Prepare(session, files);
            },
            &observer);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Window.Error.Text, c.Text);
    }
}

TEST(ErrorDialogText, ATargetThatCannotBeReadWhenTheRunStartsIsNamedWithItsReason) {
    const testplant::TempFolder temp;
    const std::string target = temp.Path() + "/prog.exe";
    const auto sample = BuildTarget(MakeSampleTargetSpec()).bytes;
    testplant::WriteFile(target, std::string(sample.begin(), sample.end()));
    MemoryFileStore files;
    SilentBeeper beeper;
    RunObserver observer;
    Session session(files, beeper);
    session.StartUp("/app");
    ASSERT_TRUE(session.Open(target));
    // Gone between File > Open and Extract.
    std::filesystem::remove(target);

    EXPECT_EQ(session.Extract(observer), 290);
    const WindowModel& window = session.Window();
    ASSERT_TRUE(window.Summary.TargetFailure.has_value());
    EXPECT_EQ(*window.Summary.TargetFailure, (StoreFailure{"read", target, "No such file or directory"}));
    EXPECT_EQ(window.Error.Text,
              "Unknown File Error\r\nCannot read " + target + ": No such file or directory." + kRemark);
}

}  // namespace
