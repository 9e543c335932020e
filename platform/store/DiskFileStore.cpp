/*
 * Makes output folders on disk and claims an app folder's output folder. MakeFolders walks the
 * root part by part, following links and making what is missing. It then makes the relative part
 * folder by folder from the open handle of the one before. Every file system call goes through
 * calls_, so a test's calls stand in. ClaimFolder hands off to ClaimDiskOutputFolder and passes
 * its failure to Fail.
 */
#include "platform/store/DiskFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/UniqueFd.h"
#include "platform/store/DiskFolderClaim.h"
#include "platform/store/FolderCalls.h"

namespace redere6 {

bool DiskFileStore::MakeFolders(const std::string& root, const std::string& relative) {
    // Root and every missing folder above it, links followed: the user chose it.
    std::filesystem::path made;
    // "/a/b/" yields "/", "a", "b" and an empty last part; the empty part and the root are
    // skipped.
    for (const std::filesystem::path& part : std::filesystem::path(root)) {
        made /= part;
        if (part.empty() || part == made.root_path()) continue;
        struct stat standing {};
        // A folder already there is kept; any other file there falls through to the make.
        if (calls_.StatusOfPath(made.c_str(), &standing) == 0) {
            if (S_ISDIR(standing.st_mode)) continue;
        } else if (errno != ENOENT) {
            return Fail(SystemFailure("create", made.string(), errno));
        }
        if (!MakeFolderAt(AT_FDCWD, made.string(), calls_).Valid()) {
            // errno is saved before FolderFailure's own calls can change it.
            const int failed = errno;
            return Fail(FolderFailure(AT_FDCWD, made.string(), made.string(), failed, calls_));
        }
    }
    // Below root, each folder is made or opened from the one before, never through a link.
    UniqueFd folder(calls_.OpenChosenFolder(root.c_str()));
    if (!folder.Valid()) return Fail(SystemFailure("create", root, errno));
    // The root's own slash is not doubled.
    std::string path = root.ends_with('/') ? root.substr(0, root.size() - 1) : root;
    for (std::size_t start = 0; start < relative.size();) {
        // When no slash follows, find gives npos and the part runs to the end; "a//b/" yields "a",
        // "", "b", with the empty parts skipped.
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        // "." and ".." are refused with EINVAL, so the relative path cannot climb out of root.
        if (part == "." || part == "..") return Fail(SystemFailure("create", path + "/" + part, EINVAL));
        path += "/" + part;
        UniqueFd inner = MakeFolderAt(folder.Get(), part, calls_);
        if (!inner.Valid()) {
            const int failed = errno;
            return Fail(FolderFailure(folder.Get(), part, path, failed, calls_));
        }
        // The next part is then made inside this folder.
        folder = std::move(inner);
    }
    return true;
}

FolderClaim DiskFileStore::ClaimFolder(const std::string& appFolder, const FolderOwner& owner) {
    // Modes set by UseFileModes win; otherwise the system's are read through calls_.
    FolderClaim claim = ClaimDiskOutputFolder(appFolder, owner, modes_ ? *modes_ : SystemFileModes(calls_), calls_);
    // The failure is recorded, and the claim is still returned with it.
    if (claim.Failure) Fail(*claim.Failure);
    return claim;
}

}  // namespace redere6
