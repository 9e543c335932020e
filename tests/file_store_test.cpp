// The disk file store over entries planted where a run writes: a link, a dangling link, a second
// name of a file elsewhere, a FIFO, a folder; output folders that are links; the modes of the
// folders it makes; and claims of a run's folder, on disk and in memory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "platform/store/FolderCalls.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PlantedEntries.h"
#include "tests/StoreFailures.h"
#include "tests/UnclaimedDiskFolder.h"

namespace {

using namespace redere6;
using namespace testplant;

class DiskFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty temp path would turn every path below into one under the file system's root,
        // such as "/app/Extract/t", so the test stops before anything is created.
        ASSERT_FALSE(temp.Path().empty());
        // create_directories also makes app and app/Extract on the way to t, so claims and
        // MakeFolders find Extract already there.
        fs::create_directories(out);
        fs::create_directories(outside);
        // The victim keeps the text "keep" so that later tests can prove no write reached it
        // through a link or a second name.
        WriteFile(victim, "keep");
        // This is made here, after out exists on disk, and not as a plain member, because members
        // are built before SetUp runs.
        unclaimed = std::make_unique<testsupport::UnclaimedDiskFolder>(out);
    }
    // Writes one line through the store; false when it refused the file.
    bool WritePlace(const FilePlace& place, WriteAt mode) {
        // Open gives a falsy handle when the store refuses the place, and then nothing is written.
        auto file = store.Open(place, mode);
        if (!file) return false;
        file->WriteLine("new");
        // The result is Close's, so a failure that shows only when the file is finished still
        // counts as a refusal.
        return file->Close();
    }
    // Writes one line into the output folder itself, as it stands, through no claim.
    bool Write(const std::string& name, WriteAt mode) { return WritePlace({*unclaimed, name}, mode); }

    // Members are set up in the order they are declared, so temp comes first and the path strings
    // below can already use temp.Path().
    TempFolder temp;
    // One store serves a whole test, so a refusal it keeps stays there across calls until
    // TakeFailure takes it.
    DiskFileStore store;
    const std::string app = temp.Path() + "/app";
    const std::string out = temp.Path() + "/app/Extract/t";
    const std::string outside = temp.Path() + "/outside";
    const std::string victim = outside + "/victim.txt";
    std::unique_ptr<testsupport::UnclaimedDiskFolder> unclaimed;
};

// The planted entries are a link to the victim, a link to a file outside that does not exist, a
// second name of the victim, and a FIFO; Create must put a new regular file at each name and never
// open the target behind it.
TEST_F(DiskFileStoreTest, CreateReplacesWhatWasPlantedAndNeverWritesThroughIt) {
    fs::create_symlink(victim, out + "/link.frm");
    fs::create_symlink(outside + "/made.txt", out + "/dangling.bas");
    fs::create_hard_link(victim, out + "/second.cls");
    ::mkfifo((out + "/fifo.txt").c_str(), 0600);
    // Opening a FIFO for writing waits until it has a reader, so the FIFO is opened here before
    // any write and the test stops if that fails.
    FifoDrain drain(out + "/fifo.txt");
    ASSERT_TRUE(drain.Open());
    // The snapshot is taken after planting, so only changes made by the writes below can differ
    // from it.
    const auto before = Snapshot(outside);

    for (const char* name : {"link.frm", "dangling.bas", "second.cls", "fifo.txt"}) {
        EXPECT_TRUE(Write(name, WriteAt::Create)) << name;
        // If the entry is not a regular file, the store wrote through what was planted, and
        // reading it would tell nothing more.
        ASSERT_TRUE(IsRegularFile(out + "/" + name)) << name;
        // WriteLine ends every line with CR LF, so the single line "new" reads back as "new\r\n".
        EXPECT_EQ(ReadFile(out + "/" + name), "new\r\n") << name;
    }
    EXPECT_EQ(Snapshot(outside), before) << "nothing outside the folder is touched";
    // The victim still reading "keep" shows that the second name was replaced and not opened,
    // since writing to it in place would change the victim's one inode.
    EXPECT_EQ(ReadFile(victim), "keep");
}

