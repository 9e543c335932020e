// Runs that publish their output folder whole: the target and a user's files in the folder stay, a
// stopped run leaves the last output as it was, a mount point or a folder others may write is
// refused, each target file name keeps a folder of its own, a link swapped in while the run holds
// the folder reaches nothing outside it, and no one else can hold a run off the folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/DiskFolderClaim.h"
#include "sourcefiles/OutputFolder.h"
#include "tests/OutputFolderRuns.h"
#include "tests/OutputFolderTargets.h"
#include "tests/PublishCallDoubles.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/LibraryDouble.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testplant;
using Bytes = std::vector<std::uint8_t>;

class OutputPublish : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        fs::create_directories(outside);
        WriteFile(outside + "/frmAbout.frm", "the victim's own");
        WriteFile(outside + "/prog.txt", "the victim's report");
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string extract = app + "/Extract";
    const std::string folder = extract + "/prog";
    const std::string outside = temp.Path() + "/outside";
};

TEST_F(OutputPublish, TheTargetAndAUsersFilesInTheFolderSurviveWhileStaleOutputsGo) {
    fs::create_directories(folder);
    const std::string target = folder + "/prog.exe";
    WriteTarget(target, SampleTarget());
    WriteFile(folder + "/notes.txt", "notes");
    DiskFileStore files;

    ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    EXPECT_EQ(ReadFile(target), std::string(SampleTarget().begin(), SampleTarget().end()));
    EXPECT_EQ(ReadFile(folder + "/notes.txt"), "notes");
    ASSERT_TRUE(IsRegularFile(folder + "/frmAbout.frm"));

    // Another program under the same file name: the sample's forms are stale and go.
    WriteTarget(target, OtherTarget());
    ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    EXPECT_EQ(ReadFile(target), std::string(OtherTarget().begin(), OtherTarget().end()));
    EXPECT_EQ(ReadFile(folder + "/notes.txt"), "notes");
    EXPECT_FALSE(fs::exists(folder + "/frmAbout.frm"));

    const TempFolder fresh;
    WriteTarget(fresh.Path() + "/prog.exe", OtherTarget());
    ASSERT_EQ(RunTargetFile(files, fresh.Path(), fresh.Path() + "/prog.exe").Status, 0);
    FolderFiles expected = FilesIn(fresh.Path() + "/Extract/prog");
    expected["prog.exe"] = ReadFile(target);
    expected["notes.txt"] = "notes";
    // The report names the target by its path, which differs.
    EXPECT_EQ(NamesIn(FilesIn(folder)), NamesIn(expected));
}

TEST_F(OutputPublish, AUsersEditsOfTheScriptAndOfAModuleAreKeptAndTheRunSaysSo) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteTarget(target, SampleTarget());
    DiskFileStore files;
    RunOptions script;
    script.IDCOption = 1;
    ASSERT_EQ(RunTargetFile(files, app, target, script).Status, 0);
    const std::string module = ReadFile(folder + "/modMain.bas");
    const std::string notes = ReadFile(folder + "/prog.idc") + "// where the key is checked\n";
    const std::string fixed = module + "' fixed by hand\r\n";
    WriteFile(folder + "/prog.idc", notes);
    WriteFile(folder + "/modMain.bas", fixed);

    const FolderRun run = RunTargetFile(files, app, target);
    ASSERT_EQ(run.Status, 0);
    EXPECT_EQ(ReadFile(folder + "/prog.idc.edited"), notes);
    EXPECT_EQ(ReadFile(folder + "/modMain.bas.edited"), fixed);
    EXPECT_EQ(ReadFile(folder + "/modMain.bas"), module);
    EXPECT_FALSE(fs::exists(folder + "/prog.idc")) << "not written again: the tool's file goes";
    const std::vector<std::string> said{
        "Extract/prog/modMain.bas was edited since it was written: it is kept as modMain.bas.edited",
        "Extract/prog/prog.idc was edited since it was written: it is kept as prog.idc.edited"};
    EXPECT_EQ(run.Notices, said);
    const std::string report = ReadFile(folder + "/prog.txt");
    for (const std::string& line : said)
        EXPECT_NE(report.find("\r\nEdited File Kept: " + line + "\r\n"), std::string::npos) << line;
    // The Done dialog names them after its first line as the command line does, by their whole path.
    for (const std::string& line : said)
        EXPECT_NE(run.DoneText.find("\r\n\r\n" + app + "/" + line + "\r\n\r\n"), std::string::npos) << run.DoneText;

    // Nothing edited since: nothing said, nothing kept again.
    const FolderRun again = RunTargetFile(files, app, target);
    EXPECT_TRUE(again.Notices.empty());
    EXPECT_FALSE(fs::exists(folder + "/modMain.bas.edited_2"));
    EXPECT_EQ(ReadFile(folder + "/prog.txt").find("Edited File Kept"), std::string::npos);
}

