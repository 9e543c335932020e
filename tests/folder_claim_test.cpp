// Claims of output folders on disk as ordinary use and bad luck leave them: a first publishing
// killed before another target file of the same folder name runs, another target's run holding
// the first folder of a name, lock files and records that a backup, a chmod or a umask changed, a
// file system that keeps no permissions, and a file system mounted on a run's folder.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/DiskFolderClaim.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "platform/store/RunMarks.h"
#include "tests/AsAnotherUser.h"
#include "tests/OutputFolderRuns.h"
#include "tests/OutputFolderTargets.h"
#include "tests/PublishCallDoubles.h"

namespace {

using namespace redere6;
using namespace testplant;

struct Stat {
    mode_t Mode = 0;
    nlink_t Links = 0;
    ino_t Inode = 0;
};

Stat StatOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return {info.st_mode & 07777, info.st_nlink, info.st_ino};
}

class FolderClaimOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        WriteFile(sample, std::string(SampleTarget().begin(), SampleTarget().end()));
        WriteFile(other, std::string(OtherTarget().begin(), OtherTarget().end()));
        // What each target's run leaves in a folder of its own.
        DiskFileStore files;
        const std::string solo = temp.Path() + "/solo";
        ASSERT_EQ(RunTargetFile(files, solo, sample).Status, 0);
        ASSERT_EQ(RunTargetFile(files, solo, other).Status, 0);
        sampleNames = NamesIn(FilesIn(solo + "/Extract/a_b"));
        otherNames = NamesIn(FilesIn(solo + "/Extract/a_b_2"));
        ASSERT_GT(sampleNames.size(), 6u);
        ASSERT_GT(otherNames.size(), 6u);
    }

    // Runs the target in a child killed at its `renames`-th rename into the output folder.
    int KilledAtRename(const std::string& target, int renames) {
        const pid_t child = ::fork();
        if (child == 0) {
            DiskFileStore files;
            int seen = 0;
            files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
                if (IsMoveIn(call) && ++seen == renames) ::raise(SIGKILL);
                return 0;
            }));
            RunTargetFile(files, app, target);
            ::_exit(0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string extract = app + "/Extract";
    const std::string sample = temp.Path() + "/a b.exe";  // both take the folder name "a_b"
    const std::string other = temp.Path() + "/a_b.exe";
    std::vector<std::string> sampleNames, otherNames;
};

TEST_F(FolderClaimOnDisk, AFirstPublishingKilledKeepsTheFolderForItsOwnTarget) {
    const int status = KilledAtRename(sample, 6);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const FolderFiles cutShort = FilesIn(extract + "/a_b");
    ASSERT_EQ(cutShort.size(), 5u);

    DiskFileStore files;
    const FolderRun second = RunTargetFile(files, app, other);
    EXPECT_EQ(second.Status, 0);
    EXPECT_EQ(second.OutputFolder, extract + "/a_b_2/") << "the folder is the killed run's target's";
    EXPECT_EQ(NamesIn(FilesIn(extract + "/a_b_2")), otherNames);
    EXPECT_EQ(FilesIn(extract + "/a_b"), cutShort) << "another target's run leaves the publishing as it was";

    const FolderRun again = RunTargetFile(files, app, sample);
    EXPECT_EQ(again.Status, 0);
    EXPECT_EQ(again.OutputFolder, extract + "/a_b/");
    EXPECT_EQ(NamesIn(FilesIn(extract + "/a_b")), sampleNames);
    EXPECT_EQ(NamesIn(FilesIn(extract + "/a_b_2")), otherNames);
    EXPECT_EQ(NamesIn(FilesIn(extract, true)), (std::vector<std::string>{"a_b", "a_b_2"})) << "no run folder is left";
}

