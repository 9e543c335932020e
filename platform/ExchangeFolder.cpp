#include "platform/ExchangeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/RegularFileAt.h"

namespace redere6 {

namespace {

// Deeper folders than this are left in place rather than held open one descriptor per level.
constexpr int kMaxRemovalDepth = 64;

std::string TempRootOf(const std::string& root) {
    std::string chosen = root;
    if (chosen.empty()) {
        const char* tmpdir = std::getenv("TMPDIR");
        chosen = (tmpdir && *tmpdir) ? tmpdir : "/tmp";
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(chosen, error);
    return error ? chosen : absolute.lexically_normal().string();
}

// Removes everything inside the folder open as `folderFd`. A link is removed as a link; a
// program may have taken its own rights away from a folder, so they are given back first.
void RemoveContents(int folderFd, int depth) {
    for (const std::string& name : EntryNamesAt(folderFd)) {
        if (::unlinkat(folderFd, name.c_str(), 0) == 0 || errno != EISDIR) continue;
        if (depth >= kMaxRemovalDepth) continue;
        ::fchmodat(folderFd, name.c_str(), S_IRWXU, AT_SYMLINK_NOFOLLOW);
        const UniqueFd inner(::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inner.Valid()) RemoveContents(inner.Get(), depth + 1);
        ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace

std::unique_ptr<ExchangeFolder> ExchangeFolder::Make(const std::string& root) {
    const std::string rootPath = TempRootOf(root);
    UniqueFd rootFd(::open(rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd.Valid()) return nullptr;
    std::string path = (rootPath == "/" ? std::string() : rootPath) + "/redere6-library-XXXXXX";
    if (!::mkdtemp(path.data())) return nullptr;
    std::string name = path.substr(path.rfind('/') + 1);
    UniqueFd fd(::openat(rootFd.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid()) {
        ::unlinkat(rootFd.Get(), name.c_str(), AT_REMOVEDIR);
        return nullptr;
    }
    return std::unique_ptr<ExchangeFolder>(
        new ExchangeFolder(std::move(rootFd), std::move(fd), std::move(name), std::move(path)));
}

ExchangeFolder::ExchangeFolder(UniqueFd rootFd, UniqueFd fd, std::string name, std::string path)
    : rootFd_(std::move(rootFd)), fd_(std::move(fd)), name_(std::move(name)), path_(std::move(path)) {}

ExchangeFolder::~ExchangeFolder() {
    ::fchmod(fd_.Get(), S_IRWXU);
    RemoveContents(fd_.Get(), 0);
    // Only the folder made here: a program may have moved it and left something in its place.
    struct stat made {};
    struct stat named {};
    if (::fstat(fd_.Get(), &made) == 0 && ::fstatat(rootFd_.Get(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        made.st_dev == named.st_dev && made.st_ino == named.st_ino)
        ::unlinkat(rootFd_.Get(), name_.c_str(), AT_REMOVEDIR);
}

bool ExchangeFolder::Link(std::string_view name, const std::string& to) {
    return ::symlinkat(to.c_str(), fd_.Get(), std::string(name).c_str()) == 0;
}

std::optional<std::vector<std::uint8_t>> ExchangeFolder::Read(std::string_view name, std::uint64_t cap) {
    return ReadRegularFileAt(fd_.Get(), name, cap, FileNames::OneName);
}

}  // namespace redere6
