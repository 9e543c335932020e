// The disk file store over entries planted where a run writes: a link, a dangling link, a second
// name of a file elsewhere, a FIFO, a folder; and output folders that are links.
#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
