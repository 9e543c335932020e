// Whole runs into an output folder that an earlier run filled or another run holds: each run
// leaves its own files and none of an earlier run's, and two runs on one folder never mix their
// files.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <barrier>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/DiskFolderClaim.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "tests/CliRun.h"
#include "tests/OutputFolderTargets.h"
#include "tests/PlantedEntries.h"

namespace {

using namespace redere6;
using namespace testplant;
using Files = std::map<std::string, std::string>;
using Bytes = std::vector<std::uint8_t>;

const std::string kInUseNotice = "The output folder Extract/prog/ is in use by another run; this run wrote nothing.";

struct RunEnd {
    int Status = -1;
    std::vector<std::string> Notices;
    std::string FolderRefusal;
};

// One run of the bytes as "prog.exe" into the app folder; the hook runs at each yield.
RunEnd RunOnce(FileStore& files, const std::string& app, const Bytes& bytes,
               const std::function<void(Session&)>& onYield = {}) {
    SilentBeeper beeper;
    Session session(files, beeper);
    struct Observer final : RunObserver {
        std::function<void()> Hook;
        void OnYield(const WindowModel&) override {
            if (Hook) Hook();
        }
    } observer;
    if (onYield) observer.Hook = [&] { onYield(session); };
    session.StartUp(app);
    const int status = session.ExtractBytes(bytes, "prog.exe", observer);
    return {status, session.Window().Notices, session.Window().Summary.FolderRefusal};
}

// The output folder's entries below it, with their bytes ("<other>" for a folder or link); the
// tool's own state files (a lock, a record) left out.
Files FolderOf(const std::string& app) {
    const std::string folder = app + "/Extract/prog";
    Files files;
    for (const auto& [path, bytes] : Snapshot(folder))
        if (const std::string name = path.substr(folder.size() + 1); !name.starts_with('.')) files[name] = bytes;
    return files;
}

std::vector<std::string> NamesOf(const Files& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    return names;
}

class RunFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        fs::create_directories(outside);
        WriteFile(victim, "keep");
        DiskFileStore files;
        ASSERT_EQ(RunOnce(files, temp.Path() + "/solo", OtherTarget()).Status, 0);
        solo = FolderOf(temp.Path() + "/solo");
        ASSERT_GT(solo.size(), 10u);
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/prog";
    const std::string outside = temp.Path() + "/outside";
    const std::string victim = outside + "/victim.txt";
    Files solo;  // what a run of the other target writes into a fresh folder
};

TEST_F(RunFolder, EachRunLeavesItsOwnFilesAndNoneOfAnEarlierRuns) {
    struct Case {
        const char* Name;
        std::function<void(const std::string& appFolder)> Before;
        // Files the tool did not write are there before the run, and stay: under "<name>.edited"
        // where the run writes their name.
        bool PlantedStay;
        // A link at a name the run writes: the first run publishes nothing, the next, once the
        // link is gone, does.
        const char* LinkInTheWay = nullptr;
    };
    const Case cases[] = {
        {"a whole run of a target with other forms",
         [](const std::string& appFolder) {
             DiskFileStore files;
             ASSERT_EQ(RunOnce(files, appFolder, SampleTarget()).Status, 0);
             ASSERT_TRUE(IsRegularFile(appFolder + "/Extract/prog/frmAbout.frm"));
         },
         false},
        {"a run aborted after its first yields",
         [](const std::string& appFolder) {
             DiskFileStore files;
             int yields = 0;
             const auto abortSoon = [&](Session& session) {
                 if (++yields == 3) session.RequestAbort();
             };
             ASSERT_EQ(RunOnce(files, appFolder, SampleTarget(), abortSoon).Status, 492);
             ASSERT_TRUE(FolderOf(appFolder).empty()) << "a stopped run publishes nothing";
         },
         false},
        {"empty files and links planted",
         [this](const std::string& appFolder) { PlantStaleOutput(appFolder + "/Extract/prog", victim, outside); }, true,
         "Form1.frm"},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string caseApp = app + std::to_string(index++);
        c.Before(caseApp);
        const auto before = Snapshot(outside);
        Files planted = FolderOf(caseApp);
        DiskFileStore files;
        if (c.LinkInTheWay) {
            EXPECT_EQ(RunOnce(files, caseApp, OtherTarget()).Status, 290) << c.Name;
            EXPECT_EQ(FolderOf(caseApp), planted) << c.Name;
            fs::remove(caseApp + "/Extract/prog/" + c.LinkInTheWay);
            planted.erase(c.LinkInTheWay);
        }
        EXPECT_EQ(RunOnce(files, caseApp, OtherTarget()).Status, 0) << c.Name;
        Files expected = solo;
        if (c.PlantedStay)
            for (const auto& [name, bytes] : planted)
                expected.emplace(solo.count(name) ? name + ".edited" : name, bytes);
        EXPECT_EQ(FolderOf(caseApp), expected) << c.Name;
        EXPECT_EQ(Snapshot(outside), before) << c.Name;
        EXPECT_EQ(ReadFile(victim), "keep") << c.Name;
    }
}

