// The owner record's loose ends on disk: the temporary files of runs killed while placing one, and
// an owner record that cannot be written once the claim holds the folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/OutputFolderTargets.h"

namespace {

using namespace redere6;
using namespace testplant;

// The number of a process that has ended: no process lives under it (until the system gives it
// out again, far later).
pid_t NumberOfAnEndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Sets the times of `path` (a link as the link) an hour back.
void WrittenAnHourAgo(const std::string& path) {
    struct timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

class OwnerRecordOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        WriteFile(sample, std::string(SampleTarget().begin(), SampleTarget().end()));
        WriteFile(other, std::string(OtherTarget().begin(), OtherTarget().end()));
        const FolderRun first = RunTargetFile(files, app, sample);
        ASSERT_EQ(first.Status, 0);
        ASSERT_EQ(first.OutputFolder, folder + "/");
        sampleNames = NamesIn(FilesIn(folder));
        ASSERT_GT(sampleNames.size(), 6u);
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/a_b";
    const std::string sample = temp.Path() + "/a b.exe";  // both take the folder name "a_b"
    const std::string other = temp.Path() + "/a_b.exe";
    DiskFileStore files;
    std::vector<std::string> sampleNames;
};

// What a run killed between writing its temporary owner file and naming it leaves goes with the
// next claim that holds the folder; a file a live run may still be placing, and anything not of
// exactly that name and kind, stays. None is published, recorded or kept aside as an edit.
TEST_F(OwnerRecordOnDisk, TemporaryOwnerFilesOfEndedRunsAreSweptUnderTheLock) {
    const std::string ended = std::to_string(NumberOfAnEndedProcess());
    const std::string live = std::to_string(::getpid());
    const std::string record = ReadFile(folder + "/.redere6-owner");
    enum class Kind { File, Folder, Link };
    struct Entry {
        std::string Name;
        bool Swept;
        Kind Is = Kind::File;
        bool Old = true;  // last written an hour ago
    };
    const std::vector<Entry> entries = {
        {".redere6-owner." + ended + ".0", true},
        {".redere6-owner." + ended + ".17", true},
        {".redere6-owner." + live + ".3", false},                      // a live process may be placing it
        {".redere6-owner." + ended + ".1", false, Kind::File, false},  // just written
        {".redere6-owner." + ended + ".5", false, Kind::Folder},
        {".redere6-owner." + ended + ".6", false, Kind::Link},
        {".redere6-owner." + ended, false},
        {".redere6-owner." + ended + ".2.edited", false},
        {".redere6-owner.0" + ended + ".2", false},
        {".redere6-owner." + ended + ".02", false},
        {".redere6-owner.+" + ended + ".2", false},
        {".redere6-owner.0.2", false},
        {".redere6-owner.-1.2", false},
        {".redere6-owner..2", false},
        {".redere6-owner." + ended + ".", false},
        {"redere6-owner." + ended + ".2", false},
    };
    for (const Entry& entry : entries) {
        const std::string path = folder + "/" + entry.Name;
        if (entry.Is == Kind::File) WriteFile(path, record);
        if (entry.Is == Kind::Folder) fs::create_directory(path);
        if (entry.Is == Kind::Link) fs::create_symlink(sample, path);
        if (entry.Old) WrittenAnHourAgo(path);
    }

    // Another target's run passes the folder by, and leaves it as it is.
    const FolderRun passing = RunTargetFile(files, app, other);
    ASSERT_EQ(passing.Status, 0);
    ASSERT_EQ(passing.OutputFolder, folder + "_2/");
    for (const Entry& entry : entries) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder + "/" + entry.Name))) << entry.Name;
    }

    const FolderRun run = RunTargetFile(files, app, sample);
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Notices.empty()) << run.Notices.front();
    EXPECT_EQ(run.DoneText.find("redere6-owner"), std::string::npos) << run.DoneText;
    for (const Entry& entry : entries) {
        const std::string path = folder + "/" + entry.Name;
        EXPECT_EQ(fs::exists(fs::symlink_status(path)), !entry.Swept) << entry.Name;
        if (entry.Is == Kind::File && !entry.Swept) {
            EXPECT_EQ(ReadFile(path), record) << entry.Name;
        }
    }
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder + "/.redere6-owner." + ended + ".5")));
    EXPECT_TRUE(fs::is_symlink(folder + "/.redere6-owner." + ended + ".6"));
    EXPECT_EQ(ReadFile(folder + "/.redere6-written").find("redere6-owner"), std::string::npos);
    std::vector<std::string> names = sampleNames;
    names.push_back("redere6-owner." + ended + ".2");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(NamesIn(FilesIn(folder)), names) << "nothing was kept aside";
    EXPECT_EQ(ReadFile(folder + "/.redere6-owner"), record);
}

// A folder standing at the owner record's name, beside a written record that says whose the
// folder is: the run goes on, says that the owner record could not be written, and the folder
// stays its target's.
TEST_F(OwnerRecordOnDisk, AnOwnerRecordThatCannotBeWrittenUnderTheLockIsToldAndTheRunGoesOn) {
    const std::string owner = folder + "/.redere6-owner";
    fs::remove(owner);
    fs::create_directory(owner);
    WriteFile(owner + "/notes", "mine");

    const FolderRun run = RunTargetFile(files, app, sample);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.OutputFolder, folder + "/");
    EXPECT_EQ(run.Notices, std::vector<std::string>{"The owner record could not be written (cannot write " + owner +
                                                    ": Is a directory): the folder is its target's by the record of "
                                                    "its output, and the next run tries again"});
    EXPECT_EQ(NamesIn(FilesIn(folder)), sampleNames);
    EXPECT_EQ(ReadFile(owner + "/notes"), "mine");
    for (const auto& [name, bytes] : FilesIn(folder, true))
        EXPECT_FALSE(name.starts_with(".redere6-owner.")) << "no temporary owner file is left: " << name;

    const FolderRun another = RunTargetFile(files, app, other);
    EXPECT_EQ(another.Status, 0);
    EXPECT_EQ(another.OutputFolder, folder + "_2/") << "the written record says whose the folder is";
}

}  // namespace