TEST_F(OutputPublish, AMountPointIsRefusedAndItsFilesStay) {
    struct Case {
        std::uint64_t Folder, Parent;
        bool MarkedRoot, Mounted;
    };
    for (const Case& c : {Case{5, 5, false, false}, Case{6, 5, false, true}, Case{5, 5, true, true}})
        EXPECT_EQ(IsMountPoint(c.Folder, c.Parent, c.MarkedRoot), c.Mounted) << c.Folder << c.MarkedRoot;

    fs::create_directories(folder);
    if (::mount("redere6-test", folder.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0)
        GTEST_SKIP() << "no file system can be mounted here (" << SystemReason(errno)
                     << "); the decision alone was tested";
    struct Unmount {
        std::string Path;
        ~Unmount() { ::umount2(Path.c_str(), MNT_DETACH); }
    } unmount{folder};
    WriteFile(folder + "/prog.txt", "on the stick");
    WriteTarget(temp.Path() + "/prog.exe", SampleTarget());
    DiskFileStore files;

    const FolderRun run = RunTargetFile(files, app, temp.Path() + "/prog.exe");
    EXPECT_EQ(run.Status, 290);
    EXPECT_EQ(run.FolderRefusal, "Output folder refused for safety (a file system is mounted on it): " + folder);
    EXPECT_EQ(FilesIn(folder, true), (FolderFiles{{"prog.txt", "on the stick"}}));
}

TEST_F(OutputPublish, AFolderOthersMayWriteIsRefusedForSafety) {
    struct Case {
        const char* Name;
        std::string Folder;
        mode_t Mode;
    };
    for (const Case& c : {Case{"Extract/ writable by others", extract, 0777},
                          Case{"the output folder writable by its group", folder, 0775}}) {
        fs::create_directories(folder);
        WriteFile(folder + "/prog.txt", "earlier");
        ::chmod(extract.c_str(), 0755);
        ::chmod(folder.c_str(), 0755);
        ASSERT_EQ(::chmod(c.Folder.c_str(), c.Mode), 0);
        WriteTarget(temp.Path() + "/prog.exe", SampleTarget());
        DiskFileStore files;

        const FolderRun run = RunTargetFile(files, app, temp.Path() + "/prog.exe");
        EXPECT_EQ(run.Status, 290) << c.Name;
        EXPECT_EQ(run.FolderRefusal, "Output folder refused for safety (writable by group or others): " + c.Folder)
            << c.Name;
        EXPECT_FALSE(run.OutputFailure) << c.Name << ": no folder to pick instead is suggested";
        EXPECT_EQ(FilesIn(folder, true), (FolderFiles{{"prog.txt", "earlier"}})) << c.Name;
        ::chmod(c.Folder.c_str(), 0755);
    }
}

TEST_F(OutputPublish, AnAbortDuringTheWalkLeavesThePreviousOutputByteForByte) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteTarget(target, SampleTarget());
    DiskFileStore files;
    ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    const auto previous = Snapshot(extract);
    ASSERT_GT(FilesIn(folder).size(), 5u);

    WriteTarget(target, OtherTarget());
    RunOptions every;
    every.ObjectDetailsOption = 3;
    every.CompositeOption = 4;
    every.IDCOption = 2;
    // At the walk's first yield, and well into it.
    for (const int walkYield : {1, 20}) {
        int seen = 0;
        const FolderRun run = RunTargetFile(files, app, target, every, [&](Session& session) {
            if (session.Window().Progress.ProcPctVisible && ++seen == walkYield) session.RequestAbort();
        });
        ASSERT_GE(seen, walkYield) << "the walk yields";
        EXPECT_EQ(run.Status, 492) << walkYield;
        EXPECT_EQ(Snapshot(extract), previous) << walkYield << ": the folder as it was, no run folder left";
    }
}

