// Every file-system call a claim, a run's files and a publishing make, failed in turn: a run is
// recorded call by call, then run again once for each call in two ways: that call alone failing
// (EIO; ENOSPC too where it writes), and that call and every call after it failing (EIO), the
// clean-up of the failure included. The folders are checked after each: either the previous output
// stands byte for byte with its record and the run told a failure, or the new output stands whole,
// or the run says what is left for the next to complete; every edit of the user's is kept, and a
// run folder left carries its run's mark, and each name holds the bytes of the run's file or those it
// held before. The next runs, failing nothing, end with the new output with no step of the user's
// and see no edit that is none. The first run and the rerun over an edit are failed so on a file
// system that can neither refuse to replace at a rename nor make a hard link too.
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

StoreRun RunClean(const std::string& app, const FolderFiles& files, Refusing refusing = Refusing::Nothing) {
    DiskFileStore store;
    store.UsePublishCalls(RefusingMoves(refusing));
    return RunStore(store, app, files);
}

// Which calls of a run fail: the one call at its place alone, or it and every call after it.
enum class Failing { OneCall, EveryCallFrom };

// A run whose `failing`-th seam call fails with `error` (0: none fails), alone or with every call
// after it; the calls it made.
struct FaultedRun {
    StoreRun Run;
    std::vector<PublishCall> Calls;
};
FaultedRun RunFailing(const std::string& app, const FolderFiles& files, std::size_t failing, int error,
                      Failing how = Failing::OneCall, Refusing refusing = Refusing::Nothing) {
    FaultedRun faulted;
    DiskFileStore store;
    store.UsePublishCalls(WatchedCalls(RefusingMoves(refusing), [&](const PublishCall& call) {
        faulted.Calls.push_back(call);
        const std::size_t at = faulted.Calls.size();
        return failing != 0 && (how == Failing::OneCall ? at == failing : at >= failing) ? error : 0;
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
    // The bytes of the user's own files, each of which must stand somewhere in the output folder
    // after every run.
    std::vector<std::string> UsersBytes = {};
    // What the file system refuses of a move without replacing.
    Refusing Refuses = Refusing::Nothing;
};

// Why a clean run ended as it did, for a failed expectation.
std::string Told(const StoreRun& run) {
    return (run.Failure ? StoreFailureText(*run.Failure) + ". " : std::string()) + run.Notice;
}

class PublishCallFailures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }

    // Fails each call of the scenario's run in turn, alone and with every call after it, and checks
    // the folders after it and after the clean runs that follow.
    void FailEachCall(const Scenario& scenario) {
        SCOPED_TRACE(scenario.Name);
        const std::string app = temp.Path() + "/app";
        const std::string folder = app + "/Extract/prog";
        fs::remove_all(app);
        scenario.Before(app);
        const Outputs outputs{FilesIn(folder, true), {}, {}};
        const FaultedRun recorded = RunFailing(app, scenario.Files, 0, 0, Failing::OneCall, scenario.Refuses);
        ASSERT_TRUE(recorded.Run.Done()) << Told(recorded.Run);
        Outputs known = outputs;
        known.Expected = FilesIn(folder, true);
        known.Foreseen = recorded.Run.Edited;

        int oneFailing = 0, everyFailing = 0;
        for (std::size_t at = 1; at <= recorded.Calls.size(); ++at) {
            const PublishCall& call = recorded.Calls[at - 1];
            std::vector<int> errors{EIO};
            if (call.Kind == "write" || call.Kind == "make" || call.Kind == "sync file") errors.push_back(ENOSPC);
            for (const int error : errors) {
                SCOPED_TRACE("call " + std::to_string(at) + " (" + call.Kind + " " + call.Name + ") failing with " +
                             SystemReason(error));
                ++oneFailing;
                FailAt(scenario, known, at, error, Failing::OneCall);
                if (::testing::Test::HasFailure()) return;
            }
            SCOPED_TRACE("every call from call " + std::to_string(at) + " (" + call.Kind + " " + call.Name +
                         ") on failing");
            ++everyFailing;
            FailAt(scenario, known, at, EIO, Failing::EveryCallFrom);
            if (::testing::Test::HasFailure()) return;
        }
        std::cout << scenario.Name << ": " << recorded.Calls.size() << " calls; " << oneFailing
                  << " runs with one call failing, " << everyFailing << " with every call from one on failing\n";
        RecordProperty(std::string(scenario.Name) + " calls", static_cast<int>(recorded.Calls.size()));
        RecordProperty(std::string(scenario.Name) + " one call failing", oneFailing);
        RecordProperty(std::string(scenario.Name) + " every call from one on failing", everyFailing);
    }

    // The output folder before the run (state files too), after the run failing nothing, and the
    // edits the claim of that run foresaw.
    struct Outputs {
        FolderFiles Before, Expected;
        std::vector<KeptEdit> Foreseen;
    };

    // Runs the scenario with the calls failing from the `at`-th call as `how` says, and checks what
    // the run left and what the clean runs after it do.
    void FailAt(const Scenario& scenario, const Outputs& known, std::size_t at, int error, Failing how) {
        const std::string app = temp.Path() + "/app";
        const std::string extract = app + "/Extract";
        const std::string folder = extract + "/prog";
        fs::remove_all(app);
        scenario.Before(app);
        ASSERT_EQ(FilesIn(folder, true), known.Before);
        const FaultedRun faulted = RunFailing(app, scenario.Files, at, error, how, scenario.Refuses);
        const StoreRun& run = faulted.Run;
        // Begun and cut short before every file stood in place: the run says how many do.
        const bool leftToMove = run.Failure &&
                                run.Failure->Reason.find(" new files are in place; ") != std::string::npos &&
                                run.Failure->Reason.ends_with("; the next run of this target moves the rest");
        const bool published =
            run.Done() || (run.State == FolderClaim::Status::Held && run.LeftToComplete) || leftToMove;
        const FolderFiles after = FilesIn(folder, true);
        FolderFiles files = WithoutState(after);
        const FolderFiles before = WithoutState(known.Before), expected = WithoutState(known.Expected);
        // Where no link is made, a move reserves its name by an empty file first; with every call
        // from one on failing, even that file's removal fails and it stays. It holds no bytes of
        // anyone's: the next run keeps it aside as a file no run wrote, and the checks see past it.
        const FolderFiles reservedLeft = how == Failing::EveryCallFrom && scenario.Refuses == Refusing::TheFlagAndLinks
                                             ? EmptyFilesBeside(files, before, expected)
                                             : FolderFiles{};
        for (const auto& [name, bytes] : reservedLeft) files.erase(name);
        // Whatever the run told, each name holds the run's file or what it held before: never
        // another file (an empty one a move reserved its name with) nor a file cut short.
        EXPECT_TRUE(HoldsNoOtherBytes(files, before, expected))
            << "a name holding neither the run's bytes nor the previous";
        if (leftToMove) {
            EXPECT_TRUE(PartWay(files, before, expected, true)) << "each file as it was or as the run wrote it";
        } else if (run.Failure) {
            // A publishing recorded whole is the previous output here: its completion, cut short
            // again, may have moved more of its files in.
            EXPECT_TRUE(files == before || (scenario.Recorded && PartWay(files, before, expected)))
                << "a failure told leaves the previous output";
            // With the previous output, its record: the next run judges the files by it.
            if (files == before && !scenario.Recorded) {
                EXPECT_EQ(RecordIn(after), RecordIn(known.Before)) << "the previous output's record";
            }
        } else if (run.Done()) {
            EXPECT_EQ(files, expected) << "Done over the whole new output only";
            EXPECT_EQ(RecordIn(after), RecordIn(known.Expected)) << "the new output's record";
            // The report says the edits the claim foresaw: each one kept is among them (a
            // completed publishing's own aside).
            for (const KeptEdit& kept : scenario.Recorded ? std::vector<KeptEdit>{} : run.Kept)
                EXPECT_NE(std::find(run.Edited.begin(), run.Edited.end(), kept), run.Edited.end())
                    << kept.Name << " kept as " << kept.KeptAs << " without a word";
        } else {
            EXPECT_TRUE(run.LeftToComplete) << "a run that is neither Done nor failed says what is left";
        }
        ExpectEveryEditKept(scenario, after);
        ExpectOnlyMarkedRunFolders(extract);
        // The next run completes what is left and publishes, with no step of the user's: one that
        // refuses first tells why, asks nothing of the user, and the run after it publishes. It sees
        // the user's edits only.
        StoreRun next = RunClean(app, scenario.Files, scenario.Refuses);
        std::string nextTold = next.Notice;
        if (!next.Done() && how == Failing::EveryCallFrom) {
            EXPECT_TRUE(next.Failure) << "a refusal told";
            EXPECT_EQ(Told(next).find("emove it"), std::string::npos) << "a step of the user's: " << Told(next);
            next = RunClean(app, scenario.Files, scenario.Refuses);
            nextTold += next.Notice;
        }
        ASSERT_TRUE(next.Done()) << Told(next);
        // What a run left to complete or to move, the next completes, and says so.
        if (run.LeftToComplete || leftToMove) {
            EXPECT_NE(nextTold.find("The unfinished output of an earlier run was completed"), std::string::npos)
                << nextTold;
        }
        // An empty file left may take the name of a kept copy, so the user's goes to the next one.
        const auto expectTheNewOutput = [&] {
            const FolderFiles now = WithoutState(FilesIn(folder, true));
            if (reservedLeft.empty()) {
                EXPECT_EQ(now, expected);
                return;
            }
            for (const auto& [name, bytes] : expected) {
                if (name.find(".edited") == std::string::npos) {
                    EXPECT_EQ(ReadFile(folder + "/" + name), bytes);
                }
            }
            ExpectEveryEditKept(scenario, now);
            EXPECT_TRUE(EmptyFilesBeside(now, {}, expected).size() + expected.size() >= now.size())
                << "only empty files and kept copies beside the new output";
        };
        expectTheNewOutput();
        if (reservedLeft.empty()) {
            EXPECT_EQ(next.Edited, published ? std::vector<KeptEdit>{} : known.Foreseen);
        }
        ExpectOnlyMarkedRunFolders(extract);
        const StoreRun again = RunClean(app, scenario.Files, scenario.Refuses);
        EXPECT_TRUE(again.Done()) << Told(again);
        EXPECT_EQ(again.Edited, std::vector<KeptEdit>{}) << "no edit that is none";
        expectTheNewOutput();
        EXPECT_FALSE(fs::exists(extract + "/.prog.redere6-run")) << "a run folder left after two clean runs";
    }

    // The output folder's own files, the tool's state files left out.
    static FolderFiles WithoutState(const FolderFiles& files) {
        FolderFiles own;
        for (const auto& [name, bytes] : files)
            if (!name.starts_with('.')) own[name] = bytes;
        return own;
    }

    // Whether each file stands as it stood before or as the publishing recorded wrote it, or is
    // gone where either has none (or anywhere, `gaps`: a file kept aside before its own moved in):
    // what a publishing cut short leaves.
    static bool PartWay(const FolderFiles& files, const FolderFiles& before, const FolderFiles& expected,
                        bool gaps = false) {
        FolderFiles names = before;
        names.insert(expected.begin(), expected.end());
        return std::all_of(names.begin(), names.end(),
                           [&](const auto& named) {
                               const auto at = files.find(named.first);
                               const auto was = before.find(named.first), will = expected.find(named.first);
                               if (at == files.end()) return gaps || was == before.end() || will == expected.end();
                               return (was != before.end() && was->second == at->second) ||
                                      (will != expected.end() && will->second == at->second);
                           }) &&
               std::all_of(files.begin(), files.end(), [&](const auto& file) { return names.contains(file.first); });
    }

    // Whether each file stands as it stood before or as the run wrote it (a name may be free
    // between a file kept aside and the run's moved in).
    static bool HoldsNoOtherBytes(const FolderFiles& files, const FolderFiles& before, const FolderFiles& expected) {
        return std::all_of(files.begin(), files.end(), [&](const auto& file) {
            const auto was = before.find(file.first), will = expected.find(file.first);
            return (was != before.end() && was->second == file.second) ||
                   (will != expected.end() && will->second == file.second);
        });
    }

    // The empty files among `files` that are neither as before nor as the run wrote them.
    static FolderFiles EmptyFilesBeside(const FolderFiles& files, const FolderFiles& before,
                                        const FolderFiles& expected) {
        FolderFiles empty;
        for (const auto& file : files)
            if (file.second.empty() && !HoldsNoOtherBytes({file}, before, expected)) empty.insert(file);
        return empty;
    }

    // The written record among the output folder's files, empty when it has none.
    static std::string RecordIn(const FolderFiles& files) {
        const auto record = files.find(kWrittenRecordName);
        return record == files.end() ? std::string() : record->second;
    }

    // Every file of the user's stands in the output folder, under its name or kept aside.
    static void ExpectEveryEditKept(const Scenario& scenario, const FolderFiles& after) {
        for (const std::string& bytes : scenario.UsersBytes)
            EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const auto& file) { return file.second == bytes; }))
                << "the user's file is gone: " << bytes;
    }

    // Extract/ holds the output folder and at most a run folder beside it, which carries its run's
    // mark whenever it holds anything: a later claim can tell its run has ended and remove it.
    static void ExpectOnlyMarkedRunFolders(const std::string& extract) {
        std::error_code failed;
        for (const auto& entry : fs::directory_iterator(extract, failed)) {
            const std::string name = entry.path().filename().string();
            if (name == "prog") continue;
            EXPECT_EQ(name, ".prog.redere6-run") << "a name left in Extract/";
            std::vector<std::string> inside;
            for (const auto& file : fs::directory_iterator(entry.path(), failed))
                inside.push_back(file.path().filename().string());
            EXPECT_TRUE(inside.empty() ||
                        std::any_of(inside.begin(), inside.end(),
                                    [](const std::string& file) { return file.starts_with(".redere6-run."); }))
                << "a run folder left without its mark";
        }
    }

    // On a memory file system when there is one: syncs cost nothing there.
    const TempFolder temp{fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()};
};