// Lines reach the disk in blocks: lines across many blocks, one longer than a block, and an
// append after them arrive whole and in order, CR LF after each.
TEST_F(DiskFileStoreTest, LinesOfManyBlocksArriveWholeAndInOrder) {
    const std::string path = out + "/long.txt";
    std::string expected;
    auto file = store.Open({*unclaimed, "long.txt"}, WriteAt::Create);
    ASSERT_TRUE(file);
    // There are 20000 short lines, and the one at k = 7000 is 100000 'x' characters; expected
    // grows in step, with CR LF after each line.
    for (int k = 0; k < 20000; ++k) {
        const std::string line = k == 7000 ? std::string(100000, 'x') : "line " + std::to_string(k);
        file->WriteLine(line);
        expected += line + "\r\n";
    }
    // A lone CR inside a line is written as the text "<CR>", so "a\rb" arrives as "a<CR>b"
    // followed by CR LF, and no bare CR reaches the file.
    file->WriteLine("a\rb");
    expected += "a<CR>b\r\n";
    // The file is read only after Close succeeds, because lines reach the disk in blocks.
    ASSERT_TRUE(file->Close());
    EXPECT_EQ(ReadFile(path), expected);

    // Append keeps every earlier byte and adds after them, so the file becomes expected plus
    // "appended\r\n".
    file = store.Open({*unclaimed, "long.txt"}, WriteAt::Append);
    ASSERT_TRUE(file);
    file->WriteLine("appended");
    ASSERT_TRUE(file->Close());
    EXPECT_EQ(ReadFile(path), expected + "appended\r\n");
}

TEST_F(DiskFileStoreTest, BytesAreWrittenAsTheyAreOverWhateverWasPlanted) {
    std::vector<std::uint8_t> bytes;
    // The bytes are every value from 255 down to 0, once each, including 13, 10 and 0, so any
    // change to line ends or any stop at a NUL would change the result.
    for (int i = 255; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(i));
    const std::string expected(bytes.begin(), bytes.end());
    fs::create_symlink(victim, out + "/link.bmp");
    fs::create_hard_link(victim, out + "/second.ico");
    ::mkfifo((out + "/fifo.gif").c_str(), 0600);
    FifoDrain drain(out + "/fifo.gif");
    ASSERT_TRUE(drain.Open());
    const auto before = Snapshot(outside);

    // new.jpg is the plain case with nothing at its name; the other three meet the link, the
    // second name and the FIFO planted above.
    for (const char* name : {"new.jpg", "link.bmp", "second.ico", "fifo.gif"}) {
        EXPECT_TRUE(store.WriteBytes({*unclaimed, name}, bytes)) << name;
        ASSERT_TRUE(IsRegularFile(out + "/" + name)) << name;
        EXPECT_EQ(ReadFile(out + "/" + name), expected) << name << ": no line ends added, none changed";
    }
    EXPECT_EQ(Snapshot(outside), before);
    fs::create_directory(out + "/folder.wmf");
    // WriteBytes refuses a folder at the file's name and leaves it in place.
    EXPECT_FALSE(store.WriteBytes({*unclaimed, "folder.wmf"}, bytes));
    // WriteBytes does not make a missing parent folder, so a name inside a folder that does not
    // exist is refused.
    EXPECT_FALSE(store.WriteBytes({*unclaimed, "missing/x.emf"}, bytes));
}

// A file given as pieces is their bytes one after the other, in a folder held on disk and in
// memory: empty pieces, a piece larger than the disk store's buffer, and a file the run made
// before it, replaced.
TEST_F(DiskFileStoreTest, PiecesAreWrittenAsOneFileInTheirOrder) {
    const std::vector<std::uint8_t> large(100000, 0xAB);
    const std::vector<std::uint8_t> head{0, 1, 2};
    const std::vector<std::uint8_t> tail{'\r', '\n', 0};
    // The pieces are: an empty piece, head, the 100000-byte large piece, another empty piece, tail
    // with CR LF and NUL, and head again; the expected file is 3 + 100000 + 3 + 3 = 100009 bytes,
    // since empty pieces add nothing.
    const std::span<const std::uint8_t> pieces[] = {{}, head, large, {}, tail, head};
    std::string expected(head.begin(), head.end());
    expected += std::string(large.begin(), large.end()) + std::string(tail.begin(), tail.end());
    expected += std::string(head.begin(), head.end());

    MemoryFileStore memory;
    // The same steps run against the disk store and a MemoryFileStore through the FileStore
    // interface, so both must publish the very same bytes.
    for (FileStore* files : {static_cast<FileStore*>(&store), static_cast<FileStore*>(&memory)}) {
        const bool disk = files == &store;
        SCOPED_TRACE(disk ? "on disk" : "in memory");
        // In memory the root is the plain path "/app", and Files() is keyed by full paths, so path
        // is built from root in both cases.
        const std::string root = disk ? app : "/app";
        const std::string path = root + "/Extract/t/pieces.frx";
        // The file a run wrote with the pieces, once published.
        const auto published = [&](bool madeBefore, BytePieces written) -> std::optional<std::string> {
            // The claim is local to the lambda and ends when it returns, so the second call's
            // claim is not refused as in use.
            FolderClaim claim = files->ClaimFolder(root, {"t", "t.exe", std::nullopt});
            if (!claim.Hold) return std::nullopt;
            // When madeBefore is true, the large piece is first written at the same name, so
            // WritePieces must replace a file this run already made and not add to it.
            if (madeBefore && !files->WriteBytes({*claim.Hold, "pieces.frx"}, large)) return std::nullopt;
            if (!files->WritePieces({*claim.Hold, "pieces.frx"}, written) || !files->Publish(*claim.Hold))
                return std::nullopt;
            // In memory, at() throws when the published file is missing, and that fails the test.
            return disk ? ReadFile(path) : memory.Files().at(path);
        };
        EXPECT_EQ(published(true, pieces), expected);
        // With no pieces at all, the file still exists and is empty rather than missing.
        EXPECT_EQ(published(false, {}), "") << "no piece: an empty file";
    }
}