TEST_F(RunFolder, TheMemoryStoreStartsEachRunEmptyToo) {
    MemoryFileStore files;
    files.Plant("/app/Extract/prog/sub/kept.txt", "");
    ASSERT_EQ(RunOnce(files, "/app", SampleTarget()).Status, 0);
    ASSERT_EQ(files.Files().count("/app/Extract/prog/frmAbout.frm"), 1u);
    ASSERT_EQ(RunOnce(files, "/app", OtherTarget()).Status, 0);
    Files written;
    for (const auto& [path, bytes] : files.Files())
        if (path.starts_with("/app/Extract/prog/") && path != "/app/Extract/prog/sub/kept.txt")
            written[path.substr(18)] = bytes;
    EXPECT_EQ(written, solo);
}

// As on disk, a file no run wrote at a name the run writes is moved aside, and the run says so.
TEST_F(RunFolder, TheMemoryStoreKeepsAsideAFileNoRunWrote) {
    MemoryFileStore files;
    const std::string mine = "my own notes";
    files.Plant("/app/Extract/prog/prog.txt", mine);
    const RunEnd run = RunOnce(files, "/app", SampleTarget());
    ASSERT_EQ(run.Status, 0);
    EXPECT_EQ(files.Files().at("/app/Extract/prog/prog.txt.edited"), mine);
    EXPECT_NE(files.Files().at("/app/Extract/prog/prog.txt"), mine);
    EXPECT_EQ(run.Notices, std::vector<std::string>{
                               "Extract/prog/prog.txt is no file this tool wrote: it is kept as prog.txt.edited"});
}

// As on disk, a file the user changed since the run that wrote it is kept aside by the next run,
// which says so; a rerun that finds nothing changed keeps nothing.
TEST_F(RunFolder, TheMemoryStoreKeepsAsideAFileTheUserEdited) {
    MemoryFileStore files;
    ASSERT_EQ(RunOnce(files, "/app", SampleTarget()).Status, 0);
    const RunEnd unchanged = RunOnce(files, "/app", SampleTarget());
    ASSERT_EQ(unchanged.Status, 0);
    EXPECT_EQ(unchanged.Notices, std::vector<std::string>{});
    const std::string mine = "my own notes";
    files.Plant("/app/Extract/prog/prog.txt", mine);
    const RunEnd run = RunOnce(files, "/app", SampleTarget());
    ASSERT_EQ(run.Status, 0);
    EXPECT_EQ(files.Files().at("/app/Extract/prog/prog.txt.edited"), mine);
    EXPECT_EQ(run.Notices, std::vector<std::string>{
                               "Extract/prog/prog.txt was edited since it was written: it is kept as prog.txt.edited"});
}

TEST_F(RunFolder, ARunFindingItsFolderHeldEndsWithTheFileErrorAndWritesNothing) {
    DiskFileStore files;
    ASSERT_TRUE(files.MakeFolders(app, "Extract"));
    FolderClaim held = files.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
    ASSERT_EQ(held.State, FolderClaim::Status::Held);
    WriteFile(folder + "/prog.txt", "the holder's report");

    const RunEnd refused = RunOnce(files, app, OtherTarget());
    EXPECT_EQ(refused.Status, 290);
    EXPECT_EQ(refused.FolderRefusal, kInUseNotice);
    EXPECT_EQ(FolderOf(app), (Files{{"prog.txt", "the holder's report"}}));

    held.Hold.reset();
    EXPECT_EQ(RunOnce(files, app, OtherTarget()).Status, 0);
    Files expected = solo;
    expected.emplace("prog.txt.edited", "the holder's report");
    EXPECT_EQ(FolderOf(app), expected) << "a file no run wrote is kept aside, not replaced";
}

// Pairs of runs started together on one target and app folder: each ends in Done or finds the
// folder held, and the folder ends as a solo run leaves it.
TEST_F(RunFolder, TwoRunsAtOnceNeverMixTheirFiles) {
    for (int pair = 0; pair < 12; ++pair) {
        std::barrier start(2);
        RunEnd runs[2];
        std::vector<std::thread> threads;
        for (RunEnd& run : runs)
            threads.emplace_back([&] {
                DiskFileStore files;
                start.arrive_and_wait();
                run = RunOnce(files, app, OtherTarget());
            });
        for (std::thread& thread : threads) thread.join();

        int done = 0;
        for (const RunEnd& run : runs) {
            if (run.Status == 0) {
                ++done;
                EXPECT_TRUE(run.Notices.empty()) << pair;
                EXPECT_EQ(run.FolderRefusal, "") << pair;
            } else {
                EXPECT_EQ(run.Status, 290) << pair;
                EXPECT_EQ(run.FolderRefusal, kInUseNotice) << pair;
            }
        }
        EXPECT_GE(done, 1) << pair;
        ASSERT_EQ(FolderOf(app), solo) << "pair " << pair;
    }
}

