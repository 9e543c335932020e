// The Library folder of each run: opened with the run's application folder and deadline, and what
// it tells the user kept in the window model, each text once, until the next run.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "tests/ExtractionRun.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;

// A Library folder that lists nothing and gives its notices once.
class NoticingLibrary final : public LibraryPrograms {
public:
    // Keeps the notices that the first TakeNotices call hands over.
    explicit NoticingLibrary(std::vector<std::string> notices) : notices_(std::move(notices)) {}
    // Finds no program by any name, so a run gets nothing listed from this folder.
    std::optional<std::string> Find(std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> ReadListed(std::string_view, std::uint64_t) const override {
        return std::nullopt;
    }
    // Never starts an exchange, whatever the request.
    ExchangeOutcome Exchange(const ExchangeRequest&, const ExchangeWait&, const ExchangeReader&) override {
        return ExchangeOutcome::NotStarted;
    }
    int StartError() const override { return ENOENT; }
    // std::exchange moves the stored list out and leaves an empty one, so only the first call
    // returns the notices and every later call returns none.
    std::vector<std::string> TakeNotices() override { return std::exchange(notices_, {}); }
    std::optional<LibraryFailure> TakeFailure() override { return std::nullopt; }

private:
    std::vector<std::string> notices_;
};

// Three runs, each through the factory: the settings each Library folder gets, and the Window
// notices left after each run.
TEST(SessionLibrary, EachRunOpensTheLibraryFolderAndKeepsItsNoticesOnce) {
    const std::string folderRefused = "Library folder refused (writable by group or others): /app/Library";
    const std::string programRefused = "Library program refused (writable by group or others): /app/Library/A.qvk";
    // What the Library folder tells in each run, in order.
    const std::vector<std::vector<std::string>> told = {
        {programRefused, folderRefused, programRefused}, {}, {folderRefused}};
    // One entry per Library folder the session opens, in order, so its size counts the runs that
    // opened one.
    std::vector<LibrarySettings> opened;

    MemoryFileStore files;
    SilentBeeper beeper;
    // The factory picks the notices of the Nth opening through opened.size() - 1, so the third run
    // gets the third list; told.at throws if a fourth opening happens.
    Session session(files, beeper, [&](const LibrarySettings& settings) {
        opened.push_back(settings);
        return std::make_unique<NoticingLibrary>(told.at(opened.size() - 1));
    });
    session.StartUp("/app/");
    // Set after StartUp and before the run, and expected back as the Deadline of seven seconds.
    session.Window().Options.LibraryDeadlineSeconds = 7;
    const auto sample = testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).bytes;
    testrun::HookedObserver observer;

    // The first list holds programRefused twice but the Window shows it once, at the place where
    // it first appears.
    EXPECT_EQ(session.ExtractBytes(sample, "sample.exe", observer), 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Folder, "/app/Library");
    EXPECT_EQ(opened[0].Deadline, std::chrono::seconds(7));
    EXPECT_EQ(session.Window().Notices, (std::vector<std::string>{programRefused, folderRefused}));

    // The second run's empty list replaces the first run's notices instead of adding to them.
    EXPECT_EQ(session.ExtractBytes(sample, "sample.exe", observer), 0);
    EXPECT_EQ(opened.size(), 2u) << "listed again for every run";
    EXPECT_TRUE(session.Window().Notices.empty()) << "a run starts without the notices of the last";

    // A two-byte target fails with a nonzero status, but a Library folder is still opened and its
    // notice kept.
    EXPECT_NE(session.ExtractBytes({'M', 'Z'}, "bad.exe", observer), 0);
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(session.Window().Notices, std::vector<std::string>{folderRefused}) << "also after a failed run";
}

// So is the private folder that stands in for a temporary folder others may change.
TEST(SessionLibrary, ARelativeApplicationFolderGivesAnAbsoluteLibraryFolder) {
    // Each opening adds two entries: the Library folder, then the private temporary root.
    std::vector<std::string> folders;
    MemoryFileStore files;
    SilentBeeper beeper;
    Session session(files, beeper, [&](const LibrarySettings& settings) {
        folders.push_back(settings.Folder);
        folders.push_back(settings.PrivateTempRoot);
        return std::make_unique<NoticingLibrary>(std::vector<std::string>{});
    });
    // A relative application folder, which the run resolves against the current working directory.
    session.StartUp("app");
    testrun::HookedObserver observer;
    EXPECT_EQ(session.ExtractBytes(testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).bytes, "sample.exe",
                                   observer),
              0);
    // The expected folders, built from the current working directory the same way.
    const std::filesystem::path app = std::filesystem::current_path() / "app";
    EXPECT_EQ(folders,
              (std::vector<std::string>{(app / "Library").string(), (app / "Extract" / ".redere6-exchange").string()}));
}

}  // namespace