TEST_F(OutputPublish, AnAbortDuringALibraryExchangeLeavesThePreviousOutputByteForByte) {
    const std::string kClass = "TabDlg.SSTab";
    ASSERT_FALSE(testsupport::InstallLibraryDouble(app + "/Library", kClass).empty());
    const std::string target = temp.Path() + "/prog.exe";
    const testsupport::BuiltTarget built = testsupport::ManyExternalControls(2, kClass, {0x08, 0x00, 0x00, 0x00});
    WriteTarget(target, built.bytes);
    const std::string log = temp.Path() + "/double.log";
    DiskFileStore files;
    {
        const testsupport::DoubleEnvironment normal(testsupport::doublemode::kNormal, log);
        ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    }
    const auto previous = Snapshot(extract);
    ASSERT_TRUE(IsRegularFile(folder + "/prog.txt"));

    fs::remove(log);
    const testsupport::DoubleEnvironment hung(testsupport::doublemode::kHang, log);
    bool asked = false;
    const FolderRun run = RunTargetFile(files, app, target, {}, [&](Session& session) {
        const auto runs = testsupport::ReadDoubleLog(log);
        if (!asked && !runs.empty() && runs[0].DataHex) {
            asked = true;
            session.RequestAbort();
        }
    });
    EXPECT_TRUE(asked) << "the exchange was under way";
    EXPECT_EQ(run.Status, 492);
    EXPECT_EQ(Snapshot(extract), previous);
}

TEST_F(OutputPublish, EachTargetFileNameKeepsAFolderOfItsOwn) {
    struct NameCase {
        std::string File, Folder;
    };
    for (const NameCase& c :
         {NameCase{"코드.exe", "코드"}, NameCase{"日本.exe", "日本"}, NameCase{"Image Levels.exe", "Image_Levels"},
          NameCase{"naïve-café.exe", "naïve_café"}, NameCase{"a\xe2\x80\x94z.exe", "a___z"},
          NameCase{"\xff\xfe.exe", "__"}, NameCase{"CON.exe", "CON_"}, NameCase{".exe", "_exe"},
          NameCase{std::string(70, 'x') + ".exe", std::string(64, 'x')},
          NameCase{std::string(30, 'x') + "日本日本日本.exe", std::string(30, 'x') + "日本日本日本"},
          NameCase{std::string(60, 'x') + "日本.exe", std::string(60, 'x') + "日"}})
        EXPECT_EQ(OutputFolderNameOf(c.File), c.Folder) << c.File;

    DiskFileStore files;
    const auto run = [&](const std::string& name, const Bytes& bytes) {
        WriteTarget(temp.Path() + "/" + name, bytes);
        return RunTargetFile(files, app, temp.Path() + "/" + name);
    };
    const auto complete = [&](const std::string& name) { return FilesIn(extract + "/" + name).size(); };
    ASSERT_EQ(run("코드.exe", SampleTarget()).Status, 0);
    const std::size_t sampleFiles = complete("코드");
    ASSERT_EQ(run("日本.exe", OtherTarget()).Status, 0);
    EXPECT_EQ(complete("코드"), sampleFiles);
    EXPECT_GT(complete("日本"), 5u);

    // Two file names of one folder name: the second gets "_2", and keeps it on its next run.
    const FolderRun first = run("a b.exe", SampleTarget());
    const FolderRun second = run("a_b.exe", OtherTarget());
    ASSERT_EQ(first.Status, 0);
    ASSERT_EQ(second.Status, 0);
    EXPECT_EQ(first.OutputFolder, extract + "/a_b/");
    EXPECT_EQ(second.OutputFolder, extract + "/a_b_2/");
    const FolderFiles firstFiles = FilesIn(extract + "/a_b");
    EXPECT_EQ(firstFiles.size(), sampleFiles);
    EXPECT_EQ(run("a_b.exe", OtherTarget()).OutputFolder, extract + "/a_b_2/");
    EXPECT_EQ(run("a b.exe", SampleTarget()).OutputFolder, extract + "/a_b/");
    EXPECT_EQ(NamesIn(FilesIn(extract + "/a_b")), NamesIn(firstFiles));
}

