/*
 * Makes, opens, diagnoses and removes store folders relative to a held parent descriptor, with
 * every system call going through the PublishCalls seam. MakeFolderAt builds on MakeNewFolderAt by
 * opening a folder that already stands when the only failure was EEXIST. The failure helpers look
 * at what stands at the name before choosing a reason.
 */
#include "platform/store/FolderCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileAt.h"

namespace redere6 {

UniqueFd MakeNewFolderAt(int parentFd, const std::string& name, mode_t mode, const PublishCalls& calls) {
    // The folder starts owner-only and takes `mode` only after it is opened, so it is never more
    // open than asked. A folder already standing fails here with EEXIST, which MakeFolderAt relies
    // on.
    if (calls.MakeFolder(parentFd, name.c_str(), S_IRWXU) != 0) return UniqueFd();
    UniqueFd folder(calls.OpenFolder(parentFd, name.c_str()));
    if (folder.Valid() && calls.ChangeMode(folder.Get(), mode) == 0) return folder;
    // Made empty a moment ago: it goes, and the next run makes it again with its mode.
    const int error = errno;
    // The unlink's own errno must not replace the open or mode failure, so the earlier error is
    // put back afterwards.
    calls.Unlink(parentFd, name.c_str(), AT_REMOVEDIR);
    errno = error;
    return UniqueFd();
}

UniqueFd MakeFolderAt(int parentFd, const std::string& name, const PublishCalls& calls) {
    UniqueFd made = MakeNewFolderAt(parentFd, name, 0755, calls);
    // Only EEXIST means a folder may already stand there. Any other failure returns the invalid
    // descriptor with errno left as MakeNewFolderAt set it.
    if (made.Valid() || errno != EEXIST) return made;
    return UniqueFd(calls.OpenFolder(parentFd, name.c_str()));
}

StoreFailure FolderFailure(int parentFd, const std::string& name, const std::string& path, int error,
                           const PublishCalls& calls) {
    const Look<struct stat> standing = StatusOf(calls, parentFd, name.c_str());
    if (standing.Present() && S_ISLNK(standing->st_mode))
        return StoreFailure{"create", path, InItsPlace(InTheWayOf(standing->st_mode))};
    return SystemFailure("create", path, error);
}

StoreFailure OutputFolderFailure(int parentFd, const std::string& name, const std::string& path, int error,
                                 const PublishCalls& calls) {
    const Look<struct stat> standing = StatusOf(calls, parentFd, name.c_str());
    // A file where the folder goes: the user's, to be moved away, not a folder the system refused.
    if (standing.Present() && S_ISREG(standing->st_mode)) return StoreFailure{"create", path, kFileInItsPlace};
    return FolderFailure(parentFd, name, path, error, calls);
}

bool RemoveFolderAt(int parentFd, const std::string& name, int fd, const PublishCalls& calls) {
    // The owner is given full access first so the contents can be listed and removed. This call's
    // result is not checked: a failure shows up in the removal below.
    calls.ChangeMode(fd, S_IRWXU);
    RemoveFolderContents(calls, fd);
    return RemoveWhileNamedBy(calls, parentFd, name.c_str(), fd, AT_REMOVEDIR);
}

FileIdentity IdentityOfStatus(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace redere6
