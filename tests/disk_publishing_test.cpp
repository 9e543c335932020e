// How the disk store publishes a run's files: durable before the record names them, nothing moved
// while a name is taken by a folder or the folder was moved, an earlier name removed only when it
// leads to none of the files just published, and a file the user edited kept under a new name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/RegularFileAt.h"
#include "platform/UniqueFd.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStamps.h"
#include "platform/store/FileStore.h"
#include "platform/store/OutputRecords.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreRuns.h"

namespace {

using namespace redere6;
using namespace testplant;

class DiskPublishing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }

    // The first run published, then the second killed once its first file (FRMAbout.frm) was moved
    // in; the store calls the system's own after it.
    void KillSecondRunAfterItsFirstMove(DiskFileStore& store) const {
        ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
        int moves = 0;
        KillAt(store, second, [&moves](const PublishCall& call) { return IsMoveIn(call) && ++moves == 2; });
        store.UsePublishCalls(SystemPublishCalls());
    }

    // The run of `files` killed at the first call `at` tells, its publishing recorded as far as it went.
    void KillAt(DiskFileStore& store, const FolderFiles& files, std::function<bool(const PublishCall&)> at) const {
        struct Killed {};
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [at](const PublishCall& call) {
            if (at(call)) throw Killed{};
            return 0;
        }));
        EXPECT_THROW(RunStore(store, app, files), Killed);
    }

    static std::function<bool(const PublishCall&)> MoveOf(std::string name) {
        return [name](const PublishCall& call) { return IsMoveIn(call) && call.Name == name; };
    }

    // An output folder as the version without stamps left it: its record, then the files it names,
    // each written `fromRecord` from the record's time. The record's time.
    fs::file_time_type WriteUnstampedFolder(std::chrono::seconds fromRecord) const {
        fs::create_directories(folder);
        WriteFile(folder + "/.redere6-written",
                  "REDERE6 WRITTEN 1\ntarget 70726f672e657865\nfrmOld.frm\nmodMain.bas\nprog.txt\nEND\n");
        const auto recorded = fs::last_write_time(folder + "/.redere6-written");
        const FolderFiles old{{"frmOld.frm", "old form"}, {"modMain.bas", "old module"}, {"prog.txt", "old report"}};
        for (const auto& [name, bytes] : old) {
            WriteFile(folder + "/" + name, bytes);
            fs::last_write_time(folder + "/" + name, recorded + fromRecord);
        }
        return recorded;
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string extract = app + "/Extract";
    const std::string folder = extract + "/prog";
    const FolderFiles first{{"prog.vbp", "Form=frmAbout.frm\r\n"},
                            {"frmAbout.frm", "VERSION 5.00\r\n"},
                            {"modMain.bas", "Attribute VB_Name = \"modMain\"\r\n"},
                            {"prog.txt", "report\r\n"}};
    const FolderFiles second{{"prog.vbp", "Form=FRMAbout.frm\r\nModule=modMain; modMain.bas\r\n"},
                             {"FRMAbout.frm", "VERSION 5.00\r\nBegin VB.Form FRMAbout\r\n"},
                             {"modMain.bas", "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\n"},
                             {"prog.txt", "second report\r\n"}};
};

TEST_F(DiskPublishing, TheFilesARecordNamesReachTheDiskBeforeItAndTheFolderAfterTheLastRename) {
    DiskFileStore store;
    ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
    const std::string runFolder = extract + "/.prog.redere6-run";
    // The second run's calls that order its publishing, as they are made: "sync NAME" for a file of
    // the run folder (the publish record as its draft), the folders' syncs, the commit, each "move",
    // the written record's, and the publish record's removal once published.
    std::vector<std::string> calls;
    std::optional<OutputRecord> recorded;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (call.Kind == "sync file")
            calls.push_back("sync " + NameOpenIn(call.Fd, runFolder));
        else if (IsSyncOf(call, runFolder))
            calls.emplace_back("sync run folder");
        else if (IsSyncOf(call, folder))
            calls.emplace_back("sync output folder");
        else if (IsCommit(call))
            calls.emplace_back("commit");
        else if (IsRecordMovedIn(call))
            calls.emplace_back("record");
        else if (call.Kind == "unlink" && call.Name == kPublishRecordName)
            calls.emplace_back("publish record gone");
        if (IsMoveIn(call)) {
            calls.emplace_back("move");
            if (!recorded) recorded = ParseRecord(RecordKind::Publish, ReadFile(runFolder + "/" + kPublishRecordName));
        }
        return 0;
    }));
    ASSERT_EQ(RunStore(store, app, second).Failure, std::nullopt);
    ASSERT_TRUE(recorded) << "the publish record stands whole before the first move";
    ASSERT_EQ(recorded->Names, NamesIn(second));

    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    const auto lastAt = [&](const std::string& call) {
        return calls.rend() - std::find(calls.rbegin(), calls.rend(), call) - 1;
    };
    const auto record = at(std::string("sync ") + kPublishDraftName);
    ASSERT_LT(record, static_cast<long>(calls.size()));
    for (const std::string& name : recorded->Names) EXPECT_LT(at("sync " + name), record) << name;
    EXPECT_LT(record, at("sync run folder"));
    EXPECT_LT(at("sync run folder"), at("commit"));
    EXPECT_LT(at("commit"), at("move"));
    EXPECT_LT(lastAt("move"), at("sync output folder"));
    EXPECT_LT(at("record"), at("sync output folder")) << "the written record's rename is synced too";
    EXPECT_LT(at("sync output folder"), at("publish record gone"));
    EXPECT_LT(at("publish record gone"), static_cast<long>(calls.size()));
    EXPECT_EQ(FilesIn(folder), second);
}

TEST_F(DiskPublishing, ANameTakenByAFolderAFifoOrALinkRefusesThePublishingAndMovesNothing) {
    struct Case {
        const char* Name;
        std::function<void(const std::string& path)> Plant;
        const char* Reason;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, "a folder stands in its place"},
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "a file that is no regular file stands in its place"},
        {"a link", [this](const std::string& path) { fs::create_symlink(temp.Path(), path); },
         "a link stands in its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(app);
        DiskFileStore store;
        ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
        fs::remove(folder + "/modMain.bas");
        c.Plant(folder + "/modMain.bas");
        const auto before = Snapshot(extract);

        const StoreRun refused = RunStore(store, app, second);
        EXPECT_EQ(refused.Failure, (StoreFailure{"publish", folder + "/modMain.bas", c.Reason}));
        EXPECT_EQ(Snapshot(extract), before) << "nothing moved, the run's folder gone";

        fs::remove(folder + "/modMain.bas");
        ASSERT_EQ(RunStore(store, app, second).Failure, std::nullopt) << "once the user removed it";
        EXPECT_EQ(FilesIn(folder), second);
    }
}

