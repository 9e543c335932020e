#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/FolderClaim.h"
#include "platform/StoreFailure.h"

namespace redere6 {

// An output text file: every line is written with CR LF; a line never breaks inside.
class TextFile {
public:
    virtual ~TextFile() = default;
    virtual void WriteLine(std::string_view line) = 0;
    // A line the caller knows to hold no CR, LF or NUL (see ChangedByOneLine): written as it stands.
    virtual void WriteCleanLine(std::string_view line) { WriteLine(line); }
    // Clean lines stored one after another in `text`, the first from `start`, each ending where
    // `ends` says: written as WriteCleanLine writes each, in one call.
    virtual void WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends);
    // Closes the file; false when anything written could not be stored.
    virtual bool Close() = 0;
};

// A hold that keeps nothing apart: for stores that write nowhere (counting, measuring).
class NamedFolderHold final : public FolderHold {
public:
    explicit NamedFolderHold(std::string name) : name_(std::move(name)) {}
    const std::string& FolderName() const override { return name_; }
    std::optional<StoreFailure> Publish() override { return std::nullopt; }

private:
    std::string name_;
};

// The bytes of one file as pieces that follow one another, written without joining them first.
using BytePieces = std::span<const std::span<const std::uint8_t>>;

// Where a run writes its files.
class FileStore {
public:
    enum class Mode { Create, Append };
    virtual ~FileStore() = default;
    // Makes sure the folder `root`/`relative` exists: root and its missing parents are created as
    // they are; every folder of `relative` (separated by "/") must be a real folder, not a link.
    // Every folder made has mode 0755, whatever the umask. False when a folder cannot be made or one
    // under root is a link or no folder.
    virtual bool MakeFolders(const std::string& root, const std::string& relative) = 0;
    // Claims the output folder of the owner, APP/Extract/<name>/, for one run, without waiting (see
    // ClaimDiskOutputFolder): InUse while another claim holds it, Refused when it cannot be made,
    // is a link or no folder, or is refused for safety (the claim's notice says why). Held, the
    // run's files go to a folder of the run's own until the hold publishes them; the output folder
    // keeps every file it holds until then, and let go unpublished it stays as it was.
    virtual FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) = 0;
    // Null when the file cannot be opened. A file of a held output folder is made in the run's own
    // folder, relative to its descriptor, and reopened only as the very file made. A link at the
    // file's place is never followed, and only a regular file is ever written: Create replaces
    // whatever stands at the place by a new file.
    virtual std::unique_ptr<TextFile> Open(const std::string& path, Mode mode) = 0;
    // Writes the pieces' bytes as they are, one piece after the other, into a new file at `path`,
    // replacing whatever stands there as Open's Create does. False when the file cannot be made or
    // not every byte was stored.
    virtual bool WritePieces(const std::string& path, BytePieces pieces) = 0;
    // WritePieces of the bytes as one piece.
    bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
        return WritePieces(path, BytePieces(&bytes, 1));
    }
    // Publishes what the run wrote in the held folder (FolderHold::Publish); false, with the failure
    // kept, when it could not. A store that kept a failure since it was last taken (a file it could
    // not make, write or close) publishes nothing: the output folder keeps its last whole output.
    virtual bool Publish(FolderHold& hold) {
        if (failure_) return false;
        if (auto failed = hold.Publish()) return Fail(std::move(*failed));
        return true;
    }
    // The first failure since the last call, then none: a folder that could not be made, opened,
    // locked or emptied, or a file that could not be opened or written, with the system's reason.
    virtual std::optional<StoreFailure> TakeFailure() { return std::exchange(failure_, std::nullopt); }

protected:
    // Keeps the failure unless an earlier one is kept; false, for the caller to return.
    bool Fail(StoreFailure failure);

private:
    std::optional<StoreFailure> failure_;
};

// The line as one line of a file: CR and LF inside become <CR> and <LF>, NUL is dropped.
std::string OneLine(std::string_view line);
// OneLine of the line, appended to `out`.
void AppendOneLine(std::string& out, std::string_view line);
// Whether OneLine changes the line: it holds a CR, an LF or a NUL.
bool ChangedByOneLine(std::string_view line);
// A value from the target as a project line holds it: OneLine, and every other byte below 0x20
// and DEL as "?", so that no control byte reaches a line the IDE reads.
std::string ProjectLineText(std::string_view text);

class DiskRunFolder;

class DiskFileStore final : public FileStore {
public:
    bool MakeFolders(const std::string& root, const std::string& relative) override;
    // Holds the folder by a lock file inside it, which keeps out the runs of other processes too.
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override;
    // A path outside every held folder (a test's) is reached through its folder, opened by path.
    std::unique_ptr<TextFile> Open(const std::string& path, Mode mode) override;
    bool WritePieces(const std::string& path, BytePieces pieces) override;
    // Told each step of the claims and publishings that follow.
    void WatchFolderSteps(FolderSteps steps) { steps_ = std::move(steps); }
    // For tests: the nth write (a text file's block, a piece of bytes) or the nth close from now
    // fails with `error`, as a full disk or a share gone away fails it.
    enum class Step { Write, Close };
    void FailStep(Step step, long nth, int error) { fault_ = {step, nth, error}; }

    // The held folders by path ("APP/Extract/<name>/"); shared with the holds, which may outlive the store.
    using HeldFolders = std::map<std::string, DiskRunFolder*>;

private:
    // A text file of the store; it is closed before the store goes.
    class DiskTextFile;

    // Writes the bytes to the file; 0, or the system's error.
    int Put(std::FILE* file, const void* bytes, std::size_t size);
    // Closes the file; 0, or the system's error.
    int Shut(std::FILE* file);
    // The error a test injected for this step, once its count is reached; else 0.
    int Injected(Step step);

    std::shared_ptr<HeldFolders> held_ = std::make_shared<HeldFolders>();
    FolderSteps steps_;
    struct Fault {
        Step At = Step::Write;
        long Left = 0;
        int Error = 0;
    } fault_;
};

// Keeps the files in memory, with the disk store's rules for output folders (a run's files apart
// until published, one folder per target file name, only recorded files removed): for tests and
// for fuzzing whole runs. A path outside every held folder is written at once (a test's).
class MemoryFileStore final : public FileStore {
public:
    bool MakeFolders(const std::string& root, const std::string& relative) override;
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override;
    std::unique_ptr<TextFile> Open(const std::string& path, Mode mode) override;
    bool WritePieces(const std::string& path, BytePieces pieces) override;

    // The files published, and those written outside a held folder.
    const std::map<std::string, std::string>& Files() const { return state_->Files; }
    // Paths that refuse to open ("Permission denied"), to test write failures.
    void Refuse(const std::string& path) { state_->Refused.insert(path); }

    // What the store holds; shared with the holds, which may outlive the store.
    struct State {
        std::map<std::string, std::string> Files;
        std::set<std::string> Refused;
        // Per held folder ("APP/Extract/<name>/"): the run's files, by name, until published.
        std::map<std::string, std::map<std::string, std::string>> Held;
        // Per folder a run published: the target file name and the names it wrote.
        std::map<std::string, std::pair<std::string, std::set<std::string>>> Records;
    };

private:
    std::string* FileOf(const std::string& path);
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace redere6