TEST_F(FolderClaimOnDisk, AnotherTargetsRunHoldingTheFirstFolderRefusesNoRunOfItsOwnFolder) {
    DiskFileStore files;
    ASSERT_EQ(RunTargetFile(files, app, other).OutputFolder, extract + "/a_b/");
    ASSERT_EQ(RunTargetFile(files, app, sample).OutputFolder, extract + "/a_b_2/");

    // The run of a_b.exe, holding its folder.
    FolderClaim held = DiskFileStore().ClaimFolder(app, {"a_b", "a_b.exe", std::nullopt});
    ASSERT_EQ(held.State, FolderClaim::Status::Held);
    const FolderRun run = RunTargetFile(files, app, sample);
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Notices.empty());
    EXPECT_EQ(run.OutputFolder, extract + "/a_b_2/");
    EXPECT_EQ(NamesIn(FilesIn(extract + "/a_b_2")), sampleNames);
    EXPECT_EQ(RunTargetFile(files, app, other).Status, 290) << "a run of the holder's own target waits its turn";
}

// Lock files and records as a backup, a chmod or a umask leave them: each later run succeeds, the
// earlier program's files go, and the lock file is the user's alone again.
TEST_F(FolderClaimOnDisk, LockFilesAndRecordsThatOrdinaryUseChangedHoldNoRunOff) {
    const std::string folder = extract + "/a_b";
    const std::string lock = folder + "/.redere6-lock";
    const std::string record = folder + "/.redere6-written";
    const std::string backup = temp.Path() + "/backup";
    struct Case {
        const char* Name;
        std::function<void()> Change;
        bool Replaced;       // the lock file, held while it is replaced, is a fresh file after
        mode_t Umask = 022;  // while the earlier run ran
    };
    const Case cases[] = {
        {"a backup by hard links",
         [&] {
             fs::create_directories(backup);
             fs::create_hard_link(lock, backup + "/.redere6-lock");
             fs::create_hard_link(record, backup + "/.redere6-written");
         },
         true},
        {"a lock file of mode 0400", [&] { ::chmod(lock.c_str(), 0400); }, true},
        {"a lock file made readable by others", [&] { ::chmod(lock.c_str(), 0644); }, true},
        {"a lock file made under umask 0277", [] {}, false, 0277},
        {"a link in the lock file's place",
         [&] {
             fs::remove(lock);
             fs::create_symlink(backup + "/elsewhere", lock);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(extract);
        fs::remove_all(backup);
        DiskFileStore files;
        const mode_t umask = ::umask(c.Umask);
        const int earlier = RunTargetFile(files, app, sample).Status;
        ::umask(umask);
        ASSERT_EQ(earlier, 0);
        c.Change();
        const Stat changed = StatOf(lock);

        // Another program under the same file name.
        WriteFile(sample, std::string(OtherTarget().begin(), OtherTarget().end()));
        const FolderRun run = RunTargetFile(files, app, sample);
        WriteFile(sample, std::string(SampleTarget().begin(), SampleTarget().end()));
        EXPECT_EQ(run.Status, 0);
        EXPECT_TRUE(run.Notices.empty()) << run.Notices.front();
        EXPECT_EQ(NamesIn(FilesIn(folder)), otherNames) << "the record was read, the earlier program's files went";
        const Stat now = StatOf(lock);
        EXPECT_EQ(now.Mode, 0600u);
        EXPECT_EQ(now.Links, 1u);
        if (c.Replaced) {
            EXPECT_NE(now.Inode, changed.Inode) << "a fresh lock file";
        }
        EXPECT_FALSE(fs::exists(backup + "/elsewhere"));
        if (fs::exists(backup + "/.redere6-written")) {
            EXPECT_EQ(StatOf(backup + "/.redere6-written").Links, 1u) << "the backup keeps the earlier record";
        }
    }
}

// A file system that keeps no permissions, as exFAT mounted with umask=022 shows it: every file
// 0755, and a mode set changes nothing.
FileModes WithoutPermissions() {
    FileModes modes;
    modes.Set = [](int, mode_t) -> mode_t { return 0755; };
    modes.NameWithoutPermissions = [](int) -> std::string { return "exFAT"; };
    return modes;
}

TEST_F(FolderClaimOnDisk, OnAFileSystemWithoutPermissionsTheFolderRuleIsEnough) {
    const std::string folder = extract + "/a_b";
    const std::string lock = folder + "/.redere6-lock";
    DiskFileStore files;
    files.UseFileModes(WithoutPermissions());
    for (int run = 0; run < 2; ++run) {
        const FolderRun done = RunTargetFile(files, app, sample);
        EXPECT_EQ(done.Status, 0) << run;
        EXPECT_TRUE(done.Notices.empty()) << run;
        // As the file system shows every file.
        ::chmod(lock.c_str(), 0755);
    }
    const Stat kept = StatOf(lock);
    ASSERT_EQ(RunTargetFile(files, app, sample).Status, 0);
    EXPECT_EQ(StatOf(lock).Inode, kept.Inode) << "a lock file whose mode cannot be set is kept";
    EXPECT_EQ(NamesIn(FilesIn(folder)), sampleNames);

    // Where it refuses, the notice names the file system.
    const FolderFiles before = FilesIn(folder, true);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const FolderRun refused = RunTargetFile(files, app, sample);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(refused.Status, 290);
    EXPECT_EQ(refused.FolderRefusal,
              "Output folder refused for safety (writable by group or others; it lies on exFAT, which keeps no "
              "permissions): " +
                  folder);
    EXPECT_EQ(FilesIn(folder, true), before);
}

TEST_F(FolderClaimOnDisk, ARunFolderThatIsAMountPointIsRefusedAndKeepsItsFiles) {
    const std::string runFolder = extract + "/.a_b.redere6-run";
    fs::create_directories(runFolder);
    if (::mount("redere6-test", runFolder.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0)
        GTEST_SKIP() << "no file system can be mounted here (" << SystemReason(errno) << ")";
    struct Unmount {
        std::string Path;
        ~Unmount() { ::umount2(Path.c_str(), MNT_DETACH); }
    } unmount{runFolder};
    WriteFile(runFolder + "/frmMain.frm", "on the stick");
    WriteFile(runFolder + "/.redere6-publish", "not a record");

    DiskFileStore files;
    const FolderRun run = RunTargetFile(files, app, sample);
    EXPECT_EQ(run.Status, 290);
    EXPECT_EQ(run.FolderRefusal, "Output folder refused for safety (a file system is mounted on it): " + runFolder);
    EXPECT_EQ(FilesIn(runFolder, true),
              (FolderFiles{{".redere6-publish", "not a record"}, {"frmMain.frm", "on the stick"}}));
    EXPECT_EQ(FilesIn(extract + "/a_b", true), FolderFiles{}) << "no lock file is left";
}

TEST_F(FolderClaimOnDisk, AClaimRefusedAfterItMadeTheLockFileRemovesIt) {
    const std::string runFolder = extract + "/.a_b.redere6-run";
    fs::create_directories(extract);
    WriteFile(runFolder, "no folder");
    DiskFileStore files;
    const FolderRun run = RunTargetFile(files, app, sample);
    EXPECT_EQ(run.Status, 290);
    EXPECT_TRUE(run.OutputFailure);
    EXPECT_EQ(ReadFile(runFolder), "no folder");
    EXPECT_EQ(FilesIn(extract + "/a_b", true), FolderFiles{});
}

// Every entry below a folder, links not followed, with its kind, mode and bytes: a folder left
// byte for byte as it was shows the same listing.
std::map<std::string, std::string> Listing(const std::string& folder) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        struct stat info {};
        ::lstat(it->path().c_str(), &info);
        entries[it->path().string()] = std::to_string(info.st_mode) + " " + ReadFile(it->path().string());
    }
    return entries;
}

const FolderOwner kOwnerOfAB{"a_b", "a b.exe", std::nullopt};
const FolderOwner kOwnerOfA_B{"a_b", "a_b.exe", std::nullopt};

// Two targets whose folder names collide, run for the first time at once: neither is refused.
TEST(FolderOwners, TwoFirstRunsOfCollidingNamesAtOnceTakeAFolderEach) {
    TempFolder temp;
    for (int round = 0; round < 200; ++round) {
        const std::string app = temp.Path() + "/app" + std::to_string(round);
        fs::create_directories(app);
        FolderClaim claims[2];
        std::latch start(2);
        const auto claim = [&](int which) {
            start.arrive_and_wait();
            claims[which] = ClaimDiskOutputFolder(app, which == 0 ? kOwnerOfAB : kOwnerOfA_B);
        };
        std::thread first(claim, 0);
        std::thread second(claim, 1);
        first.join();
        second.join();
        ASSERT_EQ(claims[0].State, FolderClaim::Status::Held) << round << ": " << claims[0].FolderName;
        ASSERT_EQ(claims[1].State, FolderClaim::Status::Held) << round << ": " << claims[1].FolderName;
        std::vector<std::string> names{claims[0].FolderName, claims[1].FolderName};
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names, (std::vector<std::string>{"a_b", "a_b_2"})) << round;
    }
}

