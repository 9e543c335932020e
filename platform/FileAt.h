#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Look.h"
#include "platform/UniqueFd.h"

namespace redere6 {

// Folders reached from a held folder descriptor, never by a path and never through a link: the way
// the Library and its exchanges open and remove what lies below a folder they hold, by the
// system's calls. What the output folder's store does alike is written here once, over whichever
// calls it is given (the store gives its seam's); its own folder helpers are in
// platform/store/FolderCalls.h.

// The folder `name` directly inside `parentFd`, opened without following a link. Invalid (errno
// set) when it is missing, a link or no folder.
UniqueFd OpenFolderAt(int parentFd, const std::string& name);

// Whether `name` inside `parentFd` (a link not followed) still names the file open as `fd`, by the
// looks given, which answer as fstat and fstatat do: absent when nothing stands at the name,
// failed with the error of a look that failed. The store gives its seam's looks.
template <typename StatusOpen, typename StatusAt>
Look<bool> StillNames(int parentFd, const char* name, int fd, const StatusOpen& statusOpen, const StatusAt& statusAt) {
    struct stat held {};
    if (statusOpen(fd, &held) != 0) return Look<bool>::FailedWith(errno);
    struct stat named {};
    if (statusAt(parentFd, name, &named) != 0) return Look<bool>::OfError(errno);
    return Look<bool>::Found(held.st_dev == named.st_dev && held.st_ino == named.st_ino);
}

// As above, by the system's looks.
Look<bool> StillNames(int parentFd, const std::string& name, int fd);

// Removes `name` inside `folderFd` (unlinkat's `flags`) only while it still names the file open as
// `fd`, by `calls` (StatusOpen, Status and Unlink, answering as fstat, fstatat without following
// and unlinkat do): something moved to the name meanwhile stays (false, errno EEXIST). True when
// the name is gone; false with errno set when it stays.
template <typename Calls>
bool RemoveWhileNamed(const Calls& calls, int folderFd, const char* name, int fd, int flags) {
    const Look<bool> still = StillNames(folderFd, name, fd, calls.StatusOpen, calls.Status);
    if (still.Absent()) return true;
    if (still.Failed()) {
        errno = still.Error();
        return false;
    }
    if (!*still) {
        errno = EEXIST;
        return false;
    }
    return calls.Unlink(folderFd, name, flags) == 0 || errno == ENOENT;
}

// Deeper folders than this are left in place rather than held open one descriptor per level.
inline constexpr int kMaxRemovalDepth = 64;

// Removes everything inside the folder open as `folderFd` by `calls` (List, Unlink, ChangeModeAt
// and OpenFolder, answering as the system's calls do): the store gives its seam's. A link is
// removed as a link; a program may have taken its own rights away from a folder, so they are
// given back first. A name that stays makes the folder's own removal fail.
template <typename Calls>
void RemoveFolderContents(const Calls& calls, int folderFd, int depth = 0) {
    std::vector<std::string> names;
    if (calls.List(folderFd, names) != 0) return;
    for (const std::string& name : names) {
        if (calls.Unlink(folderFd, name.c_str(), 0) == 0 || errno != EISDIR) continue;
        if (depth >= kMaxRemovalDepth) continue;
        calls.ChangeModeAt(folderFd, name.c_str(), S_IRWXU);
        const UniqueFd inner(calls.OpenFolder(folderFd, name.c_str()));
        if (inner.Valid()) RemoveFolderContents(calls, inner.Get(), depth + 1);
        calls.Unlink(folderFd, name.c_str(), AT_REMOVEDIR);
    }
}

// Removes the folder `name` inside `parentFd`, open as `fd`, with everything in it, never through a
// link; the name is removed only while it still names that folder. False (errno set) when it stays.
bool RemoveFolderTreeAt(int parentFd, const std::string& name, int fd);

// Writes all the bytes to `fd`; false with errno set when not every byte was stored.
bool WriteAll(int fd, const void* bytes, std::size_t size);

}  // namespace redere6