TEST_F(OutputPublish, ALinkSwappedForTheFolderWhileItIsHeldReachesNothingOutside) {
    const std::string target = temp.Path() + "/prog.exe";
    // Swapped as the run folder is made (the folder claimed, its publishing not begun), or at the
    // publishing's first move or first removal of a stale file.
    const struct {
        const char* At;
        std::function<bool(const PublishCall&)> Is;
        bool BeforePublishing;
    } points[] = {
        {"the run folder made", IsRunFolderMade, true},
        {"a move", IsMoveIn, false},
        {"a removal", [this](const PublishCall& call) { return IsRemovalIn(call, folder); }, false},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.At);
        fs::remove_all(extract);
        WriteTarget(target, SampleTarget());
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
        const auto before = Snapshot(outside);
        bool swapped = false;
        files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (!swapped && point.Is(call)) {
                swapped = true;
                fs::rename(folder, extract + "/moved");
                fs::create_directory_symlink(outside, folder);
            }
            return 0;
        }));
        WriteTarget(target, OtherTarget());
        RunTargetFile(files, app, target);
        EXPECT_TRUE(swapped);
        EXPECT_EQ(Snapshot(outside), before);
        // Moved before its publishing began, the folder receives nothing; moved while it was under
        // way, the publishing went on in the folder it held, wherever that now stands.
        EXPECT_EQ(fs::exists(extract + "/moved/frmAbout.frm"), point.BeforePublishing);
        EXPECT_TRUE(IsRegularFile(extract + "/moved/prog.vbp"));
    }
}

TEST_F(OutputPublish, AnotherProcesssLockOnTheFolderHoldsNoRunOff) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteTarget(target, SampleTarget());
    fs::create_directories(folder);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        const char done = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        if (::write(ready[1], &done, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(done, 'y');

    DiskFileStore files;
    const FolderRun run = RunTargetFile(files, app, target);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(IsRegularFile(folder + "/frmAbout.frm"));
    struct stat lock {};
    ASSERT_EQ(::stat((folder + "/.redere6-lock").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 0777, 0600u) << "only its owner may open the lock file";
}

// After the first rename only renames, removals and one sync are left: a failure there is said,
// and the next run completes the publishing from the run's records, and says so. A run is Done only
// once every file stands at its name ("the output was published …"); before, it ends #290 saying how
// many are in place.
TEST_F(OutputPublish, AFailureAfterTheFirstRenameIsSaidAndCompletedByTheNextRun) {
    const std::string target = temp.Path() + "/prog.exe";
    const std::string before = temp.Path() + "/before";
    WriteTarget(target, OtherTarget());
    {
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    }
    WriteFile(folder + "/notes.txt", "notes");
    fs::copy(app, before, fs::copy_options::recursive);
    const auto restore = [&] {
        fs::remove_all(app);
        fs::copy(before, app, fs::copy_options::recursive);
    };
    WriteTarget(target, SampleTarget());
    FolderFiles fresh;
    {
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
        fresh = FilesIn(folder);
    }

    int failAt = 1;
    for (;; ++failAt) {
        restore();
        DiskFileStore files;
        bool renamed = false, outputSynced = false;
        int after = 0;
        std::optional<PublishCall> failed;
        files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (call.Kind == "status" || call.Kind == "open") return 0;
            if (!renamed) {
                // Neither the run folder's own making nor naming the publish record moves anything in.
                renamed = (call.Kind == "rename" && call.Name != ".redere6-publish-draft") ||
                          (call.Kind == "rename refusing" && !call.Name.starts_with(".redere6-"));
                return 0;
            }
            if (++after != failAt) {
                outputSynced = outputSynced || IsSyncOf(call, folder);
                return 0;
            }
            failed = call;
            return EIO;
        }));
        const FolderRun run = RunTargetFile(files, app, target);
        if (!failed) break;
        SCOPED_TRACE("failed: " + failed->Kind + " " + failed->Name);
        // Once the folder is durable, what is left is tidying the run's folder, which the next claim does.
        const bool tidying = outputSynced;
        const std::string said = "The output was published to Extract/prog/, but its last steps failed (";
        const auto notice = std::find_if(run.Notices.begin(), run.Notices.end(),
                                         [&](const std::string& line) { return line.starts_with(said); });
        const bool leftToMove = run.Status != 0;
        if (leftToMove) {
            EXPECT_NE(run.ErrorText.find(": Input/output error; "), std::string::npos) << run.ErrorText;
            EXPECT_NE(run.ErrorText.find(" new files are in place; "), std::string::npos) << run.ErrorText;
            EXPECT_NE(run.ErrorText.find("; the next run of this target moves the rest."), std::string::npos)
                << run.ErrorText;
        } else if (tidying) {
            EXPECT_EQ(notice, run.Notices.end());
        } else if (notice == run.Notices.end()) {
            ADD_FAILURE() << "no notice";
        } else {
            EXPECT_TRUE(notice->ends_with(": Input/output error): the next run completes its record")) << *notice;
        }

        DiskFileStore next;
        const FolderRun completed = RunTargetFile(next, app, target);
        EXPECT_EQ(completed.Status, 0);
        // It says what it completed; after tidying alone, a publish record left may make it say so too.
        const std::vector<std::string> completedSaid{"The unfinished output of an earlier run was completed"};
        if (leftToMove || notice != run.Notices.end()) {
            EXPECT_EQ(completed.Notices, completedSaid);
        } else {
            EXPECT_TRUE(completed.Notices.empty() || completed.Notices == completedSaid);
        }
        EXPECT_EQ(FilesIn(folder), fresh);
        EXPECT_EQ(NamesIn(FilesIn(extract, true)), std::vector<std::string>{"prog"}) << "no run's folder is left";
    }
    EXPECT_GT(failAt, 10) << "a step a file at least";
}