TEST(FolderOwners, TheMemoryStoreSendsACollidingFirstRunOnToo) {
    MemoryFileStore store;
    const FolderClaim first = store.ClaimFolder("/app", kOwnerOfAB);
    ASSERT_EQ(first.State, FolderClaim::Status::Held);
    const FolderClaim second = store.ClaimFolder("/app", kOwnerOfA_B);
    EXPECT_EQ(second.State, FolderClaim::Status::Held);
    EXPECT_EQ(second.FolderName, "a_b_2");
}

// A written record that cannot be used, as damage, a hand or a later version leave it: the run of
// its own target is refused with the record's name before anything is written, the folder stays
// byte for byte as it was, and the other target whose folder name collides goes on to "a_b_2".
TEST_F(FolderClaimOnDisk, AWrittenRecordThatCannotBeUsedRefusesItsOwnersRunAndChangesNothing) {
    const std::string folder = extract + "/a_b";
    const std::string record = folder + "/.redere6-written";
    const std::string voidRecord = "cannot read " + record +
                                   ": not a whole record of this tool. Remove it: the files it named are then "
                                   "kept as .edited.";
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::string Refusal;
    };
    const Case cases[] = {
        {"cut short", [&] { WriteFile(record, ReadFile(record).substr(0, ReadFile(record).size() / 2)); }, voidRecord},
        {"not a record", [&] { WriteFile(record, "notes\n"); }, voidRecord},
        {"naming the lock",
         [&] { WriteFile(record, "REDERE6 WRITTEN 1\ntarget 6120622e657865\n.redere6-lock\nEND\n"); }, voidRecord},
        {"a folder at its name",
         [&] {
             fs::remove(record);
             fs::create_directory(record);
         },
         "cannot read " + record +
             ": a folder stands in its place. Remove it: the files it named are then kept as .edited."},
        {"of a newer version",
         [&] { WriteFile(record, "REDERE6 WRITTEN 9\ntarget 6120622e657865\nsomething new\nEND\n"); },
         "cannot read " + record +
             ": written by a newer version of this tool. Run the newer version, or remove it: the files it named "
             "are then kept as .edited."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(extract);
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, sample).OutputFolder, extract + "/a_b/");
        c.Change();
        const auto before = Listing(folder);

        const FolderRun own = RunTargetFile(files, app, sample);
        EXPECT_EQ(own.Status, 290);
        EXPECT_EQ(own.FolderRefusal, c.Refusal);
        EXPECT_EQ(Listing(folder), before) << "nothing was written";
        EXPECT_FALSE(fs::exists(extract + "/.a_b.redere6-run"));

        const FolderRun another = RunTargetFile(files, app, other);
        EXPECT_EQ(another.Status, 0);
        EXPECT_EQ(another.OutputFolder, extract + "/a_b_2/") << "the folder says whose it is";
        EXPECT_EQ(Listing(folder), before);
    }
}

