// A publishing never replaces a file it did not judge the tool's own: a name found free is moved
// into by a rename that refuses to replace (else a hard link, then the old name's removal; else a
// rename over an empty file that reserved the name), so a file the user puts there meanwhile is
// kept aside and said, on every such file system; a kept copy never goes over one that stands, even
// where a rename cannot refuse and a look fails; ENOTDIR at a name inside a folder held open is a
// failed look, never "nothing there"; and the run folder holds the run's files alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/OutputFolderTargets.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreRuns.h"

namespace {

using namespace redere6;
using namespace testplant;

class PublishingWithoutReplacing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }

    // Whether the call is made on the output folder.
    bool InOutput(const PublishCall& call) const { return IdentityOfFd(call.Fd) == IdentityOfPathNamed(folder); }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/prog";
    const std::string runFolder = app + "/Extract/.prog.redere6-run";
    const FolderFiles first{{"modMain.bas", "Attribute VB_Name = \"modMain\"\r\n"}, {"prog.txt", "report\r\n"}};
    // The rerun writes a script too, at a name the plan finds free.
    const FolderFiles second{{"modMain.bas", "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\n"},
                             {"prog.idc", "static main() {}\n"},
                             {"prog.txt", "report 2\r\n"}};
    const std::string mine = "the user's own script\n";
};

// The user writes prog.idc once the publishing is under way, as a file before it is moved in or as
// prog.idc itself is: the run moves its own file in and keeps the user's aside, saying so; on both
// stores.
TEST_F(PublishingWithoutReplacing, AFileTheUserPutsAtAFreeNameMeanwhileIsKeptAsideAndSaid) {
    const KeptEdit keptAside{"prog.idc", "prog.idc.edited", KeptEdit::Why::NotWritten};
    for (int atMove = 1; atMove <= 2; ++atMove) {
        SCOPED_TRACE("written as file " + std::to_string(atMove) + " is moved in");
        fs::remove_all(app);
        DiskFileStore store;
        ASSERT_TRUE(RunStore(store, app, first).Done());
        int moves = 0;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (IsMoveIn(call) && ++moves == atMove) WriteFile(folder + "/prog.idc", mine);
            return 0;
        }));
        const StoreRun run = RunStore(store, app, second);
        EXPECT_TRUE(run.Done());
        EXPECT_EQ(run.Kept, std::vector<KeptEdit>{keptAside}) << "the run says it kept the user's file";
        FolderFiles expected = second;
        expected.emplace("prog.idc.edited", mine);
        EXPECT_EQ(FilesIn(folder), expected);
    }

    // In memory the user's file comes at the gate, after the plan.
    MemoryFileStore memory;
    memory.MakeFolders("/app", "");
    const auto publish = [&](const FolderFiles& files, const PublishGate& gate) {
        FolderClaim claim = memory.ClaimFolder("/app", {"prog", "prog.exe", std::nullopt});
        for (const auto& [name, bytes] : files)
            memory.WriteBytes({*claim.Hold, name},
                              std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(memory.Publish(*claim.Hold, gate));
        return claim.Hold->KeptFiles();
    };
    publish(first, {});
    EXPECT_EQ(publish(second,
                      [&] {
                          memory.Plant("/app/Extract/prog/prog.idc", mine);
                          return true;
                      }),
              std::vector<KeptEdit>{keptAside});
    FolderFiles expected = second;
    expected.emplace("prog.idc.edited", mine);
    FolderFiles published;
    for (const auto& [path, bytes] : memory.Files())
        if (path.starts_with("/app/Extract/prog/")) published.emplace(path.substr(18), bytes);
    EXPECT_EQ(published, expected);
}

