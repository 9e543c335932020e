// Claims of output folders on disk as ordinary use and bad luck leave them: a first publishing
// killed before another target file of the same folder name runs, another target's run holding
// the first folder of a name, lock files and records that a backup, a chmod or a umask changed, a
// file system that keeps no permissions, and a file system mounted on a run's folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/DiskFileStore.h"
#include "platform/FileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/OutputFolderTargets.h"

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
            files.WatchFolderSteps([&](std::string_view step) {
                if (step == "rename" && ++seen == renames) ::raise(SIGKILL);
            });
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

}  // namespace