// A folder an earlier version wrote says whose it is by its written record alone: while that
// cannot be read, the folder is given to no run.
TEST_F(FolderClaimOnDisk, AFolderWhoseRecordsCannotTellWhoseItIsIsGivenToNoRun) {
    const std::string folder = extract + "/a_b";
    DiskFileStore files;
    ASSERT_EQ(RunTargetFile(files, app, sample).Status, 0);
    fs::remove(folder + "/.redere6-owner");
    WriteFile(folder + "/.redere6-written", "REDERE6 WRITTEN 2\n");
    const auto before = Listing(folder);
    for (const std::string& target : {sample, other}) {
        const FolderRun run = RunTargetFile(files, app, target);
        EXPECT_EQ(run.Status, 290) << target;
        EXPECT_TRUE(run.FolderRefusal.starts_with("cannot read " + folder + "/.redere6-written: "))
            << run.FolderRefusal;
    }
    EXPECT_EQ(Listing(folder), before);
    EXPECT_FALSE(fs::exists(extract + "/a_b_2"));

    // Mended by removing it, the folder is its own target's again: its files are kept as edited.
    fs::remove(folder + "/.redere6-written");
    const FolderRun mended = RunTargetFile(files, app, sample);
    EXPECT_EQ(mended.Status, 0);
    EXPECT_EQ(mended.OutputFolder, extract + "/a_b/");
    EXPECT_TRUE(fs::exists(folder + "/.redere6-owner"));
}

