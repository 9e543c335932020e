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

#include "platform/LineTexts.h"
#include "platform/store/FolderClaim.h"
#include "platform/store/StoreFailure.h"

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

// Where a file is written: a bare name in a held output folder, reached through the hold alone.
// A file has no other place: what holds no folder writes nothing.
struct FilePlace {
    FilePlace(FolderHold& folder, std::string name) : Folder(folder), Name(std::move(name)) {}

    FolderHold& Folder;
    std::string Name;  // a bare name inside Folder
    // The path failures name.
    std::string Path() const { return Folder.FolderPath() + Name; }
};

// Where a run writes its files.
class FileStore {
public:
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
    virtual std::unique_ptr<TextFile> Open(const FilePlace& place, WriteAt mode);
    // Writes the pieces' bytes as they are, one piece after the other, into a new file at the
    // place, replacing whatever stands there as Open's Create does. False when the file cannot be
    // made or not every byte was stored.
    virtual bool WritePieces(const FilePlace& place, BytePieces pieces);
    // WritePieces of the bytes as one piece.
    bool WriteBytes(const FilePlace& place, std::span<const std::uint8_t> bytes) {
        return WritePieces(place, BytePieces(&bytes, 1));
    }
    // Publishes what the run wrote in the held folder (FolderHold::Publish, `mayMove` asked before
    // the first file is moved in); false, with the failure kept, when it could not. A hold that saw
    // a write fail publishes nothing: the output folder stays as it was.
    virtual bool Publish(FolderHold& hold, const PublishGate& mayMove = {});
    // The first failure since the last call, then none: a folder that could not be made, opened,
    // locked or published into, or a file that could not be opened or written, with the system's
    // reason.
    virtual std::optional<StoreFailure> TakeFailure() { return std::exchange(failure_, std::nullopt); }

protected:
    // Keeps the failure unless an earlier one is kept; false, for the caller to return.
    bool Fail(StoreFailure failure);

private:
    std::optional<StoreFailure> failure_;
};

}  // namespace redere6