// A name the run writes again is a new file of its own, whatever inode number the file system gives
// it (one still open on the first keeps the number taken, as tmpfs never reuses one); an append
// goes only into the very file the run made, not one put in its place since.
TEST_F(DiskFileStoreTest, AFileMadeAgainIsWrittenAndOnlyTheFileMadeIsAppendedTo) {
    FolderClaim claim = store.ClaimFolder(app, {"t", "t.exe", std::nullopt});
    ASSERT_TRUE(claim.Hold);
    // Until it is published, a claim writes into the hidden folder ".t.redere6-run" beside t under
    // Extract, so the test reads the files there.
    const std::string run = temp.Path() + "/app/Extract/.t.redere6-run";
    auto first = store.Open({*claim.Hold, "twice.txt"}, WriteAt::Create);
    ASSERT_TRUE(first);
    // The first handle stays open while the same name is created again below.
    first->WriteLine("first");
    EXPECT_TRUE(WritePlace({*claim.Hold, "twice.txt"}, WriteAt::Create)) << "made again: written";
    // The first handle's Close still succeeds, but its line goes into the file that was replaced,
    // which no name leads to any more.
    EXPECT_TRUE(first->Close()) << "the file replaced takes its line, unseen";
    EXPECT_TRUE(WritePlace({*claim.Hold, "twice.txt"}, WriteAt::Append));
    // The append reaches the second file, which already held "new\r\n", and "first" appears
    // nowhere at the name.
    EXPECT_EQ(ReadFile(run + "/twice.txt"), "new\r\nnew\r\n");

    ASSERT_TRUE(WritePlace({*claim.Hold, "put.txt"}, WriteAt::Create));
    WriteFile(run + "/other.txt", "someone's");
    // A file made outside the store is renamed over put.txt, so the name now leads to a file the
    // run never made.
    fs::rename(run + "/other.txt", run + "/put.txt");
    EXPECT_FALSE(WritePlace({*claim.Hold, "put.txt"}, WriteAt::Append));
    // The refused append leaves the other file's content as it was.
    EXPECT_EQ(ReadFile(run + "/put.txt"), "someone's");
    const auto failure = store.TakeFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Reason, "replaced since the run made it");
}

// Append refuses every planted kind that Create replaces, and a folder as well.
TEST_F(DiskFileStoreTest, AppendRefusesAnythingButItsOwnRegularFile) {
    fs::create_symlink(victim, out + "/link.frm");
    fs::create_symlink(outside + "/made.txt", out + "/dangling.bas");
    fs::create_hard_link(victim, out + "/second.cls");
    fs::create_directory(out + "/folder.dob");
    ::mkfifo((out + "/fifo.txt").c_str(), 0600);
    FifoDrain drain(out + "/fifo.txt");
    ASSERT_TRUE(drain.Open());
    const auto before = Snapshot(outside);

    for (const char* name : {"link.frm", "dangling.bas", "second.cls", "folder.dob", "fifo.txt"})
        EXPECT_FALSE(Write(name, WriteAt::Append)) << name;
    EXPECT_EQ(Snapshot(outside), before);
    // An append through the dangling link did not create the file it points to.
    EXPECT_FALSE(fs::exists(outside + "/made.txt"));

    EXPECT_TRUE(Write("own.bas", WriteAt::Create));
    // A file that the store itself created takes an append.
    EXPECT_TRUE(Write("own.bas", WriteAt::Append));
    EXPECT_EQ(ReadFile(out + "/own.bas"), "new\r\nnew\r\n");
}

TEST_F(DiskFileStoreTest, AFolderAtTheFilesPlaceIsRefused) {
    fs::create_directory(out + "/folder.frm");
    EXPECT_FALSE(Write("folder.frm", WriteAt::Create));
    // The refused Create leaves the folder in place; it is not removed to make room for the file.
    EXPECT_TRUE(fs::is_directory(out + "/folder.frm"));
}

