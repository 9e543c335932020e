// The target file on disk: read once into memory, refused by its size before a byte is read, never
// waited on when it is not a regular file, and refused when its size changes while it is read; a
// file changed or cut during the run changes nothing of it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/TargetImage.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "tests/ExtractionRun.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

using redere6::TargetImage;
using Result = TargetImage::LoadResult;

namespace {

class TargetFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("redere6-image-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A file of the given length that holds no data blocks: it costs nothing to make.
    std::string Sparse(const std::string& name, std::uint64_t length) {
        const std::string path = Write(name, "MZ");
        if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) ADD_FAILURE() << "truncate " << path;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(TargetFile, HoldsTheBytesOfARegularFileWhateverBecomesOfTheFile) {
    TargetImage image;
    const std::string path = Write("t.exe", std::string("MZ\0\x90xyz", 7));
    ASSERT_EQ(image.Load(path), Result::Loaded);
    ASSERT_EQ(image.size(), 7u);
    EXPECT_TRUE(image.FailureReason().empty());
    // Cut, then written over: the image keeps what was read.
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    Write("t.exe", "changed");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data()), image.size()), std::string("MZ\0\x90xyz", 7));

    // Moving keeps the bytes in their new owner; the moved-from image is empty.
    TargetImage moved = std::move(image);
    EXPECT_TRUE(image.empty());
    ASSERT_EQ(moved.size(), 7u);
    EXPECT_EQ(moved.data()[6], 'z');
}

TEST_F(TargetFile, AnEmptyFileIsAnEmptyImage) {
    TargetImage image;
    ASSERT_EQ(image.Load(Write("empty.exe", "")), Result::Loaded);
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.size(), 0u);
}

// A stand-in for read(2) that moves over the file's bytes without copying them: the memory of a
// 2 GiB image is set aside but never touched.
ssize_t SkipBytes(int fd, void*, std::size_t count) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const off_t end = ::lseek(fd, 0, SEEK_END);
    const auto moved = static_cast<off_t>(std::min<std::uint64_t>(count, static_cast<std::uint64_t>(end - at)));
    ::lseek(fd, at + moved, SEEK_SET);
    return static_cast<ssize_t>(moved);
}

TEST_F(TargetFile, ALargerFileThanA32BitImageIsRefusedByItsSize) {
    const std::pair<std::uint64_t, Result> cases[] = {
        {TargetImage::kMaxTargetSize, Result::Loaded},
        {TargetImage::kMaxTargetSize + 1, Result::TooLarge},
        {std::uint64_t{4} << 30, Result::TooLarge},  // 4 GiB: once held 4.2 GB of memory before the MZ check
    };
    for (const auto& [length, expected] : cases) {
        TargetImage image;
        EXPECT_EQ(image.Load(Sparse("big.exe", length), SkipBytes), expected) << length;
    }
}

TEST_F(TargetFile, OnlyARegularFileIsLoaded) {
    const std::string fifo = (folder_ / "fifo.exe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Without a writer, a blocking open of the FIFO would never return.
    for (const std::string& path :
         {fifo, folder_.string(), std::string("/dev/null"), (folder_ / "missing.exe").string()}) {
        TargetImage image;
        EXPECT_EQ(image.Load(path), Result::Unreadable) << path;
        EXPECT_TRUE(image.empty()) << path;
    }
}

// The stand-in for read(2): the file changes after the first 4 bytes are read, cut to 2 bytes or
// grown by 2 bytes.
std::string changedPath;
bool changeIsCut = true;
bool changePending = false;
ssize_t ReadAndChange(int fd, void* buffer, std::size_t count) {
    const ssize_t got = ::read(fd, buffer, std::min<std::size_t>(count, 4));
    if (std::exchange(changePending, false)) {
        if (changeIsCut) {
            if (::truncate(changedPath.c_str(), 2) != 0) ADD_FAILURE() << "truncate";
        } else {
            std::ofstream(changedPath, std::ios::binary | std::ios::app) << "MZ";
        }
    }
    return got;
}

TEST_F(TargetFile, AFileWhoseSizeChangesWhileItIsReadIsRefusedWithItsReason) {
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut" : "grown");
        changedPath = Write(cut ? "cut.exe" : "grown.exe", "MZ0123456789abcdef");
        changeIsCut = cut;
        changePending = true;
        TargetImage image;
        EXPECT_EQ(image.Load(changedPath, ReadAndChange), Result::Changed);
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.FailureReason(), "its size changed while it was read");
    }
    // Unchanged, the same reads give the whole file.
    TargetImage image;
    EXPECT_EQ(image.Load(changedPath, ReadAndChange), Result::Loaded);
    EXPECT_EQ(image.size(), 20u);
}

// Cuts the target to 4 KiB at the run's first yield, as a download or an unpacker still at work
// would.
class CutAtFirstYield final : public redere6::RunObserver {
public:
    explicit CutAtFirstYield(std::string path) : path_(std::move(path)) {}
    void OnYield(const redere6::WindowModel&) override {
        if (std::exchange(cut_, true)) return;
        if (::truncate(path_.c_str(), 4096) != 0) std::_Exit(3);
    }

private:
    std::string path_;
    bool cut_ = false;
};

TEST_F(TargetFile, ATargetCutDuringTheRunNeverKillsIt) {
    const auto sample = testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).bytes;
    ASSERT_GT(sample.size(), 4096u * 2);
    const std::string path = Write("sample.exe", std::string(sample.begin(), sample.end()));
    const std::string app = (folder_ / "app").string();
    // In a process of its own: the run may not take this one with it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        redere6::DiskFileStore files;
        redere6::SilentBeeper beeper;
        redere6::Session session(files, beeper);
        session.StartUp(app);
        if (!session.Open(path)) std::_Exit(4);
        CutAtFirstYield observer(path);
        const int status = session.Extract(observer);
        std::_Exit(status == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the run died of signal " << WTERMSIG(status);
    // The bytes were read before the cut: the run is complete, and its companion files hold the
    // target's pictures as they were.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto expected = testrun::Extract(sample, "sample.exe");
    ASSERT_TRUE(expected.Files.contains("frmMain.frx"));
    for (const auto& [name, bytes] : expected.Files) {
        // The report names the target by its path, which differs.
        if (name.ends_with(".txt")) continue;
        std::ifstream written(app + "/Extract/sample/" + name, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), bytes) << name;
    }
}

TEST_F(TargetFile, ASparseFourGibTargetEndsWithTheNotExecutableError) {
    redere6::MemoryFileStore files;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::Session session(files, beeper);
    session.StartUp("/app");
    ASSERT_TRUE(session.Open(Sparse("huge.exe", std::uint64_t{4} << 30)));
    EXPECT_EQ(session.Extract(observer), 201);
    EXPECT_EQ(session.Window().Error.Caption, "Error #201");
}

}  // namespace
