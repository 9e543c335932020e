#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/Look.h"
#include "platform/UniqueFd.h"

namespace redere6 {

// Folders reached from a held folder descriptor, never by a path and never through a link, by the
// system's calls: the way the Library and its exchanges open and remove what lies below a folder
// they hold. The output folder's store has its own, over its seam (platform/store/FolderCalls.h).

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

// Removes the folder `name` inside `parentFd`, open as `fd`, with everything in it, never through a
// link; the name is removed only while it still names that folder. False (errno set) when it stays.
bool RemoveFolderTreeAt(int parentFd, const std::string& name, int fd);

// Writes all the bytes to `fd`; false with errno set when not every byte was stored.
bool WriteAll(int fd, const void* bytes, std::size_t size);

}  // namespace redere6