// Runs the claim as a user who may not read what root may: as user "nobody", the app folder made
// that user's. The claim's state and notice, or nullopt (with the reason) where no child can drop
// to that user.
std::optional<std::string> NoticeOfClaimAsAnotherUser(const std::string& app, const FolderOwner& owner,
                                                      std::string& why) {
    const auto claimAndTell = [&] {
        const FolderClaim claim = ClaimDiskOutputFolder(app, owner);
        return std::to_string(static_cast<int>(claim.State)) + " " + claim.Notice;
    };
    const auto handOver = [&](const passwd& nobody) {
        for (const auto& entry : fs::recursive_directory_iterator(app))
            ::lchown(entry.path().c_str(), nobody.pw_uid, nobody.pw_gid);
        ::lchown(app.c_str(), nobody.pw_uid, nobody.pw_gid);
    };
    return testsupport::TextAsAnotherUser(claimAndTell, why, handOver);
}

TEST_F(FolderClaimOnDisk, AWrittenRecordThatCannotBeReadRefusesTheRunWithTheSystemsReason) {
    const std::string folder = extract + "/a_b";
    const std::string record = folder + "/.redere6-written";
    DiskFileStore files;
    ASSERT_EQ(RunTargetFile(files, app, sample).Status, 0);
    ::chmod(temp.Path().c_str(), 0755);
    ::chmod(record.c_str(), 0);
    const auto before = Listing(folder);
    std::string why;
    const auto said = NoticeOfClaimAsAnotherUser(app, kOwnerOfAB, why);
    if (!said) GTEST_SKIP() << why;
    EXPECT_EQ(*said, "2 cannot read " + record +
                         ": Permission denied. Make it readable, or remove it: the files it named are then kept as "
                         ".edited.");
    EXPECT_EQ(Listing(folder), before);
    const auto another = NoticeOfClaimAsAnotherUser(app, kOwnerOfA_B, why);
    ASSERT_TRUE(another);
    EXPECT_EQ(*another, "0 ") << "the folder says whose it is: the other target goes on to a_b_2";
    EXPECT_TRUE(fs::exists(extract + "/a_b_2/.redere6-owner"));
}