// MakeFolders(root, relative) makes each folder of relative under root, and refuses a step that is
// a link, a file, or a ".." leading upward.
TEST_F(DiskFileStoreTest, FoldersUnderTheRootAreNeverLinks) {
    struct Case {
        const char* Name;
        // Planted is left empty for the cases that plant nothing; it is used only when Plant is
        // not Nothing.
        const char* Planted;  // below app/, replaced by the plant
        enum { Nothing, LinkOutside, DanglingLink, PlainFile } Plant;
        const char* Relative;
        bool Made;
        const char* Failed;  // below app/: the folder the refusal names, with its reason
        const char* Reason;
        // This stays 0 when the reason is the store's own text, as it is for links.
        int Error = 0;  // the system's error number the reason tells
    };
    // In "the Extract folder a link", Extract2 is itself a link to outside, so the refusal names
    // Extract2 and nothing is made in outside; in "a way out", the refusal comes at "Extract/.."
    // with EINVAL, before outside is reached.
    const Case cases[] = {
        {"a new folder", "", Case::Nothing, "Extract/new", true, "", ""},
        {"an existing folder", "", Case::Nothing, "Extract/t", true, "", ""},
        {"the output folder a link", "Extract/linked", Case::LinkOutside, "Extract/linked", false, "Extract/linked",
         "a link stands in its place"},
        {"the Extract folder a link", "Extract2", Case::LinkOutside, "Extract2/t", false, "Extract2",
         "a link stands in its place"},
        {"a dangling link", "Extract/dangling", Case::DanglingLink, "Extract/dangling", false, "Extract/dangling",
         "a link stands in its place"},
        {"a file in the folder's place", "Extract/file", Case::PlainFile, "Extract/file", false, "Extract/file",
         "Not a directory", ENOTDIR},
        {"a way out", "", Case::Nothing, "Extract/../../outside", false, "Extract/..", "Invalid argument", EINVAL},
    };
    for (const Case& c : cases) {
        const std::string planted = app + "/" + c.Planted;
        if (c.Plant == Case::LinkOutside) fs::create_directory_symlink(outside, planted);
        if (c.Plant == Case::DanglingLink) fs::create_directory_symlink(outside + "/gone", planted);
        if (c.Plant == Case::PlainFile) WriteFile(planted, "x");
        // The snapshot is taken again for each case, after that case's plant, because earlier
        // cases leave their plants behind.
        const auto before = Snapshot(outside);
        EXPECT_EQ(store.MakeFolders(app, c.Relative), c.Made) << c.Name;
        if (c.Made) {
            EXPECT_TRUE(fs::is_directory(app + "/" + c.Relative)) << c.Name;
            EXPECT_EQ(store.TakeFailure(), std::nullopt) << c.Name;
        } else {
            // StoreFailure compares the operation, the full path, the reason and the error number.
            EXPECT_EQ(store.TakeFailure(), (StoreFailure{"create", app + "/" + c.Failed, c.Reason, c.Error})) << c.Name;
        }
        EXPECT_EQ(Snapshot(outside), before) << c.Name;
        // A dangling link's target is never created by following the link.
        EXPECT_FALSE(fs::exists(outside + "/gone")) << c.Name;
    }
    // A root that does not exist is made whole, together with its parents; the checks for links
    // apply only below the root.
    EXPECT_TRUE(store.MakeFolders(app + "/fresh/root", "Library")) << "the root itself is made as it is";
    EXPECT_TRUE(fs::is_directory(app + "/fresh/root/Library"));
}

