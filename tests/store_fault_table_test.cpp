// A seeded table of runs over the disk store: a good run's files, then a run of other files that
// a write failure or a kill cuts at its k-th store operation, then a run that must succeed. After
// the cut run the output folder holds the complete previous output or the complete new one, and
// a file of the user's beside it, whatever the operation.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PublishCallDoubles.h"

namespace {

using namespace redere6;
using namespace testplant;

struct Killed {};

enum class Fault { None, WriteFailure, Kill };

// The disk store, counting its operations: each claim, open, written line or bytes and close, and
// each call of a claim or a publishing that changes the disk. The chosen one fails as a full disk
// fails (a write operation) or kills the run (any operation, a call before it is made): the run's
// objects are let go as they stand.
class FaultingStore final : public FileStore {
public:
    FaultingStore(Fault fault, long at) : fault_(fault), at_(at) {
        // A call killed, and every call after it, fails unmade: a killed process makes none, and the
        // objects let go after it (a hold's destructor among them) change nothing either.
        disk_.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [this](const PublishCall& call) {
            if (!killed_ && ChangesTheDisk(call)) Tick(false);
            return killed_ ? EIO : 0;
        }));
    }
    long Operations() const { return count_; }
    long WriteOperations() const { return writes_; }

    bool MakeFolders(const std::string& root, const std::string& relative) override {
        return disk_.MakeFolders(root, relative);
    }
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override {
        Step(false);
        FolderClaim claim = disk_.ClaimFolder(appFolder, owner);
        if (killed_) throw Killed{};
        return claim;
    }
    std::unique_ptr<TextFile> Open(const FilePlace& place, WriteAt mode) override {
        if (Step(true)) {
            Full(place.Path());
            return nullptr;
        }
        std::unique_ptr<TextFile> file = disk_.Open(place, mode);
        if (!file) return nullptr;
        return std::make_unique<CountedFile>(std::move(file), *this, place.Path());
    }
    bool WritePieces(const FilePlace& place, BytePieces pieces) override {
        if (Step(true)) return Full(place.Path());
        return disk_.WritePieces(place, pieces);
    }
    bool Publish(FolderHold& hold, const PublishGate& mayMove = {}) override {
        const bool published = disk_.Publish(hold, mayMove);
        if (killed_) throw Killed{};
        return published;
    }
    std::optional<StoreFailure> TakeFailure() override {
        auto own = FileStore::TakeFailure();
        auto disk = disk_.TakeFailure();
        return own ? own : disk;
    }

private:
    class CountedFile final : public TextFile {
    public:
        CountedFile(std::unique_ptr<TextFile> file, FaultingStore& store, std::string path)
            : file_(std::move(file)), store_(store), path_(std::move(path)) {}
        void WriteLine(std::string_view line) override {
            if (store_.Step(true)) store_.Full(path_);
            file_->WriteLine(line);
        }
        bool Close() override {
            const bool closed = file_->Close();
            if (store_.Step(true)) return store_.Full(path_);
            return closed;
        }

    private:
        std::unique_ptr<TextFile> file_;
        FaultingStore& store_;
        std::string path_;
    };

    // Counts an operation; true when a write is to fail here. A kill here marks the run killed.
    bool Tick(bool write) {
        writes_ += write ? 1 : 0;
        ++count_;
        if (fault_ == Fault::Kill && count_ == at_) killed_ = true;
        return fault_ == Fault::WriteFailure && write && writes_ == at_;
    }
    // An operation of the run itself: killed, the run goes no further.
    bool Step(bool write) {
        const bool fails = Tick(write);
        if (killed_) throw Killed{};
        return fails;
    }
    bool Full(const std::string& path) { return Fail({"write", path, SystemReason(ENOSPC)}); }

    DiskFileStore disk_;
    Fault fault_;
    long at_;
    long count_ = 0;
    long writes_ = 0;
    bool killed_ = false;
};

