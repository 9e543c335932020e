// A run killed at any point of its life, publishing included, leaves its output folder holding the
// complete output of the run before or the complete new one; a publishing cut short is completed
// by the next claim of the folder, and the next run succeeds. Each kill falls at a counted store
// operation of a forked child, so the points are the same on every machine.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/OutputFolderTargets.h"
#include "tests/PublishCallDoubles.h"

namespace {

using namespace redere6;
using namespace testplant;
using Bytes = std::vector<std::uint8_t>;

// A disk store that counts its operations (claims, opens, writes of lines and bytes, closes and
// every call of a claim or publishing that changes the disk) and kills its process at the chosen
// one, before the call is made.
class KillingStore final : public FileStore {
public:
    explicit KillingStore(long killAt) : killAt_(killAt) {
        disk_.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [this](const PublishCall& call) {
            if (ChangesTheDisk(call)) Tick();
            return 0;
        }));
    }
    long Operations() const { return count_; }
    // The operation that began the first publishing.
    long FirstPublishStep() const { return firstPublish_; }

    bool MakeFolders(const std::string& root, const std::string& relative) override {
        Tick();
        return disk_.MakeFolders(root, relative);
    }
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override {
        Tick();
        return disk_.ClaimFolder(appFolder, owner);
    }
    std::unique_ptr<TextFile> Open(const FilePlace& place, WriteAt mode) override {
        Tick();
        std::unique_ptr<TextFile> file = disk_.Open(place, mode);
        if (!file) return nullptr;
        return std::make_unique<CountedFile>(std::move(file), *this);
    }
    bool WritePieces(const FilePlace& place, BytePieces pieces) override {
        Tick();
        return disk_.WritePieces(place, pieces);
    }
    bool Publish(FolderHold& hold, const PublishGate& mayMove = {}) override {
        if (firstPublish_ == 0) firstPublish_ = count_ + 1;
        return disk_.Publish(hold, mayMove);
    }
    std::optional<StoreFailure> TakeFailure() override { return disk_.TakeFailure(); }

private:
    class CountedFile final : public TextFile {
    public:
        CountedFile(std::unique_ptr<TextFile> file, KillingStore& store) : file_(std::move(file)), store_(store) {}
        void WriteLine(std::string_view line) override {
            store_.Tick();
            file_->WriteLine(line);
        }
        void WriteCleanLine(std::string_view line) override {
            store_.Tick();
            file_->WriteCleanLine(line);
        }
        void WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) override {
            store_.Tick();
            file_->WriteCleanLines(text, start, ends);
        }
        bool Close() override {
            store_.Tick();
            return file_->Close();
        }

    private:
        std::unique_ptr<TextFile> file_;
        KillingStore& store_;
    };

    void Tick() {
        if (++count_ == killAt_) ::raise(SIGKILL);
    }

    DiskFileStore disk_;
    long killAt_;
    long count_ = 0;
    long firstPublish_ = 0;
};

RunOptions EveryOption() {
    RunOptions options;
    options.ObjectDetailsOption = 3;
    options.CompositeOption = 4;
    options.IDCOption = 2;
    options.ShowOffsets = true;
    options.Verbose = true;
    return options;
}

class OutputCrash : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        // The script's header is dated: one day for every run.
        ::setenv("SOURCE_DATE_EPOCH", "86400", 1);
        const Bytes& previousTarget = OtherTarget();
        const Bytes& newTarget = SampleTarget();
        // The template: the earlier program's complete output, and a file of the user's beside it.
        WriteFile(target, std::string(previousTarget.begin(), previousTarget.end()));
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, templateApp, target).Status, 0);
        WriteFile(templateApp + "/Extract/prog/notes.txt", "notes");
        previous = FilesIn(templateApp + "/Extract/prog");

        WriteFile(target, std::string(newTarget.begin(), newTarget.end()));
        FreshApp();
        KillingStore counting(0);
        ASSERT_EQ(RunTargetFile(counting, app, target, EveryOption()).Status, 0);
        operations = counting.Operations();
        firstPublish = counting.FirstPublishStep();
        fresh = FilesIn(folder);
        ASSERT_NE(fresh, previous);
        ASSERT_TRUE(fresh.count("frmMain.frx") && fresh.count("prog.idc") && fresh.count("notes.txt"));
    }
    void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }

    // The app folder as the template left it, at the one path every run uses.
    void FreshApp() {
        fs::remove_all(app);
        fs::copy(templateApp, app, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }

    // Runs the new program in a child killed at its `killAt`-th store operation; its wait status.
    int KilledRun(long killAt) {
        const pid_t child = ::fork();
        if (child == 0) {
            KillingStore store(killAt);
            const FolderRun run = RunTargetFile(store, app, target, EveryOption());
            ::_exit(run.Status == 0 ? 0 : 3);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }

    TempFolder temp;
    const std::string templateApp = temp.Path() + "/template";
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/prog";
    const std::string runFolder = app + "/Extract/.prog.redere6-run";
    const std::string target = temp.Path() + "/prog.exe";
    FolderFiles previous;  // the output of the run before, the user's file beside it
    FolderFiles fresh;     // the new program's complete output, the user's file beside it
    long operations = 0;
    long firstPublish = 0;
};

TEST_F(OutputCrash, AKillAnywhereLeavesTheOldOutputOrTheNewOneWhole) {
    ASSERT_GT(firstPublish, 40);
    ASSERT_GT(operations - firstPublish, 10) << "publishing makes calls for each file";
    // Points spread over the run before publishing, and over publishing itself.
    std::set<long> points;
    for (long i = 0; i < 24; ++i) points.insert(1 + i * (firstPublish - 1) / 24);
    for (long i = 0; i <= 12; ++i) points.insert(firstPublish + i * (operations - firstPublish) / 12);
    ASSERT_GE(points.size(), 30u);

    int completedByTheNextClaim = 0;
    for (const long killAt : points) {
        SCOPED_TRACE("killed at operation " + std::to_string(killAt) + " of " + std::to_string(operations));
        FreshApp();
        const int status = KilledRun(killAt);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        const FolderFiles left = FilesIn(folder);
        EXPECT_TRUE(left == previous || left == fresh || fs::exists(runFolder + "/.redere6-publish"))
            << "a kill before publishing leaves the old output whole";
        if (fs::exists(runFolder + "/.redere6-publish")) {
            ++completedByTheNextClaim;
            DiskFileStore files;
            FolderClaim claim = files.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
            ASSERT_EQ(claim.State, FolderClaim::Status::Held);
            claim.Hold.reset();
            EXPECT_EQ(FilesIn(folder), fresh) << "the recorded publishing is completed first";
        } else if (killAt >= firstPublish) {
            EXPECT_TRUE(left == previous || left == fresh);
        }

        DiskFileStore files;
        const FolderRun next = RunTargetFile(files, app, target, EveryOption());
        EXPECT_EQ(next.Status, 0);
        EXPECT_EQ(FilesIn(folder), fresh);
        EXPECT_EQ(NamesIn(FilesIn(app + "/Extract", true)), std::vector<std::string>{"prog"})
            << "no run's folder is left beside the output folder";
        EXPECT_EQ(ReadFile(folder + "/notes.txt"), "notes");
    }
    EXPECT_GT(completedByTheNextClaim, 5);
}

}  // namespace