// A rerun over a class the user edited keeps the edit aside first, then moves its own class in:
// when that move fails, or the run is killed there, the run is never Done without its files. A
// failure ends it #290 with what stands; either way the kept edit is said (by the run, or after a
// kill by the next one, from the publish record), and the next run moves the rest and is Done with
// every file the project names. A remount between (a stick pulled and put back) renumbers the kept
// copy and may change its time: the copy is known by its bytes all the same, and said.
TEST_F(OutputPublish, ARunCutShortAfterItKeptAnEditAsideIsNeverDoneAndTheEditIsSaid) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteTarget(target, SampleTarget());
    {
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    }
    const FolderFiles whole = FilesIn(folder);
    const auto cls =
        std::find_if(whole.begin(), whole.end(), [](const auto& file) { return file.first.ends_with(".cls"); });
    ASSERT_NE(cls, whole.end());
    ASSERT_EQ(cls, whole.begin()) << "the class is the first file moved in";
    const std::string name = cls->first;
    const std::string edit = cls->second + "' mine\r\n";
    const std::string keptSaid =
        "Extract/prog/" + name + " was edited since it was written: it is kept as " + name + ".edited";
    const auto said = [](const FolderRun& run, const std::string& line) {
        return std::find(run.Notices.begin(), run.Notices.end(), line) != run.Notices.end();
    };
    enum class Cut { Failing, Killed, KilledAndRemounted };
    for (const Cut cut : {Cut::Failing, Cut::Killed, Cut::KilledAndRemounted}) {
        SCOPED_TRACE(cut == Cut::Failing  ? "the move failing"
                     : cut == Cut::Killed ? "killed at the move"
                                          : "remounted");
        const bool killed = cut != Cut::Failing;
        fs::remove_all(app);
        {
            DiskFileStore files;
            ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
        }
        WriteFile(folder + "/" + name, edit);
        const auto atTheFirstMove = [](const PublishCall& call) { return IsMoveIn(call) ? EIO : 0; };
        if (killed) {
            const pid_t child = ::fork();
            if (child == 0) {
                DiskFileStore files;
                files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [](const PublishCall& call) {
                    if (IsMoveIn(call)) ::raise(SIGKILL);
                    return 0;
                }));
                RunTargetFile(files, app, target);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        } else {
            DiskFileStore files;
            bool failed = false;
            files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
                if (failed || atTheFirstMove(call) == 0) return 0;
                failed = true;
                return EIO;
            }));
            const FolderRun run = RunTargetFile(files, app, target);
            EXPECT_NE(run.Status, 0) << "never Done without its files";
            EXPECT_TRUE(said(run, keptSaid));
            EXPECT_NE(run.ErrorText.find("0 of the " + std::to_string(whole.size()) +
                                         " new files are in place; the previous output stands; the next run of "
                                         "this target moves the rest."),
                      std::string::npos)
                << run.ErrorText;
        }
        ASSERT_EQ(ReadFile(folder + "/" + name + ".edited"), edit);
        ASSERT_FALSE(fs::exists(folder + "/" + name)) << "cut short after the copy was kept, before the move";
        if (cut == Cut::KilledAndRemounted) {
            const std::string kept = folder + "/" + name + ".edited";
            const auto before = IdentityOfPathNamed(kept);
            WriteFile(kept + ".renumbered", edit);
            fs::rename(kept + ".renumbered", kept);
            fs::last_write_time(kept, fs::last_write_time(kept) + std::chrono::hours(1));
            ASSERT_NE(IdentityOfPathNamed(kept), before);
        }

        DiskFileStore files;
        const FolderRun next = RunTargetFile(files, app, target);
        EXPECT_EQ(next.Status, 0);
        EXPECT_TRUE(said(next, "The unfinished output of an earlier run was completed"));
        // Said once: by the failing run, else by the run that completes the publishing, whose report
        // says it too.
        EXPECT_EQ(said(next, keptSaid), killed);
        FolderFiles expected = whole;
        expected[name + ".edited"] = edit;
        expected["prog.txt"] = ReadFile(folder + "/prog.txt");
        EXPECT_EQ(expected["prog.txt"].find("\r\nEdited File Kept: " + keptSaid + "\r\n") != std::string::npos, killed);
        EXPECT_EQ(FilesIn(folder), expected);
        EXPECT_EQ(NamesIn(FilesIn(extract, true)), std::vector<std::string>{"prog"});
    }
}

