// The store's looks that change nothing pass its seam as its writes do: the look at whether a file
// system is mounted on the output folder, the looks by path at the app folder's way and at the
// target, the descriptor limit, and the probe of the process that left a temporary owner file. A
// look that fails is told with the system's reason, never taken for an answer; where a failure has
// a safe answer (the limit, the probe) the store takes that one.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/SystemReason.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/DiskFolderClaim.h"
#include "platform/store/OutputRecords.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreRuns.h"

namespace {

using namespace redere6;
using namespace testplant;

class StoreLooks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        DiskFileStore store;
        ASSERT_TRUE(RunStore(store, app, first).Done());
        before = FilesIn(folder, true);
    }

    // A store whose calls of `kind` fail with `error` where `at` holds for the call.
    static PublishCalls Failing(const std::string& kind, int error,
                                const std::function<bool(const PublishCall&)>& at = {}) {
        return WatchedCalls(SystemPublishCalls(), [=](const PublishCall& call) {
            return call.Kind == kind && (!at || at(call)) ? error : 0;
        });
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/prog";
    const FolderFiles first{{"prog.vbp", "Module=modMain; modMain.bas\r\n"}, {"modMain.bas", "Attribute\r\n"}};
    const FolderFiles second{{"prog.vbp", "Class=clsNext; clsNext.cls\r\n"}, {"clsNext.cls", "VERSION 1.0\r\n"}};
    FolderFiles before;
};

// A look at the output folder that cannot tell whether a file system is mounted on it refuses the
// claim with the system's reason: nothing says the folder lies where its run folder does.
TEST_F(StoreLooks, AFailedMountRootLookRefusesTheClaimWithTheReason) {
    bool looked = false;
    DiskFileStore watched;
    watched.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        looked = looked || (call.Kind == "statx" && IsOpenOn(call.Fd, folder));
        return 0;
    }));
    ASSERT_TRUE(RunStore(watched, app, first).Done());
    EXPECT_TRUE(looked) << "the look at the output folder passes the seam";

    for (const int error : {EIO, EACCES, EPERM, ENOMEM, ENOSYS, EOVERFLOW}) {
        SCOPED_TRACE(SystemReason(error));
        DiskFileStore store;
        store.UsePublishCalls(Failing("statx", error));
        const StoreRun run = RunStore(store, app, second);
        EXPECT_EQ(run.State, FolderClaim::Status::Refused);
        EXPECT_EQ(run.Failure, (StoreFailure{"read", folder, SystemReason(error), error}));
        EXPECT_EQ(FilesIn(folder, true), before);
    }
}

// A bind mount of the same file system on the output folder shares its parent's device: only the
// system's mark of a mount root tells it, and the claim is refused for safety, not by a move that
// fails across it.
TEST_F(StoreLooks, ABindMountOnTheOutputFolderIsRefusedForSafety) {
    const std::string elsewhere = temp.Path() + "/elsewhere";
    fs::create_directories(elsewhere);
    WriteFile(elsewhere + "/mine.txt", "mine");
    if (::mount(elsewhere.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no bind mount can be made here: " << SystemReason(errno);
    struct Unmount {
        const std::string& At;
        ~Unmount() { ::umount2(At.c_str(), MNT_DETACH); }
    } unmount{folder};

    DiskFileStore store;
    const StoreRun run = RunStore(store, app, second);
    EXPECT_EQ(run.State, FolderClaim::Status::Refused);
    EXPECT_EQ(run.Notice, SafetyNotice("a file system is mounted on it", folder, {}));
    EXPECT_EQ(FilesIn(folder, true), (FolderFiles{{"mine.txt", "mine"}})) << "nothing written into it";
}

// The target is looked up by its path through the seam: absent (ENOENT) it is no file of the
// folder's, and the run goes on; a look that fails otherwise refuses the claim, naming it.
TEST_F(StoreLooks, TheTargetsLookByPathIsTheSeamsAndAFailureIsTold) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteFile(target, "MZ");
    const struct {
        int Error;
        bool Held;
    } cases[] = {{0, true}, {ENOENT, true}, {EIO, false}, {EACCES, false}, {ELOOP, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error == 0 ? "no failure" : SystemReason(c.Error));
        bool looked = false;
        DiskFileStore store;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (call.Kind != "stat path" || call.Name != target) return 0;
            looked = true;
            return c.Error;
        }));
        FolderClaim claim = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt, target});
        EXPECT_TRUE(looked);
        EXPECT_EQ(claim.State, c.Held ? FolderClaim::Status::Held : FolderClaim::Status::Refused);
        if (!c.Held) {
            EXPECT_EQ(claim.Failure, (StoreFailure{"read", target, SystemReason(c.Error), c.Error}));
        }
    }
}

// The looks at the folders on the way to the app folder, links followed as the user chose them:
// only ENOENT makes a folder; any other failure is told, naming the folder.
TEST_F(StoreLooks, ALookOnTheAppFoldersWayThatFailsIsTold) {
    const std::string fresh = temp.Path() + "/fresh/app";
    const struct {
        int Error;
        bool Made;
    } cases[] = {{ENOENT, true}, {EIO, false}, {EACCES, false}, {ELOOP, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SystemReason(c.Error));
        fs::remove_all(temp.Path() + "/fresh");
        DiskFileStore store;
        store.UsePublishCalls(
            Failing("stat path", c.Error, [&](const PublishCall& call) { return call.Name == fresh; }));
        EXPECT_EQ(store.MakeFolders(fresh, "Extract"), c.Made);
        EXPECT_EQ(fs::is_directory(fresh + "/Extract"), c.Made);
        if (!c.Made) {
            EXPECT_EQ(store.TakeFailure(), (StoreFailure{"create", fresh, SystemReason(c.Error), c.Error}));
        }
    }
}

// The descriptor limit is read through the seam; one that cannot be read syncs the most files at
// once, and a batch shrinks at the first open refused anyway: the run publishes.
TEST_F(StoreLooks, ADescriptorLimitThatCannotBeReadStillPublishes) {
    int looked = 0;
    DiskFileStore store;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (call.Kind != "limit") return 0;
        ++looked;
        return EIO;
    }));
    EXPECT_TRUE(RunStore(store, app, second).Done());
    EXPECT_GT(looked, 0);
    EXPECT_EQ(NamesIn(FilesIn(folder)), NamesIn(second));
}

// A temporary owner file left over a minute ago goes only when the probe of its process says none
// lives (ESRCH): a process alive, another user's (EPERM) or a probe that fails keeps it.
TEST_F(StoreLooks, ALeftOwnerFileGoesOnlyWhenTheProbeSaysItsProcessIsGone) {
    const std::string left = std::string(kOwnerRecordName) + "." + std::to_string(::getpid()) + ".7";
    const struct {
        const char* Name;
        int Error;
        bool Kept;
    } cases[] = {{"its process lives", 0, true},
                 {"none lives", ESRCH, false},
                 {"another user's lives", EPERM, true},
                 {"the probe fails", EIO, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(folder + "/" + left, "REDERE6 OWNER");
        fs::last_write_time(folder + "/" + left, fs::file_time_type::clock::now() - std::chrono::minutes(5));
        std::vector<std::string> probed;
        DiskFileStore store;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (call.Kind != "probe") return 0;
            probed.push_back(call.Name);
            return c.Error;
        }));
        ASSERT_TRUE(RunStore(store, app, first).Done());
        EXPECT_EQ(probed, std::vector<std::string>{std::to_string(::getpid())});
        EXPECT_EQ(fs::exists(folder + "/" + left), c.Kept);
    }
}

}  // namespace