// A forged publish record naming the lock file names none of a run's files: it is void, its run
// folder dropped, and the lock the claim holds stays where it is.
TEST_F(FolderClaimOnDisk, APublishRecordNamingTheLockIsVoidAndTheHeldLockStays) {
    DiskFileStore files;
    ASSERT_EQ(RunTargetFile(files, app, sample).Status, 0);
    const std::string runFolder = extract + "/.a_b.redere6-run";
    fs::create_directory(runFolder);
    RunMark ended = ReadOwnMark().Mark;
    ended.Run = 999999;  // a run of this process that no hold holds
    WriteFile(runFolder + "/" + RunMarkName(ended), "");
    WriteFile(runFolder + "/.redere6-lock", "");
    WriteFile(runFolder + "/.redere6-publish", "REDERE6 PUBLISH 1\ntarget 6120622e657865\n.redere6-lock\nEND\n");
    const Stat lock = StatOf(extract + "/a_b/.redere6-lock");

    FolderClaim held = DiskFileStore().ClaimFolder(app, kOwnerOfAB);
    ASSERT_EQ(held.State, FolderClaim::Status::Held);
    EXPECT_EQ(held.Notice, "");
    EXPECT_EQ(StatOf(extract + "/a_b/.redere6-lock").Inode, lock.Inode);
    EXPECT_FALSE(fs::exists(extract + "/a_b/.redere6-lock.edited"));
    EXPECT_EQ(DiskFileStore().ClaimFolder(app, kOwnerOfAB).State, FolderClaim::Status::InUse);
}

TEST_F(FolderClaimOnDisk, AFolderAtTheLocksNameIsSaidToStandInItsPlace) {
    const std::string lock = extract + "/a_b/.redere6-lock";
    DiskFileStore files;
    ASSERT_EQ(RunTargetFile(files, app, sample).Status, 0);
    fs::remove(lock);
    fs::create_directories(lock + "/notes");
    const FolderRun run = RunTargetFile(files, app, sample);
    EXPECT_EQ(run.Status, 290);
    ASSERT_TRUE(run.Failure);
    EXPECT_EQ(StoreFailureText(*run.Failure), "cannot lock " + lock + ": a folder stands in its place");
    EXPECT_TRUE(fs::is_directory(lock + "/notes"));
}

// A publishing recorded whole that fails as it is completed is dropped with a notice, rather than
// refusing this run and every later one.
TEST_F(FolderClaimOnDisk, ARecordedPublishingThatCannotBeCompletedIsDroppedWithANotice) {
    const int status = KilledAtRename(sample, 3);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const std::string folder = extract + "/a_b";
    const std::string runFolder = extract + "/.a_b.redere6-run";
    std::vector<std::string> left = NamesIn(FilesIn(runFolder));
    ASSERT_FALSE(left.empty());

    // A folder made at a name the completion moves a file to, once it has checked the names.
    DiskFileStore files;
    bool blocked = false;
    files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (IsMoveIn(call) && !blocked) {
            blocked = true;
            fs::create_directory(folder + "/" + left.front());
        }
        return 0;
    }));
    const FolderRun run = RunTargetFile(files, app, sample);
    ASSERT_TRUE(blocked);
    ASSERT_EQ(run.Notices.size(), 1u) << run.FolderRefusal;
    EXPECT_TRUE(run.Notices.front().starts_with("The unfinished output of an earlier run was dropped: cannot publish " +
                                                folder + "/" + left.front() + ": "))
        << run.Notices.front();
    EXPECT_FALSE(fs::exists(runFolder));

    fs::remove(folder + "/" + left.front());
    DiskFileStore again;
    const FolderRun next = RunTargetFile(again, app, sample);
    EXPECT_EQ(next.Status, 0) << next.FolderRefusal;
}

