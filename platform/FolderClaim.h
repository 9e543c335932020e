#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StoreFailure.h"

namespace redere6 {

// A file as the file system knows it, whatever its names.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Whom an output folder is claimed for: the folder name a target's file name gives, and that file.
struct FolderOwner {
    std::string FolderName;      // a bare name, made safe
    std::string TargetFileName;  // the target's file name, as the file system gives it
    std::optional<FileIdentity> Target;
};

// A file of the output folder that a user changed since the run that wrote it, and the name it is
// kept under beside the new output ("<name>.edited", "<name>.edited_2" ...).
struct KeptEdit {
    std::string Name;
    std::string KeptAs;
    bool operator==(const KeptEdit&) const = default;
};

// An output folder held for one run alone, with the run's own folder beside it where the run's
// files are made. Let go without Publish, the run's folder and its files are removed and the
// output folder stays as it was.
class FolderHold {
public:
    virtual ~FolderHold() = default;
    // The output folder's name: the owner's, or "<name>_2" ... when that one is another file's.
    virtual const std::string& FolderName() const = 0;
    // Puts the run's files into the output folder, then removes the files an earlier run wrote
    // there that this one did not write again. Recorded before it starts, so a publishing cut short
    // is completed by the next claim. The failure, when it could not.
    virtual std::optional<StoreFailure> Publish() = 0;
    // The files an earlier run wrote there that were changed since, as the claim found them: the
    // publishing neither removes nor replaces them but keeps them under the names given.
    virtual std::vector<KeptEdit> EditedFiles() const { return {}; }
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

// Called by a disk store at each step of a claim and of a publishing: a seam for tests that stop
// or change the world there, or follow the order of the steps. "claimed"; "sync NAME" once the
// run's file NAME reached the disk (the publish record ".redere6-publish" too), "sync run folder";
// then "rename" before each file is moved in, "keep" before an edited file is moved aside,
// "remove" before a stale file goes, "record", "sync output folder" and "published".
using FolderSteps = std::function<void(std::string_view step)>;

}  // namespace redere6
