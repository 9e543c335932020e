// One publishing, two stores: the same runs on the disk store and on the memory store leave the
// same files and keep the same edits aside, so that whole-run tests in memory test the disk's rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PlantedEntries.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreFailures.h"

namespace {

using namespace redere6;
using namespace testplant;

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The files directly in a memory store's folder, as FilesIn lists a disk folder.
FolderFiles FilesInMemory(const MemoryFileStore& memory, const std::string& folder) {
    FolderFiles files;
    for (const auto& [path, bytes] : memory.Files())
        if (path.starts_with(folder) && path.find('/', folder.size()) == std::string::npos)
            files[path.substr(folder.size())] = bytes;
    return files;
}

// A store with its output folder of "prog.exe", and how a user changes it and what it holds.
struct Side {
    FileStore& Store;
    std::string App;
    std::string Folder;  // the output folder, "APP/Extract/prog/"
    std::function<void(const std::string& name, const std::string& bytes)> Plant;  // a user's file
    std::function<void(const std::string& name)> PlantFolder;                      // a user's folder
    std::function<FolderFiles()> Files;  // directly in the output folder, the tool's own left out
};

// What a run did: the edits its claim foresaw and those its publishing kept aside, each as
// "NAME > KEPT AS (why)", and why it failed.
struct RunSeen {
    std::vector<std::string> Foreseen, Kept;
    std::optional<StoreFailure> Failure;
};

std::vector<std::string> Texts(const std::vector<KeptEdit>& edits) {
    std::vector<std::string> texts;
    for (const KeptEdit& edit : edits)
        texts.push_back(edit.Name + " > " + edit.KeptAs +
                        (edit.Reason == KeptEdit::Why::Edited ? " (edited)" : " (not written)"));
    return texts;
}

RunSeen RunOn(Side& side, const FolderFiles& files) {
    RunSeen seen;
    FolderClaim claim = side.Store.ClaimFolder(side.App, {"prog", "prog.exe", std::nullopt});
    EXPECT_EQ(claim.State, FolderClaim::Status::Held);
    if (claim.Hold) {
        seen.Foreseen = Texts(claim.Hold->EditedFiles());
        for (const auto& [name, bytes] : files) EXPECT_TRUE(side.Store.WriteBytes({*claim.Hold, name}, BytesOf(bytes)));
        side.Store.Publish(*claim.Hold);
        seen.Kept = Texts(claim.Hold->KeptFiles());
    }
    seen.Failure = side.Store.TakeFailure();
    return seen;
}

// Runs one after another on one folder, each after what a user did to it.
struct Step {
    const char* What;
    FolderFiles UserFiles;        // written by the user before the run
    FolderFiles Written;          // by the run
    std::set<std::string> Names;  // in the output folder after it
    std::vector<std::string> Kept;
    const char* RefusedAt = nullptr;  // the name a folder stands at, refusing the publishing
};

TEST(PublishingStores, DiskAndMemoryPublishAlike) {
    TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    const std::string module = "Attribute VB_Name = \"modMain\"\r\n";
    const FolderFiles first{
        {"prog.vbp", "Module=modMain\r\n"}, {"frmAbout.frm", "VERSION 5.00\r\n"}, {"modMain.bas", module}};
    FolderFiles withoutForm = first, withoutProject = first, otherCase = first, withReport = first;
    withoutForm.erase("frmAbout.frm");
    withoutProject.erase("prog.vbp");
    otherCase.erase("frmAbout.frm");
    otherCase["FRMAbout.frm"] = "VERSION 5.00\r\n";
    withReport["prog.txt"] = "report\r\n";
    const std::set<std::string> runs{"frmAbout.frm", "modMain.bas", "prog.vbp"};
    const std::set<std::string> renamed{"FRMAbout.frm", "modMain.bas", "prog.vbp"};
    const std::set<std::string> modules{"modMain.bas", "modMain.bas.edited", "modMain.bas.edited_2",
                                        "MODMAIN.bas.edited_7", "modMain.bas.edited_8"};
    const std::set<std::string> kept{"MODMAIN.bas.edited_7", "frmAbout.frm.edited",  "modMain.bas.edited",
                                     "modMain.bas.edited_2", "modMain.bas.edited_8", "prog.vbp.edited"};
    const auto join = [](std::set<std::string> names, const std::set<std::string>& more) {
        names.insert(more.begin(), more.end());
        return names;
    };
    const Step steps[] = {
        {"a first run", {}, first, runs, {}},
        {"a rerun unchanged", {}, first, runs, {}},
        {"an edit of the same size, told by its checksum",
         {{"modMain.bas", "Attribute VB_Name = \"modMaiN\"\r\n"}},
         first,
         join(runs, {"modMain.bas.edited"}),
         {"modMain.bas > modMain.bas.edited (edited)"}},
        {"a second edit",
         {{"modMain.bas", "mine"}},
         first,
         join(runs, {"modMain.bas.edited", "modMain.bas.edited_2"}),
         {"modMain.bas > modMain.bas.edited_2 (edited)"}},
        {"an edit past the highest kept copy, of any case",
         {{"modMain.bas", "again"}, {"MODMAIN.bas.edited_7", "old"}},
         first,
         join(runs, modules),
         {"modMain.bas > modMain.bas.edited_8 (edited)"}},
        {"a name no longer written is removed", {}, withoutForm, join({"prog.vbp"}, modules), {}},
        {"a user's file at a name the run writes",
         {{"frmAbout.frm", "my form"}},
         first,
         join(runs, join(modules, {"frmAbout.frm.edited"})),
         {"frmAbout.frm > frmAbout.frm.edited (not written)"}},
        {"an edited name no longer written is kept",
         {{"prog.vbp", "my project"}},
         withoutProject,
         join({"frmAbout.frm"}, join(modules, {"frmAbout.frm.edited", "prog.vbp.edited"})),
         {"prog.vbp > prog.vbp.edited (edited)"}},
        {"a name that differs in case alone is the tool's own, removed as stale where names of two cases are two "
         "files",
         {},
         otherCase,
         join(renamed, kept),
         {}},
        {"a folder in the way", {}, withReport, join(renamed, join(kept, {"prog.txt"})), {}, "prog.txt"},
    };
    MemoryFileStore memory;
    DiskFileStore disk;
    const std::string diskApp = temp.Path() + "/app";
    const std::string diskFolder = diskApp + "/Extract/prog/";
    const std::string memoryFolder = "/app/Extract/prog/";
    Side sides[] = {
        {disk, diskApp, diskFolder,
         [&](const std::string& name, const std::string& bytes) { WriteFile(diskFolder + name, bytes); },
         [&](const std::string& name) {
             fs::create_directory(diskFolder + name);
             WriteFile(diskFolder + name + "/inside", "");
         },
         [&] { return FilesIn(diskFolder); }},
        {memory, "/app", memoryFolder,
         [&](const std::string& name, const std::string& bytes) { memory.Plant(memoryFolder + name, bytes); },
         [&](const std::string& name) { memory.Plant(memoryFolder + name + "/inside", {}); },
         [&] {
             // As the disk lists them: a folder as "<other>".
             FolderFiles files;
             for (const auto& [path, bytes] : memory.Files()) {
                 if (!path.starts_with(memoryFolder)) continue;
                 const std::string name = path.substr(memoryFolder.size());
                 const std::size_t slash = name.find('/');
                 files[name.substr(0, slash)] = slash == std::string::npos ? bytes : "<other>";
             }
             return files;
         }},
    };
    ASSERT_TRUE(disk.MakeFolders(diskApp, ""));
    std::vector<FolderFiles> onDisk;
    for (Side& side : sides) {
        const bool isDisk = &side.Store == &disk;
        SCOPED_TRACE(isDisk ? "on disk" : "in memory");
        std::size_t index = 0;
        for (const Step& step : steps) {
            for (const auto& [name, bytes] : step.UserFiles) side.Plant(name, bytes);
            if (step.RefusedAt) side.PlantFolder(step.RefusedAt);
            const RunSeen seen = RunOn(side, step.Written);
            const std::optional<StoreFailure> refusal =
                step.RefusedAt ? std::optional(StoreFailure{"publish", side.Folder + step.RefusedAt,
                                                            "a folder stands in its place"})
                               : std::nullopt;
            EXPECT_EQ(seen.Failure, refusal) << step.What;
            const FolderFiles files = side.Files();
            EXPECT_EQ(NamesIn(files), std::vector<std::string>(step.Names.begin(), step.Names.end())) << step.What;
            EXPECT_EQ(seen.Kept, step.Kept) << step.What;
            std::vector<std::string> edited;
            for (const std::string& text : step.Kept)
                if (text.ends_with("(edited)")) edited.push_back(text);
            EXPECT_EQ(seen.Foreseen, edited) << step.What << ": the claim foresees the edits";
            if (isDisk) {
                onDisk.push_back(files);
            } else if (index < onDisk.size()) {
                EXPECT_EQ(files, onDisk[index]) << step.What << ": the same bytes as on disk";
            }
            ++index;
        }
    }
}

// A user's save between the plan and the move (judged the tool's own, then changed) is kept aside
// as an edit and said, on either store; the file is looked at again right before its own move, so
// a save while earlier files are moved in is kept too.
TEST(PublishingStores, AFileSavedBetweenThePlanAndItsMoveIsKept) {
    TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    const FolderFiles written{
        {"frmAbout.frm", "VERSION 5.00\r\n"}, {"modMain.bas", "Attribute\r\n"}, {"prog.vbp", "Module=modMain\r\n"}};
    struct Case {
        const char* When;
        bool Disk;
        const char* Saved;
        // The call of the disk's publishing the save comes at (the run folder is the one argument),
        // else at the gate.
        std::function<bool(const PublishCall&, const std::string&)> At;
        int AtCount;  // which one of those calls
    };
    const auto runFolderSynced = [](const PublishCall& call, const std::string& runFolder) {
        return IsSyncOf(call, runFolder);
    };
    const auto moved = [](const PublishCall& call, const std::string&) { return IsMoveIn(call); };
    const Case cases[] = {
        {"at the gate, in memory", false, "modMain.bas", nullptr, 0},
        {"at the gate, on disk", true, "modMain.bas", nullptr, 0},
        {"as the run folder is synced", true, "modMain.bas", runFolderSynced, 1},
        {"while an earlier file is moved in", true, "prog.vbp", moved, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.When);
        MemoryFileStore memory;
        DiskFileStore disk;
        const std::string app = c.Disk ? temp.Path() + "/" + std::to_string(&c - cases) : "/app";
        const std::string folder = app + "/Extract/prog/";
        FileStore& store = c.Disk ? static_cast<FileStore&>(disk) : memory;
        if (c.Disk) {
            ASSERT_TRUE(disk.MakeFolders(app, ""));
        }
        const auto files = [&] { return c.Disk ? FilesIn(folder) : FilesInMemory(memory, folder); };
        const auto save = [&] {
            const std::string mine = files().at(c.Saved) + "' mine\r\n";
            if (c.Disk)
                WriteFile(folder + c.Saved, mine);
            else
                memory.Plant(folder + c.Saved, mine);
        };
        const auto run = [&](const PublishGate& gate) {
            FolderClaim claim = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
            EXPECT_TRUE(claim.Hold);
            if (!claim.Hold) return std::vector<std::string>{};
            for (const auto& [name, bytes] : written)
                EXPECT_TRUE(store.WriteBytes({*claim.Hold, name}, BytesOf(bytes)));
            EXPECT_TRUE(store.Publish(*claim.Hold, gate));
            return Texts(claim.Hold->KeptFiles());
        };
        EXPECT_EQ(run({}), std::vector<std::string>{});
        const std::string mine = files().at(c.Saved) + "' mine\r\n";
        int seen = 0;
        if (c.At)
            disk.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
                if (c.At(call, app + "/Extract/.prog.redere6-run") && ++seen == c.AtCount) save();
                return 0;
            }));
        const auto kept = run(c.At ? PublishGate{} : PublishGate([&] {
            save();
            return true;
        }));
        EXPECT_EQ(kept, std::vector<std::string>{std::string(c.Saved) + " > " + c.Saved + ".edited (edited)"});
        FolderFiles expected = written;
        expected[std::string(c.Saved) + ".edited"] = mine;
        EXPECT_EQ(files(), expected);
    }
}

}  // namespace