// Where a rename cannot refuse to replace (NFS, some FUSE drivers), every move that must not
// replace is a hard link and the old name's removal: the run folder's own making, the owner
// record, each file moved in and each copy kept. A kept name the plan found free and someone took
// since, whose look would fail, is passed by: nothing is asked before the link, which never
// replaces.
TEST_F(PublishingWithoutReplacing, WhereARenameCannotRefuseToReplaceAKeptNameTakenMeanwhileKeepsItsFile) {
    DiskFileStore store;
    ASSERT_TRUE(RunStore(store, app, first).Done());
    WriteFile(folder + "/modMain.bas", "the user's module\r\n");
    const std::string taken = "a copy of another's, made as the run commits\r\n";
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (IsCommit(call)) WriteFile(folder + "/modMain.bas.edited", taken);
        if (call.Kind == "rename refusing") return EINVAL;
        return call.Kind == "status" && call.Name == "modMain.bas.edited" && InOutput(call) ? EIO : 0;
    }));
    const StoreRun run = RunStore(store, app, second);
    EXPECT_TRUE(run.Done()) << (run.Failure ? StoreFailureText(*run.Failure) : run.Notice);
    EXPECT_EQ(run.Edited, (std::vector<KeptEdit>{{"modMain.bas", "modMain.bas.edited"}})) << "as the claim foresaw";
    EXPECT_EQ(run.Kept, (std::vector<KeptEdit>{{"modMain.bas", "modMain.bas.edited_2"}})) << "as it was kept";
    FolderFiles expected = second;
    expected.emplace("modMain.bas.edited", taken);
    expected.emplace("modMain.bas.edited_2", "the user's module\r\n");
    EXPECT_EQ(FilesIn(folder), expected);
    EXPECT_FALSE(fs::exists(runFolder));
    EXPECT_TRUE(RunStore(store, app, second).Done()) << "and the next run too";
    EXPECT_EQ(FilesIn(folder), expected);
}

// The file names a project file lists (Form=, Module=, Class=).
std::vector<std::string> FilesTheProjectNames(const std::string& project) {
    std::vector<std::string> names;
    std::istringstream lines(project);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        if (key != "Form" && key != "Module" && key != "Class") continue;
        const std::size_t semicolon = line.find("; ", equals);
        names.push_back(semicolon == std::string::npos ? line.substr(equals + 1) : line.substr(semicolon + 2));
    }
    return names;
}

const Refusing kRefusals[] = {Refusing::TheFlag, Refusing::TheFlagAndLinks};

std::string RefusalName(Refusing refusing) {
    return refusing == Refusing::TheFlag ? "no rename refusing to replace" : "no rename refusing, no hard link";
}

// Where a rename cannot refuse to replace (NFS), and where no hard link is made either (exFAT through
// FUSE), the sample's first run, a rerun and a rerun over an edit of its class each end Done with
// every file its project names, the edit kept; each claim learns the way once, its later moves go
// straight to it.
TEST_F(PublishingWithoutReplacing, OnEveryFileSystemTheSampleIsPublishedWholeAndAnEditKept) {
    const std::string target = temp.Path() + "/prog.exe";
    WriteTarget(target, SampleTarget());
    for (const Refusing refusing : kRefusals) {
        SCOPED_TRACE(RefusalName(refusing));
        fs::remove_all(app);
        DiskFileStore store;
        int flagsTried = 0, linksTried = 0;
        store.UsePublishCalls(WatchedCalls(RefusingMoves(refusing), [&](const PublishCall& call) {
            flagsTried += call.Kind == "rename refusing";
            linksTried += call.Kind == "link";
            return 0;
        }));
        const std::string edit = "' the user's own class\r\n";
        for (const char* step : {"a first run", "a rerun", "a rerun over an edit"}) {
            SCOPED_TRACE(step);
            if (std::string(step) == "a rerun over an edit") WriteFile(folder + "/clsCounter.cls", edit);
            flagsTried = linksTried = 0;
            const FolderRun run = RunTargetFile(store, app, target);
            ASSERT_EQ(run.Status, 0) << run.ErrorText;
            EXPECT_EQ(flagsTried, 1) << "the flag's refusal learnt once a claim";
            if (refusing == Refusing::TheFlagAndLinks) {
                EXPECT_LE(linksTried, 1) << "the link's refusal learnt once a claim";
            }
            const std::vector<std::string> named = FilesTheProjectNames(ReadFile(folder + "/prog.vbp"));
            EXPECT_TRUE(std::find(named.begin(), named.end(), "clsCounter.cls") != named.end());
            for (const std::string& name : named) EXPECT_TRUE(IsRegularFile(folder + "/" + name)) << name;
            EXPECT_NE(ReadFile(folder + "/clsCounter.cls"), edit);
        }
        EXPECT_EQ(ReadFile(folder + "/clsCounter.cls.edited"), edit);
        EXPECT_FALSE(fs::exists(runFolder));
        for (const auto& [name, bytes] : FilesIn(folder)) EXPECT_FALSE(bytes.empty()) << name << " left empty";
    }
}

