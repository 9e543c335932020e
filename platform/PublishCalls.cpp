#include "platform/PublishCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace redere6 {

namespace {

int RenameNoReplace(int fromFd, const char* from, int toFd, const char* to) {
    if (::renameat2(fromFd, from, toFd, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    struct stat info {};
    if (::fstatat(toFd, to, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(fromFd, from, toFd, to);
}

}  // namespace

PublishCalls SystemPublishCalls() {
    return {
        .Status = [](int folderFd, const char* name,
                     struct stat* info) { return ::fstatat(folderFd, name, info, AT_SYMLINK_NOFOLLOW); },
        .Rename = [](int fromFd, const char* from, int toFd,
                     const char* to) { return ::renameat(fromFd, from, toFd, to); },
        .RenameNoReplace = RenameNoReplace,
        .Unlink = [](int folderFd, const char* name, int flags) { return ::unlinkat(folderFd, name, flags); },
        .OpenToRead =
            [](int folderFd, const char* name) {
                return ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            },
        .SyncFile = [](int fd) { return ::fsync(fd); },
        .SyncFolder = [](int folderFd) { return ::fsync(folderFd); },
    };
}

}  // namespace redere6
