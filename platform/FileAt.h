#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/UniqueFd.h"
#include "platform/store/FolderClaim.h"
#include "platform/store/PublishCalls.h"

namespace redere6 {

// Files and folders reached from a held folder descriptor, never by a path and never through a
// link: the one way the Library and the outputs open what lies below a folder they hold.

// The folder `name` directly inside `parentFd`, opened without following a link. Invalid (errno
// set) when it is missing, a link or no folder.
UniqueFd OpenFolderAt(int parentFd, const std::string& name);

// Makes the folder `name` directly inside `parentFd`, never over one standing there (EEXIST), with
// `mode` whatever the umask (private first, so it is never more open), and opens it as
// OpenFolderAt does, by `calls`. Invalid (errno set) when it cannot be; a folder made that could
// not be opened or given its mode is removed.
UniqueFd MakeNewFolderAt(int parentFd, const std::string& name, mode_t mode, const PublishCalls& calls);

// Makes the folder `name` directly inside `parentFd` with mode 0755 whatever the umask (private
// first, so it is never more open), and opens it as OpenFolderAt does, by `calls`. One standing
// there already is opened as it is. Invalid (errno set) when it cannot be; a folder made that
// could not be opened or given its mode is removed.
UniqueFd MakeFolderAt(int parentFd, const std::string& name, const PublishCalls& calls = SystemPublishCalls());

// Why the folder `name` inside `parentFd`, at `path`, could not be made or opened (`error`): a link
// planted in its place is named as such, else the system's reason.
StoreFailure FolderFailure(int parentFd, const std::string& name, const std::string& path, int error,
                           const PublishCalls& calls = SystemPublishCalls());

// Removes the folder `name` inside `parentFd`, open as `fd`, with everything in it, never through a
// link, by `calls`; the name is removed only while it still names that folder. False (errno set)
// when it stays.
bool RemoveFolderAt(int parentFd, const std::string& name, int fd, const PublishCalls& calls = SystemPublishCalls());

// The identity of the file a status describes.
FileIdentity IdentityOfStatus(const struct stat& info);

// The identity of what `fd` is open on.
std::optional<FileIdentity> IdentityOf(int fd);

// Whether `name` inside `parentFd` (a link not followed) still names the file open as `fd`.
bool StillNames(int parentFd, const std::string& name, int fd);

// The identity of the file a path names, links followed; none when it cannot be reached.
std::optional<FileIdentity> IdentityOfPath(const std::string& path);

// Opens the regular file `name` inside `folderFd` for writing, never through a link and never
// waiting on a FIFO. Create removes whatever stands at the place (a link as the link) and makes a
// new file there; Append adds to the file standing there, or makes it. Invalid, with the reason,
// when the place holds no regular file of one name after all.
UniqueFd OpenFileAt(int folderFd, const std::string& name, WriteAt how, std::string& reason);

// Writes all the bytes to `fd`; false with errno set when not every byte was stored.
bool WriteAll(int fd, const void* bytes, std::size_t size);

}  // namespace redere6
