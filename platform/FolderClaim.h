#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// Called by a disk store at each step of a claim and of a publishing ("claimed", "rename",
// "remove", "record", "published"): a seam for tests that stop or change the world there.
using FolderSteps = std::function<void(std::string_view step)>;

}  // namespace redere6
