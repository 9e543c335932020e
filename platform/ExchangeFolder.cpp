#include "platform/ExchangeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>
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

// Removes the folder `name` inside `rootFd`, open as `fd`, with everything in it; the name is
// removed only while it still names that folder.
void RemoveFolder(int rootFd, const std::string& name, int fd) {
    ::fchmod(fd, S_IRWXU);
    RemoveContents(fd, 0);
    // Only the folder opened: a program may have moved it and left something in its place.
    struct stat made {};
    struct stat named {};
    if (::fstat(fd, &made) == 0 && ::fstatat(rootFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        made.st_dev == named.st_dev && made.st_ino == named.st_ino)
        ::unlinkat(rootFd, name.c_str(), AT_REMOVEDIR);
}

constexpr std::string_view kFolderPrefix = "redere6-library-";

// The start of process `pid` in clock ticks since boot (field 22 of its stat); nullopt when there
// is no such process.
std::optional<std::uint64_t> StartTimeOf(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The name in parentheses may hold blanks and parentheses: the fields follow its last ")".
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    for (int number = 3; fields >> field; ++number)
        if (number == 22) return std::strtoull(field.c_str(), nullptr, 10);
    return std::nullopt;
}

// The owner a folder name holds: "<prefix><pid>-<start>-XXXXXX"; nullopt for any other name.
std::optional<std::pair<long, std::uint64_t>> OwnerOf(std::string_view name) {
    if (name.substr(0, kFolderPrefix.size()) != kFolderPrefix) return std::nullopt;
    const std::string rest(name.substr(kFolderPrefix.size()));
    const char* at = rest.c_str();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(at, &end, 10);
    if (end == at || *end != '-' || pid <= 0 || errno != 0) return std::nullopt;
    at = end + 1;
    const std::uint64_t start = std::strtoull(at, &end, 10);
    if (end == at || *end != '-' || errno != 0 || std::string_view(end + 1).size() != 6) return std::nullopt;
    return std::pair{pid, start};
}

}  // namespace

void RemoveStaleExchangeFolders(const std::string& root) {
    // Without the process table no folder can be told gone.
    if (!StartTimeOf(::getpid())) return;
    const UniqueFd rootFd(::open(TempRootOf(root).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd.Valid()) return;
    for (const std::string& name : EntryNamesAt(rootFd.Get())) {
        const auto owner = OwnerOf(name);
        if (!owner || StartTimeOf(owner->first) == owner->second) continue;
        const UniqueFd fd(
            ::openat(rootFd.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat folder {};
        if (!fd.Valid() || ::fstat(fd.Get(), &folder) != 0 || folder.st_uid != ::geteuid()) continue;
        RemoveFolder(rootFd.Get(), name, fd.Get());
    }
}

std::unique_ptr<ExchangeFolder> ExchangeFolder::Make(const std::string& root) {
    const std::string rootPath = TempRootOf(root);
    UniqueFd rootFd(::open(rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd.Valid()) return nullptr;
    const long pid = ::getpid();
    std::string path = (rootPath == "/" ? std::string() : rootPath) + "/" + std::string(kFolderPrefix) +
                       std::to_string(pid) + "-" + std::to_string(StartTimeOf(pid).value_or(0)) + "-XXXXXX";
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

ExchangeFolder::~ExchangeFolder() { RemoveFolder(rootFd_.Get(), name_, fd_.Get()); }

bool ExchangeFolder::Link(std::string_view name, const std::string& to) {
    return ::symlinkat(to.c_str(), fd_.Get(), std::string(name).c_str()) == 0;
}

std::optional<std::vector<std::uint8_t>> ExchangeFolder::Read(std::string_view name, std::uint64_t cap) {
    return ReadRegularFileAt(fd_.Get(), name, cap, FileNames::OneName);
}

}  // namespace redere6