TEST_F(DiskPublishing, AFolderMovedDuringTheRunReceivesNothing) {
    struct Case {
        const char* Moved;
        std::string From, To, KeptFolder;
    };
    const Case cases[] = {
        {"the output folder", folder, extract + "/prog.kept", extract + "/prog.kept"},
        {"Extract/", extract, app + "/Extract.kept", app + "/Extract.kept/prog"},
    };
    // Moved before the publishing, or while its files are being synced.
    for (const Case& c : cases)
        for (const bool whileSynced : {false, true}) {
            SCOPED_TRACE(std::string(c.Moved) + (whileSynced ? " while synced" : ""));
            fs::remove_all(app);
            DiskFileStore store;
            ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);

            const auto move = [&] { fs::rename(c.From, c.To); };
            bool done = false;
            if (whileSynced)
                store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
                    if (!done && IsSyncOf(call, extract + "/.prog.redere6-run")) {
                        done = true;
                        move();
                    }
                    return 0;
                }));
            const StoreRun moved = RunStore(store, app, second, whileSynced ? std::function<void()>() : move);
            store.UsePublishCalls(SystemPublishCalls());
            EXPECT_EQ(moved.Failure,
                      (StoreFailure{"publish", folder, "moved during the run; its files were discarded"}));
            EXPECT_EQ(FilesIn(c.KeptFolder), first) << "the copy kept stays as it was";
            EXPECT_FALSE(fs::exists(fs::path(c.KeptFolder).parent_path() / ".prog.redere6-run"))
                << "the run's files were discarded";

            ASSERT_EQ(RunStore(store, app, second).Failure, std::nullopt) << "the next run makes the folder anew";
            EXPECT_EQ(FilesIn(folder), second);
        }
}

TEST_F(DiskPublishing, OnACaseBlindFolderAFormRenamedInCaseOnlyStays) {
    DiskFileStore store;
    ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
    // A case-blind file system: once FRMAbout.frm is moved in, "frmAbout.frm" leads to it too.
    bool done = false;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (IsMoveIn(call) && !done) {
            done = true;
            fs::remove(folder + "/frmAbout.frm");
            fs::create_hard_link(extract + "/.prog.redere6-run/FRMAbout.frm", folder + "/frmAbout.frm");
        }
        return 0;
    }));
    ASSERT_EQ(RunStore(store, app, second).Failure, std::nullopt);
    EXPECT_EQ(ReadFile(folder + "/FRMAbout.frm"), second.at("FRMAbout.frm"));
    EXPECT_EQ(ReadFile(folder + "/frmAbout.frm"), second.at("FRMAbout.frm")) << "the one file was not removed";
    for (const char* named : {"FRMAbout.frm", "modMain.bas"}) EXPECT_TRUE(IsRegularFile(folder + "/" + named));
}

// A form renamed in case only between builds and back (frmAbout, FRMAbout, frmAbout, FRMAbout): the
// tool's file under the other spelling is replaced or removed as stale, never kept aside as the
// user's, where the file system tells the spellings apart and where it is case-blind (its driver
// numbering each spelling anew, as exFAT through FUSE does). Each record names every file it left.
TEST_F(DiskPublishing, AFormRenamedInCaseOnlyAndBackIsNeverKeptAsTheUsers) {
    for (const bool caseBlind : {false, true}) {
        SCOPED_TRACE(caseBlind ? "case-blind" : "case-keeping");
        fs::remove_all(app);
        DiskFileStore store;
        if (caseBlind) store.UsePublishCalls(CaseBlindCalls());
        int runs = 0;
        for (const FolderFiles* files : {&first, &second, &first, &second}) {
            SCOPED_TRACE(++runs);
            const StoreRun run = RunStore(store, app, *files);
            EXPECT_EQ(run.Failure, std::nullopt);
            EXPECT_EQ(run.Edited, std::vector<KeptEdit>{});
            EXPECT_EQ(run.Kept, std::vector<KeptEdit>{});
            EXPECT_EQ(FilesIn(folder), *files);
            const auto record = ParseRecord(RecordKind::Written, ReadFile(folder + "/.redere6-written"));
            ASSERT_TRUE(record);
            EXPECT_EQ(record->Names, NamesIn(*files));
        }
    }
}

// A path-based FUSE driver of exFAT numbers one file differently for each spelling of its name:
// identity cannot tell that "FRMAbout.frm" is the tool's own "frmAbout.frm", its record's stamp can.
TEST_F(DiskPublishing, OnADriverThatNumbersEachSpellingAFormRenamedInCaseOnlyIsTheToolsOwnAndStays) {
    for (const bool sameBytes : {false, true}) {
        SCOPED_TRACE(sameBytes ? "the form's bytes unchanged" : "the form's bytes changed");
        fs::remove_all(app);
        DiskFileStore store;
        store.UsePublishCalls(CaseBlindCalls());
        ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
        FolderFiles renamed = second;
        if (sameBytes) renamed["FRMAbout.frm"] = first.at("frmAbout.frm");

        const StoreRun run = RunStore(store, app, renamed);
        EXPECT_EQ(run.Failure, std::nullopt);
        EXPECT_EQ(run.Edited, std::vector<KeptEdit>{});
        EXPECT_EQ(run.Kept, std::vector<KeptEdit>{}) << "nothing is called a file no run wrote";
        EXPECT_EQ(FilesIn(folder), renamed);
        const auto record = ParseRecord(RecordKind::Written, ReadFile(folder + "/.redere6-written"));
        ASSERT_TRUE(record);
        for (const std::string& name : record->Names) EXPECT_TRUE(IsRegularFile(folder + "/" + name)) << name;
    }
}

TEST_F(DiskPublishing, AFileTheUserEditedIsKeptUnderANewNameAndNeverOverwritten) {
    DiskFileStore store;
    const FolderFiles withScript{
        {"prog.idc", "static main() {}\n"}, {"modMain.bas", "Sub Main()\r\n"}, {"prog.txt", "report\r\n"}};
    const FolderFiles withoutScript{{"modMain.bas", "Sub Main()\r\nEnd Sub\r\n"}, {"prog.txt", "report 2\r\n"}};
    ASSERT_EQ(RunStore(store, app, withScript).Failure, std::nullopt);
    WriteFile(folder + "/prog.idc", "static main() {}\n// my notes\n");
    WriteFile(folder + "/modMain.bas", "Sub Main()\r\n  MsgBox 1\r\n");

    const StoreRun edited = RunStore(store, app, withoutScript);
    EXPECT_EQ(edited.Failure, std::nullopt);
    EXPECT_EQ(edited.Edited,
              (std::vector<KeptEdit>{{"modMain.bas", "modMain.bas.edited"}, {"prog.idc", "prog.idc.edited"}}));
    EXPECT_EQ(FilesIn(folder), (FolderFiles{{"modMain.bas", "Sub Main()\r\nEnd Sub\r\n"},
                                            {"modMain.bas.edited", "Sub Main()\r\n  MsgBox 1\r\n"},
                                            {"prog.idc.edited", "static main() {}\n// my notes\n"},
                                            {"prog.txt", "report 2\r\n"}}));

    // Edited again: the copy kept before stays, the new one takes the next name. An unedited file
    // of the record goes as before.
    WriteFile(folder + "/modMain.bas", "Sub Main()\r\n  MsgBox 2\r\n");
    const StoreRun editedAgain = RunStore(store, app, withScript);
    EXPECT_EQ(editedAgain.Edited, (std::vector<KeptEdit>{{"modMain.bas", "modMain.bas.edited_2"}}));
    EXPECT_EQ(ReadFile(folder + "/modMain.bas.edited"), "Sub Main()\r\n  MsgBox 1\r\n");
    EXPECT_EQ(ReadFile(folder + "/modMain.bas.edited_2"), "Sub Main()\r\n  MsgBox 2\r\n");
    EXPECT_EQ(ReadFile(folder + "/modMain.bas"), "Sub Main()\r\n");
    EXPECT_EQ(RunStore(store, app, withoutScript).Edited, std::vector<KeptEdit>{});
    EXPECT_FALSE(fs::exists(folder + "/prog.idc")) << "written by the tool and left as it was: stale";
}

