/*
 * Supplies the system's own file-system calls for publishing, gathered by SystemPublishCalls into
 * one PublishCalls, most as thin wrappers around fstatat, renameat, unlinkat, openat and fsync.
 * RenameNoReplace falls back to asking for the name first where renameat2 cannot refuse to
 * replace. MakePrivateFolder makes and opens a 0700 folder and removes it again on failure.
 * SyncFilesTogether fsyncs many descriptors from a few threads that share one counter.
 */
#include "platform/PublishCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

namespace redere6 {

namespace {

int RenameNoReplace(int fromFd, const char* from, int toFd, const char* to) {
    if (::renameat2(fromFd, from, toFd, to, RENAME_NOREPLACE) == 0) return 0;
    // Only EINVAL and ENOSYS say the flag or call is not supported here; any other error, EEXIST
    // included, is the answer itself.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    struct stat info {};
    // The name is not followed, so a link, even a dangling one, counts as taken.
    if (::fstatat(toFd, to, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(fromFd, from, toFd, to);
}

int MakePrivateFolder(int folderFd, const char* name) {
    if (::mkdirat(folderFd, name, S_IRWXU) != 0) return -1;
    const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // mkdirat's mode is cut by the umask, so fchmod sets 0700 again on the opened folder.
    if (fd >= 0 && ::fchmod(fd, S_IRWXU) == 0) return fd;
    // errno is kept across close and unlinkat, so the caller sees the first failure.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlinkat(folderFd, name, AT_REMOVEDIR);
    errno = error;
    return -1;
}

int MakeEmptyFile(int folderFd, const char* name) {
    const int fd = ::openat(folderFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    ::close(fd);
    return 0;
}

// More threads than this add no more to what the disk can take at once.
constexpr std::size_t kMaxSyncThreads = 4;

}  // namespace

std::vector<int> SyncFilesTogether(const std::vector<int>& fds) {
    std::vector<int> errors(fds.size(), 0);
    std::atomic<std::size_t> next = 0;
    const auto syncSome = [&] {
        // Each thread claims the next index from the shared counter, so each descriptor is synced
        // once and each slot of errors has one writer.
        for (std::size_t at; (at = next++) < fds.size();)
            if (::fsync(fds[at]) != 0) errors[at] = errno;
    };
    {
        // The jthreads join when this block ends, so errors is complete before it is returned.
        std::vector<std::jthread> helpers;
        // This thread works too, so one helper fewer is made: 6 descriptors give 3 helpers, 1
        // gives none, and none gives none.
        const std::size_t wanted = std::min(fds.size(), kMaxSyncThreads) - (fds.empty() ? 0 : 1);
        try {
            while (helpers.size() < wanted) helpers.emplace_back(syncSome);
        } catch (const std::system_error&) {
            // Without a thread more, the threads made and this one share the files.
        }
        syncSome();
    }
    return errors;
}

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
        .SyncFiles = SyncFilesTogether,
        .SyncFolder = [](int folderFd) { return ::fsync(folderFd); },
        .MakePrivateFolder = MakePrivateFolder,
        .MakeEmptyFile = MakeEmptyFile,
    };
}

}  // namespace redere6
