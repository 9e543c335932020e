#pragma once

#include <cstddef>
#include <string>

#include "platform/UniqueFd.h"

namespace redere6 {

// Folders reached from a held folder descriptor, never by a path and never through a link, by the
// system's calls: the way the Library and its exchanges open and remove what lies below a folder
// they hold. The output folder's store has its own, over its seam (platform/store/FolderCalls.h).

// The folder `name` directly inside `parentFd`, opened without following a link. Invalid (errno
// set) when it is missing, a link or no folder.
UniqueFd OpenFolderAt(int parentFd, const std::string& name);

// Whether `name` inside `parentFd` (a link not followed) still names the file open as `fd`.
bool StillNames(int parentFd, const std::string& name, int fd);

// Removes the folder `name` inside `parentFd`, open as `fd`, with everything in it, never through a
// link; the name is removed only while it still names that folder. False (errno set) when it stays.
bool RemoveFolderTreeAt(int parentFd, const std::string& name, int fd);

// Writes all the bytes to `fd`; false with errno set when not every byte was stored.
bool WriteAll(int fd, const void* bytes, std::size_t size);

}  // namespace redere6
