#include "platform/store/PublishCalls.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/FileAt.h"
#include "platform/RegularFileAt.h"

namespace redere6 {

namespace {

int OpenToAppend(int folderFd, const char* name, mode_t mode) {
    // O_NONBLOCK: a FIFO at the place fails or opens at once instead of waiting for a reader.
    const int fd = ::openat(folderFd, name, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    // Writes wait for the disk as they always did; only the open had to be kept from waiting.
    if (fd >= 0)
        if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// More threads than this add no more to what the disk can take at once.
constexpr std::size_t kMaxSyncThreads = 4;

// The files the threads of one SyncFilesTogether share, each taking the next one not yet taken.
struct FilesToSync {
    const std::vector<int>& Fds;
    std::vector<int>& Errors;
    std::atomic<std::size_t> Next;
};

void* SyncSomeOf(void* files) {
    auto& share = *static_cast<FilesToSync*>(files);
    for (std::size_t at; (at = share.Next++) < share.Fds.size();)
        if (::fsync(share.Fds[at]) != 0) share.Errors[at] = errno;
    return nullptr;
}

}  // namespace

std::vector<int> SyncFilesTogether(const std::vector<int>& fds, std::chrono::nanoseconds helpAfter) {
    std::vector<int> errors(fds.size(), 0);
    FilesToSync share{fds, errors, 0};
    // This thread syncs alone while the syncs come back at once: a local disk commits its journal
    // at the first, and the rest cost less than a thread. Once a later one waits as long as
    // `helpAfter` (a share, a slow stick), the files left are shared with helpers.
    for (bool waited = false; !waited && share.Next < fds.size();) {
        const auto started = std::chrono::steady_clock::now();
        const std::size_t at = share.Next++;
        if (::fsync(fds[at]) != 0) errors[at] = errno;
        waited = at > 0 && std::chrono::steady_clock::now() - started >= helpAfter;
    }
    const std::size_t left = fds.size() - std::min(share.Next.load(), fds.size());
    // Threads of the system's own: a thread that cannot be made (too few resources left) leaves its
    // files to the threads made and this one, with no exception on the way.
    std::vector<pthread_t> helpers;
    const std::size_t wanted = left == 0 ? 0 : std::min(left, kMaxSyncThreads) - 1;
    while (helpers.size() < wanted) {
        pthread_t helper{};
        if (::pthread_create(&helper, nullptr, SyncSomeOf, &share) != 0) break;
        helpers.push_back(helper);
    }
    SyncSomeOf(&share);
    for (const pthread_t helper : helpers) ::pthread_join(helper, nullptr);
    return errors;
}

PublishCalls SystemPublishCalls() {
    return {
        .List = [](int folderFd, std::vector<std::string>& names) { return ListEntryNames(folderFd, names); },
        .Status = [](int folderFd, const char* name,
                     struct stat* info) { return ::fstatat(folderFd, name, info, AT_SYMLINK_NOFOLLOW); },
        .StatusOpen = [](int fd, struct stat* info) { return ::fstat(fd, info); },
        .StatusFollowed = [](int folderFd, const char* name,
                             struct stat* info) { return ::fstatat(folderFd, name, info, 0); },
        .Rename = [](int fromFd, const char* from, int toFd,
                     const char* to) { return ::renameat(fromFd, from, toFd, to); },
        .RenameRefusing = [](int fromFd, const char* from, int toFd,
                             const char* to) { return ::renameat2(fromFd, from, toFd, to, RENAME_NOREPLACE); },
        .Link = [](int fromFd, const char* from, int toFd,
                   const char* to) { return ::linkat(fromFd, from, toFd, to, 0); },
        .Unlink = [](int folderFd, const char* name, int flags) { return ::unlinkat(folderFd, name, flags); },
        .OpenToRead =
            [](int folderFd, const char* name) {
                return ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            },
        .OpenFolder =
            [](int parentFd, const char* name) {
                return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            },
        .OpenChosenFolder = [](const char* path) { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); },
        .MakeFolder = [](int parentFd, const char* name, mode_t mode) { return ::mkdirat(parentFd, name, mode); },
        .MakeFile =
            [](int folderFd, const char* name, mode_t mode) {
                return ::openat(folderFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            },
        .ReadAt = [](int fd, void* bytes, std::size_t size, off_t at) { return ::pread(fd, bytes, size, at); },
        .Write = [](int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); },
        .ChangeMode = [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        .ChangeModeAt = [](int folderFd, const char* name,
                           mode_t mode) { return ::fchmodat(folderFd, name, mode, AT_SYMLINK_NOFOLLOW); },
        .Lock = [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); },
        .FileSystemStatus = [](int fd, struct statfs* info) { return ::fstatfs(fd, info); },
        .SyncFiles = [](const std::vector<int>& fds) { return SyncFilesTogether(fds); },
        .SyncFolder = [](int folderFd) { return ::fsync(folderFd); },
        .OpenToAppend = OpenToAppend,
        .StatusExtended = [](int fd,
                             struct statx* info) { return ::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, info); },
        .StatusOfPath = [](const char* path, struct stat* info) { return ::stat(path, info); },
        .DescriptorLimit = [](struct rlimit* limit) { return ::getrlimit(RLIMIT_NOFILE, limit); },
        .ProbeProcess = [](pid_t pid) { return ::kill(pid, 0); },
        .CloseWritten =
            [](int fd) {
                ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
                return ::close(fd);
            },
    };
}

bool WriteAllBy(const PublishCalls& calls, int fd, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t wrote = calls.Write(fd, bytes.data() + at, bytes.size() - at);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        at += static_cast<std::size_t>(wrote);
    }
    return true;
}

Look<std::vector<std::string>> EntryNamesOf(const PublishCalls& calls, int folderFd) {
    std::vector<std::string> names;
    if (calls.List(folderFd, names) != 0) return Look<std::vector<std::string>>::FailedWith(errno);
    return Look<std::vector<std::string>>::Found(std::move(names));
}

Look<struct stat> StatusOf(const PublishCalls& calls, int folderFd, const char* name) {
    struct stat info {};
    if (calls.Status(folderFd, name, &info) != 0) return Look<struct stat>::OfError(errno);
    return Look<struct stat>::Found(info);
}

bool RemoveWhileNamedBy(const PublishCalls& calls, int folderFd, const char* name, int fd, int flags) {
    return RemoveWhileNamed(calls, folderFd, name, fd, flags);
}

}  // namespace redere6
