#include "platform/DiskFolderClaim.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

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

// The names of the files and links directly in the folder. Listed whole before any is removed,
// since removing entries while the listing runs may skip others.
bool ListFilesAndLinks(int folderFd, std::vector<std::string>& names) {
    const int listingFd = ::dup(folderFd);
    if (listingFd < 0) return false;
    DIR* listing = ::fdopendir(listingFd);
    if (!listing) {
        ::close(listingFd);
        return false;
    }
    ::rewinddir(listing);
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        struct stat info {};
        // Never followed: a link is judged, and removed, as the link itself.
        if (name != "." && name != ".." && ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
            names.push_back(name);
        errno = 0;
    }
    const bool whole = errno == 0;
    ::closedir(listing);
    return whole;
}

bool EmptyFolder(int folderFd) {
    std::vector<std::string> names;
    if (!ListFilesAndLinks(folderFd, names)) return false;
    for (const std::string& name : names)
        if (::unlinkat(folderFd, name.c_str(), 0) != 0 && errno != ENOENT) return false;
    return true;
}

}  // namespace

FolderClaim ClaimDiskFolder(const std::string& folderPath) {
    // Without its final "/", which would make open and lstat follow a link in the folder's place.
    std::string folder = folderPath;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    FolderClaim claim;
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid()) return claim;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) claim.State = FolderClaim::Status::InUse;
        return claim;
    }
    // The path must still name the folder locked: one put in its place meanwhile is not held.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd.Get(), &held) != 0 || ::lstat(folder.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino)
        return claim;
    if (!EmptyFolder(fd.Get())) return claim;
    claim.State = FolderClaim::Status::Held;
    claim.Hold = std::make_unique<LockedFolder>(std::move(fd));
    return claim;
}

}  // namespace redere6