TEST_F(RunFolder, TheCommandLineSaysTheFolderIsHeldByAnotherRun) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteFile(target, std::string(OtherTarget().begin(), OtherTarget().end()));
    DiskFileStore files;
    ASSERT_TRUE(files.MakeFolders(app, "Extract"));
    FolderClaim held = files.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
    ASSERT_EQ(held.State, FolderClaim::Status::Held);

    const CliRun refused = RunCli(temp.Path(), {"--app-folder", app, target}, temp.Path() + "/stderr.txt");
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_TRUE(refused.Err.ends_with("\nredere6-cli: " + kInUseNotice + "\nError #290 Unknown File Error\n"))
        << refused.Err;
    EXPECT_TRUE(FolderOf(app).empty());

    held.Hold.reset();
    const CliRun done = RunCli(temp.Path(), {"--app-folder", app, target}, temp.Path() + "/stderr.txt");
    EXPECT_EQ(done.Exit, 0) << done.Out;
    EXPECT_EQ(NamesOf(FolderOf(app)), NamesOf(solo)) << "the report names the target by its path";
}

// A record that cannot be used refuses the run, and both the command line and the window name it,
// say why and what the user can do.
TEST_F(RunFolder, ARecordThatCannotBeUsedIsNamedWithWhatToDo) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteFile(target, std::string(OtherTarget().begin(), OtherTarget().end()));
    DiskFileStore files;
    ASSERT_EQ(RunOnce(files, app, OtherTarget()).Status, 0);
    WriteFile(folder + "/.redere6-written", "REDERE6 WRITTEN 2\ntarget 70726f672e657865\n");
    const std::string refusal = "cannot read " + folder +
                                "/.redere6-written: not a whole record of this tool. Remove it: the files it named "
                                "are then kept as .edited.";

    const RunEnd window = RunOnce(files, app, OtherTarget());
    EXPECT_EQ(window.Status, 290);
    EXPECT_EQ(window.FolderRefusal, refusal);
    const CliRun cli = RunCli(temp.Path(), {"--app-folder", app, target}, temp.Path() + "/stderr.txt");
    EXPECT_EQ(cli.Exit, 1);
    EXPECT_TRUE(cli.Err.ends_with("\nredere6-cli: " + refusal + "\nError #290 Unknown File Error\n")) << cli.Err;
    EXPECT_EQ(FolderOf(app), solo) << "nothing was written";
}

// A run in a PID namespace without a /proc of its own (as `unshare --pid --fork` starts one) cannot
// tell which process it is: it writes nothing, not even its folder, and both the command line and
// the window say why.
TEST_F(RunFolder, ARunThatCannotTellItsProcessWritesNothingAndBothFrontEndsSayWhy) {
    constexpr int kNoNamespace = 77;
    const std::string target = temp.Path() + "/prog.exe";
    WriteFile(target, std::string(OtherTarget().begin(), OtherTarget().end()));
    const std::string windowSaid = temp.Path() + "/window.txt";
    const pid_t outer = ::fork();
    if (outer == 0) {
        if (::unshare(CLONE_NEWPID) != 0) ::_exit(kNoNamespace);
        const pid_t first = ::fork();
        if (first == 0) {
            DiskFileStore files;
            const RunEnd window = RunOnce(files, app, OtherTarget());
            WriteFile(windowSaid, window.FolderRefusal);
            const CliRun cli = RunCli(temp.Path(), {"--app-folder", app, target}, temp.Path() + "/stderr.txt");
            ::_exit(window.Status == 290 && cli.Exit == 1 && cli.Out.empty() ? 0 : 1);
        }
        int status = -1;
        ::_exit(first > 0 && ::waitpid(first, &status, 0) == first && WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(outer, &status, 0), outer);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no PID namespace of its own can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the window ends with 290, the command line with 1";
    const std::string refusal = UntoldRunNotice("the /proc mounted here is not of this process's PID namespace");
    EXPECT_EQ(ReadFile(windowSaid), refusal);
    const std::string err = ReadFile(temp.Path() + "/stderr.txt");
    EXPECT_TRUE(err.ends_with("\nredere6-cli: " + refusal + "\nError #290 Unknown File Error\n")) << err;
    EXPECT_TRUE(!fs::exists(app + "/Extract") || fs::is_empty(app + "/Extract")) << "no output folder, no run folder";
}

}  // namespace
