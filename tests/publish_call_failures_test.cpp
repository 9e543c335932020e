// Every file-system call a claim and a publishing make, failed in turn: a run is recorded call by
// call, then run again once for each call with that call failing (EIO; ENOSPC too where it writes),
// and the folder is checked after it. Either the previous output stands byte for byte and the run
// told a failure, or the new output stands whole with every edit of the user's kept; and the next
// runs, failing nothing, end with the new output and see no edit that is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreRuns.h"

namespace {

using namespace redere6;
using namespace testplant;

StoreRun RunClean(const std::string& app, const FolderFiles& files) {
    DiskFileStore store;
    return RunStore(store, app, files);
}

// A run whose `failing`-th seam call fails with `error` (0: none fails); the calls it made.
struct FaultedRun {
    StoreRun Run;
    std::vector<PublishCall> Calls;
};
FaultedRun RunFailing(const std::string& app, const FolderFiles& files, std::size_t failing, int error) {
    FaultedRun faulted;
    DiskFileStore store;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        faulted.Calls.push_back(call);
        return faulted.Calls.size() == failing ? error : 0;
    }));
    faulted.Run = RunStore(store, app, files);
    return faulted;
}

// The first run's files, the second's (one edited by the tool, one no longer written, a form
// renamed in case only), and a second run that only changes files.
const FolderFiles kFirst{{"a.txt", "a\r\n"},
                         {"frmAbout.frm", "VERSION 5.00\r\n"},
                         {"modMain.bas", "Attribute VB_Name = \"modMain\"\r\n"},
                         {"modOld.bas", "Sub Old()\r\n"},
                         {"prog.vbp", "Form=frmAbout.frm\r\n"}};
const FolderFiles kChanged{{"a.txt", "a\r\n"},
                           {"frmAbout.frm", "VERSION 5.00\r\nBegin VB.Form frmAbout\r\n"},
                           {"modMain.bas", "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\n"},
                           {"prog.vbp", "Form=frmAbout.frm\r\nModule=modMain; modMain.bas\r\n"}};
const FolderFiles kRenamedInCase{{"FRMAbout.frm", "VERSION 5.00\r\nBegin VB.Form FRMAbout\r\n"},
                                 {"a.txt", "a\r\n"},
                                 {"modMain.bas", "Attribute VB_Name = \"modMain\"\r\n"},
                                 {"prog.vbp", "Form=FRMAbout.frm\r\n"}};

struct Scenario {
    const char* Name;
    // Makes the app folder as the run finds it.
    std::function<void(const std::string& app)> Before;
    FolderFiles Files;
    // Whether the folder holds a publishing recorded whole that the claim completes first: a
    // failure after that leaves the recorded output, which is the run's own here.
    bool Recorded = false;
};

