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
#include "platform/FolderLock.h"
#include "platform/PublishCalls.h"
#include "platform/StoreFailure.h"
#include "platform/UniqueFd.h"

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

// Where a file is written: a bare name in a held output folder, reached through the hold alone,
// or a path of its own outside every held folder (a test's, or a tool's).
struct FilePlace {
    FilePlace(FolderHold& folder, std::string name) : Folder(&folder), Name(std::move(name)) {}
    // A path is a place as it stands.
    FilePlace(std::string path) : Name(std::move(path)) {}
    FilePlace(const char* path) : Name(path) {}

    FolderHold* Folder = nullptr;
    std::string Name;  // a bare name inside Folder; without a folder, the path
    // The path failures name.
    std::string Path() const { return Folder ? Folder->FolderPath() + Name : Name; }
};

// Where a run writes its files.
class FileStore {
public:
    using Mode = WriteAt;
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
    // Null when the file cannot be opened. A file of a held output folder is made by the hold in the
    // run's own folder, and reopened only as the very file made. A link at the file's place is never
    // followed, and only a regular file is ever written: Create replaces whatever stands at the
    // place by a new file.
    virtual std::unique_ptr<TextFile> Open(const FilePlace& place, Mode mode);
    // Writes the pieces' bytes as they are, one piece after the other, into a new file at the
    // place, replacing whatever stands there as Open's Create does. False when the file cannot be
    // made or not every byte was stored.
    virtual bool WritePieces(const FilePlace& place, BytePieces pieces);
    // WritePieces of the bytes as one piece.
    bool WriteBytes(const FilePlace& place, std::span<const std::uint8_t> bytes) {
        return WritePieces(place, BytePieces(&bytes, 1));
    }
    // Publishes what the run wrote in the held folder (FolderHold::Publish, `mayMove` asked before
    // the first file is moved in); false, with the failure kept, when it could not. A store that
    // kept a failure since it was last taken (a file not written whole) publishes nothing: the
    // output folder stays as it was.
    virtual bool Publish(FolderHold& hold, const PublishGate& mayMove = {});
    // The first failure since the last call, then none: a folder that could not be made, opened,
    // locked or published into, or a file that could not be opened or written, with the system's
    // reason.
    virtual std::optional<StoreFailure> TakeFailure() { return std::exchange(failure_, std::nullopt); }

protected:
    // Keeps the failure unless an earlier one is kept; false, for the caller to return.
    bool Fail(StoreFailure failure);
    // A file by a path of its own, outside every held folder; null, with the reason, when it
    // cannot be opened. None is, unless the store writes such files.
    virtual std::unique_ptr<TextFile> OpenPath(const std::string& path, Mode mode, std::string& reason);
    virtual bool WritePath(const std::string& path, BytePieces pieces, std::string& reason);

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

class DiskFileStore final : public FileStore {
public:
    bool MakeFolders(const std::string& root, const std::string& relative) override;
    // Holds the folder by a lock file inside it, which keeps out the runs of other processes too.
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override;
    // Told each step of the claims and publishings that follow.
    void WatchFolderSteps(FolderSteps steps) { steps_ = std::move(steps); }
    // How the claims that follow set and read modes: a test stands in for a file system that
    // keeps no permissions.
    void UseFileModes(FileModes modes) { modes_ = std::move(modes); }
    // How the claims and publishings that follow call the file system: a test stands in for one
    // that fails a call or numbers a file by its spelling, and sees each sync.
    void UsePublishCalls(PublishCalls calls) { calls_ = std::move(calls); }
    // For tests: the nth write (a text file's block, a piece of bytes) or the nth close from now
    // fails with `error`, as a full disk or a share gone away fails it.
    enum class Step { Write, Close };
    void FailStep(Step step, long nth, int error) { fault_ = {step, nth, error}; }

protected:
    // Reached through its folder, opened by path.
    std::unique_ptr<TextFile> OpenPath(const std::string& path, Mode mode, std::string& reason) override;
    bool WritePath(const std::string& path, BytePieces pieces, std::string& reason) override;

private:
    // A text file of the store, and a folder it holds; both are let go before the store goes.
    class DiskTextFile;
    class DiskFolderHold;

    // A text file written through the descriptor; null, with the reason, when there is none. Its
    // failures reach the store under `path`.
    std::unique_ptr<TextFile> TextFileOn(UniqueFd fd, WriteAt how, const std::string& path, std::string& reason);
    // Writes the pieces through the descriptor and closes it; false, with the reason, when there is
    // none or not every byte was stored (a failure the store keeps under `path`).
    bool WritePiecesOn(UniqueFd fd, BytePieces pieces, const std::string& path, std::string& reason);
    // Writes the bytes to the file; 0, or the system's error.
    int Put(std::FILE* file, const void* bytes, std::size_t size);
    // Closes the file; 0, or the system's error.
    int Shut(std::FILE* file);
    // The error a test injected for this step, once its count is reached; else 0.
    int Injected(Step step);

    FolderSteps steps_;
    FileModes modes_ = SystemFileModes();
    PublishCalls calls_ = SystemPublishCalls();
    struct Fault {
        Step At = Step::Write;
        long Left = 0;
        int Error = 0;
    } fault_;
};

// Keeps the files in memory, with the disk store's rules for output folders (a run's files apart
// until published, one folder per target file name, only recorded files removed, the target
// kept, nothing published after a failure): for tests and for fuzzing whole runs. A path outside
// every held folder is written at once (a test's).
class MemoryFileStore final : public FileStore {
public:
    bool MakeFolders(const std::string& root, const std::string& relative) override;
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override;
    // A refused place fails as the system refuses it, with its error number.
    std::unique_ptr<TextFile> Open(const FilePlace& place, Mode mode) override;
    bool WritePieces(const FilePlace& place, BytePieces pieces) override;

    // The files published, and those written outside a held folder.
    const std::map<std::string, std::string>& Files() const { return state_->Files; }
    // Paths that refuse to open ("Permission denied"), to test write failures.
    void Refuse(const std::string& path) { state_->Refused.insert(path); }
    // What a file of the store is, as a disk file's device and inode are: each file made anew has
    // an identity of its own, which a publishing keeps.
    std::optional<FileIdentity> IdentityOf(const std::string& path) const;

    // What the store holds; shared with the holds, which may outlive the store.
    struct State {
        std::map<std::string, std::string> Files;
        std::map<std::string, std::uint64_t> Identities;  // of Files, by path
        std::uint64_t LastIdentity = 0;
        std::set<std::string> Refused;
        // The folders held ("APP/Extract/<name>/").
        std::set<std::string> Held;
        // Per folder a run published: the target file name and the names it wrote.
        std::map<std::string, std::pair<std::string, std::set<std::string>>> Records;
    };

protected:
    std::unique_ptr<TextFile> OpenPath(const std::string& path, Mode mode, std::string& reason) override;
    bool WritePath(const std::string& path, BytePieces pieces, std::string& reason) override;

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace redere6