TEST_F(DiskPublishing, ARecordOfTheVersionWithoutStampsIsReadAndItsFilesAreTheToolsOwn) {
    const std::string old =
        "REDERE6 WRITTEN 1\ntarget " + std::string("70726f672e657865") + "\nfrmOld.frm\nprog.txt\nEND\n";
    const auto record = ParseRecord(RecordKind::Written, old);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->TargetFileName, "prog.exe");
    EXPECT_EQ(record->Names, (std::vector<std::string>{"frmOld.frm", "prog.txt"}));
    EXPECT_TRUE(record->Stamps.empty());

    OutputRecord stamped{
        "prog.exe", {"a.frm", "b.bas"}, {{"a.frm", {12, 1'700'000'000'123'456'789}}, {"b.bas", {0, 5}}}};
    EXPECT_EQ(ParseRecord(RecordKind::Written, RecordText(RecordKind::Written, stamped)), stamped);
    for (const char* broken : {"a.frm\t12\n", "a.frm\t12\tx\n", "a.frm\t-1\t5\n", "a.frm\t\t5\n"})
        EXPECT_EQ(ParseRecord(RecordKind::Written,
                              "REDERE6 WRITTEN 2\ntarget 70726f672e657865\n" + std::string(broken) + "END\n"),
                  std::nullopt)
            << broken;

    fs::create_directories(folder);
    WriteFile(folder + "/.redere6-written", old);
    WriteFile(folder + "/frmOld.frm", "whatever it holds");
    // Its run wrote the files before the record.
    const auto recorded = fs::last_write_time(folder + "/.redere6-written");
    fs::last_write_time(folder + "/frmOld.frm", recorded - std::chrono::seconds(10));
    DiskFileStore store;
    const StoreRun run = RunStore(store, app, second);
    EXPECT_EQ(run.Edited, std::vector<KeptEdit>{});
    EXPECT_EQ(FilesIn(folder), second);
}

