#include "platform/ExchangeFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileAt.h"
#include "platform/RegularFileAt.h"
#include "platform/UniqueFd.h"

namespace redere6 {

namespace {

constexpr std::string_view kFolderPrefix = "redere6-library-";

// Linux's largest process id (PID_MAX_LIMIT).
constexpr std::uint64_t kMaxPid = 4'194'304;

// The start of process `pid` in clock ticks since boot (field 22 of its stat); nullopt when there
// is no such process.
std::optional<std::uint64_t> StartTimeOf(long pid) {
    // Opened close-on-exec: a library program started meanwhile by another thread inherits nothing.
    const UniqueFd stat(::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    if (!stat.Valid()) return std::nullopt;
    std::string line;
    char chunk[512];
    for (ssize_t got; (got = ::read(stat.Get(), chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        line.append(chunk, static_cast<std::size_t>(got));
    }
    if (line.empty()) return std::nullopt;
    // The name in parentheses may hold blanks and parentheses: the fields follow its last ")".
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    for (int number = 3; fields >> field; ++number)
        if (number == 22) return std::strtoull(field.c_str(), nullptr, 10);
    return std::nullopt;
}

// A decimal number as this process writes one: digits only, no sign, blank or leading zero.
std::optional<std::uint64_t> PlainNumber(std::string_view text) {
    if (text.empty() || text.size() > 19 || (text.size() > 1 && text.front() == '0')) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

}  // namespace

std::optional<ExchangeFolderOwner> ExchangeFolderOwnerOf(std::string_view name) {
    if (name.substr(0, kFolderPrefix.size()) != kFolderPrefix) return std::nullopt;
    name.remove_prefix(kFolderPrefix.size());
    // "<pid>-<start>-XXXXXX", the last part six letters or digits as Make chooses them.
    const std::size_t firstDash = name.find('-');
    if (firstDash == std::string_view::npos) return std::nullopt;
    const std::size_t secondDash = name.find('-', firstDash + 1);
    if (secondDash == std::string_view::npos) return std::nullopt;
    const auto pid = PlainNumber(name.substr(0, firstDash));
    const auto start = PlainNumber(name.substr(firstDash + 1, secondDash - firstDash - 1));
    const std::string_view unique = name.substr(secondDash + 1);
    if (!pid || *pid == 0 || *pid > kMaxPid || !start || unique.size() != 6) return std::nullopt;
    for (const char c : unique)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    return ExchangeFolderOwner{static_cast<long>(*pid), *start};
}

namespace {

constexpr std::string_view kUniqueLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Makes a new folder `<prefix>XXXXXX` (six letters or digits chosen at random) inside `rootFd`,
// private (0700) and of no earlier name, as mkdtemp does but relative to the held root; its name,
// nullopt with `error` set when none can be made.
std::optional<std::string> MakeUniqueFolderAt(int rootFd, const std::string& prefix, const ExchangeCalls& calls,
                                              int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            error = errno;
            return std::nullopt;
        }
        std::string name = prefix;
        for (const unsigned char byte : random) name += kUniqueLetters[byte % kUniqueLetters.size()];
        if (calls.MakeFolder(rootFd, name.c_str(), 0700) == 0) return name;
        if (errno != EEXIST) {
            error = errno;
            return std::nullopt;
        }
    }
    error = EEXIST;
    return std::nullopt;
}

// True while the folder open as `fd` is held by a run: its lock cannot be taken at once. Taken
// here, the lock is held until `fd` is closed.
bool HeldByARun(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) != 0; }

}  // namespace

void RemoveStaleExchangeFolders(const ExchangeRoot& root) {
    if (!root.Usable()) return;
    const int rootFd = root.Fd();
    // A root that cannot be listed keeps what it holds for a later run to remove.
    std::vector<std::string> names;
    if (ListEntryNames(rootFd, names) != 0) return;
    for (const std::string& name : names) {
        const auto owner = ExchangeFolderOwnerOf(name);
        // The name of a process seen alive keeps its folder whatever its lock says (a folder is
        // made before it is locked); a run of another PID namespace is told alive by its lock alone.
        if (!owner || StartTimeOf(owner->Pid) == owner->Start) continue;
        const UniqueFd fd(::openat(rootFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat folder {};
        if (!fd.Valid() || ::fstat(fd.Get(), &folder) != 0 || folder.st_uid != ::geteuid() || HeldByARun(fd.Get()))
            continue;
        RemoveFolderTreeAt(rootFd, name, fd.Get());
    }
}

std::unique_ptr<ExchangeFolder> ExchangeFolder::Make(const ExchangeRoot& root, const ExchangeCalls& calls, int& error) {
    error = 0;
    if (!root.Usable()) return nullptr;
    UniqueFd rootFd(::fcntl(root.Fd(), F_DUPFD_CLOEXEC, 0));
    if (!rootFd.Valid()) {
        error = errno;
        return nullptr;
    }
    const long pid = ::getpid();
    std::optional<std::string> name = MakeUniqueFolderAt(
        rootFd.Get(),
        std::string(kFolderPrefix) + std::to_string(pid) + "-" + std::to_string(StartTimeOf(pid).value_or(0)) + "-",
        calls, error);
    if (!name) return nullptr;
    UniqueFd fd(::openat(rootFd.Get(), name->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // Made empty a moment ago under a name of its own: removed by that name, which takes no
    // folder that holds anything.
    if (!fd.Valid()) {
        error = errno;
        ::unlinkat(rootFd.Get(), name->c_str(), AT_REMOVEDIR);
        return nullptr;
    }
    // Locked for the folder's life: a sweep of another run leaves it alone. A sweep that came
    // between the making and the lock has removed it, and the name no longer leads to it.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        RemoveFolderTreeAt(rootFd.Get(), *name, fd.Get());
        return nullptr;
    }
    if (const Look<bool> still = StillNames(rootFd.Get(), *name, fd.Get()); !still.Present() || !*still) {
        // A look that failed says why; a name that leads elsewhere or nowhere has lost the folder.
        error = still.Failed() ? still.Error() : ENOENT;
        RemoveFolderTreeAt(rootFd.Get(), *name, fd.Get());
        return nullptr;
    }
    std::string path = (root.Path() == "/" ? std::string() : root.Path()) + "/" + *name;
    return std::unique_ptr<ExchangeFolder>(
        new ExchangeFolder(std::move(rootFd), std::move(fd), std::move(*name), std::move(path)));
}

ExchangeFolder::ExchangeFolder(UniqueFd rootFd, UniqueFd fd, std::string name, std::string path)
    : rootFd_(std::move(rootFd)), fd_(std::move(fd)), name_(std::move(name)), path_(std::move(path)) {}

ExchangeFolder::~ExchangeFolder() { RemoveFolderTreeAt(rootFd_.Get(), name_, fd_.Get()); }

int ExchangeFolder::WriteReadOnly(std::string_view name, std::span<const std::uint8_t> bytes) {
    const std::string file(name);
    const UniqueFd fd(::openat(fd_.Get(), file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0400));
    if (!fd.Valid()) return errno;
    if (WriteAll(fd.Get(), bytes.data(), bytes.size()) && ::fchmod(fd.Get(), 0400) == 0) return 0;
    const int error = errno;
    ::unlinkat(fd_.Get(), file.c_str(), 0);
    return error;
}

bool ExchangeFolder::LinkFrom(const ExchangeFolder& from, std::string_view name) {
    const std::string file(name);
    return ::linkat(from.fd_.Get(), file.c_str(), fd_.Get(), file.c_str(), 0) == 0;
}

std::optional<struct stat> ExchangeFolder::StatusOf(std::string_view name) const {
    struct stat status {};
    if (::fstatat(fd_.Get(), std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return status;
}

std::optional<std::vector<std::uint8_t>> ExchangeFolder::Read(std::string_view name, std::uint64_t cap) {
    return ReadRegularFileAt(fd_.Get(), name, cap, FileNames::OneName);
}

}  // namespace redere6