// Each call of a claim, failed in turn, over the lock files ordinary use leaves: the claim holds
// the folder by a lock file of this user's alone, or tells a failure with the system's reason. No
// other run holds the folder, so a failure is never "in use", and the next claim holds it; only a
// lock refused as taken (EWOULDBLOCK) is.
TEST(FolderLockCalls, AFailedCallIsAFailureToldNeverInUseNorALockLeftOpenToOthers) {
    const TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/a_b";
    const std::string lock = folder + "/.redere6-lock";
    const std::string elsewhere = temp.Path() + "/elsewhere";
    const auto lockFile = [&](mode_t mode) {
        return [&, mode] {
            fs::create_directories(folder);
            WriteFile(lock, "");
            ::chmod(lock.c_str(), mode);
        };
    };
    const struct {
        const char* name;
        std::function<void()> make;  // what stands in the folder before the claim
    } cases[] = {
        {"no folder yet", [] {}},
        {"no lock file yet", [&] { fs::create_directories(folder); }},
        {"an earlier run's lock file", lockFile(0600)},
        {"a lock file made readable by others", lockFile(0644)},
        {"a lock file of mode 0400", lockFile(0400)},
        {"a lock file backed up by a hard link",
         [&] {
             lockFile(0600)();
             fs::create_hard_link(lock, temp.Path() + "/backup");
         }},
        {"a link in the lock file's place",
         [&] {
             fs::create_directories(folder);
             fs::create_symlink(elsewhere, lock);
         }},
    };
    for (const auto& c : cases) {
        const auto fresh = [&] {
            fs::remove_all(app);
            fs::remove(temp.Path() + "/backup");
            fs::create_directories(app);
            c.make();
        };
        std::vector<PublishCall> calls;
        const auto claimFailing = [&](std::size_t failing, int error) {
            calls.clear();
            DiskFileStore store;
            // The hold keeps the calls after this returns, and calls them as it is let go.
            store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&calls, failing, error](const PublishCall& call) {
                calls.push_back(call);
                return calls.size() == failing ? error : 0;
            }));
            return store.ClaimFolder(app, kOwnerOfAB);
        };
        fresh();
        ASSERT_EQ(claimFailing(0, 0).State, FolderClaim::Status::Held) << c.name;
        const std::vector<PublishCall> clean = calls;
        for (std::size_t at = 1; at <= clean.size(); ++at) {
            std::vector<int> errors{EIO};
            if (clean[at - 1].Kind == "lock") errors = {EIO, ENOLCK, EWOULDBLOCK};
            for (const int error : errors) {
                SCOPED_TRACE(std::string(c.name) + ": call " + std::to_string(at) + " (" + clean[at - 1].Kind + " " +
                             clean[at - 1].Name + ") failing with " + SystemReason(error));
                fresh();
                {
                    const FolderClaim claim = claimFailing(at, error);
                    if (error == EWOULDBLOCK) {
                        EXPECT_EQ(claim.State, FolderClaim::Status::InUse);
                    } else if (claim.State == FolderClaim::Status::Held) {
                        EXPECT_EQ(claim.FolderName, "a_b") << "a failed call passes to no other folder";
                        const Stat held = StatOf(lock);
                        EXPECT_EQ(held.Mode, 0600u) << "held by a lock file open to others";
                        EXPECT_EQ(held.Links, 1u);
                    } else {
                        EXPECT_NE(claim.State, FolderClaim::Status::InUse);
                        ASSERT_TRUE(claim.Failure) << "refused without a failure told: " << claim.Notice;
                        EXPECT_EQ(claim.Failure->Reason, SystemReason(error)) << StoreFailureText(*claim.Failure);
                    }
                }
                EXPECT_EQ(DiskFileStore().ClaimFolder(app, kOwnerOfAB).State, FolderClaim::Status::Held);
                EXPECT_FALSE(fs::exists(elsewhere)) << "nothing is made through a link";
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

}  // namespace