// A look at a kept copy the publish record names that fails is never "no copy": the publishing
// killed after it kept the edit aside is not taken for one not begun and let go unsaid; it is
// dropped, and the run says so with the failure, the edit left where it was kept.
TEST_F(OutputPublish, AFailedLookAtAKeptCopyIsNoMissingCopy) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteTarget(target, SampleTarget());
    {
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    }
    const std::string name = FilesIn(folder).begin()->first;
    ASSERT_TRUE(name.ends_with(".cls"));
    const std::string edit = ReadFile(folder + "/" + name) + "' mine\r\n";
    WriteFile(folder + "/" + name, edit);
    const pid_t child = ::fork();
    if (child == 0) {
        DiskFileStore files;
        files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [](const PublishCall& call) {
            if (IsMoveIn(call)) ::raise(SIGKILL);
            return 0;
        }));
        RunTargetFile(files, app, target);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_EQ(ReadFile(folder + "/" + name + ".edited"), edit);

    for (const char* failing : {"status", "open", "read"}) {
        SCOPED_TRACE(failing);
        const std::string left = extract + "/.prog.redere6-run";
        const fs::path saved = temp.Path() + "/left-run";
        fs::remove_all(saved);
        fs::copy(left, saved, fs::copy_options::recursive);
        DiskFileStore files;
        const std::string copy = folder + "/" + name + ".edited";
        files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            const bool atTheCopy = call.Kind == "read" ? IsOpenOn(call.Fd, copy)
                                                       : call.Name == name + ".edited" && IsOpenOn(call.Fd, folder);
            return call.Kind == failing && atTheCopy ? EIO : 0;
        }));
        const FolderRun next = RunTargetFile(files, app, target);
        EXPECT_NE(std::find(next.Notices.begin(), next.Notices.end(),
                            "The unfinished output of an earlier run was dropped: cannot read " + folder +
                                ": Input/output error"),
                  next.Notices.end())
            << next.ErrorText;
        EXPECT_EQ(ReadFile(folder + "/" + name + ".edited"), edit);
        EXPECT_FALSE(fs::exists(folder + "/" + name + ".edited_2"));
        fs::remove_all(left);
        fs::copy(saved, left, fs::copy_options::recursive);
    }
}

