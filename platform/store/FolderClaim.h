#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/store/StoreFailure.h"

namespace redere6 {

// A file as the file system knows it, whatever its names.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Whom an output folder is claimed for: the folder name a target's file name gives, and that file.
// Runs of targets of one file name at different paths share the folder; its owner record names the
// path whose output it holds.
struct FolderOwner {
    std::string FolderName;      // a bare name, made safe
    std::string TargetFileName;  // the target's file name, as the file system gives it
    std::optional<FileIdentity> Target;
    // The target's path from the root, links followed: the claim looks up its identity by the
    // store's calls when Target is none (none when nothing stands there).
    std::string TargetPath = {};
};

class TextFile;

// A file of the output folder that a publishing neither replaces nor removes, and the name it is
// kept under beside the new output ("<name>.edited", "<name>.edited_2" ...): one a user changed
// since the run that wrote it, one no run of this tool wrote at a name the run writes, or one that
// could not be read to tell.
struct KeptEdit {
    enum class Why { Edited, NotWritten, Unreadable };
    std::string Name;
    std::string KeptAs;
    Why Reason = Why::Edited;
    std::string ReadError;  // why an Unreadable one could not be read: the system's reason
    bool operator==(const KeptEdit&) const = default;
};

// How a file is opened for writing: Create makes it anew, Append adds to the file standing there.
enum class WriteAt { Create, Append };

// The bytes of one file as pieces that follow one another, written without joining them first.
using BytePieces = std::span<const std::span<const std::uint8_t>>;

// Asked by a publishing right before it moves its first file in, once its files are durable:
// false lets go of the publishing with nothing moved (a stop asked for meanwhile).
using PublishGate = std::function<bool()>;

// An output folder held for one run alone, with the run's own folder beside it where the run's
// files are made. Let go without Publish, the run's folder and its files are removed and the
// output folder stays as it was.
class FolderHold {
public:
    virtual ~FolderHold() = default;
    // The output folder's name: the owner's, or "<name>_2" ... when that one is another file's.
    virtual const std::string& FolderName() const = 0;
    // The output folder's path as failures name its files: "APP/Extract/<name>/".
    virtual const std::string& FolderPath() const = 0;
    // The file `name` (a bare name) of the run's folder: Create makes it anew, Append reopens the
    // very file the run made there (or makes it). Null, with the reason, when it cannot.
    virtual std::unique_ptr<TextFile> OpenFile(const std::string& name, WriteAt how, std::string& reason) = 0;
    // Writes the pieces' bytes into a new file `name` of the run's folder. False, with the reason,
    // when the file cannot be made or not every byte was stored.
    virtual bool WriteFile(const std::string& name, BytePieces pieces, std::string& reason) = 0;
    // The first file the folder could not open or write, as Publish refuses with it; none so far.
    virtual std::optional<StoreFailure> WriteFailure() const { return std::nullopt; }
    // Puts the run's files into the output folder, then removes the stale files of an earlier run;
    // recorded first, so a publishing cut short is completed by the next claim. `mayMove` (when
    // given) is asked before the output folder is changed; refused, nothing is published. The
    // failure unless every file stands at its name: before the folder changed it stays as it was
    // (WriteFailure, when a file failed); after (a copy kept aside counts), the failure's reason
    // ends with how many files are in place. One once every file stands is LeftToComplete.
    virtual std::optional<StoreFailure> Publish(const PublishGate& mayMove) = 0;
    // What cut the publishing short once every file stood at its name: the output is published,
    // and the next claim of the folder completes its record.
    virtual std::optional<StoreFailure> LeftToComplete() const { return std::nullopt; }
    // The files an earlier run wrote there that were changed since, as the claim found them: the
    // publishing neither removes nor replaces them but keeps them under the names given.
    virtual std::vector<KeptEdit> EditedFiles() const { return {}; }
    // The files moved aside so far, by the claim (completing a publishing cut short) and by
    // Publish, under the names they were kept as.
    virtual std::vector<KeptEdit> KeptFiles() const { return {}; }
    // Whether the output folder held what an earlier run published when it was claimed (a written
    // record stood there): a run let go unpublished leaves that output as it was.
    virtual bool HeldEarlierOutput() const { return false; }
    // The path of another target of the owner's file name whose output the folder held when it was
    // claimed, as its owner record names it: the output this run's publishing replaces. Empty when
    // the folder held no output, or that of this very path, or its record names no path (an
    // earlier version's). Once this run publishes, the record names this run's target.
    virtual std::string OutputOfAnotherPath() const { return {}; }
};

// What claiming a run's folder gave: the hold, or why there is none.
struct FolderClaim {
    enum class Status { Held, InUse, Refused };
    Status State = Status::Refused;
    std::unique_ptr<FolderHold> Hold;
    // Why the system refused it, when it did.
    std::optional<StoreFailure> Failure;
    // What the user is told of a folder refused for safety (writable by others, another user's, a
    // mount point), when it was.
    std::string Notice;
    // The folder name tried last (for the notice of a folder in use).
    std::string FolderName;
};

// "<name>_2" ... up to this: more folders of one target name than this are not looked for.
inline constexpr int kMaxFoldersOfOneName = 100;

// The folder name of the `index`-th folder of a name: "<name>", then "<name>_2" ...
inline std::string FolderNameAt(const std::string& name, int index) {
    return index == 1 ? name : name + "_" + std::to_string(index);
}

// Tries the folders of one name in turn, "<name>", "<name>_2" ..., as far as they are looked for:
// `claim` gives what claiming the folder gave, or nullopt when the folder is another target
// file's. Nullopt when every one was.
template <typename Claim, typename ClaimOne>
std::optional<Claim> ClaimFirstFolderOf(const std::string& name, ClaimOne claim) {
    for (int index = 1; index <= kMaxFoldersOfOneName; ++index)
        if (std::optional<Claim> claimed = claim(FolderNameAt(name, index))) return claimed;
    return std::nullopt;
}

}  // namespace redere6
