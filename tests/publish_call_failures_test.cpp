// Every file-system call a claim, a run's files and a publishing make, failed in turn: a run is
// recorded call by call, then run again once for each call in two ways: that call alone failing
// (EIO; ENOSPC too where it writes), and that call and every call after it failing (EIO), the
// clean-up of the failure included. The folders are checked after each: either the previous output
// stands byte for byte with its record and the run told a failure, or the new output stands whole,
// or the run says what is left for the next to complete; every edit of the user's is kept, and a
// run folder left carries its run's mark, and each name holds the bytes of the run's file or those it
// held before. The next runs, failing nothing, end with the new output with no step of the user's
// and see no edit that is none. The first run and the rerun over an edit are failed so on a file
// system that can neither refuse to replace at a rename nor make a hard link too. Each kept copy is
// said by some run, and exactly once where one call fails. Every way of moving is killed too at
// each call from the commit on (between each reservation and its rename, each link and its old
// name's removal, each step of the let-go), also where removed folders answer ENOENT: the next run
// is Done with the whole output, no file of 0 bytes, no copy of a file nobody edited, and each
// copy said once.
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
#include "platform/store/DiskPublishing.h"
#include "platform/store/FileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreRuns.h"

namespace {

using namespace redere6;
using namespace testplant;

// The seam of a file system that refuses what `refusing` says and, `removedAnswerENOENT`, whose
// removed folders answer ENOENT (exFAT through FUSE).
PublishCalls SeamOf(Refusing refusing, bool removedAnswerENOENT) {
    PublishCalls calls = RefusingMoves(refusing);
    return removedAnswerENOENT ? RemovedFoldersAnswerENOENT(std::move(calls)) : calls;
}

StoreRun RunClean(const std::string& app, const FolderFiles& files, Refusing refusing = Refusing::Nothing,
                  bool removedAnswerENOENT = false) {
    DiskFileStore store;
    store.UsePublishCalls(SeamOf(refusing, removedAnswerENOENT));
    return RunStore(store, app, files);
}

// The kept names a run said: those its publishing tells, and those its refusal's notice names.
std::vector<std::string> SaidKept(const StoreRun& run) {
    std::vector<std::string> said;
    for (const KeptEdit& kept : run.Kept) said.push_back(kept.KeptAs);
    const std::string keptAs = " is kept as ";
    for (std::size_t at = run.Notice.find(keptAs); at != std::string::npos; at = run.Notice.find(keptAs, at + 1)) {
        const std::size_t from = at + keptAs.size();
        said.push_back(run.Notice.substr(from, run.Notice.find(". ", from) - from));
    }
    return said;
}

// How often the runs said the copy kept as `keptAs`.
std::size_t TimesSaid(const std::vector<const StoreRun*>& runs, const std::string& keptAs) {
    std::size_t times = 0;
    for (const StoreRun* run : runs)
        for (const std::string& said : SaidKept(*run)) times += said == keptAs;
    return times;
}

// The names of the copies a folder's files keep aside.
std::vector<std::string> KeptCopiesIn(const FolderFiles& files) {
    std::vector<std::string> kept;
    for (const auto& [name, bytes] : files)
        if (name.find(".edited") != std::string::npos) kept.push_back(name);
    return kept;
}

// The files of 0 bytes among a folder's own.
std::vector<std::string> EmptyFilesIn(const FolderFiles& files) {
    std::vector<std::string> empty;
    for (const auto& [name, bytes] : files)
        if (!name.starts_with('.') && bytes.empty()) empty.push_back(name);
    return empty;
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
                      Failing how = Failing::OneCall, Refusing refusing = Refusing::Nothing,
                      bool removedAnswerENOENT = false) {
    FaultedRun faulted;
    DiskFileStore store;
    store.UsePublishCalls(WatchedCalls(SeamOf(refusing, removedAnswerENOENT), [&](const PublishCall& call) {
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
    // Whether its removed folders answer ENOENT at the descriptors open on them.
    bool RemovedAnswerENOENT = false;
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
        const FaultedRun recorded =
            RunFailing(app, scenario.Files, 0, 0, Failing::OneCall, scenario.Refuses, scenario.RemovedAnswerENOENT);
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
        const FaultedRun faulted =
            RunFailing(app, scenario.Files, at, error, how, scenario.Refuses, scenario.RemovedAnswerENOENT);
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
        // from one on failing, even that file's removal fails and it stays: the run names it, and
        // the next run takes it over.
        const FolderFiles reservedLeft = EmptyFilesBeside(files, before, expected);
        const std::optional<StoreFailure> told = run.Failure ? run.Failure : run.LeftToComplete;
        for (const auto& [name, bytes] : reservedLeft) {
            files.erase(name);
            EXPECT_EQ(how, Failing::EveryCallFrom) << name << " reserved and left with one call failing";
            EXPECT_TRUE(told &&
                        told->Reason.find("the empty file reserving " + folder + "/" + name) != std::string::npos)
                << name << " left unnamed: " << Told(run);
        }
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
        StoreRun next = RunClean(app, scenario.Files, scenario.Refuses, scenario.RemovedAnswerENOENT);
        std::string nextTold = next.Notice;
        std::vector<const StoreRun*> said{&run};
        StoreRun refusedFirst;
        if (!next.Done() && how == Failing::EveryCallFrom) {
            EXPECT_TRUE(next.Failure) << "a refusal told";
            EXPECT_EQ(Told(next).find("emove it"), std::string::npos) << "a step of the user's: " << Told(next);
            refusedFirst = next;
            said.push_back(&refusedFirst);
            next = RunClean(app, scenario.Files, scenario.Refuses, scenario.RemovedAnswerENOENT);
            nextTold += next.Notice;
        }
        said.push_back(&next);
        ASSERT_TRUE(next.Done()) << Told(next);
        // What a run left to complete or to move, the next completes, and says so.
        if (run.LeftToComplete || leftToMove) {
            EXPECT_NE(nextTold.find("The unfinished output of an earlier run was completed"), std::string::npos)
                << nextTold;
        }
        // The whole new output, every edit of the user's kept once, no empty file reserving a name.
        const auto expectTheNewOutput = [&] {
            const FolderFiles now = WithoutState(FilesIn(folder, true));
            EXPECT_EQ(now, expected);
            EXPECT_EQ(EmptyFilesIn(now), std::vector<std::string>{}) << "a file of 0 bytes";
        };
        expectTheNewOutput();
        EXPECT_EQ(next.Edited, published ? std::vector<KeptEdit>{} : known.Foreseen);
        ExpectOnlyMarkedRunFolders(extract);
        const StoreRun again = RunClean(app, scenario.Files, scenario.Refuses, scenario.RemovedAnswerENOENT);
        said.push_back(&again);
        EXPECT_TRUE(again.Done()) << Told(again);
        EXPECT_EQ(again.Edited, std::vector<KeptEdit>{}) << "no edit that is none";
        expectTheNewOutput();
        EXPECT_FALSE(fs::exists(extract + "/.prog.redere6-run")) << "a run folder left after two clean runs";
        // Each copy kept is said: by the run that kept it, failed or not, else by the one that
        // completed its publishing; once, where a single call failed (a failure that lasts fails
        // the mark of what was said too).
        for (const std::string& keptAs : KeptCopiesIn(expected)) {
            const std::size_t times = TimesSaid(said, keptAs);
            if (how == Failing::OneCall) {
                EXPECT_EQ(times, 1u) << keptAs << " said " << times << " times";
            } else {
                EXPECT_GE(times, 1u) << keptAs << " never said";
            }
        }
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

// The same where removed folders answer ENOENT at their descriptors (exFAT through FUSE): the claim
// that completes the publishing lets go of the run folder once, and its run is Done.
TEST_F(PublishCallFailures, TheCompletionOfARecordedPublishingWhereRemovedFoldersAnswerENOENT) {
    FailEachCall({"the completion of a recorded publishing, removed folders answering ENOENT",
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
                  kChanged,
                  true,
                  {},
                  Refusing::Nothing,
                  true});
}

// A run killed at call `at` (none: 0): that call and every one after it reach nothing, as after a
// kill. Killed before it told what it kept aside, the run says nothing; once it told, the kill
// cuts its let-go short.
struct KilledRun {
    StoreRun Run;
    std::vector<PublishCall> Calls;
    // For each call, whether it marks what the run said (the look at the publish record, the mark's
    // removal, its making, its writes).
    std::vector<bool> Marking;
};
KilledRun RunKilledAt(const std::string& app, const FolderFiles& files, std::size_t at, const PublishCalls& seam) {
    struct Killed {};
    KilledRun killed;
    bool said = false, marking = false;
    DiskFileStore store;
    store.UsePublishCalls(WatchedCalls(seam, [&](const PublishCall& call) {
        killed.Calls.push_back(call);
        // Once told, the run looks whether its publish record stands, then marks what it said.
        if (call.Kind != "write")
            marking =
                call.Name == kSaidRecordName || (said && call.Kind == "status" && call.Name == kPublishRecordName);
        killed.Marking.push_back(marking);
        if (at == 0 || killed.Calls.size() < at) return 0;
        if (killed.Calls.size() == at && !said) throw Killed{};
        return EIO;
    }));
    try {
        killed.Run = RunStore(store, app, files, {}, [&] { said = true; });
    } catch (const Killed&) {
        killed.Run = StoreRun{};
    }
    return killed;
}

// Each way of moving (a rename refusing to replace, a link then the old name's removal, a name
// reserved by an empty file then renamed over), on a file system whose removed folders list as
// empty and on one where they answer ENOENT, killed at each call from the commit on: between each
// reservation and its rename, each link and the removal of its old name, at each step of the
// let-go. The next run is Done: the whole output, no file of 0 bytes, no copy of a file nobody
// edited, each copy kept said once (by the run that kept it, or by the one that completes its
// publishing; a kill while the run marks what it said may leave it said twice, never unsaid).
TEST_F(PublishCallFailures, AKillAtEachCallFromTheCommitOnLeavesTheNextRunDone) {
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/prog";
    const std::string edit = "the user's module\r\n";
    for (const Refusing refusing : {Refusing::Nothing, Refusing::TheFlag, Refusing::TheFlagAndLinks})
        for (const bool enoent : {false, true})
            for (const bool rerun : {false, true}) {
                SCOPED_TRACE(std::string(refusing == Refusing::Nothing   ? "renames refusing to replace"
                                         : refusing == Refusing::TheFlag ? "links"
                                                                         : "reserved names") +
                             (enoent ? ", removed folders answering ENOENT" : "") +
                             (rerun ? ", a rerun over an edit" : ", a first run"));
                const PublishCalls seam = SeamOf(refusing, enoent);
                const FolderFiles& files = rerun ? kChanged : kFirst;
                const auto before = [&] {
                    fs::remove_all(app);
                    if (!rerun) return;
                    ASSERT_TRUE(RunClean(app, kFirst, refusing, enoent).Done());
                    WriteFile(folder + "/modMain.bas", edit);
                };
                before();
                const KilledRun recorded = RunKilledAt(app, files, 0, seam);
                ASSERT_TRUE(recorded.Run.Done()) << Told(recorded.Run);
                const FolderFiles expected = WithoutState(FilesIn(folder, true));
                ASSERT_EQ(KeptCopiesIn(expected),
                          rerun ? std::vector<std::string>{"modMain.bas.edited"} : std::vector<std::string>{});
                const auto commit = std::find_if(recorded.Calls.begin(), recorded.Calls.end(), IsCommit);
                ASSERT_NE(commit, recorded.Calls.end());
                int betweenReservationAndRename = 0;
                for (auto at = static_cast<std::size_t>(commit - recorded.Calls.begin()) + 1;
                     at <= recorded.Calls.size(); ++at) {
                    const PublishCall& call = recorded.Calls[at - 1];
                    SCOPED_TRACE("killed at call " + std::to_string(at) + " (" + call.Kind + " " + call.Name + ")");
                    const PublishCall& last = recorded.Calls[at - 2];
                    betweenReservationAndRename += last.Kind == "make" && !last.Name.starts_with('.');
                    before();
                    const KilledRun killed = RunKilledAt(app, files, at, seam);
                    const StoreRun next = RunClean(app, files, refusing, enoent);
                    ASSERT_TRUE(next.Done()) << Told(next);
                    const FolderFiles now = WithoutState(FilesIn(folder, true));
                    EXPECT_EQ(now, expected);
                    EXPECT_EQ(EmptyFilesIn(now), std::vector<std::string>{}) << "a file of 0 bytes";
                    const StoreRun again = RunClean(app, files, refusing, enoent);
                    EXPECT_TRUE(again.Done()) << Told(again);
                    EXPECT_EQ(again.Edited, std::vector<KeptEdit>{}) << "no edit that is none";
                    EXPECT_FALSE(fs::exists(app + "/Extract/.prog.redere6-run"));
                    for (const std::string& keptAs : KeptCopiesIn(expected)) {
                        const std::size_t times = TimesSaid({&killed.Run, &next, &again}, keptAs);
                        if (recorded.Marking[at - 1]) {
                            EXPECT_GE(times, 1u) << keptAs << " never said";
                        } else {
                            EXPECT_EQ(times, 1u) << keptAs << " said " << times << " times";
                        }
                    }
                    if (::testing::Test::HasFailure()) return;
                }
                if (refusing == Refusing::TheFlagAndLinks) {
                    EXPECT_GT(betweenReservationAndRename, 0);
                }
            }
}

// A run killed once it kept the user's edit aside, right before its file moves in: the next claim completes
// its publishing and then is refused (its own run folder cannot be put in place, or the left one
// cannot be let go of). The refusal says the completion and the copy it found, and no later run
// says that copy again.
TEST_F(PublishCallFailures, ARefusalAfterACompletionSaysTheCopiesItFound) {
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/prog";
    const std::string runFolder = app + "/Extract/.prog.redere6-run";
    const struct {
        const char* Name;
        std::function<bool(const PublishCall&)> Fails;
    } cases[] = {
        {"the run's own folder put in place", IsRunFolderMade},
        {"the left run folder's publish record removed",
         [&](const PublishCall& call) {
             return call.Kind == "unlink" && call.Name == kPublishRecordName && IsOpenOn(call.Fd, runFolder);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(app);
        ASSERT_TRUE(RunClean(app, kFirst).Done());
        WriteFile(folder + "/modMain.bas", "the user's module\r\n");
        struct Killed {};
        {
            DiskFileStore store;
            store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
                if (IsMoveIn(call) && call.Name == "modMain.bas") throw Killed{};
                return 0;
            }));
            EXPECT_THROW(RunStore(store, app, kChanged), Killed);
        }
        ASSERT_EQ(ReadFile(folder + "/modMain.bas.edited"), "the user's module\r\n");
        bool failed = false;
        DiskFileStore store;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (failed || !c.Fails(call)) return 0;
            failed = true;
            return EIO;
        }));
        const StoreRun refused = RunStore(store, app, kChanged);
        ASSERT_TRUE(failed);
        EXPECT_FALSE(refused.Done());
        EXPECT_NE(refused.Notice.find("The unfinished output of an earlier run was completed"), std::string::npos)
            << Told(refused);
        const StoreRun next = RunClean(app, kChanged);
        EXPECT_TRUE(next.Done()) << Told(next);
        EXPECT_EQ(TimesSaid({&refused, &next}, "modMain.bas.edited"), 1u) << Told(refused) << " / " << Told(next);
        EXPECT_EQ(KeptCopiesIn(FilesIn(folder)), std::vector<std::string>{"modMain.bas.edited"});
    }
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
