#include "platform/DiskFolderClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/RegularFileAt.h"
#include "platform/UniqueFd.h"

namespace redere6 {

namespace {

// The lock lives as long as the descriptor; O_CLOEXEC keeps it out of the library processes.
class LockedFolder final : public FolderHold {
public:
    explicit LockedFolder(UniqueFd fd) : fd_(std::move(fd)) {}

private:
    UniqueFd fd_;
};

// The names of the files and links directly in the folder, listed whole before any is removed.
// Never followed: a link is judged, and removed, as the link itself.
std::vector<std::string> FilesAndLinks(int folderFd) {
    std::vector<std::string> names = EntryNamesAt(folderFd);
    std::erase_if(names, [folderFd](const std::string& name) {
        struct stat info {};
        return ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
               !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode));
    });
    return names;
}

// The name that could not be removed, with the system's error; none when the folder is empty.
std::optional<std::pair<std::string, int>> EmptyFolder(int folderFd) {
    for (const std::string& name : FilesAndLinks(folderFd))
        if (::unlinkat(folderFd, name.c_str(), 0) != 0 && errno != ENOENT) return std::pair{name, errno};
    return std::nullopt;
}

}  // namespace

FolderClaim ClaimDiskFolder(const std::string& folderPath) {
    // Without its final "/", which would make open and lstat follow a link in the folder's place.
    std::string folder = folderPath;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    FolderClaim claim;
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid()) {
        claim.Failure = StoreFailure{"open", folder, SystemReason(errno)};
        return claim;
    }
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            claim.State = FolderClaim::Status::InUse;
        else
            claim.Failure = StoreFailure{"lock", folder, SystemReason(errno)};
        return claim;
    }
    // The path must still name the folder locked: one put in its place meanwhile is not held.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd.Get(), &held) != 0 || ::lstat(folder.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino)
        return claim;
    if (const auto left = EmptyFolder(fd.Get())) {
        claim.Failure = StoreFailure{"remove", folder + "/" + left->first, SystemReason(left->second)};
        return claim;
    }
    claim.State = FolderClaim::Status::Held;
    claim.Hold = std::make_unique<LockedFolder>(std::move(fd));
    return claim;
}

}  // namespace redere6
