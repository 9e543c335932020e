// The target file on disk: mapped read-only, refused by its size before a byte is read, and never
// waited on when it is not a regular file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/FileStore.h"
#include "platform/TargetImage.h"
#include "shell/model/Session.h"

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

TEST_F(TargetFile, MapsTheBytesOfARegularFile) {
    TargetImage image;
    ASSERT_EQ(image.Load(Write("t.exe", std::string("MZ\0\x90xyz", 7))), Result::Loaded);
    ASSERT_EQ(image.size(), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data()), image.size()), std::string("MZ\0\x90xyz", 7));

    // Moving keeps the mapping alive in its new owner; the moved-from image is empty.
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

TEST_F(TargetFile, ALargerFileThanA32BitImageIsRefusedByItsSize) {
    const std::pair<std::uint64_t, Result> cases[] = {
        {TargetImage::kMaxTargetSize, Result::Loaded},
        {TargetImage::kMaxTargetSize + 1, Result::TooLarge},
        {std::uint64_t{4} << 30, Result::TooLarge},  // 4 GiB: once held 4.2 GB of memory before the MZ check
    };
    for (const auto& [length, expected] : cases) {
        TargetImage image;
        EXPECT_EQ(image.Load(Sparse("big.exe", length)), expected) << length;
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