class PublishCallFailures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }

    // Fails each call of the scenario's run in turn and checks the folder after it and after the
    // clean runs that follow.
    void FailEachCall(const Scenario& scenario) {
        SCOPED_TRACE(scenario.Name);
        const std::string app = temp.Path() + "/app";
        const std::string folder = app + "/Extract/prog";
        fs::remove_all(app);
        scenario.Before(app);
        const FolderFiles before = FilesIn(folder);
        const FaultedRun recorded = RunFailing(app, scenario.Files, 0, 0);
        ASSERT_TRUE(recorded.Run.Done()) << (recorded.Run.Failure ? StoreFailureText(*recorded.Run.Failure) : "");
        const FolderFiles expected = FilesIn(folder);
        const std::vector<KeptEdit> foreseen = recorded.Run.Edited;

        int failed = 0;
        for (std::size_t at = 1; at <= recorded.Calls.size(); ++at) {
            const PublishCall& call = recorded.Calls[at - 1];
            std::vector<int> errors{EIO};
            if (call.Kind == "write" || call.Kind == "make" || call.Kind == "sync file") errors.push_back(ENOSPC);
            for (const int error : errors) {
                SCOPED_TRACE("call " + std::to_string(at) + " (" + call.Kind + " " + call.Name + ") failing with " +
                             SystemReason(error));
                ++failed;
                fs::remove_all(app);
                scenario.Before(app);
                ASSERT_EQ(FilesIn(folder), before);
                const FaultedRun faulted = RunFailing(app, scenario.Files, at, error);
                const StoreRun& run = faulted.Run;
                const bool published = run.Done() || (run.State == FolderClaim::Status::Held && run.LeftToComplete);
                // A copy kept aside holds an edit of the user's: a file that could not be read to
                // compare is a failure, never kept as one.
                const FolderFiles after = FilesIn(folder);
                if (run.Failure) {
                    EXPECT_TRUE(after == before || (scenario.Recorded && after == expected))
                        << "a failure told leaves the previous output";
                } else if (run.Done()) {
                    EXPECT_EQ(after, expected) << "Done over the whole new output only";
                    // The report says the edits the claim foresaw: each one kept is among them (a
                    // completed publishing's own aside).
                    for (const KeptEdit& kept : scenario.Recorded ? std::vector<KeptEdit>{} : run.Kept)
                        EXPECT_NE(std::find(run.Edited.begin(), run.Edited.end(), kept), run.Edited.end())
                            << kept.Name << " kept as " << kept.KeptAs << " without a word";
                } else {
                    EXPECT_TRUE(run.LeftToComplete) << "a run that is neither Done nor failed says what is left";
                }
                // The next run completes what is left and publishes; it sees the user's edits only.
                const StoreRun next = RunClean(app, scenario.Files);
                ASSERT_TRUE(next.Done()) << (next.Failure ? StoreFailureText(*next.Failure) : next.Notice);
                EXPECT_EQ(FilesIn(folder), expected);
                EXPECT_EQ(next.Edited, published ? std::vector<KeptEdit>{} : foreseen);
                const StoreRun again = RunClean(app, scenario.Files);
                EXPECT_TRUE(again.Done());
                EXPECT_EQ(again.Edited, std::vector<KeptEdit>{}) << "no edit that is none";
                EXPECT_EQ(FilesIn(folder), expected);
                if (::testing::Test::HasFailure()) return;
            }
        }
        std::cout << scenario.Name << ": " << recorded.Calls.size() << " calls, " << failed << " failed in turn\n";
        RecordProperty(std::string(scenario.Name) + " calls failed", failed);
    }

    // On a memory file system when there is one: syncs cost nothing there.
    const TempFolder temp{fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()};
};

TEST_F(PublishCallFailures, AFirstRun) {
    FailEachCall({"a first run", [](const std::string&) {}, kFirst});
}

TEST_F(PublishCallFailures, ARerunOverAUsersEditAndAStaleFile) {
    FailEachCall({"a rerun over an edit and a stale file",
                  [](const std::string& app) {
                      ASSERT_TRUE(RunClean(app, kFirst).Done());
                      WriteFile(app + "/Extract/prog/modMain.bas", "the user's module\r\n");
                  },
                  kChanged});
}

TEST_F(PublishCallFailures, ARerunAfterACaseOnlyRename) {
    FailEachCall({"a rerun after a case-only rename",
                  [](const std::string& app) { ASSERT_TRUE(RunClean(app, kFirst).Done()); }, kRenamedInCase});
}

// A run killed at its second move leaves its publishing recorded; the next claim completes it. The
// file moved in before the kill is one the run wrote as it was, so a publishing dropped on a
// failure judges no file of the tool's for an edit.
TEST_F(PublishCallFailures, TheCompletionOfARecordedPublishing) {
    FailEachCall({"the completion of a recorded publishing",
                  [](const std::string& app) {
                      ASSERT_TRUE(RunClean(app, kFirst).Done());
                      struct Killed {};
                      DiskFileStore store;
                      int moves = 0;
                      store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
                          if (IsMoveIn(call) && ++moves == 2) throw Killed{};
                          return 0;
                      }));
                      EXPECT_THROW(RunStore(store, app, kChanged), Killed);
                      ASSERT_TRUE(fs::exists(app + "/Extract/.prog.redere6-run/.redere6-publish"));
                  },
                  kChanged, true});
}

