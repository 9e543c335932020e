#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/UniqueFd.h"
#include "platform/store/PublishCalls.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

// How the file system of a folder keeps modes. A test stands in for one that keeps none.
struct FileModes {
    // Sets the mode of the file open as `fd`; the mode the file system shows after it. A file
    // system that keeps no permissions (FAT, exFAT, NTFS, many shares) shows the mode it had.
    // None (errno set) when the mode could not be set for another reason than the file system's
    // refusal, or the mode shown cannot be read.
    std::function<std::optional<mode_t>(int fd, mode_t mode)> Set;
    // The name of the file system `fd` lies on ("exFAT", "FAT", "NTFS", "a network share"), when it
    // is one known to keep no permissions; empty otherwise (NameWithoutPermissions).
    std::function<std::string(int fd)> NameWithoutPermissions;
};

// The reason a lock file of another user's is refused for, as the claim's notice gives it.
inline constexpr const char* kLockOfAnotherUser = "its lock file is not this user's";

// The system's own, by `calls`: fchmod and fstat, and the file system's kind by statfs and the mount
// table.
FileModes SystemFileModes(PublishCalls calls = SystemPublishCalls());

// The lock file of an output folder, locked without waiting: while it is held no other run uses
// the folder.
struct FolderLock {
    enum class Status { Held, InUse, Refused };
    Status State = Status::Refused;
    UniqueFd Fd;
    bool Made = false;  // the file was made by this claim
    // Why it could not be opened or locked, when the system refused.
    std::optional<StoreFailure> Failure;
    // What stands against it, when it is refused for safety (kLockOfAnotherUser).
    std::string Why;
};

// Opens the lock file `.redere6-lock` of the folder open as `folderFd` (at `path`, for failures)
// through the folder's descriptor, and locks it. A lock file of this user's with another mode than
// 0600 or a second name (a hard-link backup) was open to others, who may still hold it open: it is
// replaced by a fresh one (held first, so that no run holds it). A fresh one is made 0600 whatever
// the umask; on a file system that keeps no permissions its mode is left as the system shows it,
// the folder's rule (its owner's alone) being enough there. Another user's lock file is refused,
// and so is a folder at its name ("a folder stands in its place"), which is not removed.
// Held only when the name still names the very file locked; InUse when another run holds it (the
// lock refused by EWOULDBLOCK, or its name now another file's). Every call goes through `calls`; one
// that fails otherwise refuses the run with the lock file's path and the system's reason.
FolderLock LockFolder(int folderFd, const std::string& path, const FileModes& modes, const PublishCalls& calls);

// Removes the lock file this claim made, while it still names the file held: a run refused leaves
// no lock file behind (unless a look at it fails).
void RemoveMadeLock(int folderFd, const FolderLock& lock, const PublishCalls& calls);

}  // namespace redere6