// What the store refuses is kept with the path that failed and the system's reason, for the user:
// the first refusal, until it is taken.
TEST_F(DiskFileStoreTest, ARefusalIsKeptWithItsPathAndTheSystemsReason) {
    fs::create_directory(out + "/folder.frm");
    fs::create_symlink(victim, out + "/link.frm");
    fs::create_hard_link(victim, out + "/second.cls");
    const std::string plain = temp.Path() + "/plain";
    WriteFile(plain, "x");
    struct Case {
        const char* Name;
        std::function<bool()> Attempt;
        StoreFailure Expected;
    };
    // Each case's refusal is taken right away, so each case sees only its own failure.
    const Case cases[] = {
        {"a folder in a new file's place",
         [&] { return Write("folder.frm", WriteAt::Create); },
         {"write", out + "/folder.frm", "Is a directory"}},
        {"a link appended to",
         [&] { return Write("link.frm", WriteAt::Append); },
         {"write", out + "/link.frm", "Too many levels of symbolic links"}},
        {"a second name appended to",
         [&] { return Write("second.cls", WriteAt::Append); },
         {"write", out + "/second.cls", "not a regular file of one name"}},
        {"bytes into a missing folder",
         [&] {
             // Even an empty byte span is refused when its folder is missing.
             return store.WriteBytes({*unclaimed, "missing/x.emf"}, {});
         },
         {"write", out + "/missing/x.emf", "No such file or directory"}},
        {"a file on the root's way", [&] { return store.MakeFolders(plain + "/root", "Extract"); },
         SystemFailure("create", plain, ENOTDIR)},
        {"a claim in a missing app folder",
         [&] {
             // A claim reports through State, so Held is turned into true here and the loop can
             // expect false from every case.
             return store.ClaimFolder(temp.Path() + "/none", {"t", "t.exe", {}}).State == FolderClaim::Status::Held;
         },
         SystemFailure("open", temp.Path() + "/none", ENOENT)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.Attempt()) << c.Name;
        EXPECT_EQ(store.TakeFailure(), c.Expected) << c.Name;
        // TakeFailure hands over the kept refusal and clears it, so a second call gives nullopt.
        EXPECT_EQ(store.TakeFailure(), std::nullopt) << c.Name << ": taken";
    }
    // The text for the user reads "cannot <operation> <path>: <reason>".
    EXPECT_EQ(StoreFailureText(cases[0].Expected), "cannot write " + out + "/folder.frm: Is a directory");

    EXPECT_FALSE(Write("folder.frm", WriteAt::Create));
    EXPECT_FALSE(store.WriteBytes({*unclaimed, "missing/x.emf"}, {}));
    EXPECT_TRUE(Write("fine.bas", WriteAt::Create));
    // Two refusals followed by a success leave only the first refusal, folder.frm; neither the
    // later refusal nor the success replaces it.
    EXPECT_EQ(store.TakeFailure()->Path, out + "/folder.frm") << "the first refusal is kept";
}

// The mode bits of a folder or file, links not followed.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    // lstat reports a link's own mode rather than its target's; the mask 07777 keeps the
    // permission, setuid, setgid and sticky bits and drops the file type bits; a failed lstat
    // gives 0, which matches neither 0755 nor 0700.
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Every name below a folder, links not followed.
std::vector<std::string> NamesBelow(const std::string& folder) {
    std::vector<std::string> names;
    // Snapshot's keys are full paths, so cutting folder.size() + 1 characters removes the folder
    // and its slash; the names keep Snapshot's order, which the list comparisons below depend on.
    for (const auto& [path, bytes] : Snapshot(folder)) names.push_back(path.substr(folder.size() + 1));
    return names;
}

TEST_F(DiskFileStoreTest, FoldersMadeTakeTheirModeWhateverTheUmask) {
    // The folders must come out 0755 under every mask from 0 to 077, so their mode cannot come
    // from the umask.
    for (const mode_t mask : {mode_t{0}, mode_t{002}, mode_t{022}, mode_t{077}}) {
        // to_string prints the mask in decimal, so the mask 022 gives the root "umask18".
        const std::string root = temp.Path() + "/umask" + std::to_string(mask);
        const mode_t before = ::umask(mask);
        const bool made = store.MakeFolders(root, "Extract/base");
        ::umask(before);
        ASSERT_TRUE(made) << std::oct << mask;
        EXPECT_EQ(ModeOf(root + "/Extract"), 0755u) << std::oct << mask;
        EXPECT_EQ(ModeOf(root + "/Extract/base"), 0755u) << std::oct << mask;
    }
    fs::create_directories(temp.Path() + "/own/Extract");
    fs::permissions(temp.Path() + "/own/Extract", fs::perms::owner_all);
    EXPECT_TRUE(store.MakeFolders(temp.Path() + "/own", "Extract"));
    // A folder that already exists keeps its 0700 and is not changed to 0755.
    EXPECT_EQ(ModeOf(temp.Path() + "/own/Extract"), 0700u) << "a folder found is left as it is";
}

// The owner of the folder "t" of the fixture's app folder.
const FolderOwner kOwnerOfT{"t", "t.exe", std::nullopt};