// Each answer by which a file system says it cannot refuse to replace at a rename, and each by which
// it says it makes no hard link, leads to the next way: a first run and a rerun over an edit publish.
TEST_F(PublishingWithoutReplacing, EachAnswerThatRefusesTheFlagOrTheLinkLeadsToTheNextWay) {
    for (const int flagAnswer : {EINVAL, ENOSYS, EOPNOTSUPP})
        for (const int linkAnswer : {0, EPERM, EOPNOTSUPP, ENOSYS, EMLINK}) {
            SCOPED_TRACE("the flag refused with " + SystemReason(flagAnswer) + ", the link with " +
                         (linkAnswer == 0 ? std::string("none") : SystemReason(linkAnswer)));
            fs::remove_all(app);
            DiskFileStore store;
            store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
                return call.Kind == "rename refusing" ? flagAnswer : call.Kind == "link" ? linkAnswer : 0;
            }));
            ASSERT_TRUE(RunStore(store, app, first).Done());
            WriteFile(folder + "/modMain.bas", "the user's module\r\n");
            const StoreRun run = RunStore(store, app, second);
            EXPECT_TRUE(run.Done()) << (run.Failure ? StoreFailureText(*run.Failure) : run.Notice);
            FolderFiles expected = second;
            expected.emplace("modMain.bas.edited", "the user's module\r\n");
            EXPECT_EQ(FilesIn(folder), expected);
        }
}

// Where no hard link is made, a name is reserved by an empty file and the run's file renamed over it
// only while the name still is that file: one the user puts in its place meanwhile is kept aside.
TEST_F(PublishingWithoutReplacing, WhereNoLinkIsMadeAFilePutInPlaceOfTheReservedOneIsKeptAside) {
    DiskFileStore store;
    store.UsePublishCalls(RefusingMoves(Refusing::TheFlagAndLinks));
    ASSERT_TRUE(RunStore(store, app, first).Done());
    bool reserved = false, put = false;
    store.UsePublishCalls(WatchedCalls(RefusingMoves(Refusing::TheFlagAndLinks), [&](const PublishCall& call) {
        reserved = reserved || (call.Kind == "make" && call.Name == "prog.idc" && InOutput(call));
        if (reserved && !put && call.Kind == "status" && call.Name == "prog.idc" && InOutput(call)) {
            put = true;
            WriteFile(folder + "/prog.idc.saving", mine);
            fs::rename(folder + "/prog.idc.saving", folder + "/prog.idc");
        }
        return 0;
    }));
    const StoreRun run = RunStore(store, app, second);
    ASSERT_TRUE(put);
    EXPECT_TRUE(run.Done()) << (run.Failure ? StoreFailureText(*run.Failure) : run.Notice);
    EXPECT_EQ(run.Kept, (std::vector<KeptEdit>{{"prog.idc", "prog.idc.edited", KeptEdit::Why::NotWritten}}));
    FolderFiles expected = second;
    expected.emplace("prog.idc.edited", mine);
    EXPECT_EQ(FilesIn(folder), expected);
}