// On a file system that refuses the flag of a rename that never replaces (NFS), a file is moved in
// by a link, then its old name goes: when that removal fails the file stands at both names. It is in
// place: the first run says what stands, and the next completes the publishing and takes no file
// of its own for one no run of the tool wrote (no earlier record names it).
TEST_F(OutputPublish, AFileMovedInByALinkWhoseOldNameStaysIsInPlace) {
    const std::string target = temp.Path() + "/prog.exe";
    const std::string runFolder = extract + "/.prog.redere6-run";
    WriteTarget(target, SampleTarget());
    FolderFiles whole;
    {
        const TempFolder fresh;
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, fresh.Path(), target).Status, 0);
        whole = FilesIn(fresh.Path() + "/Extract/prog");
    }
    DiskFileStore files;
    // The first file linked in keeps its old name.
    bool unlinkFailed = false;
    std::string linked;
    files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (call.Kind == "rename refusing" && !call.Name.starts_with('.')) return EINVAL;
        if (call.Kind == "link" && linked.empty() && IsOpenOn(call.Fd, runFolder)) linked = call.Name;
        if (unlinkFailed || call.Kind != "unlink" || linked.empty() || call.Name != linked ||
            !IsOpenOn(call.Fd, runFolder))
            return 0;
        unlinkFailed = true;
        return EIO;
    }));
    const FolderRun run = RunTargetFile(files, app, target);
    ASSERT_TRUE(unlinkFailed);
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.ErrorText.find("1 of the " + std::to_string(whole.size()) + " new files are in place"),
              std::string::npos)
        << run.ErrorText;

    DiskFileStore clean;
    const FolderRun next = RunTargetFile(clean, app, target);
    EXPECT_EQ(next.Status, 0);
    for (const std::string& notice : next.Notices)
        EXPECT_EQ(notice.find("is no file this tool wrote"), std::string::npos) << notice;
    EXPECT_EQ(FilesIn(folder), whole) << "no .edited";
    EXPECT_EQ(NamesIn(FilesIn(extract, true)), std::vector<std::string>{"prog"});
}

// The stop is looked at right before the first rename, after the syncs: one asked for while they
// run (slow on a stick or a share) keeps the previous output.
TEST_F(OutputPublish, AStopDuringTheSyncsKeepsThePreviousOutputAndEndsAsUserAbort) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteTarget(target, OtherTarget());
    DiskFileStore files;
    ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    const auto previous = Snapshot(extract);

    WriteTarget(target, SampleTarget());
    Session* running = nullptr;
    int syncs = 0;
    files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (call.Kind == "sync file" && ++syncs == 2 && running) running->RequestAbort();
        return 0;
    }));
    const FolderRun run = RunTargetFile(files, app, target, {}, [&](Session& session) { running = &session; });
    EXPECT_GE(syncs, 2);
    EXPECT_EQ(run.Status, 492);
    EXPECT_EQ(Snapshot(extract), previous) << "the folder as it was, no run folder left";
}

// A file whose mode refuses this user is kept whole; any other error reading it is a failed look,
// which stops the run (the table of failed looks holds it).
TEST_F(OutputPublish, AFileThatCannotBeReadToCompareIsKeptAndTheRunSaysWhy) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteTarget(target, SampleTarget());
    DiskFileStore files;
    ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    const std::string module = ReadFile(folder + "/modMain.bas");
    files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [this](const PublishCall& call) {
        const bool output = IdentityOfFd(call.Fd) == IdentityOfPathNamed(folder);
        return call.Kind == "open" && output && call.Name == "modMain.bas" ? EACCES : 0;
    }));

    const FolderRun run = RunTargetFile(files, app, target);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Notices, std::vector<std::string>{"Extract/prog/modMain.bas could not be read to compare "
                                                    "(Permission denied): it is kept as modMain.bas.edited"});
    EXPECT_EQ(ReadFile(folder + "/modMain.bas.edited"), module);
    EXPECT_EQ(ReadFile(folder + "/modMain.bas"), module);
}

}  // namespace