// One run of the files into the app folder: written as text line by line or as bytes, published
// only when no write failed, as a run publishes. The store's count of operations.
struct Counts {
    long Operations = 0, Writes = 0;
};
Counts RunFiles(const std::string& app, const FolderFiles& files, Fault fault = Fault::None, long at = 0) {
    FaultingStore store(fault, at);
    try {
        store.MakeFolders(app, "");
        FolderClaim claim = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
        if (!claim.Hold) return {};
        bool asText = false;
        for (const auto& [name, bytes] : files) {
            const FilePlace place{*claim.Hold, name};
            if ((asText = !asText)) {
                if (auto file = store.Open(place, WriteAt::Create)) {
                    for (std::size_t start = 0; start < bytes.size(); start += 7)
                        file->WriteLine(bytes.substr(start, 7));
                    file->Close();
                }
            } else {
                store.WriteBytes(place, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            }
        }
        if (!store.TakeFailure()) store.Publish(*claim.Hold);
    } catch (const Killed&) {
    }
    return {store.Operations(), store.WriteOperations()};
}

// The files a run of the seed writes: a few of the names an output folder holds, each with text
// that tells the seed and the run apart, so two outputs never look alike.
FolderFiles OutputOf(std::mt19937& random, const std::string& run) {
    static const char* const kNames[] = {"prog.vbp",       "prog.txt",     "frmMain.frm",
                                         "frmMain.frx",    "frmAbout.frm", "modMain.bas",
                                         "clsCounter.cls", "prog.idc",     "frmMain_frmMain[Icon(-1)].ico"};
    FolderFiles files;
    for (const char* name : kNames)
        if (random() % 3 != 0) files[name] = run + " " + name + std::string(random() % 40, 'x');
    if (files.empty()) files["prog.txt"] = run;
    return files;
}

// The text files the store writes get CR LF after each line of 7 bytes: what the folder holds.
FolderFiles AsWritten(const FolderFiles& files) {
    FolderFiles written;
    bool asText = false;
    for (const auto& [name, bytes] : files) {
        std::string& out = written[name];
        if (!(asText = !asText)) {
            out = bytes;
            continue;
        }
        for (std::size_t start = 0; start < bytes.size(); start += 7) out += bytes.substr(start, 7) + "\r\n";
    }
    written["notes.txt"] = "the user's";
    return written;
}

TEST(StoreFaultTable, ACutRunLeavesThePreviousOutputOrTheNewOneWholeAndTheNextRunSucceeds) {
    // On a memory file system when there is one: syncs cost nothing there, and the table stays quick.
    const TempFolder temp(fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
    ASSERT_FALSE(temp.Path().empty());
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/prog";
    std::map<Fault, int> kept, replaced;
    // 500 pairs of outputs, each cut at 4 operations: 2000 cases.
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        std::mt19937 random(seed);
        const FolderFiles previous = OutputOf(random, "first"), next = OutputOf(random, "second");
        const FolderFiles previousOnDisk = AsWritten(previous), nextOnDisk = AsWritten(next);
        // The second run's own count of operations, over the first run's output.
        const std::string counted = temp.Path() + "/count";
        RunFiles(counted, previous);
        const Counts counts = RunFiles(counted, next);
        fs::remove_all(counted);

        for (int cut = 0; cut < 4; ++cut) {
            const Fault fault = random() % 2 == 0 ? Fault::Kill : Fault::WriteFailure;
            const long at =
                1 + static_cast<long>(random() % static_cast<std::uint32_t>(fault == Fault::Kill ? counts.Operations
                                                                                                 : counts.Writes));
            SCOPED_TRACE("seed " + std::to_string(seed) + (fault == Fault::Kill ? ", killed" : ", a write failed") +
                         " at " + std::to_string(at));
            fs::remove_all(app);
            RunFiles(app, previous);
            WriteFile(folder + "/notes.txt", "the user's");
            ASSERT_EQ(FilesIn(folder), previousOnDisk);

            RunFiles(app, next, fault, at);
            const FolderFiles left = FilesIn(folder);
            // A kill in the publishing leaves its record, which the next claim completes first.
            const bool recorded = fs::exists(app + "/Extract/.prog.redere6-run/.redere6-publish");
            ASSERT_TRUE(left == previousOnDisk || left == nextOnDisk || recorded);
            if (fault == Fault::WriteFailure) {
                EXPECT_EQ(left, previousOnDisk) << "a failed write publishes nothing";
            }
            ++(left == previousOnDisk && !recorded ? kept : replaced)[fault];

            RunFiles(app, next);
            ASSERT_EQ(FilesIn(folder), nextOnDisk);
            EXPECT_EQ(NamesIn(FilesIn(app + "/Extract", true)), std::vector<std::string>{"prog"});
        }
    }
    EXPECT_GT(kept[Fault::Kill], 100);
    EXPECT_GT(replaced[Fault::Kill], 20) << "kills fall into publishing too";
    EXPECT_GT(kept[Fault::WriteFailure], 500);
}

}  // namespace
