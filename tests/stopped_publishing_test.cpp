// A run the user stopped is never published: a second stop signal or a kill anywhere from its first
// record written up to its last look at the stop, or while its folder is removed, leaves the output
// folder as it was, and no later claim completes a publishing of it. A run folder let go without
// publishing loses its publish record before anything else.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/StopSignals.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "platform/store/OutputRecords.h"
#include "platform/store/PublishCalls.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PublishCallDoubles.h"

namespace {

using namespace redere6;
using namespace testplant;

class StoppedPublishing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        DiskFileStore store;
        ASSERT_TRUE(Run(store, first, {}));
        before = FilesIn(folder, true);
        ASSERT_EQ(NamesIn(FilesIn(folder)), NamesIn(first));
    }

    // One run of "prog.exe" writing `files`, its publishing asking `mayMove`: whether it ended
    // without a failure.
    bool Run(DiskFileStore& store, const FolderFiles& files, const PublishGate& mayMove) const {
        store.MakeFolders(app, "");
        FolderClaim claim = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
        if (!claim.Hold) return false;
        for (const auto& [name, bytes] : files)
            store.WriteBytes({*claim.Hold, name},
                             std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        const bool published = store.Publish(*claim.Hold, mayMove);
        return published && !store.TakeFailure();
    }

    // Runs `run` in a child process that catches the stop signals as the command line does; how
    // the child ended. SIGINT gets its usual action first: a binary started with it ignored (`cmd &`
    // in a script) would otherwise keep it ignored, as the command line rightly does.
    static int InChild(const std::function<void()>& run) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGINT, SIG_DFL);
            CatchStopSignals();
            run();
            ::_exit(0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }

    // Shows `tell` each call that changes the disk from the run folder's making on, as the folder
    // is claimed: the points a signal may fall at.
    static PublishCalls ClaimedCallsTold(const std::function<void(const PublishCall&)>& tell) {
        // One state for the watch of every kind of call.
        const auto claimed = std::make_shared<bool>(false);
        return WatchedCalls(SystemPublishCalls(), [tell, claimed](const PublishCall& call) {
            *claimed = *claimed || IsRunFolderMade(call);
            if (*claimed && ChangesTheDisk(call)) tell(call);
            return 0;
        });
    }

    // The calls that change the disk from the run folder's making up to the run's look at the stop
    // ("look"), each as its kind and name.
    std::vector<std::string> CallsUpToTheLook() const {
        std::vector<std::string> calls;
        bool looked = false;
        DiskFileStore store;
        store.UsePublishCalls(ClaimedCallsTold([&](const PublishCall& call) {
            if (!looked) calls.push_back(call.Kind + (call.Name.empty() ? "" : " " + call.Name));
        }));
        Run(store, second, [&] {
            calls.emplace_back("look");
            looked = true;
            return false;
        });
        return calls;
    }

    // Whether the run folder left holds a publish record, and then each file it names.
    bool PublishRecordLeft(bool& whole) const {
        const std::string record = runFolder + "/" + kPublishRecordName;
        if (!fs::exists(record)) return false;
        const auto recorded = ParseRecord(RecordKind::Publish, ReadFile(record));
        whole = recorded.has_value();
        for (const std::string& name : recorded ? recorded->Names : std::vector<std::string>{})
            whole = whole && fs::exists(runFolder + "/" + name);
        return true;
    }

    // The next run, stopped too: it claims the folder (the run folder left goes, its run having
    // ended), publishes nothing, and leaves no run folder.
    void ExpectANextStoppedRunChangesNothing() const {
        DiskFileStore store;
        Run(store, third, [] { return false; });
        EXPECT_EQ(FilesIn(folder, true), before) << "the output folder as it was, byte for byte";
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(extract)) left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"prog"}) << "no run folder is left";
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string extract = app + "/Extract";
    const std::string folder = extract + "/prog";
    const std::string runFolder = extract + "/.prog.redere6-run";
    const FolderFiles first{{"prog.vbp", "Form=frmAbout.frm\r\n"}, {"frmAbout.frm", "VERSION 5.00\r\n"}};
    const FolderFiles second{{"prog.vbp", "Module=modMain; modMain.bas\r\n"},
                             {"modMain.bas", "Attribute VB_Name = \"modMain\"\r\n"},
                             {"prog.txt", "second report\r\n"}};
    const FolderFiles third{{"prog.vbp", "Class=clsThird; clsThird.cls\r\n"}, {"clsThird.cls", "VERSION 1.0\r\n"}};
    FolderFiles before;  // the output folder, its state files too, as the first run left it
};