// A version-2 record's checksums were made by another checksum: its files are judged by their
// size and time, so an upgrade keeps aside only what was edited after the record.
TEST_F(DiskPublishing, AnUpgradeFromAVersion2FolderKeepsAsideOnlyTheFilesEditedSince) {
    DiskFileStore store;
    ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
    auto record = ParseRecord(RecordKind::Written, ReadFile(folder + "/.redere6-written"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(ReadFile(folder + "/.redere6-written").starts_with("REDERE6 WRITTEN 3\n"));
    // As the earlier version wrote it: the same names and sizes, checksums of its own.
    std::string old = RecordText(RecordKind::Written, *record);
    old.replace(0, old.find('\n'), "REDERE6 WRITTEN 2");
    for (auto& [name, stamp] : record->Stamps) {
        const std::string line = name + "\t" + std::to_string(stamp.Size) + "\t";
        const std::size_t at = old.find(line) + line.size();
        old.replace(at, old.find('\n', at) - at, "5eed");
    }
    const auto recorded = fs::last_write_time(folder + "/.redere6-written");
    WriteFile(folder + "/.redere6-written", old);
    fs::last_write_time(folder + "/.redere6-written", recorded);
    EXPECT_FALSE(ParseRecord(RecordKind::Written, old)->Checksummed);

    EXPECT_EQ(RunStore(store, app, first).Edited, std::vector<KeptEdit>{}) << "nothing was edited";
    EXPECT_EQ(FilesIn(folder), first);
    EXPECT_TRUE(ReadFile(folder + "/.redere6-written").starts_with("REDERE6 WRITTEN 3\n"));

    // Once more under a version-2 record: one file changed in size, one in a letter after the record.
    WriteFile(folder + "/.redere6-written", old);
    const auto rewritten = fs::last_write_time(folder + "/.redere6-written");
    for (const auto& [name, bytes] : first)
        fs::last_write_time(folder + "/" + name, rewritten - std::chrono::seconds(10));
    WriteFile(folder + "/prog.txt", "report, and notes\r\n");
    WriteFile(folder + "/modMain.bas", "Attribute VB_Name = \"modMaiN\"\r\n");
    fs::last_write_time(folder + "/modMain.bas", rewritten + std::chrono::seconds(10));
    const StoreRun run = RunStore(store, app, first);
    EXPECT_EQ(run.Edited,
              (std::vector<KeptEdit>{{"modMain.bas", "modMain.bas.edited"}, {"prog.txt", "prog.txt.edited"}}));
}

// A stamp is taken from the bytes as they are written, appended text and pieces alike: it is what
// reading the file back gives, and a same-size edit of one letter tells.
TEST_F(DiskPublishing, AStampTakenAsTheBytesAreWrittenIsTheFilesOwnAndTellsAOneLetterEdit) {
    DiskFileStore store;
    store.MakeFolders(app, "");
    FolderClaim claim = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
    ASSERT_TRUE(claim.Hold);
    {
        auto file = store.Open({*claim.Hold, "prog.txt"}, WriteAt::Create);
        ASSERT_TRUE(file);
        file->WriteLine("first");
        ASSERT_TRUE(file->Close());
        auto more = store.Open({*claim.Hold, "prog.txt"}, WriteAt::Append);
        ASSERT_TRUE(more);
        for (int i = 0; i < 20000; ++i) more->WriteCleanLine("a longer line of the report, many blocks long");
        ASSERT_TRUE(more->Close());
    }
    const std::string piece(100000, 'p');
    ASSERT_TRUE(store.WriteBytes({*claim.Hold, "frmMain.frx"},
                                 std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size())));
    ASSERT_TRUE(store.Publish(*claim.Hold));
    const auto record = ParseRecord(RecordKind::Written, ReadFile(folder + "/.redere6-written"));
    ASSERT_TRUE(record);
    for (const std::string name : {"prog.txt", "frmMain.frx"}) {
        const UniqueFd fd(::open((folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC));
        EXPECT_EQ(StampOfFile(fd.Get()), record->Stamps.at(name)) << name;
    }

    claim.Hold.reset();
    std::string edited = ReadFile(folder + "/frmMain.frx");
    edited[50000] = 'q';
    WriteFile(folder + "/frmMain.frx", edited);
    EXPECT_EQ(RunStore(store, app, {{"prog.txt", "x"}}).Edited,
              (std::vector<KeptEdit>{{"frmMain.frx", "frmMain.frx.edited"}}));
}

// A record without stamps cannot tell contents: a file of it changed after the record was written
// was edited, and is kept.
TEST_F(DiskPublishing, UnderARecordWithoutStampsAFileChangedAfterTheRecordIsKept) {
    const auto recorded = WriteUnstampedFolder(-std::chrono::seconds(10));
    fs::last_write_time(folder + "/frmOld.frm", recorded + std::chrono::seconds(10));
    fs::last_write_time(folder + "/modMain.bas", recorded + std::chrono::seconds(10));

    DiskFileStore store;
    const StoreRun run = RunStore(store, app, second);
    EXPECT_EQ(run.Failure, std::nullopt);
    const std::vector<KeptEdit> kept{{"modMain.bas", "modMain.bas.edited"}, {"frmOld.frm", "frmOld.frm.edited"}};
    EXPECT_EQ(run.Kept, kept);
    FolderFiles expected = second;
    expected.emplace("modMain.bas.edited", "old module");
    expected.emplace("frmOld.frm.edited", "old form");
    EXPECT_EQ(FilesIn(folder), expected);
}

// A regular file at a name the run writes that no run of the tool wrote there (in a folder without
// a record, or one its record does not name) is the user's: moved aside, never replaced.
TEST_F(DiskPublishing, AFileNoRunWroteAtANameTheRunWritesIsKeptAside) {
    fs::create_directories(folder);
    WriteFile(folder + "/prog.txt", "my own notes");
    DiskFileStore store;
    const StoreRun fresh = RunStore(store, app, first);
    EXPECT_EQ(fresh.Failure, std::nullopt);
    EXPECT_EQ(fresh.Edited, std::vector<KeptEdit>{}) << "the claim cannot know the names the run writes";
    EXPECT_EQ(fresh.Kept, (std::vector<KeptEdit>{{"prog.txt", "prog.txt.edited", KeptEdit::Why::NotWritten}}));
    EXPECT_EQ(ReadFile(folder + "/prog.txt.edited"), "my own notes");
    EXPECT_EQ(ReadFile(folder + "/prog.txt"), first.at("prog.txt"));

    // Beside a record that does not name it.
    WriteFile(folder + "/FRMAbout.frm", "a form of mine");
    const StoreRun next = RunStore(store, app, second);
    EXPECT_EQ(next.Kept, (std::vector<KeptEdit>{{"FRMAbout.frm", "FRMAbout.frm.edited", KeptEdit::Why::NotWritten}}));
    EXPECT_EQ(ReadFile(folder + "/FRMAbout.frm.edited"), "a form of mine");
    EXPECT_EQ(ReadFile(folder + "/FRMAbout.frm"), second.at("FRMAbout.frm"));
}

// The tool never makes a link: one at a stale name of the record is whoever put it there's.
TEST_F(DiskPublishing, ALinkAtAStaleNameOfTheRecordStays) {
    DiskFileStore store;
    ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
    WriteFile(temp.Path() + "/shared.bas", "shared");
    fs::remove(folder + "/modMain.bas");
    fs::create_symlink(temp.Path() + "/shared.bas", folder + "/modMain.bas");

    ASSERT_EQ(RunStore(store, app, {{"prog.vbp", "\r\n"}, {"prog.txt", "report\r\n"}}).Failure, std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder + "/modMain.bas"));
    EXPECT_EQ(ReadFile(temp.Path() + "/shared.bas"), "shared");
    EXPECT_FALSE(fs::exists(folder + "/frmAbout.frm")) << "the tool's own stale file goes";
}

TEST_F(DiskPublishing, AnUnfinishedPublishingThatCannotCompleteIsDroppedWithANotice) {
    DiskFileStore store;
    // A run killed as it moved its files in, and a folder put in the way since.
    KillSecondRunAfterItsFirstMove(store);
    ASSERT_TRUE(fs::exists(extract + "/.prog.redere6-run/.redere6-publish"));
    fs::remove(folder + "/modMain.bas");
    fs::create_directory(folder + "/modMain.bas");

    const StoreRun next = RunStore(store, app, first);
    EXPECT_EQ(next.State, FolderClaim::Status::Held);
    EXPECT_EQ(next.Notice,
              "The unfinished output of an earlier run was dropped: a folder or other file that is no regular file "
              "stands at " +
                  folder + "/modMain.bas");
    EXPECT_EQ(next.Failure, (StoreFailure{"publish", folder + "/modMain.bas", "a folder stands in its place"}));
    fs::remove(folder + "/modMain.bas");
    EXPECT_EQ(RunStore(store, app, first).Failure, std::nullopt);
    EXPECT_EQ(FilesIn(folder), first) << "the dropped publishing's file of another case goes as the tool's own";
}

// The calls a publishing makes, as "sync NAME" (a file of the run's folder, a record, "run folder"
// or "output folder") and "rename NAME", "rename refusing NAME", "unlink NAME".
void WatchPublishingCalls(DiskFileStore& store, const std::string& runFolder, const std::string& outputFolder,
                          std::vector<std::string>& calls) {
    store.UsePublishCalls(
        WatchedCalls(SystemPublishCalls(), [&calls, runFolder, outputFolder](const PublishCall& call) {
            if (call.Kind == "sync file" || call.Kind == "sync folder") {
                const auto synced = IdentityOfFd(call.Fd);
                std::string what = "?";
                if (synced == IdentityOfPathNamed(runFolder)) what = "run folder";
                if (synced == IdentityOfPathNamed(outputFolder)) what = "output folder";
                for (const auto& entry : fs::directory_iterator(runFolder))
                    if (IdentityOfPathNamed(entry.path().string()) == synced) what = entry.path().filename().string();
                calls.push_back("sync " + what);
            } else if (call.Kind == "rename" || call.Kind == "rename refusing" || call.Kind == "unlink") {
                calls.push_back(call.Kind + " " + call.Name);
            }
            return 0;
        }));
}

// Each sync is the system's call itself, seen as made: every file, both records and the run's
// folder before the first rename that relies on them, the output folder after the last.
TEST_F(DiskPublishing, EachFileBothRecordsAndBothFoldersAreSyncedBeforeTheStepThatReliesOnThem) {
    DiskFileStore store;
    FolderFiles withOld = first;
    withOld.emplace("modOld.bas", "Sub Old()\r\n");
    ASSERT_EQ(RunStore(store, app, withOld).Failure, std::nullopt);
    std::vector<std::string> calls;
    WatchPublishingCalls(store, extract + "/.prog.redere6-run", folder, calls);
    ASSERT_EQ(RunStore(store, app, second).Failure, std::nullopt);
    ASSERT_EQ(FilesIn(folder), second);

    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    const auto firstRename = std::find_if(calls.begin(), calls.end(),
                                          [](const std::string& call) {
                                              return call.starts_with("rename") &&
                                                     call != "rename .redere6-publish-draft" &&
                                                     !call.starts_with("rename refusing .redere6-");
                                          }) -
                             calls.begin();
    const long end = static_cast<long>(calls.size());
    for (const char* record : {"sync .redere6-publish-draft", "sync .redere6-written"}) {
        for (const auto& [name, bytes] : second)
            EXPECT_LT(at("sync " + name), at(record)) << name << " before " << record;
        EXPECT_LT(at(record), at("sync run folder")) << record;
    }
    // The publish record is named only after the run folder is synced, and that name is synced too.
    const auto named = at("rename .redere6-publish-draft");
    EXPECT_LT(at("sync run folder"), named);
    const auto syncedAgain = std::find(calls.begin() + named, calls.end(), "sync run folder") - calls.begin();
    EXPECT_LT(syncedAgain, firstRename);
    EXPECT_LT(at("rename .redere6-written"), at("sync output folder"));
    EXPECT_LT(at("unlink modOld.bas"), at("sync output folder")) << "the stale file's removal is synced too";
    EXPECT_LT(at("sync output folder"), at("unlink .redere6-publish"))
        << "the record stays until the folder is durable";
    EXPECT_LT(at("unlink .redere6-publish"), end);
}

// Every kept name is chosen before the first rename, past the highest copy that stands, without a
// cap: a file edited after every run never stops the publishing half-way.
TEST_F(DiskPublishing, AThousandKeptCopiesOfAFileLeaveTheNextNumberToTheNextEdit) {
    DiskFileStore store;
    ASSERT_EQ(RunStore(store, app, {{"a.txt", "a\r\n"}, {"t.txt", "one\r\n"}}).Failure, std::nullopt);
    for (int index = 1; index <= 1000; ++index)
        WriteFile(folder + "/" + FolderNameAt("t.txt.edited", index), "copy " + std::to_string(index));
    WriteFile(folder + "/t.txt", "one, edited\r\n");

    const StoreRun run = RunStore(store, app, {{"a.txt", "a 2\r\n"}, {"t.txt", "two\r\n"}});
    EXPECT_EQ(run.Failure, std::nullopt);
    const std::vector<KeptEdit> kept{{"t.txt", "t.txt.edited_1001"}};
    EXPECT_EQ(run.Edited, kept);
    EXPECT_EQ(run.Kept, kept);
    EXPECT_EQ(ReadFile(folder + "/t.txt.edited_1001"), "one, edited\r\n");
    EXPECT_EQ(ReadFile(folder + "/t.txt.edited_1000"), "copy 1000");
    EXPECT_EQ(ReadFile(folder + "/t.txt"), "two\r\n");
    EXPECT_EQ(ReadFile(folder + "/a.txt"), "a 2\r\n");
}

// A file the user saves once the publishing is recorded is looked at again right before it is
// replaced or removed: a save is never lost, whether the look again shows it (the file stays, or is
// kept aside) or fails (the run says so, and the next run keeps the save too).
TEST_F(DiskPublishing, ASaveWhileTheFilesAreMovedInIsNeverLost) {
    const FolderFiles earlier{{"a.txt", "a\r\n"}, {"modMain.bas", "Attribute\r\n"}, {"modOld.bas", "Sub Old()\r\n"}};
    const FolderFiles later{{"a.txt", "a 2\r\n"}, {"modMain.bas", "Attribute\r\nSub Main()\r\n"}};
    const std::string mine = "the user's save\r\n";
    struct Case {
        const char* Name;
        const char* Saved;
        const char* AtCall;  // the call the save comes at, once the publishing is recorded
        const char* AtName;  // the name that call takes
        int Error;           // how that call fails; 0 when it does not
        bool Done;
        std::size_t InPlace;  // the files in place when it failed before every one was
    };
    const Case cases[] = {
        {"a stale file, as the first file is moved in", "modOld.bas", "rename", "a.txt", 0, true, 2},
        {"a file moved over, as the first file is moved in", "modMain.bas", "rename", "a.txt", 0, true, 2},
        {"a stale file, as its look again fails", "modOld.bas", "status", "modOld.bas", EIO, false, 2},
        {"a file moved over, as its look again fails", "modMain.bas", "status", "modMain.bas", EIO, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(app);
        DiskFileStore store;
        ASSERT_TRUE(RunStore(store, app, earlier).Done());
        bool recorded = false, saved = false;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (call.Kind == "rename" && call.Name == kPublishDraftName) recorded = true;
            if (!recorded || saved || call.Kind != c.AtCall || call.Name != c.AtName) return 0;
            // A look at the run's file of that name is none of the output folder's.
            if (call.Kind == "status" && IdentityOfFd(call.Fd) != IdentityOfPathNamed(folder)) return 0;
            saved = true;
            WriteFile(folder + "/" + c.Saved, mine);
            return c.Error;
        }));
        const StoreRun run = RunStore(store, app, later);
        ASSERT_TRUE(saved);
        EXPECT_EQ(run.Done(), c.Done);
        // Failed once every file was moved in: published, its last steps left to the next run;
        // before, a failure that says how many files are in place.
        if (!c.Done && c.InPlace == later.size()) {
            EXPECT_EQ(run.Failure, std::nullopt);
            ASSERT_TRUE(run.LeftToComplete);
            EXPECT_EQ(run.LeftToComplete->Path, folder + "/" + c.Saved);
            EXPECT_EQ(run.LeftToComplete->Reason, "Input/output error");
        } else if (!c.Done) {
            EXPECT_EQ(run.LeftToComplete, std::nullopt);
            ASSERT_TRUE(run.Failure);
            EXPECT_EQ(run.Failure->Path, folder + "/" + c.Saved);
            EXPECT_EQ(run.Failure->Reason, "Input/output error; " + std::to_string(c.InPlace) + " of the " +
                                               std::to_string(later.size()) + " new files are in place" +
                                               (c.InPlace == 0 ? "; the previous output stands" : "") +
                                               "; the next run of this target moves the rest");
        }
        const auto holdsTheSave = [&] {
            const FolderFiles files = FilesIn(folder);
            return std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.second == mine; });
        };
        EXPECT_TRUE(holdsTheSave()) << "the save is kept";

        DiskFileStore next;
        ASSERT_TRUE(RunStore(next, app, later).Done());
        EXPECT_TRUE(holdsTheSave()) << "the next run keeps the save too";
        for (const auto& [name, bytes] : later) EXPECT_EQ(ReadFile(folder + "/" + name), bytes);
    }
}

