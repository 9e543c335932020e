/*
 * Binds the descriptor-relative helpers of FileAt.h to the system's calls. SystemFolderCalls gives
 * fstat, fstatat and fchmodat without following links, unlinkat, listing and a no-follow folder
 * open the shape the templates call, and the entry points here go through it.
 */
#include "platform/FileAt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/RegularFileAt.h"

namespace redere6 {

namespace {

// The system's calls, as the folder helpers over a seam take them.
struct SystemFolderCalls {
    static int StatusOpen(int fd, struct stat* info) { return ::fstat(fd, info); }
    static int Status(int folderFd, const char* name, struct stat* info) {
        return ::fstatat(folderFd, name, info, AT_SYMLINK_NOFOLLOW);
    }
    static int List(int folderFd, std::vector<std::string>& names) { return ListEntryNames(folderFd, names); }
    static int Unlink(int folderFd, const char* name, int flags) { return ::unlinkat(folderFd, name, flags); }
    static int ChangeModeAt(int folderFd, const char* name, mode_t mode) {
        return ::fchmodat(folderFd, name, mode, AT_SYMLINK_NOFOLLOW);
    }
    // Release hands the raw descriptor over, and RemoveFolderContents wraps it in its own
    // UniqueFd.
    static int OpenFolder(int parentFd, const char* name) { return OpenFolderAt(parentFd, name).Release(); }
};

}  // namespace

UniqueFd OpenFolderAt(int parentFd, const std::string& name) {
    return UniqueFd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

Look<bool> StillNames(int parentFd, const std::string& name, int fd) {
    return StillNames(parentFd, name.c_str(), fd, SystemFolderCalls::StatusOpen, SystemFolderCalls::Status);
}

bool RemoveFolderTreeAt(int parentFd, const std::string& name, int fd) {
    ::fchmod(fd, S_IRWXU);
    RemoveFolderContents(SystemFolderCalls{}, fd);
    // Something else may have been moved to the name meanwhile: it stays.
    return RemoveWhileNamed(SystemFolderCalls{}, parentFd, name.c_str(), fd, AT_REMOVEDIR);
}

bool WriteAll(int fd, const void* bytes, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    while (size > 0) {
        const ssize_t wrote = ::write(fd, at, size);
        if (wrote < 0 && errno == EINTR) continue;
        // A write that stores nothing and reports no error would loop for ever, so it fails as
        // EIO. For example, 10 bytes stored as 6 then 4 take two calls.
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
