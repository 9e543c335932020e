#pragma once

// Stand-ins for the file system calls of a publishing: one that sees (and may fail) every call,
// and one that takes names case-blind and numbers one file differently for each spelling, as a
// path-based FUSE driver of exFAT does.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/RegularFileAt.h"
#include "platform/store/OutputRecords.h"
#include "platform/store/PublishCalls.h"

namespace testplant {

// A call a claim or a publishing makes: its kind ("list", "status", "status open", "status followed",
// "rename", "rename refusing", "link", "unlink", "open", "open folder", "open chosen folder",
// "mkdir", "make", "append", "read", "write", "close", "chmod", "chmod at", "lock", "statfs",
// "sync file", "sync folder", "statx", "stat path", "limit", "probe"), the descriptor it is made on
// and the names it takes (a path for "stat path", the process number for "probe").
struct PublishCall {
    std::string Kind;
    int Fd = -1;
    std::string Name;
    std::string To;
};

// The calls of `beneath`, each shown to `watch` first: 0 lets it be made, an error number fails it
// with that error, made or not (a close is made all the same: the system frees the descriptor
// whatever its close answers). Each kind of call holds a copy of `watch`: what it keeps across
// calls of different kinds must live outside it.
inline redere6::PublishCalls WatchedCalls(redere6::PublishCalls beneath, std::function<int(const PublishCall&)> watch) {
    const auto fail = [](int error) {
        errno = error;
        return -1;
    };
    redere6::PublishCalls calls;
    calls.List = [=](int fd, std::vector<std::string>& names) {
        const int error = watch({"list", fd, {}, {}});
        return error != 0 ? fail(error) : beneath.List(fd, names);
    };
    calls.Status = [=](int fd, const char* name, struct stat* info) {
        const int error = watch({"status", fd, name, {}});
        return error != 0 ? fail(error) : beneath.Status(fd, name, info);
    };
    calls.StatusOpen = [=](int fd, struct stat* info) {
        const int error = watch({"status open", fd, {}, {}});
        return error != 0 ? fail(error) : beneath.StatusOpen(fd, info);
    };
    calls.StatusFollowed = [=](int fd, const char* name, struct stat* info) {
        const int error = watch({"status followed", fd, name, {}});
        return error != 0 ? fail(error) : beneath.StatusFollowed(fd, name, info);
    };
    calls.RenameRefusing = [=](int fromFd, const char* from, int toFd, const char* to) {
        const int error = watch({"rename refusing", fromFd, from, to});
        return error != 0 ? fail(error) : beneath.RenameRefusing(fromFd, from, toFd, to);
    };
    calls.Link = [=](int fromFd, const char* from, int toFd, const char* to) {
        const int error = watch({"link", fromFd, from, to});
        return error != 0 ? fail(error) : beneath.Link(fromFd, from, toFd, to);
    };
    calls.OpenFolder = [=](int fd, const char* name) {
        const int error = watch({"open folder", fd, name, {}});
        return error != 0 ? fail(error) : beneath.OpenFolder(fd, name);
    };
    calls.OpenChosenFolder = [=](const char* path) {
        const int error = watch({"open chosen folder", AT_FDCWD, path, {}});
        return error != 0 ? fail(error) : beneath.OpenChosenFolder(path);
    };
    calls.MakeFolder = [=](int fd, const char* name, mode_t mode) {
        const int error = watch({"mkdir", fd, name, {}});
        return error != 0 ? fail(error) : beneath.MakeFolder(fd, name, mode);
    };
    calls.MakeFile = [=](int fd, const char* name, mode_t mode) {
        const int error = watch({"make", fd, name, {}});
        return error != 0 ? fail(error) : beneath.MakeFile(fd, name, mode);
    };
    calls.ReadAt = [=](int fd, void* bytes, std::size_t size, off_t at) -> ssize_t {
        const int error = watch({"read", fd, {}, {}});
        return error != 0 ? fail(error) : beneath.ReadAt(fd, bytes, size, at);
    };
    calls.Write = [=](int fd, const void* bytes, std::size_t size) -> ssize_t {
        const int error = watch({"write", fd, {}, {}});
        return error != 0 ? fail(error) : beneath.Write(fd, bytes, size);
    };
    calls.ChangeMode = [=](int fd, mode_t mode) {
        const int error = watch({"chmod", fd, {}, {}});
        return error != 0 ? fail(error) : beneath.ChangeMode(fd, mode);
    };
    calls.ChangeModeAt = [=](int fd, const char* name, mode_t mode) {
        const int error = watch({"chmod at", fd, name, {}});
        return error != 0 ? fail(error) : beneath.ChangeModeAt(fd, name, mode);
    };
    calls.Rename = [=](int fromFd, const char* from, int toFd, const char* to) {
        const int error = watch({"rename", fromFd, from, to});
        return error != 0 ? fail(error) : beneath.Rename(fromFd, from, toFd, to);
    };
    calls.Unlink = [=](int fd, const char* name, int flags) {
        const int error = watch({"unlink", fd, name, {}});
        return error != 0 ? fail(error) : beneath.Unlink(fd, name, flags);
    };
    calls.OpenToRead = [=](int fd, const char* name) {
        const int error = watch({"open", fd, name, {}});
        return error != 0 ? fail(error) : beneath.OpenToRead(fd, name);
    };
    calls.Lock = [=](int fd) {
        const int error = watch({"lock", fd, {}, {}});
        return error != 0 ? fail(error) : beneath.Lock(fd);
    };
    calls.FileSystemStatus = [=](int fd, struct statfs* info) {
        const int error = watch({"statfs", fd, {}, {}});
        return error != 0 ? fail(error) : beneath.FileSystemStatus(fd, info);
    };
    calls.SyncFiles = [=](const std::vector<int>& fds) {
        std::vector<int> errors(fds.size(), 0);
        std::vector<int> made;
        for (std::size_t at = 0; at < fds.size(); ++at)
            if ((errors[at] = watch({"sync file", fds[at], {}, {}})) == 0) made.push_back(fds[at]);
        const std::vector<int> beneathErrors = beneath.SyncFiles(made);
        for (std::size_t at = 0, next = 0; at < fds.size(); ++at)
            if (errors[at] == 0) errors[at] = beneathErrors[next++];
        return errors;
    };
    calls.SyncFolder = [=](int fd) {
        const int error = watch({"sync folder", fd, {}, {}});
        return error != 0 ? fail(error) : beneath.SyncFolder(fd);
    };
    calls.OpenToAppend = [=](int fd, const char* name, mode_t mode) {
        const int error = watch({"append", fd, name, {}});
        return error != 0 ? fail(error) : beneath.OpenToAppend(fd, name, mode);
    };
    calls.StatusExtended = [=](int fd, struct statx* info) {
        const int error = watch({"statx", fd, {}, {}});
        return error != 0 ? fail(error) : beneath.StatusExtended(fd, info);
    };
    calls.StatusOfPath = [=](const char* path, struct stat* info) {
        const int error = watch({"stat path", AT_FDCWD, path, {}});
        return error != 0 ? fail(error) : beneath.StatusOfPath(path, info);
    };
    calls.DescriptorLimit = [=](struct rlimit* limit) {
        const int error = watch({"limit", -1, {}, {}});
        return error != 0 ? fail(error) : beneath.DescriptorLimit(limit);
    };
    calls.ProbeProcess = [=](pid_t pid) {
        const int error = watch({"probe", -1, std::to_string(pid), {}});
        return error != 0 ? fail(error) : beneath.ProbeProcess(pid);
    };
    calls.CloseWritten = [=](int fd) {
        const int error = watch({"close", fd, {}, {}});
        const int closed = beneath.CloseWritten(fd);
        return error != 0 ? fail(error) : closed;
    };
    return calls;
}

// What a file system refuses of a move without replacing: nothing; the rename that refuses to
// replace (EINVAL, as NFS answers); that and hard links too (EPERM, as exFAT through FUSE answers).
enum class Refusing { Nothing, TheFlag, TheFlagAndLinks };

// The calls of `beneath` on a file system that refuses what `refusing` says.
inline redere6::PublishCalls RefusingMoves(Refusing refusing,
                                           redere6::PublishCalls beneath = redere6::SystemPublishCalls()) {
    return WatchedCalls(std::move(beneath), [refusing](const PublishCall& call) {
        if (call.Kind == "rename refusing" && refusing != Refusing::Nothing) return EINVAL;
        return call.Kind == "link" && refusing == Refusing::TheFlagAndLinks ? EPERM : 0;
    });
}

// The calls of `beneath` on a file system whose removed folders answer ENOENT at the descriptors
// still open on them, as exFAT through FUSE answers (where a local one lists them as empty).
inline redere6::PublishCalls RemovedFoldersAnswerENOENT(redere6::PublishCalls beneath) {
    return WatchedCalls(std::move(beneath), [](const PublishCall& call) {
        struct stat info {};
        if (call.Fd < 0 || ::fstat(call.Fd, &info) != 0) return 0;
        return S_ISDIR(info.st_mode) && info.st_nlink == 0 ? ENOENT : 0;
    });
}

// The name of the file `fd` is open on, as the system shows it; empty when it cannot tell.
inline std::string FileNameOfFd(int fd) {
    std::error_code failed;
    const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), failed);
    return failed ? std::string() : path.filename().string();
}