TEST_F(DiskFileStoreTest, AClaimKeepsTheFolderAsItIsAndPublishesTheRunsFilesWhole) {
    WriteFile(out + "/stale.frm", "old form");
    fs::create_hard_link(victim, out + "/second.cls");
    fs::create_symlink(victim, out + "/link.frx");
    fs::create_directory_symlink(outside, out + "/folderlink");
    fs::create_directories(out + "/sub");
    WriteFile(out + "/sub/kept.txt", "kept");
    const auto before = Snapshot(outside);
    // The names are listed before the claim, to show that the claim adds only its own two entries.
    const auto planted = NamesBelow(out);

    FolderClaim claim = store.ClaimFolder(app, kOwnerOfT);
    ASSERT_EQ(claim.State, FolderClaim::Status::Held);
    ASSERT_NE(claim.Hold, nullptr);
    EXPECT_EQ(claim.Hold->FolderName(), "t");
    // stale.frm already exists in out, but these writes go to the run's own folder, so out does
    // not change yet.
    for (const char* name : {"stale.frm", "new.bas"}) EXPECT_TRUE(WritePlace({*claim.Hold, name}, WriteAt::Create));
    EXPECT_TRUE(WritePlace({*claim.Hold, "new.bas"}, WriteAt::Append));
    std::vector<std::string> held = planted;
    // The claim adds only the lock and owner entries to out; they go at the front to match the
    // listing order.
    held.insert(held.begin(), {".redere6-lock", ".redere6-owner"});
    EXPECT_EQ(NamesBelow(out), held) << "nothing is seen before publishing";

    ASSERT_TRUE(store.Publish(*claim.Hold));
    // Resetting the hold ends the claim, so the next ClaimFolder is not refused as in use.
    claim.Hold.reset();
    EXPECT_EQ(ReadFile(out + "/stale.frm"), "new\r\n");
    // Publishing touches only the names the run wrote, so a link at another name stays a link.
    EXPECT_TRUE(fs::is_symlink(out + "/link.frx")) << "a link at a name the run does not write stays";
    EXPECT_EQ(ReadFile(out + "/new.bas"), "new\r\nnew\r\n");
    EXPECT_TRUE(fs::is_symlink(out + "/folderlink"));
    EXPECT_EQ(ReadFile(out + "/sub/kept.txt"), "kept");
    EXPECT_EQ(Snapshot(outside), before) << "no link was followed";
    EXPECT_EQ(ReadFile(victim), "keep");
    // Publishing removes the run's hidden folder.
    EXPECT_FALSE(fs::exists(temp.Path() + "/app/Extract/.t.redere6-run"));

    // The next run removes what the record says the last one wrote, and nothing else.
    FolderClaim next = store.ClaimFolder(app, kOwnerOfT);
    ASSERT_EQ(next.State, FolderClaim::Status::Held);
    EXPECT_TRUE(WritePlace({*next.Hold, "other.bas"}, WriteAt::Create));
    ASSERT_TRUE(store.Publish(*next.Hold));
    next.Hold.reset();
    // stale.frm and new.bas were written by the last run and not written again, so publishing
    // removes them.
    EXPECT_FALSE(fs::exists(out + "/stale.frm"));
    EXPECT_FALSE(fs::exists(out + "/new.bas"));
    EXPECT_TRUE(IsRegularFile(out + "/other.bas"));
    // second.cls was planted by the test and not written by any run, so it stays, still a second
    // name of the victim.
    EXPECT_EQ(ReadFile(out + "/second.cls"), "keep") << "a file the tool never wrote stays";
}

TEST_F(DiskFileStoreTest, AFolderIsHeldByOneClaimAtATimeAndLetGoUnpublishedStaysAsItWas) {
    FolderClaim first = store.ClaimFolder(app, kOwnerOfT);
    ASSERT_EQ(first.State, FolderClaim::Status::Held);
    EXPECT_TRUE(WritePlace({*first.Hold, "first.txt"}, WriteAt::Create));
    // A separate DiskFileStore is refused as well, so the hold is seen on disk and not only in the
    // first store's memory.
    const FolderClaim second = DiskFileStore().ClaimFolder(app, kOwnerOfT);
    EXPECT_EQ(second.State, FolderClaim::Status::InUse);
    EXPECT_EQ(second.Hold, nullptr);
    // A claim refused as in use still reports the folder's name.
    EXPECT_EQ(second.FolderName, "t");

    first.Hold.reset();
    // The hold was ended without Publish, so first.txt never reaches out.
    EXPECT_FALSE(fs::exists(out + "/first.txt"));
    EXPECT_FALSE(fs::exists(temp.Path() + "/app/Extract/.t.redere6-run")) << "the run's own folder is removed";
    const FolderClaim third = store.ClaimFolder(app, kOwnerOfT);
    EXPECT_EQ(third.State, FolderClaim::Status::Held) << "the hold ends with its run";
}