TEST_F(PublishCallFailures, AFirstRun) {
    FailEachCall({"a first run", [](const std::string&) {}, kFirst});
}

// The rerun over an edit and a stale file, on a file system that refuses what `refusing` says.
Scenario RerunOverAnEdit(const char* name, Refusing refusing) {
    return {name,
            [refusing](const std::string& app) {
                ASSERT_TRUE(RunClean(app, kFirst, refusing).Done());
                WriteFile(app + "/Extract/prog/modMain.bas", "the user's module\r\n");
            },
            kChanged,
            false,
            {"the user's module\r\n"},
            refusing};
}

TEST_F(PublishCallFailures, ARerunOverAUsersEditAndAStaleFile) {
    FailEachCall(RerunOverAnEdit("a rerun over an edit and a stale file", Refusing::Nothing));
}

// Where no rename refuses to replace (NFS): each file is linked in, then its old name removed.
TEST_F(PublishCallFailures, AFirstRunWhereNoRenameRefuses) {
    FailEachCall({"a first run, no rename refusing", [](const std::string&) {}, kFirst, false, {}, Refusing::TheFlag});
}

TEST_F(PublishCallFailures, ARerunOverAUsersEditWhereNoRenameRefuses) {
    FailEachCall(RerunOverAnEdit("a rerun over an edit, no rename refusing", Refusing::TheFlag));
}

// Where no rename refuses to replace and no link is made (exFAT through FUSE): each name is
// reserved by an empty file, then the run's file renamed over it.
TEST_F(PublishCallFailures, AFirstRunWhereNoRenameRefusesAndNoLinkIsMade) {
    FailEachCall({"a first run, no rename refusing, no link",
                  [](const std::string&) {},
                  kFirst,
                  false,
                  {},
                  Refusing::TheFlagAndLinks});
}

TEST_F(PublishCallFailures, ARerunOverAUsersEditWhereNoRenameRefusesAndNoLinkIsMade) {
    FailEachCall(RerunOverAnEdit("a rerun over an edit, no rename refusing, no link", Refusing::TheFlagAndLinks));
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
        {"the run folder's listing", edited, "list", true, "", folder},
        {"the output folder's listing", edited, "list", false, "", folder},
        {"a file the user edited", edited, "status", false, "modMain.bas", folder + "/modMain.bas"},
        {"a stale file", edited, "status", false, "modOld.bas", folder + "/modOld.bas"},
        {"a file of the run folder", edited, "status", true, "prog.vbp", folder + "/prog.vbp"},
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
