#include "platform/FileAt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/RegularFileAt.h"

namespace redere6 {

namespace {

// Deeper folders than this are left in place rather than held open one descriptor per level.
constexpr int kMaxRemovalDepth = 64;

// Removes everything inside the folder open as `folderFd`. A link is removed as a link; a
// program may have taken its own rights away from a folder, so they are given back first. A name
// that stays makes the folder's own removal fail.
void RemoveContents(int folderFd, int depth) {
    std::vector<std::string> names;
    if (ListEntryNames(folderFd, names) != 0) return;
    for (const std::string& name : names) {
        if (::unlinkat(folderFd, name.c_str(), 0) == 0 || errno != EISDIR) continue;
        if (depth >= kMaxRemovalDepth) continue;
        ::fchmodat(folderFd, name.c_str(), S_IRWXU, AT_SYMLINK_NOFOLLOW);
        const UniqueFd inner = OpenFolderAt(folderFd, name);
        if (inner.Valid()) RemoveContents(inner.Get(), depth + 1);
        ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace

UniqueFd OpenFolderAt(int parentFd, const std::string& name) {
    return UniqueFd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

Look<bool> StillNames(int parentFd, const std::string& name, int fd) {
    return StillNames(
        parentFd, name.c_str(), fd, [](int open, struct stat* info) { return ::fstat(open, info); },
        [](int folder, const char* at, struct stat* info) { return ::fstatat(folder, at, info, AT_SYMLINK_NOFOLLOW); });
}

bool RemoveFolderTreeAt(int parentFd, const std::string& name, int fd) {
    ::fchmod(fd, S_IRWXU);
    RemoveContents(fd, 0);
    // Something else may have been moved to the name meanwhile: it stays.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0) return false;
    if (::fstatat(parentFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        errno = EEXIST;
        return false;
    }
    return ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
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
