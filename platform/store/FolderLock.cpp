#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/FileAt.h"
#include "platform/store/FileSystemNames.h"
#include "platform/store/OutputRecords.h"

namespace redere6 {

namespace {

constexpr mode_t kLockMode = 0600;

FolderLock Refusal(std::string why) {
    FolderLock lock;
    lock.Why = std::move(why);
    return lock;
}

FolderLock Failure(std::string action, const std::string& path, int error) {
    FolderLock lock;
    lock.Failure = SystemFailure(std::move(action), path, error);
    return lock;
}

// A folder at the lock's name is the user's, files and all: it is not removed, and no run locks it.
FolderLock FolderInTheWay(const std::string& lockPath) {
    FolderLock lock;
    lock.Failure = StoreFailure{"lock", lockPath, InItsPlace(InTheWay::Folder)};
    return lock;
}

FolderLock InUse() {
    FolderLock lock;
    lock.State = FolderLock::Status::InUse;
    return lock;
}

// Locks the file open as `fd` without waiting. A run that replaced the file meanwhile holds the
// folder by its new one: the file locked is then no lock of the folder, and the folder is in use.
FolderLock Lock(int folderFd, UniqueFd fd, const std::string& lockPath, const PublishCalls& calls) {
    if (calls.Lock(fd.Get()) != 0) return errno == EWOULDBLOCK ? InUse() : Failure("lock", lockPath, errno);
    const Look<bool> still = StillNames(folderFd, kLockFileName, fd.Get(), calls.StatusOpen, calls.Status);
    if (still.Failed()) return Failure("lock", lockPath, still.Error());
    if (!still.Present() || !*still) return InUse();
    FolderLock lock;
    lock.State = FolderLock::Status::Held;
    lock.Fd = std::move(fd);
    return lock;
}

// Makes a fresh lock file and locks it.
FolderLock LockFresh(int folderFd, const std::string& lockPath, const FileModes& modes, const PublishCalls& calls) {
    UniqueFd fd(calls.MakeFile(folderFd, kLockFileName, kLockMode));
    // Made by another run in between: that run holds the folder.
    if (!fd.Valid()) return errno == EEXIST ? InUse() : Failure("create", lockPath, errno);
    // Private whatever the umask; a file system that keeps no permissions leaves it as it shows it.
    if (!modes.Set(fd.Get(), kLockMode)) return Failure("create", lockPath, errno);
    struct stat info {};
    if (calls.StatusOpen(fd.Get(), &info) != 0) return Failure("create", lockPath, errno);
    const bool own = info.st_uid == ::geteuid();
    FolderLock lock = Lock(folderFd, std::move(fd), lockPath, calls);
    lock.Made = lock.State == FolderLock::Status::Held;
    if (lock.Made && !own) {
        // A share that gives its files another owner: no file of it is this user's alone.
        RemoveMadeLock(folderFd, lock, calls);
        return Refusal(kLockOfAnotherUser);
    }
    return lock;
}

// Opens the lock file standing in the folder; when this user cannot, it is made this user's own
// again (it is the user's) or, a link or no regular file, removed. Invalid, with the lock to
// return, when it is neither.
UniqueFd OpenStanding(int folderFd, const std::string& lockPath, const PublishCalls& calls, FolderLock& refused) {
    UniqueFd fd(calls.OpenToRead(folderFd, kLockFileName));
    if (fd.Valid() || errno == ENOENT) return fd;
    const int notOpened = errno;
    struct stat info {};
    if (calls.Status(folderFd, kLockFileName, &info) != 0) {
        // Gone since: the open's own error says why it failed.
        refused = Failure("open", lockPath, errno == ENOENT ? notOpened : errno);
        return {};
    }
    if (info.st_uid != ::geteuid()) {
        refused = Refusal(kLockOfAnotherUser);
        return {};
    }
    if (S_ISDIR(info.st_mode)) {
        refused = FolderInTheWay(lockPath);
        return {};
    }
    if (S_ISREG(info.st_mode)) {
        // A mode that shuts out its owner too: a run may hold it still, so it is opened and locked.
        if (calls.ChangeModeAt(folderFd, kLockFileName, kLockMode) == 0)
            fd = UniqueFd(calls.OpenToRead(folderFd, kLockFileName));
        if (!fd.Valid()) refused = Failure("open", lockPath, errno);
        return fd;
    }
    // A link or a FIFO at the lock's place: no run can hold it, since none opens it.
    if (calls.Unlink(folderFd, kLockFileName, 0) != 0 && errno != ENOENT) refused = Failure("remove", lockPath, errno);
    errno = ENOENT;
    return {};
}

}  // namespace

FileModes SystemFileModes(PublishCalls calls) {
    FileModes modes;
    modes.Set = [calls](int fd, mode_t mode) -> std::optional<mode_t> {
        // A file system that keeps no permissions may refuse the change as not permitted or not
        // supported: the mode shown tells. Any other error is a failure.
        if (calls.ChangeMode(fd, mode) != 0 && errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
            return std::nullopt;
        struct stat info {};
        if (calls.StatusOpen(fd, &info) != 0) return std::nullopt;
        return info.st_mode & 07777;
    };
    modes.NameWithoutPermissions = [calls](int fd) { return NameWithoutPermissions(calls, fd); };
    return modes;
}

FolderLock LockFolder(int folderFd, const std::string& path, const FileModes& modes, const PublishCalls& calls) {
    const std::string lockPath = path + "/" + kLockFileName;
    FolderLock refused;
    UniqueFd standing = OpenStanding(folderFd, lockPath, calls, refused);
    if (refused.Failure || !refused.Why.empty()) return refused;
    if (!standing.Valid()) return LockFresh(folderFd, lockPath, modes, calls);

    struct stat info {};
    if (calls.StatusOpen(standing.Get(), &info) != 0) return Failure("open", lockPath, errno);
    if (info.st_uid != ::geteuid()) return Refusal(kLockOfAnotherUser);
    if (S_ISDIR(info.st_mode)) return FolderInTheWay(lockPath);
    FolderLock held = Lock(folderFd, std::move(standing), lockPath, calls);
    if (held.State != FolderLock::Status::Held) return held;
    if (S_ISREG(info.st_mode) && info.st_nlink == 1) {
        if ((info.st_mode & 07777) == kLockMode) return held;
        const std::optional<mode_t> shown = modes.Set(held.Fd.Get(), kLockMode);
        if (!shown) return Failure("open", lockPath, errno);
        if (*shown != kLockMode) return held;
    }
    // Open to others until now (another mode, a second name, no regular file): replaced while it
    // is held, so that no one can hold the folder by a descriptor opened before.
    if (calls.Unlink(folderFd, kLockFileName, 0) != 0) return Failure("remove", lockPath, errno);
    return LockFresh(folderFd, lockPath, modes, calls);
}

void RemoveMadeLock(int folderFd, const FolderLock& lock, const PublishCalls& calls) {
    if (lock.Made && lock.Fd.Valid()) RemoveWhileNamedBy(calls, folderFd, kLockFileName, lock.Fd.Get(), 0);
}

}  // namespace redere6