// The system's calls, the `nth` call of `kind` ("write" or "close") at one of the run's own files
// (a name that does not start with ".") failing with `error`, as a full disk or a share gone away
// fails it; the calls at the tool's own state files are not counted.
inline redere6::PublishCalls FailingAtRunFiles(std::string kind, long nth, int error) {
    const auto seen = std::make_shared<long>(0);
    return WatchedCalls(redere6::SystemPublishCalls(), [=](const PublishCall& call) {
        if (call.Kind != kind || FileNameOfFd(call.Fd).starts_with('.')) return 0;
        return ++*seen == nth ? error : 0;
    });
}

// A case-blind file system that keeps the spelling a name was last given, over a real folder: a
// name reaches the entry that equals it ignoring case, and each spelling of one file has an inode
// number of its own, which a file open by that spelling shows too.
inline redere6::PublishCalls CaseBlindCalls() {
    struct Numbers {
        std::map<std::tuple<dev_t, ino_t, std::string>, ino_t> Of;
        ino_t Next = ino_t{1} << 40;
        // The spelling each descriptor was opened by, with the file it was opened on.
        std::map<int, std::tuple<dev_t, ino_t, std::string>> Opened;
        // Gives `info`, which `name` reached, the number of that spelling.
        void Number(struct stat* info, const std::string& name) {
            const auto [number, made] = Of.try_emplace({info->st_dev, info->st_ino, name}, Next);
            if (made) ++Next;
            info->st_ino = number->second;
        }
        // Notes the spelling `fd` was opened by; `fd` as it came.
        int Open(int fd, const char* name) {
            struct stat info {};
            if (fd >= 0 && ::fstat(fd, &info) == 0) Opened[fd] = {info.st_dev, info.st_ino, name};
            return fd;
        }
    };
    const auto numbers = std::make_shared<Numbers>();
    // The spelling the folder holds of `name`, or `name` when it holds none.
    const auto spelled = [](int fd, const char* name) -> std::string {
        std::vector<std::string> entries;
        if (redere6::ListEntryNames(fd, entries) == 0)
            for (const std::string& entry : entries)
                if (redere6::EqualIgnoringAsciiCase(entry, name)) return entry;
        return name;
    };
    redere6::PublishCalls calls = redere6::SystemPublishCalls();
    calls.Status = [=](int fd, const char* name, struct stat* info) {
        if (::fstatat(fd, spelled(fd, name).c_str(), info, AT_SYMLINK_NOFOLLOW) != 0) return -1;
        numbers->Number(info, name);
        return 0;
    };
    calls.StatusOpen = [=](int fd, struct stat* info) {
        if (::fstat(fd, info) != 0) return -1;
        const auto opened = numbers->Opened.find(fd);
        if (opened != numbers->Opened.end() && std::get<0>(opened->second) == info->st_dev &&
            std::get<1>(opened->second) == info->st_ino)
            numbers->Number(info, std::get<2>(opened->second));
        return 0;
    };
    calls.MakeFile = [=](int fd, const char* name, mode_t mode) {
        return numbers->Open(
            ::openat(fd, spelled(fd, name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode), name);
    };
    calls.Rename = [=](int fromFd, const char* from, int toFd, const char* to) {
        const std::string standing = spelled(toFd, to);
        if (::renameat(fromFd, spelled(fromFd, from).c_str(), toFd, standing.c_str()) != 0) return -1;
        return standing == to ? 0 : ::renameat(toFd, standing.c_str(), toFd, to);
    };
    // A name taken in another spelling is taken.
    calls.RenameRefusing = [=](int fromFd, const char* from, int toFd, const char* to) {
        return ::renameat2(fromFd, spelled(fromFd, from).c_str(), toFd, spelled(toFd, to).c_str(), RENAME_NOREPLACE);
    };
    calls.Link = [=](int fromFd, const char* from, int toFd, const char* to) {
        return ::linkat(fromFd, spelled(fromFd, from).c_str(), toFd, spelled(toFd, to).c_str(), 0);
    };
    calls.Unlink = [=](int fd, const char* name, int flags) {
        return ::unlinkat(fd, spelled(fd, name).c_str(), flags);
    };
    calls.OpenFolder = [=](int fd, const char* name) {
        return numbers->Open(::openat(fd, spelled(fd, name).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
                             name);
    };
    calls.OpenToRead = [=](int fd, const char* name) {
        return numbers->Open(::openat(fd, spelled(fd, name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC),
                             name);
    };
    calls.OpenToAppend = [=](int fd, const char* name, mode_t mode) {
        return numbers->Open(redere6::SystemPublishCalls().OpenToAppend(fd, spelled(fd, name).c_str(), mode), name);
    };
    return calls;
}

// The identity of what `fd` is open on, to tell which file or folder a sync was for.
inline std::pair<dev_t, ino_t> IdentityOfFd(int fd) {
    struct stat info {};
    ::fstat(fd, &info);
    return {info.st_dev, info.st_ino};
}

inline std::pair<dev_t, ino_t> IdentityOfPathNamed(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return {info.st_dev, info.st_ino};
}

// Whether `fd` is open on what stands at `path` now, a link not followed.
inline bool IsOpenOn(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// The name in the folder at `folderPath` of the file `fd` is open on; empty when it holds none.
inline std::string NameOpenIn(int fd, const std::string& folderPath) {
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folderPath, failed))
        if (IsOpenOn(fd, entry.path().string())) return entry.path().filename().string();
    return {};
}

// Which calls a test acts at. The run's own files and the output's have names of the user's; the
// tool's state files and folders start with ".".

// A file the run wrote moved from the run folder into the output folder, over the tool's own file
// or into a free name (the last move of a publishing, the written record's, is not one; a file
// kept aside changes its name).
inline bool IsMoveIn(const PublishCall& call) {
    return (call.Kind == "rename" || call.Kind == "rename refusing") && call.Name == call.To &&
           !call.Name.starts_with('.');
}

// The commit: the publish record's draft named as the record, in the run folder.
inline bool IsCommit(const PublishCall& call) {
    return call.Kind == "rename" && call.Name == redere6::kPublishDraftName;
}

// The written record moved into the output folder, the publishing's last rename.
inline bool IsRecordMovedIn(const PublishCall& call) {
    return call.Kind == "rename" && call.Name == redere6::kWrittenRecordName;
}

// The run folder, made and marked, put beside the output folder: the claim changes nothing after it
// (it only looks at the previous output), so from here on the folder is claimed.
inline bool IsRunFolderMade(const PublishCall& call) {
    return call.Kind == "rename refusing" && call.To.starts_with('.') && call.To.ends_with(".redere6-run");
}

// The sync of the file or folder at `path`.
inline bool IsSyncOf(const PublishCall& call, const std::string& path) {
    return (call.Kind == "sync file" || call.Kind == "sync folder") && IsOpenOn(call.Fd, path);
}

// A file of the user's names removed from the folder at `folderPath`: in the output folder, a
// stale file of the tool's.
inline bool IsRemovalIn(const PublishCall& call, const std::string& folderPath) {
    return call.Kind == "unlink" && !call.Name.starts_with('.') && IsOpenOn(call.Fd, folderPath);
}

// Whether the call changes the disk or makes a change durable (a rename, a link or a removal, a
// making, a write, a sync or a change of mode): the calls at which a kill or a failure leaves
// something that the next run must find whole.
inline bool ChangesTheDisk(const PublishCall& call) {
    static const std::set<std::string, std::less<>> kChanging{"rename",   "rename refusing", "link",        "unlink",
                                                              "make",     "append",          "write",       "chmod",
                                                              "chmod at", "sync file",       "sync folder", "mkdir"};
    return kChanging.contains(call.Kind);
}

// The calls of `beneath`, the small system files at the paths of `answers` ("/etc/machine-id",
// "/proc/sys/kernel/random/boot_id") reading as the texts given, as another machine or another
// boot of this one shows them; a file given that the system lacks reads as given too.
inline redere6::PublishCalls SystemFilesAnswering(redere6::PublishCalls beneath,
                                                  std::map<std::string, std::string> answers) {
    redere6::PublishCalls calls = beneath;
    calls.OpenToRead = [beneath, answers](int folderFd, const char* name) {
        for (const auto& [path, text] : answers) {
            const std::filesystem::path answered(path);
            if (answered.filename() != name || !IsOpenOn(folderFd, answered.parent_path().string())) continue;
            const int fd = ::memfd_create(name, MFD_CLOEXEC);
            if (fd >= 0 && ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size())) return fd;
            if (fd >= 0) ::close(fd);
            return -1;
        }
        return beneath.OpenToRead(folderFd, name);
    };
    return calls;
}

}  // namespace testplant
