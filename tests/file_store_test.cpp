// The disk file store over entries planted where a run writes: a link, a dangling link, a second
// name of a file elsewhere, a FIFO, a folder; output folders that are links; and the modes of the
// folders it makes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileStore.h"
#include "tests/PlantedEntries.h"

namespace {

using namespace redere6;
using namespace testplant;

class DiskFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        fs::create_directories(out);
        fs::create_directories(outside);
        WriteFile(victim, "keep");
    }
    // Writes one line through the store; false when it refused the file.
    bool Write(const std::string& name, FileStore::Mode mode) {
        auto file = store.Open(out + "/" + name, mode);
        if (!file) return false;
        file->WriteLine("new");
        return file->Close();
    }

    TempFolder temp;
    DiskFileStore store;
    const std::string out = temp.Path() + "/app/Extract/t";
    const std::string outside = temp.Path() + "/outside";
    const std::string victim = outside + "/victim.txt";
};

TEST_F(DiskFileStoreTest, CreateReplacesWhatWasPlantedAndNeverWritesThroughIt) {
    fs::create_symlink(victim, out + "/link.frm");
    fs::create_symlink(outside + "/made.txt", out + "/dangling.bas");
    fs::create_hard_link(victim, out + "/second.cls");
    ::mkfifo((out + "/fifo.txt").c_str(), 0600);
    FifoDrain drain(out + "/fifo.txt");
    ASSERT_TRUE(drain.Open());
    const auto before = Snapshot(outside);

    for (const char* name : {"link.frm", "dangling.bas", "second.cls", "fifo.txt"}) {
        EXPECT_TRUE(Write(name, FileStore::Mode::Create)) << name;
        ASSERT_TRUE(IsRegularFile(out + "/" + name)) << name;
        EXPECT_EQ(ReadFile(out + "/" + name), "new\r\n") << name;
    }
    EXPECT_EQ(Snapshot(outside), before) << "nothing outside the folder is touched";
    EXPECT_EQ(ReadFile(victim), "keep");
}

TEST_F(DiskFileStoreTest, BytesAreWrittenAsTheyAreOverWhateverWasPlanted) {
    std::vector<std::uint8_t> bytes;
    for (int i = 255; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(i));
    const std::string expected(bytes.begin(), bytes.end());
    fs::create_symlink(victim, out + "/link.bmp");
    fs::create_hard_link(victim, out + "/second.ico");
    ::mkfifo((out + "/fifo.gif").c_str(), 0600);
    FifoDrain drain(out + "/fifo.gif");
    ASSERT_TRUE(drain.Open());
    const auto before = Snapshot(outside);

    for (const char* name : {"new.jpg", "link.bmp", "second.ico", "fifo.gif"}) {
        EXPECT_TRUE(store.WriteBytes(out + "/" + name, bytes)) << name;
        ASSERT_TRUE(IsRegularFile(out + "/" + name)) << name;
        EXPECT_EQ(ReadFile(out + "/" + name), expected) << name << ": no line ends added, none changed";
    }
    EXPECT_EQ(Snapshot(outside), before);
    fs::create_directory(out + "/folder.wmf");
    EXPECT_FALSE(store.WriteBytes(out + "/folder.wmf", bytes));
    EXPECT_FALSE(store.WriteBytes(out + "/missing/x.emf", bytes));
}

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
        EXPECT_FALSE(Write(name, FileStore::Mode::Append)) << name;
    EXPECT_EQ(Snapshot(outside), before);
    EXPECT_FALSE(fs::exists(outside + "/made.txt"));

    EXPECT_TRUE(Write("own.bas", FileStore::Mode::Create));
    EXPECT_TRUE(Write("own.bas", FileStore::Mode::Append));
    EXPECT_EQ(ReadFile(out + "/own.bas"), "new\r\nnew\r\n");
}

TEST_F(DiskFileStoreTest, AFolderAtTheFilesPlaceIsRefused) {
    fs::create_directory(out + "/folder.frm");
    EXPECT_FALSE(Write("folder.frm", FileStore::Mode::Create));
    EXPECT_TRUE(fs::is_directory(out + "/folder.frm"));
}

TEST_F(DiskFileStoreTest, FoldersUnderTheRootAreNeverLinks) {
    struct Case {
        const char* Name;
        const char* Planted;  // below app/, replaced by the plant
        enum { Nothing, LinkOutside, DanglingLink, PlainFile } Plant;
        const char* Relative;
        bool Made;
    };
    const Case cases[] = {
        {"a new folder", "", Case::Nothing, "Extract/new", true},
        {"an existing folder", "", Case::Nothing, "Extract/t", true},
        {"the output folder a link", "Extract/linked", Case::LinkOutside, "Extract/linked", false},
        {"the Extract folder a link", "Extract2", Case::LinkOutside, "Extract2/t", false},
        {"a dangling link", "Extract/dangling", Case::DanglingLink, "Extract/dangling", false},
        {"a file in the folder's place", "Extract/file", Case::PlainFile, "Extract/file", false},
        {"a way out", "", Case::Nothing, "Extract/../../outside", false},
    };
    const std::string app = temp.Path() + "/app";
    for (const Case& c : cases) {
        const std::string planted = app + "/" + c.Planted;
        if (c.Plant == Case::LinkOutside) fs::create_directory_symlink(outside, planted);
        if (c.Plant == Case::DanglingLink) fs::create_directory_symlink(outside + "/gone", planted);
        if (c.Plant == Case::PlainFile) WriteFile(planted, "x");
        const auto before = Snapshot(outside);
        EXPECT_EQ(store.MakeFolders(app, c.Relative), c.Made) << c.Name;
        if (c.Made) {
            EXPECT_TRUE(fs::is_directory(app + "/" + c.Relative)) << c.Name;
        }
        EXPECT_EQ(Snapshot(outside), before) << c.Name;
        EXPECT_FALSE(fs::exists(outside + "/gone")) << c.Name;
    }
    EXPECT_TRUE(store.MakeFolders(app + "/fresh/root", "Library")) << "the root itself is made as it is";
    EXPECT_TRUE(fs::is_directory(app + "/fresh/root/Library"));
}

// The mode bits of a folder or file, links not followed.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST_F(DiskFileStoreTest, FoldersMadeTakeTheirModeWhateverTheUmask) {
    for (const mode_t mask : {mode_t{0}, mode_t{002}, mode_t{022}, mode_t{077}}) {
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
    EXPECT_EQ(ModeOf(temp.Path() + "/own/Extract"), 0700u) << "a folder found is left as it is";
}

}  // namespace