TEST_F(DiskFileStoreTest, OnlyARealFolderIsClaimed) {
    WriteFile(outside + "/kept.txt", "kept");
    fs::create_directory_symlink(outside, temp.Path() + "/app/Extract/linked");
    WriteFile(temp.Path() + "/app/Extract/file", "x");
    const auto before = Snapshot(outside);
    // Each entry is a name, the expected reason and an error number; the error is 0 because both
    // reasons are the store's own text.
    const std::tuple<const char*, const char*, int> refusals[] = {{"linked", "a link stands in its place", 0},
                                                                  {"file", "a file stands in its place", 0}};
    for (const auto& [name, reason, error] : refusals) {
        const std::string folder = temp.Path() + "/app/Extract/" + name;
        const FolderClaim claim = store.ClaimFolder(app, {name, "x.exe", std::nullopt});
        EXPECT_EQ(claim.State, FolderClaim::Status::Refused) << name;
        EXPECT_EQ(claim.Hold, nullptr) << name;
        // The refusal names the full folder path with the operation "create".
        EXPECT_EQ(claim.Failure, (StoreFailure{"create", folder, reason, error})) << name;
    }
    EXPECT_EQ(Snapshot(outside), before);
}

TEST(MemoryFileStore, KeepsTheDiskStoresRulesForOutputFolders) {
    MemoryFileStore store;
    // Plant puts in files that no run wrote: one in t, one in another folder t2, and one outside
    // Extract.
    for (const char* path : {"/app/Extract/t/user.txt", "/app/Extract/t2/other.frm", "/app/t.txt"})
        store.Plant(path, "");
    const FolderOwner owner{"t", "t.exe", std::nullopt};
    FolderClaim first = store.ClaimFolder("/app", owner);
    ASSERT_EQ(first.State, FolderClaim::Status::Held);
    store.WriteBytes({*first.Hold, "first.frm"}, {});
    store.WriteBytes({*first.Hold, "both.bas"}, {});
    EXPECT_EQ(store.Files().count("/app/Extract/t/first.frm"), 0u) << "apart until published";
    // Within one store, a second claim of the same folder while the first is held is refused as in
    // use.
    EXPECT_EQ(store.ClaimFolder("/app", owner).State, FolderClaim::Status::InUse);
    ASSERT_TRUE(store.Publish(*first.Hold));
    first.Hold.reset();

    FolderClaim stopped = store.ClaimFolder("/app", owner);
    store.WriteBytes({*stopped.Hold, "stopped.frm"}, {});
    // This claim writes and then ends without Publish, so stopped.frm never appears.
    stopped.Hold.reset();

    FolderClaim second = store.ClaimFolder("/app", owner);
    store.WriteBytes({*second.Hold, "both.bas"}, {});
    ASSERT_TRUE(store.Publish(*second.Hold));
    // Publishing removes first.frm, which the earlier run wrote and this one did not write again,
    // and keeps both.bas, which it did write.
    second.Hold.reset();
    std::vector<std::string> left;
    for (const auto& [path, bytes] : store.Files()) left.push_back(path);
    // The expected names are in sorted order, which is the order Files() gives them in when the
    // test passes.
    EXPECT_EQ(left, (std::vector<std::string>{"/app/Extract/t/both.bas", "/app/Extract/t/user.txt",
                                              "/app/Extract/t2/other.frm", "/app/t.txt"}));

    // The owner's target name t!.exe differs from t.exe, so the folder t is not reused and the
    // claim gets t_2.
    const FolderClaim another = store.ClaimFolder("/app", {"t", "t!.exe", std::nullopt});
    ASSERT_EQ(another.State, FolderClaim::Status::Held);
    EXPECT_EQ(another.Hold->FolderName(), "t_2") << "another target file's folder is not taken";
}