// A look that fails after the first file was moved in is told as the failed read it is, not as a
// file replaced or gone: the check that each file moved in stands as the run's, and the completion
// of a recorded publishing that finds a file moved in already.
TEST_F(DiskPublishing, ALookThatFailsAfterTheFirstRenameIsToldAsAFailedRead) {
    const FolderFiles earlier{{"a.txt", "a\r\n"}, {"modMain.bas", "Attribute\r\n"}};
    const FolderFiles later{{"a.txt", "a 2\r\n"}, {"modMain.bas", "Attribute\r\nSub Main()\r\n"}};
    const std::string failedRead = "cannot read " + folder + "/a.txt: Input/output error";
    // Fails the `nth` look at a.txt in the output folder from the first call `from` takes on (from
    // the first call when empty). Each kind of call holds its own copy of the watch: the count is shared.
    const auto failingLook = [&](DiskFileStore& store, const std::string& from, int nth) {
        const auto looks = std::make_shared<int>(0);
        const auto watching = std::make_shared<bool>(from.empty());
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [=, this](const PublishCall& call) {
            *watching = *watching || call.Name == from;
            const bool look =
                call.Kind == "status" && call.Name == "a.txt" && IdentityOfFd(call.Fd) == IdentityOfPathNamed(folder);
            return *watching && look && ++*looks == nth ? EIO : 0;
        }));
    };
    {
        SCOPED_TRACE("the file moved in, looked at once the moves are done");
        DiskFileStore store;
        ASSERT_TRUE(RunStore(store, app, earlier).Done());
        failingLook(store, kPublishDraftName, 2);
        const StoreRun run = RunStore(store, app, later);
        ASSERT_TRUE(run.LeftToComplete);
        EXPECT_EQ(StoreFailureText(*run.LeftToComplete), failedRead);
    }
    {
        SCOPED_TRACE("a file moved in before the publishing was cut short, looked at by its completion");
        fs::remove_all(app);
        DiskFileStore store;
        ASSERT_TRUE(RunStore(store, app, earlier).Done());
        KillAt(store, later, MoveOf("modMain.bas"));
        ASSERT_EQ(ReadFile(folder + "/a.txt"), later.at("a.txt"));
        DiskFileStore next;
        failingLook(next, "", 1);
        const StoreRun run = RunStore(next, app, later);
        EXPECT_TRUE(run.Notice.starts_with("The unfinished output of an earlier run was dropped: " + failedRead))
            << run.Notice;
    }
}