// The look at the reserved name that fails, and the rename over it that fails, stop the publishing
// there and take the empty file away again; the next run publishes whole.
TEST_F(PublishingWithoutReplacing, WhereNoLinkIsMadeAMoveThatFailsLeavesNoReservedFile) {
    const struct {
        const char* Name;
        const char* Kind;
        bool Output;  // the call is made at the output folder, else at the run folder
    } cases[] = {{"the look at the reserved name", "status", true}, {"the rename over it", "rename", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(app);
        DiskFileStore store;
        store.UsePublishCalls(RefusingMoves(Refusing::TheFlagAndLinks));
        ASSERT_TRUE(RunStore(store, app, first).Done());
        bool reserved = false, failed = false;
        store.UsePublishCalls(WatchedCalls(RefusingMoves(Refusing::TheFlagAndLinks), [&](const PublishCall& call) {
            reserved = reserved || (call.Kind == "make" && call.Name == "prog.idc" && InOutput(call));
            if (!reserved || failed || call.Kind != c.Kind || call.Name != "prog.idc" || c.Output != InOutput(call))
                return 0;
            failed = true;
            return EIO;
        }));
        const StoreRun run = RunStore(store, app, second);
        ASSERT_TRUE(failed);
        EXPECT_FALSE(run.Done());
        const std::optional<StoreFailure> told = run.Failure ? run.Failure : run.LeftToComplete;
        ASSERT_TRUE(told);
        EXPECT_EQ(told->Path, folder + "/prog.idc");
        EXPECT_FALSE(fs::exists(folder + "/prog.idc")) << "the reserved file taken away";
        DiskFileStore next;
        next.UsePublishCalls(RefusingMoves(Refusing::TheFlagAndLinks));
        EXPECT_TRUE(RunStore(next, app, second).Done());
        EXPECT_EQ(FilesIn(folder), second);
    }
}

// Where no hard link is made, a rename over the reserved name that fails takes away only the file
// that reserved it, while the name is still that empty file: the run's file the rename put there
// after all (it answered a failure once made), or a file the user saved there meanwhile, stays.
TEST_F(PublishingWithoutReplacing, WhereNoLinkIsMadeAFailedRenameTakesAwayOnlyTheReservedFile) {
    for (const bool renamedAnyway : {true, false}) {
        SCOPED_TRACE(renamedAnyway ? "the rename made, then failing" : "a file saved there, the rename failing");
        fs::remove_all(app);
        DiskFileStore store;
        store.UsePublishCalls(RefusingMoves(Refusing::TheFlagAndLinks));
        ASSERT_TRUE(RunStore(store, app, first).Done());
        bool reserved = false, failed = false;
        store.UsePublishCalls(WatchedCalls(RefusingMoves(Refusing::TheFlagAndLinks), [&](const PublishCall& call) {
            reserved = reserved || (call.Kind == "make" && call.Name == "prog.idc" && InOutput(call));
            if (!reserved || failed || call.Kind != "rename" || call.To != "prog.idc") return 0;
            failed = true;
            if (renamedAnyway) {
                fs::rename(runFolder + "/prog.idc", folder + "/prog.idc");
            } else {
                WriteFile(folder + "/prog.idc.saving", mine);
                fs::rename(folder + "/prog.idc.saving", folder + "/prog.idc");
            }
            return EIO;
        }));
        const StoreRun run = RunStore(store, app, second);
        ASSERT_TRUE(failed);
        EXPECT_FALSE(run.Done());
        EXPECT_EQ(ReadFile(folder + "/prog.idc"), renamedAnyway ? second.at("prog.idc") : mine);
    }
}

// Where no hard link is made and the reserved file cannot be taken away after a failed rename, the
// run's failure names it and its publishing stays recorded: the next run renames its file over
// that empty file, keeps nothing aside and leaves no file of 0 bytes.
TEST_F(PublishingWithoutReplacing, WhereNoLinkIsMadeAReservedFileLeftIsNamedAndTakenOverByTheNextRun) {
    DiskFileStore store;
    store.UsePublishCalls(RefusingMoves(Refusing::TheFlagAndLinks));
    bool reserved = false, failing = false;
    store.UsePublishCalls(WatchedCalls(RefusingMoves(Refusing::TheFlagAndLinks), [&](const PublishCall& call) {
        reserved = reserved || (call.Kind == "make" && call.Name == "prog.txt" && InOutput(call));
        // The rename over it fails, and so does every call after it.
        failing = failing || (reserved && call.Kind == "rename" && call.To == "prog.txt");
        return failing ? EIO : 0;
    }));
    const StoreRun run = RunStore(store, app, first);
    ASSERT_TRUE(failing);
    ASSERT_TRUE(run.Failure);
    EXPECT_NE(run.Failure->Reason.find("the empty file reserving " + folder + "/prog.txt stays there"),
              std::string::npos)
        << StoreFailureText(*run.Failure);
    ASSERT_TRUE(IsRegularFile(folder + "/prog.txt"));
    EXPECT_EQ(ReadFile(folder + "/prog.txt"), "");
    DiskFileStore next;
    next.UsePublishCalls(RefusingMoves(Refusing::TheFlagAndLinks));
    const StoreRun after = RunStore(next, app, first);
    EXPECT_TRUE(after.Done()) << (after.Failure ? StoreFailureText(*after.Failure) : after.Notice);
    EXPECT_NE(after.Notice.find("The unfinished output of an earlier run was completed"), std::string::npos);
    EXPECT_EQ(after.Kept, std::vector<KeptEdit>{});
    EXPECT_EQ(FilesIn(folder), first);
}

// Where a rename cannot refuse to replace, a file is kept aside by a link and its old name's
// removal, which goes only while that name is still the file linked: a save over it meanwhile stays.
TEST_F(PublishingWithoutReplacing, WhereNoRenameRefusesASaveBetweenTheLinkAndTheRemovalStays) {
    DiskFileStore store;
    ASSERT_TRUE(RunStore(store, app, first).Done());
    const std::string edit = "the user's module\r\n", save = "the user's save\r\n";
    WriteFile(folder + "/modMain.bas", edit);
    bool linked = false, saved = false;
    store.UsePublishCalls(WatchedCalls(RefusingMoves(Refusing::TheFlag), [&](const PublishCall& call) {
        linked = linked || (call.Kind == "link" && call.Name == "modMain.bas" && call.To == "modMain.bas.edited");
        if (linked && !saved && call.Kind == "status") {
            saved = true;
            WriteFile(folder + "/modMain.bas.saving", save);
            fs::rename(folder + "/modMain.bas.saving", folder + "/modMain.bas");
        }
        return 0;
    }));
    const StoreRun run = RunStore(store, app, second);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(run.Done()) << (run.Failure ? StoreFailureText(*run.Failure) : run.Notice);
    FolderFiles expected = second;
    expected.emplace("modMain.bas.edited", edit);
    expected.emplace("modMain.bas.edited_2", save);
    EXPECT_EQ(FilesIn(folder), expected);
}

// Inside a folder held open a name is bare: ENOTDIR there is a failure of the look, which stops the
// run before its first rename, never "nothing there".
TEST_F(PublishingWithoutReplacing, ENOTDIRAtALookInsideAHeldFolderIsAFailureAndTheEditIsKept) {
    const struct {
        const char* Name;
        const char* At;
        bool Output;
    } cases[] = {
        {"the user's edited file", "modMain.bas", true},
        {"a name the run writes that is free", "prog.idc", true},
        {"a file of the run folder", "prog.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(app);
        DiskFileStore store;
        ASSERT_TRUE(RunStore(store, app, first).Done());
        WriteFile(folder + "/modMain.bas", "the user's module\r\n");
        const FolderFiles before = FilesIn(folder);
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            const bool there = c.Output ? InOutput(call) : IdentityOfFd(call.Fd) == IdentityOfPathNamed(runFolder);
            return call.Kind == "status" && call.Name == c.At && there ? ENOTDIR : 0;
        }));
        const StoreRun run = RunStore(store, app, second);
        EXPECT_EQ(run.Failure, (StoreFailure{"read", folder + "/" + c.At, "Not a directory", ENOTDIR}));
        EXPECT_EQ(FilesIn(folder), before) << "the edit kept where it was";
    }
}