// One scenario on disk and in memory: the same publishing rules leave the same files. A run's
// files stay apart until published; a publishing removes the earlier record's names it did not
// write again, never the target; a store that failed a write publishes nothing; another target
// file's folder is not taken.
TEST_F(DiskFileStoreTest, TheMemoryStoreKeepsTheDiskStoresPublishingRules) {
    MemoryFileStore memory;
    for (FileStore* files : {static_cast<FileStore*>(&store), static_cast<FileStore*>(&memory)}) {
        const bool disk = files == &store;
        SCOPED_TRACE(disk ? "on disk" : "in memory");
        const std::string root = disk ? temp.Path() + "/same" : "/same";
        const std::string folder = root + "/Extract/t/";
        // On disk the names come from FilesIn; in memory they come from Files() filtered by the
        // folder prefix; folder ends with '/', so both give bare names.
        const auto names = [&] {
            std::vector<std::string> found;
            if (disk) return NamesIn(FilesIn(folder));
            for (const auto& [path, bytes] : memory.Files())
                if (path.starts_with(folder)) found.push_back(path.substr(folder.size()));
            return found;
        };
        const auto run = [&](const FolderOwner& owner, std::vector<std::string> written, bool failOne) {
            FolderClaim claim = files->ClaimFolder(root, owner);
            EXPECT_EQ(claim.State, FolderClaim::Status::Held);
            if (!claim.Hold) return false;
            for (const std::string& name : written) EXPECT_TRUE(files->WriteBytes({*claim.Hold, name}, {}));
            if (failOne) {
                // The hold refuses "../outside.frm", so the run has a refusal before it tries to
                // publish.
                EXPECT_FALSE(files->WriteBytes({*claim.Hold, "../outside.frm"}, {}));
            }
            const bool published = files->Publish(*claim.Hold);
            // The kept refusal is taken, so the next run starts with none.
            files->TakeFailure();
            return published;
        };
        // A file made anew at the name, as no run of the store makes one.
        const auto plant = [&](const std::string& name) {
            if (!disk) return memory.Plant(folder + name, "");
            // The old file is removed first, so a new file is made at the name instead of the
            // run's file being overwritten.
            fs::remove(folder + name);
            WriteFile(folder + name, "");
        };
        // MakeFolders runs before any plant, so user.txt has a folder to go into.
        ASSERT_TRUE(files->MakeFolders(root, "Extract/t"));
        plant("user.txt");
        const FolderOwner owner{"t", "t.exe", std::nullopt};

        EXPECT_TRUE(run(owner, {"a.frm", "b.bas"}, false));
        EXPECT_EQ(names(), (std::vector<std::string>{"a.frm", "b.bas", "user.txt"}));
        // The run that failed a write publishes nothing, so c.cls does not appear and a.frm and
        // b.bas stay.
        EXPECT_FALSE(run(owner, {"c.cls"}, true)) << "a failed write publishes nothing";
        EXPECT_EQ(names(), (std::vector<std::string>{"a.frm", "b.bas", "user.txt"}));

        // The target itself put in place of an output the last run wrote.
        plant("a.frm");
        // Named by its path: the claim looks it up by the store's own calls.
        const FolderOwner withTarget{"t", "t.exe", std::nullopt, folder + "a.frm"};
        // This run writes only c.cls, so b.bas from the last run is removed, while a.frm stays
        // because it is the owner's target, even though the last run's record lists it.
        EXPECT_TRUE(run(withTarget, {"c.cls"}, false));
        EXPECT_EQ(names(), (std::vector<std::string>{"a.frm", "c.cls", "user.txt"}));

        const FolderClaim another = files->ClaimFolder(root, {"t", "u.exe", std::nullopt});
        ASSERT_EQ(another.State, FolderClaim::Status::Held);
        EXPECT_EQ(another.Hold->FolderName(), "t_2");
    }
}

// The disk store writes a held folder's files through the hold alone: by bare name inside the
// run's own folder, whichever store is asked, and never a name that would leave it.
TEST_F(DiskFileStoreTest, AHeldFoldersFilesGoThroughItsHold) {
    FolderClaim claim = store.ClaimFolder(app, kOwnerOfT);
    ASSERT_EQ(claim.State, FolderClaim::Status::Held);
    // FolderPath is out with a trailing slash, even though files go to the run's folder until they
    // are published.
    EXPECT_EQ(claim.Hold->FolderPath(), out + "/");
    DiskFileStore other;
    // A second store writes through the claim's hold as well.
    EXPECT_TRUE(other.WriteBytes({*claim.Hold, "a.frm"}, {}));
    // The refused names are: a parent step, a subfolder, the lock's own name, "." and the empty
    // name; each fails with "Invalid argument" at out + "/" + name.
    for (const char* name : {"../t.frm", "sub/b.frm", ".redere6-lock", ".", ""}) {
        EXPECT_FALSE(store.WriteBytes({*claim.Hold, name}, {})) << name;
        EXPECT_EQ(store.TakeFailure(), (StoreFailure{"write", out + "/" + name, "Invalid argument"})) << name;
    }
    // A hold that refused a file publishes nothing, whichever store is asked.
    EXPECT_FALSE(other.Publish(*claim.Hold));
    // The other store made none of these refusals itself, yet after publishing the hold it reports
    // the first of them, "../t.frm".
    EXPECT_EQ(other.TakeFailure(), (StoreFailure{"write", out + "/../t.frm", "Invalid argument"}));
    claim.Hold.reset();
    // a.frm was written before the refusals, but it never reaches out.
    EXPECT_FALSE(fs::exists(out + "/a.frm"));

    claim = store.ClaimFolder(app, kOwnerOfT);
    ASSERT_EQ(claim.State, FolderClaim::Status::Held);
    EXPECT_TRUE(other.WriteBytes({*claim.Hold, "a.frm"}, {}));
    EXPECT_FALSE(fs::exists(out + "/a.frm")) << "apart until published";
    ASSERT_TRUE(store.Publish(*claim.Hold));
    EXPECT_TRUE(IsRegularFile(out + "/a.frm"));
    // The refused "../t.frm" left no file beside t under Extract.
    EXPECT_FALSE(fs::exists(app + "/Extract/t.frm"));
}

}  // namespace
