#include "platform/FileAt.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/RegularFileAt.h"

namespace redere6 {

namespace {

// Deeper folders than this are left in place rather than held open one descriptor per level.
constexpr int kMaxRemovalDepth = 64;

// Removes everything inside the folder open as `folderFd`. A link is removed as a link; a
// program may have taken its own rights away from a folder, so they are given back first. A name
// that stays makes the folder's own removal fail.
void RemoveContents(const PublishCalls& calls, int folderFd, int depth) {
    const auto names = EntryNamesOf(calls, folderFd);
    if (!names.Present()) return;
    for (const std::string& name : *names) {
        if (calls.Unlink(folderFd, name.c_str(), 0) == 0 || errno != EISDIR) continue;
        if (depth >= kMaxRemovalDepth) continue;
        calls.ChangeModeAt(folderFd, name.c_str(), S_IRWXU);
        const UniqueFd inner(calls.OpenFolder(folderFd, name.c_str()));
        if (inner.Valid()) RemoveContents(calls, inner.Get(), depth + 1);
        calls.Unlink(folderFd, name.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace

UniqueFd OpenFolderAt(int parentFd, const std::string& name) {
    return UniqueFd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

UniqueFd MakeNewFolderAt(int parentFd, const std::string& name, mode_t mode, const PublishCalls& calls) {
    if (calls.MakeFolder(parentFd, name.c_str(), S_IRWXU) != 0) return UniqueFd();
    UniqueFd folder(calls.OpenFolder(parentFd, name.c_str()));
    if (folder.Valid() && calls.ChangeMode(folder.Get(), mode) == 0) return folder;
    // Made empty a moment ago: it goes, and the next run makes it again with its mode.
    const int error = errno;
    calls.Unlink(parentFd, name.c_str(), AT_REMOVEDIR);
    errno = error;
    return UniqueFd();
}

UniqueFd MakeFolderAt(int parentFd, const std::string& name, const PublishCalls& calls) {
    UniqueFd made = MakeNewFolderAt(parentFd, name, 0755, calls);
    if (made.Valid() || errno != EEXIST) return made;
    return UniqueFd(calls.OpenFolder(parentFd, name.c_str()));
}

StoreFailure FolderFailure(int parentFd, const std::string& name, const std::string& path, int error,
                           const PublishCalls& calls) {
    struct stat info {};
    if (calls.Status(parentFd, name.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        return StoreFailure{"create", path, "a link stands in its place"};
    return SystemFailure("create", path, error);
}

bool RemoveFolderAt(int parentFd, const std::string& name, int fd, const PublishCalls& calls) {
    calls.ChangeMode(fd, S_IRWXU);
    RemoveContents(calls, fd, 0);
    return RemoveWhileNamedBy(calls, parentFd, name.c_str(), fd, AT_REMOVEDIR);
}

FileIdentity IdentityOfStatus(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileIdentity> IdentityOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return IdentityOfStatus(info);
}

bool StillNames(int parentFd, const std::string& name, int fd) {
    const auto held = IdentityOf(fd);
    struct stat named {};
    return held && ::fstatat(parentFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           *held == IdentityOfStatus(named);
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return IdentityOfStatus(info);
}

UniqueFd OpenFileAt(int folderFd, const std::string& name, WriteAt how, std::string& reason) {
    // O_NONBLOCK: a FIFO at the place fails or opens at once instead of waiting for a reader.
    constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    UniqueFd fd;
    if (how == WriteAt::Create) {
        // What stands at the place (a link, a FIFO, a second name of a file elsewhere) is removed,
        // never written through; O_EXCL refuses anything planted again in between.
        if (::unlinkat(folderFd, name.c_str(), 0) != 0 && errno != ENOENT) {
            reason = SystemReason(errno);
            return {};
        }
        fd = UniqueFd(::openat(folderFd, name.c_str(), kFlags | O_CREAT | O_EXCL, 0666));
    } else {
        fd = UniqueFd(::openat(folderFd, name.c_str(), kFlags | O_CREAT | O_APPEND, 0666));
    }
    if (!fd.Valid()) {
        reason = SystemReason(errno);
        return {};
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1) {
        reason = "not a regular file of one name";
        return {};
    }
    // Writes wait for the disk as they always did; only the open had to be kept from waiting.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool WriteAll(int fd, const void* bytes, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    while (size > 0) {
        const ssize_t wrote = ::write(fd, at, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        at += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace redere6