// A name in the run folder that the run did not make (put there by someone else, or left by a
// bug) fails the publishing: the record would not name it, nor would it be moved in.
TEST_F(PublishingWithoutReplacing, ANameTheRunDidNotMakeInItsFolderFailsThePublishing) {
    DiskFileStore store;
    ASSERT_TRUE(RunStore(store, app, first).Done());
    const FolderFiles before = FilesIn(folder, true);
    const StoreRun run = RunStore(store, app, second, [&] { WriteFile(runFolder + "/stray.bas", "stray\r\n"); });
    EXPECT_EQ(run.Failure, (StoreFailure{"write", folder + "/stray.bas", "not made by this run"}));
    EXPECT_EQ(FilesIn(folder, true), before);
    EXPECT_FALSE(fs::exists(runFolder));
}

// What a claim removes it removes by identity: the owner record it placed before the lock goes,
// when the lock is refused, only while its name still names that file, not another claim's
// record renamed over it meanwhile.
TEST_F(PublishingWithoutReplacing, AnOwnerRecordPutInPlaceOfTheClaimsOwnMeanwhileStays) {
    const std::string others = "REDERE6 OWNER 3\ntarget 6f746865722e657865\nEND\n";
    DiskFileStore store;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (call.Kind != "lock") return 0;
        WriteFile(folder + "/.redere6-owner.other", others);
        fs::rename(folder + "/.redere6-owner.other", folder + "/.redere6-owner");
        return EIO;
    }));
    store.MakeFolders(app, "");
    const FolderClaim claim = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
    EXPECT_EQ(claim.State, FolderClaim::Status::Refused);
    EXPECT_EQ(ReadFile(folder + "/.redere6-owner"), others);
}

// So is the run folder a publishing lets go: moved away as its mark goes, and an empty folder put
// at its name, the run's own folder is emptied where it went and the other one stays.
TEST_F(PublishingWithoutReplacing, AFolderPutInPlaceOfTheRunFolderMeanwhileStays) {
    DiskFileStore store;
    ASSERT_TRUE(RunStore(store, app, first).Done());
    const std::string movedAway = runFolder + ".moved";
    bool moved = false;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (!moved && call.Kind == "unlink" && call.Name.starts_with(".redere6-run.")) {
            moved = true;
            fs::rename(runFolder, movedAway);
            fs::create_directory(runFolder);
        }
        return 0;
    }));
    EXPECT_TRUE(RunStore(store, app, second).Done());
    EXPECT_EQ(FilesIn(folder), second);
    EXPECT_TRUE(fs::is_directory(runFolder)) << "the folder put there stays";
    EXPECT_TRUE(fs::is_empty(movedAway)) << "the run's own, emptied";
}

}  // namespace