TEST_F(DiskPublishing, AFileThatCannotBeReadToCompareIsKeptWithTheSystemsReason) {
    DiskFileStore store;
    ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [this](const PublishCall& call) {
        const bool output = IdentityOfFd(call.Fd) == IdentityOfPathNamed(folder);
        return call.Kind == "open" && output && call.Name == "modMain.bas" ? EACCES : 0;
    }));
    const StoreRun run = RunStore(store, app, second);
    EXPECT_EQ(run.Failure, std::nullopt);
    const std::vector<KeptEdit> kept{
        {"modMain.bas", "modMain.bas.edited", KeptEdit::Why::Unreadable, "Permission denied"}};
    EXPECT_EQ(run.Edited, kept);
    EXPECT_EQ(run.Kept, kept);
    EXPECT_EQ(ReadFile(folder + "/modMain.bas.edited"), first.at("modMain.bas"));
    EXPECT_EQ(ReadFile(folder + "/modMain.bas"), second.at("modMain.bas"));
}

// The claim's reading of the previous output serves the publishing: each file is read once a run,
// and only when its size is the recorded one; one letter changed is an edit all the same.
TEST_F(DiskPublishing, ThePreviousOutputIsReadOnceARunAndAFileOfAnotherSizeNotAtAll) {
    DiskFileStore store;
    ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
    std::string module = first.at("modMain.bas");
    module[module.find("modMain\"")] = 'M';
    WriteFile(folder + "/modMain.bas", module);
    WriteFile(folder + "/prog.txt", "report, longer now\r\n");
    std::map<std::string, int> opened;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        // The records are read by the claim; the files it judges are counted.
        if (call.Kind == "open" && IdentityOfFd(call.Fd) == IdentityOfPathNamed(folder) && !call.Name.starts_with('.'))
            ++opened[call.Name];
        return 0;
    }));

    const StoreRun run = RunStore(store, app, second);
    const std::vector<KeptEdit> kept{{"modMain.bas", "modMain.bas.edited"}, {"prog.txt", "prog.txt.edited"}};
    EXPECT_EQ(run.Edited, kept);
    EXPECT_EQ(run.Kept, kept);
    EXPECT_EQ(ReadFile(folder + "/modMain.bas.edited"), module);
    // A file kept aside is read for the checksum its copy is known by, once, whatever its size.
    EXPECT_EQ(opened,
              (std::map<std::string, int>{{"frmAbout.frm", 1}, {"modMain.bas", 1}, {"prog.txt", 1}, {"prog.vbp", 1}}));
    EXPECT_FALSE(fs::exists(folder + "/frmAbout.frm")) << "read once, judged unedited, removed as stale";
}

// FAT keeps times in 2 seconds: the last files a run wrote carry its record's own time. A time
// equal to the record's is not after it; the next one is.
TEST_F(DiskPublishing, UnderARecordWithoutStampsAFileOfTheRecordsOwnTimeIsNotEdited) {
    const auto recorded = WriteUnstampedFolder(std::chrono::seconds(0));
    fs::last_write_time(folder + "/modMain.bas", recorded + std::chrono::seconds(2));

    DiskFileStore store;
    const StoreRun run = RunStore(store, app, second);
    EXPECT_EQ(run.Failure, std::nullopt);
    EXPECT_EQ(run.Kept, (std::vector<KeptEdit>{{"modMain.bas", "modMain.bas.edited"}}));
    FolderFiles expected = second;
    expected.emplace("modMain.bas.edited", "old module");
    EXPECT_EQ(FilesIn(folder), expected) << "frmOld.frm of the record's own time was the tool's, and went";
}

// A publishing that fails again when the next claim completes it is dropped, never left to refuse
// every later run.
TEST_F(DiskPublishing, AnUnfinishedPublishingThatFailsAgainIsDroppedWithANotice) {
    DiskFileStore store;
    KillSecondRunAfterItsFirstMove(store);
    ASSERT_TRUE(fs::exists(extract + "/.prog.redere6-run/.redere6-publish"));
    ASSERT_TRUE(fs::exists(extract + "/.prog.redere6-run/.redere6-written")) << "moved in last";
    bool claimed = false;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        claimed = claimed || IsRunFolderMade(call);
        return !claimed && IsMoveIn(call) ? EIO : 0;
    }));

    const StoreRun next = RunStore(store, app, first);
    EXPECT_EQ(next.State, FolderClaim::Status::Held);
    EXPECT_EQ(next.Notice, "The unfinished output of an earlier run was dropped: cannot publish " + folder +
                               "/modMain.bas: Input/output error");
    EXPECT_EQ(next.Failure, std::nullopt);
    EXPECT_EQ(FilesIn(folder), first);
}

// The files a dropped publishing had moved in carry its stamps, not the written record's: they
// are the tool's own, in the claim that drops it and in every later run, while a user's edit of
// one of them is still kept: a line added, or one letter changed (the size the same). A file it
// had not moved in yet keeps the written record's stamp, though the publishing's file of that
// name has its size. So under a written record of the earlier version whose checksums were of
// another kind: both records are read whatever their version.
TEST_F(DiskPublishing, TheFilesADroppedPublishingMovedInAreTheToolsOwn) {
    FolderFiles written = second;
    written["prog.vbp"] = "Form=FRMAbout.frm\r\n";
    ASSERT_EQ(written.at("prog.vbp").size(), first.at("prog.vbp").size());
    std::string oneLetter = second.at("modMain.bas");
    oneLetter[oneLetter.find("Main()")] = 'W';
    const struct {
        const char* Name;
        std::string Edited;
        bool Version2;
    } cases[] = {
        {"a line added", second.at("modMain.bas") + "' mine\r\n", false},
        {"one letter changed", oneLetter, false},
        {"a line added, under a version-2 record", second.at("modMain.bas") + "' mine\r\n", true},
        {"one letter changed, under a version-2 record", oneLetter, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(app);
        DiskFileStore store;
        ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
        if (c.Version2) {
            // As the earlier version wrote it: the same names and sizes, checksums of its own.
            const auto record = ParseRecord(RecordKind::Written, ReadFile(folder + "/.redere6-written"));
            ASSERT_TRUE(record);
            std::string old = RecordText(RecordKind::Written, *record);
            old.replace(0, old.find('\n'), "REDERE6 WRITTEN 2");
            const auto recorded = fs::last_write_time(folder + "/.redere6-written");
            WriteFile(folder + "/.redere6-written", old);
            fs::last_write_time(folder + "/.redere6-written", recorded);
        }
        int moves = 0;
        KillAt(store, written, [&moves](const PublishCall& call) { return IsMoveIn(call) && ++moves == 4; });
        ASSERT_EQ(ReadFile(folder + "/prog.txt"), second.at("prog.txt")) << "three files moved in";
        ASSERT_EQ(ReadFile(folder + "/prog.vbp"), first.at("prog.vbp")) << "the fourth not";
        WriteFile(folder + "/modMain.bas", c.Edited);

        // The next claim cannot complete it (the files still to move fail), drops it, and is let go.
        bool claimed = false;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            claimed = claimed || IsRunFolderMade(call);
            return !claimed && call.Kind == "rename" && call.Name.starts_with("prog.") ? EIO : 0;
        }));
        const std::vector<KeptEdit> userEdit{{"modMain.bas", "modMain.bas.edited"}};
        {
            FolderClaim dropping = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
            ASSERT_TRUE(dropping.Hold);
            EXPECT_TRUE(
                dropping.Notice.starts_with("The unfinished output of an earlier run was dropped: cannot publish"))
                << dropping.Notice;
            EXPECT_EQ(dropping.Hold->EditedFiles(), userEdit);
        }
        EXPECT_EQ(store.TakeFailure(), std::nullopt);

        const StoreRun next = RunStore(store, app, written);
        EXPECT_EQ(next.Failure, std::nullopt);
        EXPECT_EQ(next.Edited, userEdit);
        EXPECT_EQ(next.Kept, userEdit);
        FolderFiles expected = written;
        expected.emplace("modMain.bas.edited", c.Edited);
        EXPECT_EQ(FilesIn(folder), expected);
    }
}

