#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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

// What the store could not do, on which path, and the system's reason: "cannot create PATH: Permission
// denied" tells the user where the output failed and why.
struct StoreFailure {
    std::string Verb;  // "create", "open", "lock", "remove" or "write"
    std::string Path;
    std::string Reason;

    bool operator==(const StoreFailure&) const = default;
};

// "cannot <verb> <path>: <reason>".
std::string StoreFailureText(const StoreFailure& failure);

// The system's text for an error number ("Permission denied").
std::string SystemReason(int error);

// A folder held for one run alone; the hold ends when it goes away.
class FolderHold {
public:
    virtual ~FolderHold() = default;
};

// What claiming a run's folder gave: the hold, or why there is none.
struct FolderClaim {
    enum class Status { Held, InUse, Refused };
    Status State = Status::Refused;
    std::unique_ptr<FolderHold> Hold;
    // Why the system refused it, when it did.
    std::optional<StoreFailure> Failure;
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
    // Claims the existing folder `folder` (a path ending in "/") for one run, without waiting: InUse
    // while another claim holds it, Refused when it is a link or no folder, or cannot be emptied.
    // A held folder starts empty: every file and link directly in it is removed (a link as a link,
    // never what it names); its subfolders stay as they are.
    virtual FolderClaim ClaimFolder(const std::string& folder) = 0;
    // Null when the file cannot be opened. A link at the file's place is never followed, and only a
    // regular file is ever written: Create replaces whatever stands at the place by a new file.
    virtual std::unique_ptr<TextFile> Open(const std::string& path, Mode mode) = 0;
    // Writes the pieces' bytes as they are, one piece after the other, into a new file at `path`,
    // replacing whatever stands there as Open's Create does. False when the file cannot be made or
    // not every byte was stored.
    virtual bool WritePieces(const std::string& path, BytePieces pieces) = 0;
    // WritePieces of the bytes as one piece.
    bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
        return WritePieces(path, BytePieces(&bytes, 1));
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

class DiskFileStore final : public FileStore {
public:
    bool MakeFolders(const std::string& root, const std::string& relative) override;
    // Holds the folder by a lock on the folder itself, which keeps out the runs of other processes too.
    FolderClaim ClaimFolder(const std::string& folder) override;
    std::unique_ptr<TextFile> Open(const std::string& path, Mode mode) override;
    bool WritePieces(const std::string& path, BytePieces pieces) override;
};

// Keeps the files in memory: for tests and for fuzzing whole runs.
class MemoryFileStore final : public FileStore {
public:
    bool MakeFolders(const std::string& root, const std::string& relative) override;
    FolderClaim ClaimFolder(const std::string& folder) override;
    std::unique_ptr<TextFile> Open(const std::string& path, Mode mode) override;
    bool WritePieces(const std::string& path, BytePieces pieces) override;

    const std::map<std::string, std::string>& Files() const { return files_; }
    // Paths that refuse to open ("Permission denied"), to test write failures.
    void Refuse(const std::string& path) { refused_[path] = true; }

private:
    std::map<std::string, std::string> files_;
    std::map<std::string, bool> refused_;
    // The folders held now; shared with the holds, which may outlive the store.
    std::shared_ptr<std::set<std::string>> held_ = std::make_shared<std::set<std::string>>();
};

}  // namespace redere6