// Each look that fails, at a listing, at a name of either folder or at a file's stamp, stops the
// run before its first rename with the file or folder and the system's reason, and leaves the
// previous output as it was: a failed look is never "nothing there".
TEST_F(PublishCallFailures, ALookThatFailsIsNoAbsenceAndStopsTheRunBeforeItsFirstRename) {
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/prog";
    const std::string runFolder = app + "/Extract/.prog.redere6-run";
    const auto edited = [&](const std::string&) {
        ASSERT_TRUE(RunClean(app, kFirst).Done());
        WriteFile(folder + "/modMain.bas", "the user's module\r\n");
    };
    // A folder the version without stamps wrote: its files are judged by the record's time.
    const auto unstamped = [&](const std::string&) {
        fs::create_directories(folder);
        WriteFile(folder + "/.redere6-written", "REDERE6 WRITTEN 1\ntarget 70726f672e657865\nmodMain.bas\nEND\n");
        WriteFile(folder + "/modMain.bas", "old module");
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> before;
        const char* kind;
        bool inRunFolder;
        std::string at;  // the name looked at; empty for the folder's listing
        std::string failedPath;
    } cases[] = {
        {"the run folder's listing", edited, "list", true, "", runFolder},
        {"the output folder's listing", edited, "list", false, "", folder},
        {"a file the user edited", edited, "status", false, "modMain.bas", folder + "/modMain.bas"},
        {"a stale file", edited, "status", false, "modOld.bas", folder + "/modOld.bas"},
        {"a file of the run folder", edited, "status", true, "prog.vbp", runFolder + "/prog.vbp"},
        // Never kept aside as unreadable, a copy that would hold no edit.
        {"the stamp of a file of the tool's", edited, "open", false, "a.txt", folder + "/a.txt"},
        {"the written record of a record without stamps", unstamped, "status", false, ".redere6-written",
         folder + "/.redere6-written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(app);
        c.before(app);
        const FolderFiles before = FilesIn(folder, true);
        DiskFileStore store;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            const bool there = IdentityOfFd(call.Fd) == IdentityOfPathNamed(c.inRunFolder ? runFolder : folder);
            return call.Kind == c.kind && there && call.Name == c.at ? EIO : 0;
        }));
        const StoreRun run = RunStore(store, app, kChanged);
        EXPECT_FALSE(run.Done());
        EXPECT_EQ(run.Failure, (StoreFailure{"read", c.failedPath, "Input/output error", EIO}));
        FolderFiles after = FilesIn(folder, true);
        // The owner record a first claim of the folder writes is the only change.
        if (!before.contains(".redere6-owner")) after.erase(".redere6-owner");
        after.erase(".redere6-lock");
        FolderFiles previous = before;
        previous.erase(".redere6-lock");
        EXPECT_EQ(after, previous);
    }
}

// The owner record is whole on the disk before it is named: its temporary file is synced, then
// renamed (or linked) to the record's name.
TEST_F(PublishCallFailures, TheOwnerRecordIsSyncedBeforeItIsNamed) {
    const std::string app = temp.Path() + "/app";
    const FaultedRun run = RunFailing(app, kFirst, 0, 0);
    ASSERT_TRUE(run.Run.Done());
    std::string temporary;
    int madeFd = -1;
    bool synced = false, named = false;
    for (const PublishCall& call : run.Calls) {
        if (call.Kind == "make" && call.Name.starts_with(".redere6-owner.")) {
            temporary = call.Name;
            madeFd = -1;
            synced = false;
        }
        if (call.Kind == "write" && !temporary.empty() && madeFd < 0) madeFd = call.Fd;
        if (call.Kind == "sync file" && call.Fd == madeFd) synced = true;
        if ((call.Kind == "rename refusing" || call.Kind == "link" || call.Kind == "rename") &&
            call.Name == temporary && call.To == ".redere6-owner") {
            EXPECT_TRUE(synced) << "named before it was synced";
            named = true;
        }
    }
    EXPECT_TRUE(named);
}

}  // namespace