// A file a dropped publishing moved in that cannot be looked at would be judged by the earlier
// record alone, an edit in every later run: the claim says it could not be recorded, and keeps the
// run folder with the only record that names the files, however often it fails. The run after
// records or completes it, and keeps none of the tool's files aside.
TEST_F(DiskPublishing, ADropThatCannotBeRecordedKeepsItsFolderForALaterRun) {
    DiskFileStore store;
    ASSERT_EQ(RunStore(store, app, first).Failure, std::nullopt);
    KillAt(store, second, MoveOf("prog.vbp"));
    ASSERT_EQ(ReadFile(folder + "/FRMAbout.frm"), second.at("FRMAbout.frm"));

    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        const bool output = IdentityOfFd(call.Fd) == IdentityOfPathNamed(folder);
        if (call.Kind == "rename" && call.Name == "prog.vbp") return EIO;
        return call.Kind == "open" && output && call.Name == "FRMAbout.frm" ? EIO : 0;
    }));
    for (int twice = 0; twice < 2; ++twice) {
        const FolderClaim dropping = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
        EXPECT_FALSE(dropping.Hold);
        EXPECT_EQ(dropping.Notice, "The unfinished output of an earlier run was dropped: cannot publish " + folder +
                                       "/prog.vbp: Input/output error; the files it put in place could not be "
                                       "recorded (cannot read " +
                                       folder +
                                       "/FRMAbout.frm: Input/output error): the next run of this target records them");
        EXPECT_EQ(store.TakeFailure(), (StoreFailure{"read", folder + "/FRMAbout.frm", "Input/output error", EIO}));
        ASSERT_TRUE(fs::exists(extract + "/.prog.redere6-run/.redere6-publish")) << "the folder and its record stay";
    }

    store.UsePublishCalls(SystemPublishCalls());
    const StoreRun next = RunStore(store, app, second);
    EXPECT_TRUE(next.Done()) << next.Notice;
    EXPECT_EQ(next.Notice, "The unfinished output of an earlier run was completed");
    EXPECT_EQ(next.Edited, std::vector<KeptEdit>{});
    EXPECT_EQ(next.Kept, std::vector<KeptEdit>{});
    EXPECT_EQ(FilesIn(folder), second);
    EXPECT_FALSE(fs::exists(extract + "/.prog.redere6-run"));
}

// A look at the left run folder that fails is never "not begun": the publishing killed after its
// first move is dropped with a notice and its files recorded as the tool's own, never let go
// unsaid with its files judged as edits by the next run.
TEST_F(DiskPublishing, ALookThatFailsAtALeftPublishingIsNoPublishingNotBegun) {
    DiskFileStore store;
    KillSecondRunAfterItsFirstMove(store);
    const std::string runFolder = extract + "/.prog.redere6-run";
    bool failed = false;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        if (failed || call.Kind != "status" || call.Name != kWrittenRecordName || !IsOpenOn(call.Fd, runFolder))
            return 0;
        failed = true;
        return EIO;
    }));
    const StoreRun next = RunStore(store, app, second);
    ASSERT_TRUE(failed);
    EXPECT_EQ(next.Notice,
              "The unfinished output of an earlier run was dropped: cannot read " + folder + ": Input/output error");
    EXPECT_TRUE(next.Done());
    EXPECT_EQ(next.Kept, std::vector<KeptEdit>{}) << "no file of the tool's kept as an edit";
    EXPECT_EQ(FilesIn(folder), second);
}

// The publish record names each copy its plan keeps aside by the bytes kept: it reads back whole,
// and records of the versions before are read still: of version 4, whose kept lines name a file by
// its device and inode (passed by: a remount renumbers them), and of version 3, which names none.
TEST(PublishRecords, NameTheCopiesKeptAsideByTheirBytesAndReadTheVersionsBefore) {
    OutputRecord record{"prog.exe", {"a.bas"}, {{"a.bas", FileStamp{3, 0xabc}}}};
    record.Kept = {
        {KeptEdit{"a.bas", "a.bas.edited_2", KeptEdit::Why::Edited, {}}, 12, 0xfeed, 1700000000, 5},
        {KeptEdit{"b.frm", "b.frm.edited", KeptEdit::Why::Unreadable, "Permission denied"}, 0, std::nullopt, -1, 0}};
    const std::string text = RecordText(RecordKind::Publish, record);
    EXPECT_TRUE(text.starts_with("REDERE6 PUBLISH 5\n")) << text;
    EXPECT_NE(text.find(".kept\ta.bas\ta.bas.edited_2\tedited\t12\tfeed\t1700000000\t5\t\n"), std::string::npos)
        << text;
    EXPECT_EQ(ParseRecord(RecordKind::Publish, text), record);
    // The written record names no copy, and stays of its version.
    const std::string written = RecordText(RecordKind::Written, record);
    EXPECT_TRUE(written.starts_with("REDERE6 WRITTEN 3\n"));
    EXPECT_EQ(written.find(".kept"), std::string::npos);

    const std::string header = "REDERE6 PUBLISH 4\ntarget 70726f672e657865\na.bas\t3\tabc\n";
    const auto fourth = ParseRecord(RecordKind::Publish,
                                    header + ".kept\ta.bas\ta.bas.edited_2\tedited\t7\t99\t12\t1700000000\t5\t\nEND\n");
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->Kept, (std::vector<RecordedKeep>{{KeptEdit{"a.bas", "a.bas.edited_2", KeptEdit::Why::Edited, {}},
                                                        12, std::nullopt, 1700000000, 5}}));
    // A line of version 5 in a record of version 4 is none, nor one of version 4 in version 5.
    EXPECT_EQ(ParseRecord(RecordKind::Publish, "REDERE6 PUBLISH 4" + text.substr(text.find('\n'))), std::nullopt);
    EXPECT_EQ(
        ParseRecord(RecordKind::Publish, "REDERE6 PUBLISH 5" + header.substr(header.find('\n')) +
                                             ".kept\ta.bas\ta.bas.edited_2\tedited\t7\t99\t12\t1700000000\t5\t\nEND\n"),
        std::nullopt);

    std::string before = text.substr(0, text.find(".kept")) + "END\n";
    before.replace(0, before.find('\n'), "REDERE6 PUBLISH 3");
    OutputRecord unkept = record;
    unkept.Kept.clear();
    EXPECT_EQ(ParseRecord(RecordKind::Publish, before), unkept);
    // Of version 3 a kept line is none, and a kept line cut short makes no record.
    EXPECT_EQ(ParseRecord(RecordKind::Publish, "REDERE6 PUBLISH 3" + text.substr(text.find('\n'))), std::nullopt);
    EXPECT_EQ(ParseRecord(RecordKind::Publish, text.substr(0, text.rfind("\t")) + "\nEND\n"), std::nullopt);
    EXPECT_TRUE(IsOfNewerVersion(RecordKind::Publish, "REDERE6 PUBLISH 6\n"));
    EXPECT_FALSE(IsOfNewerVersion(RecordKind::Publish, "REDERE6 PUBLISH 5\n"));
}