// Ctrl-C once as the folder is claimed, and again at a call that changes the disk up to the run's
// look at the stop (the look itself too): the second signal ends the run at once.
TEST_F(StoppedPublishing, ASecondStopSignalBeforeTheLookAtTheStopLeavesNoPublishingToComplete) {
    const std::vector<std::string> calls = CallsUpToTheLook();
    ASSERT_GE(calls.size(), 8u);
    ASSERT_EQ(calls.back(), "look");
    ASSERT_NE(std::find(calls.begin(), calls.end(), "sync folder"), calls.end()) << "the records are made durable";
    for (std::size_t at = 1; at < calls.size(); ++at) {
        SCOPED_TRACE("stopped again at " + calls[at] + " (call " + std::to_string(at) + ")");
        const int status = InChild([&] {
            DiskFileStore store;
            std::size_t seen = 0;
            const auto tell = [&] {
                if (seen == 0 || seen == at) ::raise(SIGINT);
                ++seen;
            };
            store.UsePublishCalls(ClaimedCallsTold([&](const PublishCall&) { tell(); }));
            Run(store, second, [&] {
                tell();
                return CaughtStopSignal() == 0;
            });
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
        bool whole = false;
        EXPECT_FALSE(PublishRecordLeft(whole)) << "a stopped run's publish record is never named";
        EXPECT_EQ(FilesIn(folder, true), before);
        ExpectANextStoppedRunChangesNothing();
    }
}

// A stopped run killed at each call that removes its run folder: nothing is left to complete.
TEST_F(StoppedPublishing, AKillWhileAStoppedRunsFolderIsRemovedLeavesNothingToComplete) {
    // The calls made once the stop was seen, as a run that is not killed makes them.
    const auto stoppedRun = [&](long killAt) {
        DiskFileStore store;
        bool stopped = false;
        long calls = 0;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall&) {
            if (stopped && ++calls == killAt) ::raise(SIGKILL);
            return 0;
        }));
        Run(store, second, [&] { return !(stopped = true); });
        return calls;
    };
    const long removal = stoppedRun(0);
    ASSERT_GE(removal, static_cast<long>(second.size()) + 3) << "its files, the records and the run folder";
    for (long killAt = 1; killAt <= removal; ++killAt) {
        SCOPED_TRACE("killed at call " + std::to_string(killAt) + " of " + std::to_string(removal));
        const int status = InChild([&] { stoppedRun(killAt); });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        bool whole = false;
        EXPECT_FALSE(PublishRecordLeft(whole));
        ExpectANextStoppedRunChangesNothing();
    }
}

// A run recorded whole whose first move failed lets go of its folder with the publish record
// first: a kill at any call of that leaves either no record, or the record with every file it
// names. The run failed: the next claim publishes nothing of it, the previous output stays.
TEST_F(StoppedPublishing, ARunFolderLetGoLosesItsPublishRecordBeforeAnyFile) {
    const auto failedRun = [&](long killAt) {
        DiskFileStore store;
        bool failed = false;
        long calls = 0;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (failed && ++calls == killAt) ::raise(SIGKILL);
            if (failed || !IsMoveIn(call)) return 0;
            failed = true;
            return EIO;
        }));
        EXPECT_FALSE(Run(store, second, {}));
        return calls;
    };
    const long letGo = failedRun(0);
    EXPECT_EQ(FilesIn(folder, true), before);
    ASSERT_GE(letGo, static_cast<long>(second.size()) + 4);
    for (long killAt = 1; killAt <= letGo; ++killAt) {
        SCOPED_TRACE("killed at call " + std::to_string(killAt) + " of " + std::to_string(letGo));
        const int status = InChild([&] { failedRun(killAt); });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        bool whole = false;
        const bool recorded = PublishRecordLeft(whole);
        EXPECT_TRUE(!recorded || whole) << "a publish record never stands over files gone";
        DiskFileStore store;
        FolderClaim claim = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
        ASSERT_EQ(claim.State, FolderClaim::Status::Held);
        claim.Hold.reset();
        EXPECT_EQ(FilesIn(folder, true), before);
        // Back to the first run's output for the next kill.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, bytes] : before) WriteFile(folder + "/" + name, bytes);
    }
}

// A run folder let go loses its publish record first and makes that durable, then its files, made
// durable too, and its mark last, once nothing else stands: whatever order the folder lists its
// names in (ext4 and tmpfs happen to list the record first; a listing in the other order here).
TEST_F(StoppedPublishing, ALetGoRemovesTheRecordThenTheFilesThenTheMarkWhateverOrderTheyAreListedIn) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "listed last first" : "listed first first");
        PublishCalls listing = SystemPublishCalls();
        listing.List = [reversed, system = SystemPublishCalls()](int fd, std::vector<std::string>& names) {
            if (system.List(fd, names) != 0) return -1;
            std::sort(names.begin(), names.end());
            if (reversed) std::reverse(names.begin(), names.end());
            return 0;
        };
        // The let-go's calls once the first move failed: "record", "file", "mark" for a removal in
        // the run folder, "sync" for its sync, "folder" for its own removal.
        std::vector<std::string> letGo;
        bool failed = false;
        DiskFileStore store;
        store.UsePublishCalls(WatchedCalls(listing, [&](const PublishCall& call) {
            if (!failed) {
                failed = IsMoveIn(call);
                return failed ? EIO : 0;
            }
            if (IsSyncOf(call, runFolder)) letGo.emplace_back("sync");
            if (call.Kind != "unlink") return 0;
            if (call.Name == ".prog.redere6-run")
                letGo.emplace_back("folder");
            else if (call.Name == kPublishRecordName)
                letGo.emplace_back("record");
            else
                letGo.emplace_back(call.Name.starts_with(".redere6-run.") ? "mark" : "file");
            return 0;
        }));
        EXPECT_FALSE(Run(store, second, {}));
        // The run's three files and its written record.
        EXPECT_EQ(letGo, (std::vector<std::string>{"record", "sync", "file", "file", "file", "file", "sync", "mark",
                                                   "folder"}));
        EXPECT_EQ(FilesIn(folder, true), before);
        EXPECT_FALSE(fs::exists(runFolder));
    }
}

}  // namespace
