// A run folder left beside an output folder is removed only once the run its mark names has ended:
// a run still going keeps it even when a second lock of the folder is taken (as on a driver where
// each spelling of a path is another file), and where the claim cannot tell (another host, no
// mark) the run is refused, naming the folder and what the user can do.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "platform/store/RunMarks.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreRuns.h"

namespace {

using namespace redere6;
using namespace testplant;

class LeftRunFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        DiskFileStore store;
        FolderClaim claim = Claim(store);
        ASSERT_EQ(claim.State, FolderClaim::Status::Held);
        Write(store, *claim.Hold, "prog.vbp", "Form=frmAbout.frm\r\n");
        ASSERT_TRUE(store.Publish(*claim.Hold));
        claim.Hold.reset();
        before = FilesIn(folder, true);
    }

    FolderClaim Claim(DiskFileStore& store) const {
        store.MakeFolders(app, "");
        return store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
    }

    static void Write(DiskFileStore& store, FolderHold& hold, const std::string& name, const std::string& bytes) {
        store.WriteBytes({hold, name}, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

    // What a claim that cannot tell whether the run folder's run ended is told.
    std::string Refusal(const std::string& why) const {
        return "cannot remove " + runFolder + ": " + why + ". Remove it once no run uses it.";
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string extract = app + "/Extract";
    const std::string folder = extract + "/prog";
    const std::string runFolder = extract + "/.prog.redere6-run";
    FolderFiles before;
};

// Ends a child process at once and gives its number and the start it had: a run that has ended.
std::pair<pid_t, std::uint64_t> EndedProcess() {
    int ready[2];
    if (::pipe(ready) != 0) return {0, 0};
    const pid_t child = ::fork();
    if (child == 0) {
        char byte = 0;
        ::close(ready[1]);
        (void)::read(ready[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[0]);
    const std::uint64_t started = ProcessStart(child).value_or(0);
    ::close(ready[1]);
    ::waitpid(child, nullptr, 0);
    return {child, started};
}

TEST_F(LeftRunFolder, ALiveRunsFolderIsKeptWhenItsLockIsTakenASecondTime) {
    DiskFileStore store;
    FolderClaim live = Claim(store);
    ASSERT_EQ(live.State, FolderClaim::Status::Held);
    Write(store, *live.Hold, "prog.vbp", "Module=modMain; modMain.bas\r\n");
    const FolderFiles going = FilesIn(runFolder, true);
    // The driver gives another spelling of the folder another lock file: a second lock is taken.
    fs::remove(folder + "/.redere6-lock");

    DiskFileStore second;
    const FolderClaim refused = Claim(second);
    EXPECT_EQ(refused.State, FolderClaim::Status::Refused);
    EXPECT_EQ(refused.Notice, Refusal("a run of this process is still using it"));
    EXPECT_EQ(FilesIn(runFolder, true), going) << "the live run's files stay";

    // Another process is told which one holds it.
    fs::remove(folder + "/.redere6-lock");
    const pid_t child = ::fork();
    if (child == 0) {
        DiskFileStore other;
        const FolderClaim claim = Claim(other);
        const std::string said =
            Refusal("the run that made it is still going (process " + std::to_string(::getppid()) + ")");
        ::_exit(claim.State == FolderClaim::Status::Refused && claim.Notice == said ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(FilesIn(runFolder, true), going);

    EXPECT_TRUE(store.Publish(*live.Hold));
    EXPECT_EQ(ReadFile(folder + "/prog.vbp"), "Module=modMain; modMain.bas\r\n");
    live.Hold.reset();
    EXPECT_FALSE(fs::exists(runFolder));
}

// Run folders left with each kind of mark, as a kill or another machine leaves them: removed (its
// temporary copy in the output folder too) when the run has ended, else kept and the run refused.
TEST_F(LeftRunFolder, ARunFolderGoesOnlyWhenItsRunIsKnownToHaveEnded) {
    const RunMark self = ThisProcessMark();
    ASSERT_FALSE(self.Boot.empty()) << "no boot id to tell";
    ASSERT_NE(self.Started, 0u);
    const auto [ended, endedStart] = EndedProcess();
    ASSERT_NE(endedStart, 0u);
    const pid_t parent = ::getppid();
    const std::uint64_t parentStart = ProcessStart(parent).value_or(0);
    ASSERT_NE(parentStart, 0u);
    const std::string otherBoot = self.Boot == "00000000-0000-0000-0000-000000000000"
                                      ? "11111111-1111-1111-1111-111111111111"
                                      : "00000000-0000-0000-0000-000000000000";
    struct Case {
        const char* Name;
        std::vector<RunMark> Marks;
        std::optional<std::string> Refused;  // why the run is refused; none when the folder goes
        bool Empty = false;
    };
    const std::vector<Case> cases{
        {"a process that ended", {{self.Host, self.Boot, ended, endedStart, 1}}, std::nullopt},
        {"another boot of this host", {{self.Host, otherBoot, parent, parentStart, 1}}, std::nullopt},
        {"a number used again", {{self.Host, self.Boot, parent, parentStart + 1, 1}}, std::nullopt},
        {"a run of this process let go", {{self.Host, self.Boot, self.Process, self.Started, 999999}}, std::nullopt},
        {"nothing at all", {}, std::nullopt, true},
        {"a process still going",
         {{self.Host, self.Boot, parent, parentStart, 1}},
         "the run that made it is still going (process " + std::to_string(parent) + ")"},
        {"another host", {{"elsewhere", self.Boot, ended, endedStart, 1}}, "a run on another host (elsewhere) made it"},
        {"an unknown start",
         {{self.Host, self.Boot, ended, 0, 1}},
         "whether the run that made it has ended cannot be told here"},
        {"no mark", {}, "it names no run (an earlier version of this tool may have left it)"},
        {"two marks",
         {{self.Host, self.Boot, ended, endedStart, 1}, {self.Host, self.Boot, ended, endedStart, 2}},
         "it names more than one run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(runFolder);
        fs::create_directory(runFolder);
        if (!c.Empty) WriteFile(runFolder + "/modLeft.bas", "left\r\n");
        for (const RunMark& mark : c.Marks) {
            WriteFile(runFolder + "/" + RunMarkName(mark), "");
            fs::create_directory(folder + "/" + RunMarkName(mark));
        }
        const FolderFiles left = FilesIn(runFolder, true);

        DiskFileStore store;
        FolderClaim claim = Claim(store);
        if (c.Refused) {
            EXPECT_EQ(claim.State, FolderClaim::Status::Refused);
            EXPECT_EQ(claim.Notice, Refusal(*c.Refused));
            EXPECT_EQ(FilesIn(runFolder, true), left) << "kept as it was";
            for (const RunMark& mark : c.Marks) EXPECT_TRUE(fs::exists(folder + "/" + RunMarkName(mark)));
        } else {
            ASSERT_EQ(claim.State, FolderClaim::Status::Held) << claim.Notice;
            EXPECT_FALSE(fs::exists(runFolder + "/modLeft.bas"));
            for (const RunMark& mark : c.Marks)
                EXPECT_FALSE(fs::exists(folder + "/" + RunMarkName(mark))) << "its temporary run folder goes too";
            claim.Hold.reset();
            EXPECT_FALSE(fs::exists(runFolder));
        }
        for (const RunMark& mark : c.Marks) fs::remove_all(folder + "/" + RunMarkName(mark));
        EXPECT_EQ(FilesIn(folder, true), before);
    }
}

// A look at a left run folder that fails tells nothing of what it holds: the claim that made it
// removes nothing more (not a live run's files, not the mark that tells its run), says what failed,
// and the next claim judges the folder as it stands.
TEST_F(LeftRunFolder, ALookAtALeftRunFolderThatFailsRemovesNothingMore) {
    const RunMark self = ThisProcessMark();
    const auto [ended, endedStart] = EndedProcess();
    ASSERT_NE(endedStart, 0u);
    const pid_t parent = ::getppid();
    const std::uint64_t parentStart = ProcessStart(parent).value_or(0);
    ASSERT_NE(parentStart, 0u);
    const std::string going = "the run that made it is still going (process " + std::to_string(parent) + ")";
    struct Case {
        const char* Name;
        RunMark Mark;
        const char* Failing;              // the call that fails: a listing of the run folder, or one of its name
        int Nth;                          // which one of those looks
        bool Whole;                       // whether the folder is kept whole, its mark too
        std::string Refused;              // the failed claim's notice, or its failure when it has none
        std::optional<std::string> Next;  // why the next claim is refused; none when it removes the folder
    };
    const Case cases[] = {
        {"the look at whether its run has ended",
         {self.Host, self.Boot, parent, parentStart, 1},
         "list",
         1,
         true,
         Refusal("it cannot be listed (Input/output error)"),
         Refusal(going)},
        {"the removal of an ended run's folder",
         {self.Host, self.Boot, ended, endedStart, 1},
         "list",
         2,
         true,
         "cannot remove " + runFolder + ": Input/output error",
         std::nullopt},
        {"its opening before the lock",
         {self.Host, self.Boot, ended, endedStart, 1},
         "open folder",
         1,
         true,
         "cannot open " + runFolder + ": Input/output error",
         std::nullopt},
        {"the look at its name before it is removed, emptied",
         {self.Host, self.Boot, ended, endedStart, 1},
         "status",
         1,
         false,
         "cannot remove " + runFolder + ": Input/output error",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(runFolder);
        fs::create_directory(runFolder);
        WriteFile(runFolder + "/modLeft.bas", "left\r\n");
        WriteFile(runFolder + "/" + RunMarkName(c.Mark), "");
        const FolderFiles left = FilesIn(runFolder, true);

        DiskFileStore failing;
        int looks = 0;
        failing.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            const bool ofRunFolder = call.Kind == "list" ? IdentityOfFd(call.Fd) == IdentityOfPathNamed(runFolder)
                                                         : call.Name == ".prog.redere6-run";
            return call.Kind == c.Failing && ofRunFolder && ++looks == c.Nth ? EIO : 0;
        }));
        const FolderClaim refused = Claim(failing);
        EXPECT_EQ(refused.State, FolderClaim::Status::Refused);
        EXPECT_EQ(refused.Notice.empty() && refused.Failure ? StoreFailureText(*refused.Failure) : refused.Notice,
                  c.Refused);
        EXPECT_EQ(FilesIn(runFolder, true), c.Whole ? left : FolderFiles{});

        DiskFileStore store;
        FolderClaim next = Claim(store);
        if (c.Next) {
            EXPECT_EQ(next.Notice, *c.Next);
            EXPECT_EQ(FilesIn(runFolder, true), left);
        } else {
            EXPECT_EQ(next.State, FolderClaim::Status::Held) << next.Notice;
            EXPECT_FALSE(fs::exists(runFolder + "/modLeft.bas"));
        }
        next.Hold.reset();
        EXPECT_EQ(FilesIn(folder, true), before);
    }
}

// A run whose file cannot be synced fails, and a let-go that cannot empty its folder (the file's
// removal, or the sync of the removals, failing) keeps the folder's mark: the next run removes the
// folder, its run having ended, and publishes, with no step by the user.
TEST_F(LeftRunFolder, ALetGoThatCannotEmptyItsFolderKeepsItsMarkAndTheNextRunRemovesIt) {
    const FolderFiles files{{"prog.vbp", "Module=modMain; modMain.bas\r\n"}, {"modMain.bas", "Attribute\r\n"}};
    const struct {
        const char* Name;
        const char* Kind;  // the let-go's call that fails
    } cases[] = {{"the file's removal", "unlink"}, {"the sync of the removals", "sync folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bool syncFailed = false;
        DiskFileStore store;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (call.Kind == "sync file" && !syncFailed && NameOpenIn(call.Fd, runFolder) == "modMain.bas") {
                syncFailed = true;
                return EIO;
            }
            const bool inRunFolder = IdentityOfFd(call.Fd) == IdentityOfPathNamed(runFolder);
            const bool failing = c.Kind == std::string("unlink") ? call.Name == "modMain.bas" : true;
            return syncFailed && inRunFolder && call.Kind == c.Kind && failing ? EIO : 0;
        }));
        const StoreRun failed = RunStore(store, app, files);
        EXPECT_EQ(failed.Failure, (StoreFailure{"write", runFolder + "/modMain.bas", "Input/output error"}));
        EXPECT_EQ(FilesIn(folder, true), before) << "the previous output, byte for byte";
        std::vector<std::string> marks;
        for (const auto& entry : fs::directory_iterator(runFolder))
            if (RunMarkOfName(entry.path().filename().string())) marks.push_back(entry.path().filename().string());
        EXPECT_EQ(marks.size(), 1u) << "the folder keeps its mark";

        DiskFileStore next;
        const StoreRun published = RunStore(next, app, files);
        EXPECT_TRUE(published.Done()) << (published.Failure ? StoreFailureText(*published.Failure) : published.Notice);
        EXPECT_EQ(FilesIn(folder), files);
        EXPECT_FALSE(fs::exists(runFolder));
        // Back to the first output for the next case.
        ASSERT_TRUE(RunStore(next, app, {{"prog.vbp", "Form=frmAbout.frm\r\n"}}).Done());
        before = FilesIn(folder, true);
    }
}

// A run whose commit cannot be made durable (the run folder's sync after the publish record is
// named) fails; when its publish record cannot be removed either, it stands over every file of
// the run, and no later claim publishes that failed run: it is let go with its folder.
TEST_F(LeftRunFolder, ARunWhoseCommitFailedIsNeverPublishedByTheNextClaim) {
    const FolderFiles files{{"prog.vbp", "Module=modMain; modMain.bas\r\n"}, {"modMain.bas", "Attribute\r\n"}};
    bool committed = false, failed = false;
    DiskFileStore store;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        committed = committed || IsCommit(call);
        if (committed && !failed && IsSyncOf(call, runFolder)) {
            failed = true;
            return EIO;
        }
        return failed && call.Kind == "unlink" && call.Name == kPublishRecordName ? EIO : 0;
    }));
    const StoreRun run = RunStore(store, app, files);
    EXPECT_EQ(run.Failure, (StoreFailure{"write", runFolder, "Input/output error"}));
    ASSERT_TRUE(fs::exists(runFolder + "/" + kPublishRecordName)) << "the record stands named";
    EXPECT_EQ(FilesIn(folder, true), before);

    DiskFileStore next;
    FolderClaim claim = Claim(next);
    ASSERT_EQ(claim.State, FolderClaim::Status::Held) << claim.Notice;
    EXPECT_EQ(claim.Notice, "");
    claim.Hold.reset();
    EXPECT_EQ(FilesIn(folder, true), before) << "nothing of the failed run is published";
    EXPECT_FALSE(fs::exists(runFolder));
}

}  // namespace
