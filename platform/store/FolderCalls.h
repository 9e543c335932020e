#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/UniqueFd.h"
#include "platform/store/FolderClaim.h"
#include "platform/store/PublishCalls.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

// The store's folders reached from a held folder descriptor by the seam's calls, never by a path
// and never through a link.

// Makes the folder `name` directly inside `parentFd`, never over one standing there (EEXIST), with
// `mode` whatever the umask (private first, so it is never more open), and opens it, never through
// a link. Invalid (errno set) when it cannot be; a folder made that could not be opened or given
// its mode is removed.
UniqueFd MakeNewFolderAt(int parentFd, const std::string& name, mode_t mode, const PublishCalls& calls);

// Makes the folder `name` directly inside `parentFd` with mode 0755 whatever the umask (private
// first, so it is never more open), and opens it as MakeNewFolderAt does. One standing there
// already is opened as it is. Invalid (errno set) when it cannot be; a folder made that could not
// be opened or given its mode is removed.
UniqueFd MakeFolderAt(int parentFd, const std::string& name, const PublishCalls& calls);

// The reason a folder is not made where a regular file stands.
inline constexpr const char* kFileInItsPlace = "a file stands in its place";

// Why the folder `name` inside `parentFd`, at `path`, could not be made or opened (`error`): a link
// planted in its place is named as such, else the system's reason.
StoreFailure FolderFailure(int parentFd, const std::string& name, const std::string& path, int error,
                           const PublishCalls& calls);

// FolderFailure of Extract or an output folder, where a regular file in its place is named as such
// too (kFileInItsPlace): the tool makes that folder, and the file is the user's to move away.
StoreFailure OutputFolderFailure(int parentFd, const std::string& name, const std::string& path, int error,
                                 const PublishCalls& calls);

// Removes the folder `name` inside `parentFd`, open as `fd`, with everything in it, never through a
// link; the name is removed only while it still names that folder. False (errno set) when it stays.
bool RemoveFolderAt(int parentFd, const std::string& name, int fd, const PublishCalls& calls);

// The identity of the file a status describes.
FileIdentity IdentityOfStatus(const struct stat& info);

}  // namespace redere6