// A record that could cost a file is damaged, and read as none (as a record cut short is): a kept
// line whose kept name is the file itself or another file of the record, a name outside the
// folder, a name twice. Its completion would otherwise remove or move the user's edit.
TEST(PublishRecords, AKeptLineThatCouldCostAFileMakesADamagedRecord) {
    const std::string header = "REDERE6 PUBLISH 5\ntarget 70726f672e657865\na.bas\t3\tabc\nb.bas\t3\tabd\n";
    const auto kept = [](const std::string& name, const std::string& keptAs) {
        return ".kept\t" + name + "\t" + keptAs + "\tedited\t4\tfeed\t1\t0\t\n";
    };
    EXPECT_TRUE(ParseRecord(RecordKind::Publish, header + kept("a.bas", "a.bas.edited") + "END\n"));
    const struct {
        const char* what;
        std::string lines;
    } damaged[] = {
        {"the file itself", kept("a.bas", "a.bas")},
        {"another file of the record", kept("a.bas", "b.bas")},
        {"no kept name of its file", kept("a.bas", "b.bas.edited")},
        {"a name outside the folder", kept("../a.bas", "../a.bas.edited")},
        {"a kept name outside the folder", kept("a.bas", "a.bas.edited/../../x")},
        {"a name kept twice", kept("a.bas", "a.bas.edited") + kept("a.bas", "a.bas.edited_2")},
        {"a kept name twice", kept("a.bas", "a.bas.edited") + kept("A.BAS", "a.bas.EDITED")},
        {"a name listed twice", "a.bas\t3\tabc\n"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseRecord(RecordKind::Publish, header + c.lines + "END\n"), std::nullopt);
    }
    // Of version 4 just the same: a kept line naming the file as its own kept name.
    EXPECT_EQ(ParseRecord(RecordKind::Publish,
                          "REDERE6 PUBLISH 4\ntarget 70726f672e657865\na.bas\t3\tabc\n.kept\tb.bas\tb.bas\tedited\t7\t"
                          "99\t4\t1\t0\t\nEND\n"),
              std::nullopt);
}

// A process short of descriptors publishes all the same: the files synced together fit what is
// left of its limit, and a batch that runs out of descriptors is synced as far as it was opened.
TEST_F(DiskPublishing, ARunWithFewDescriptorsLeftIsPublished) {
    FolderFiles many;
    for (int file = 0; file < 100; ++file) many.emplace("m" + std::to_string(file) + ".bas", std::to_string(file));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Here only the exit status tells: a soft limit of 20, of which at most 3 are left at the publishing.
        const rlimit limit{20, 20};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(2);
        DiskFileStore store;
        const StoreRun run = RunStore(store, app, many, [] {
            std::vector<int> taken;
            for (int fd; (fd = ::dup(0)) >= 0;) taken.push_back(fd);
            for (int freed = 0; freed < 3 && !taken.empty(); ++freed, taken.pop_back()) ::close(taken.back());
        });
        ::_exit(run.Failure ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the publishing failed; 2: no limit could be set";
    EXPECT_EQ(FilesIn(folder), many);
}

// The system's syncs of many files answer for each file in the order given, whether this thread
// syncs them all or helpers share them: one that cannot be synced is told at its own place, and the
// others are synced.
TEST(SyncFilesTogether, AnswersForEachFileInItsPlace) {
    const std::string folder = ::testing::TempDir() + "/sync-together";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<int> fds;
    for (int file = 0; file < 11; ++file)
        fds.push_back(::open((folder + "/f" + std::to_string(file)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
    const int open = fds[5];
    fds[5] = -1;
    std::vector<int> expected(fds.size(), 0);
    expected[5] = EBADF;
    for (const std::chrono::nanoseconds helpAfter : {std::chrono::nanoseconds(0), std::chrono::nanoseconds::max()}) {
        EXPECT_EQ(SyncFilesTogether(fds, helpAfter), expected) << "helpers after " << helpAfter.count() << " ns";
        EXPECT_TRUE(SyncFilesTogether({}, helpAfter).empty());
    }
    fds[5] = open;
    for (const int fd : fds) ::close(fd);
    fs::remove_all(folder);
}

// A readdir that reads this many entries, then fails with EIO.
int entriesBeforeTheFailure = 0;
struct dirent* FailingReaddir(DIR* dir) {
    if (entriesBeforeTheFailure-- > 0) return ::readdir(dir);
    errno = EIO;
    return nullptr;
}

// The system's listing fails when a readdir fails, wherever in the folder: a part of a listing is
// none, and the seam's look through it tells the failure, never fewer names.
TEST(SyncFilesTogether, AFailedReaddirFailsTheListing) {
    const std::string folder = ::testing::TempDir() + "/listed";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"a", "b", "c"}) WriteFile(folder + "/" + name, name);
    const UniqueFd held(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(held.Valid());
    // "." and ".." are entries too: the failure falls before, among and after the names.
    for (const int before : {0, 3, 5}) {
        SCOPED_TRACE(before);
        entriesBeforeTheFailure = before;
        std::vector<std::string> names{"stale"};
        errno = 0;
        EXPECT_EQ(ListEntryNames(held.Get(), names, FailingReaddir), -1);
        EXPECT_EQ(errno, EIO);
        EXPECT_TRUE(names.empty());
    }
    PublishCalls calls = SystemPublishCalls();
    calls.List = [](int fd, std::vector<std::string>& names) {
        entriesBeforeTheFailure = 4;
        return ListEntryNames(fd, names, FailingReaddir);
    };
    const auto looked = EntryNamesOf(calls, held.Get());
    EXPECT_TRUE(looked.Failed());
    EXPECT_EQ(looked.Error(), EIO);
    std::vector<std::string> names;
    ASSERT_EQ(ListEntryNames(held.Get(), names), 0);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    fs::remove_all(folder);
}

// The system's own seam hands on a readdir the kernel fails: a folder held by O_PATH opens as a
// walk, and its first read answers EBADF, which the seam's listing tells, never as a folder empty.
TEST(SyncFilesTogether, TheSystemsListingTellsAReaddirTheKernelFails) {
    const std::string folder = ::testing::TempDir() + "/listed-by-path";
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteFile(folder + "/a", "a");
    const UniqueFd pathOnly(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(pathOnly.Valid());
    std::vector<std::string> names{"stale"};
    errno = 0;
    EXPECT_EQ(SystemPublishCalls().List(pathOnly.Get(), names), -1);
    EXPECT_EQ(errno, EBADF);
    EXPECT_TRUE(names.empty());
    const auto looked = EntryNamesOf(SystemPublishCalls(), pathOnly.Get());
    ASSERT_TRUE(looked.Failed());
    EXPECT_EQ(looked.Error(), EBADF);
    fs::remove_all(folder);
}

}  // namespace
