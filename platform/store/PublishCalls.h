#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Look.h"

namespace redere6 {

// What the moves without replacing made by one claim's calls learnt of its file system
// (MoveWithoutReplacing): that it cannot refuse to replace at a rename, and that it makes no hard
// links. The moves after the first then go straight to the way that works there.
struct MoveWays {
    std::atomic<bool> FlagRefused{false};
    std::atomic<bool> LinksRefused{false};
};

// The calls the store makes of the file system, each answering as the system's call does (0, a
// descriptor or a count, else -1 with errno set): the one seam of the write path. The system's by
// default; a test stands in for a file system that fails a call, numbers one file differently for
// each spelling of its name, or is slow to sync, and sees every call: the folders' making and
// opening, the lock file's calls, the listings, the looks, the run's own files' making, writes,
// looks, syncs and closes, the records' and the stamps' reads and writes, the owner record's sync,
// the renames, the run folder's removal, the reads of /proc that tell a run's mark, the look at a
// mount root, the looks by path at the chosen folder's way and at the target, the descriptor limit
// and whether the process that left a temporary file lives.
struct PublishCalls {
    // The names inside the folder, "." and ".." left out, read from the folder's start; the
    // folder's own descriptor stays open. -1 when the listing could not be read whole.
    std::function<int(int folderFd, std::vector<std::string>& names)> List;
    // fstatat of `name` inside the folder, a link not followed.
    std::function<int(int folderFd, const char* name, struct stat* info)> Status;
    // fstat of what `fd` is open on.
    std::function<int(int fd, struct stat* info)> StatusOpen;
    // fstatat of `name` inside the folder, links followed: the namespace a link of /proc names.
    std::function<int(int folderFd, const char* name, struct stat* info)> StatusFollowed;
    // renameat: replaces what stands at `to`.
    std::function<int(int fromFd, const char* from, int toFd, const char* to)> Rename;
    // renameat2 with RENAME_NOREPLACE (EEXIST when `to` is taken): EINVAL, ENOSYS or EOPNOTSUPP
    // where the file system cannot refuse to replace. MoveWithoutReplacing builds on it.
    std::function<int(int fromFd, const char* from, int toFd, const char* to)> RenameRefusing;
    // linkat: a second name, never over one that stands.
    std::function<int(int fromFd, const char* from, int toFd, const char* to)> Link;
    // unlinkat, AT_REMOVEDIR in `flags` for a folder.
    std::function<int(int folderFd, const char* name, int flags)> Unlink;
    // openat for reading, never through a link and never waiting on a FIFO.
    std::function<int(int folderFd, const char* name)> OpenToRead;
    // openat of the folder `name`, never through a link.
    std::function<int(int parentFd, const char* name)> OpenFolder;
    // open of the folder at `path`, links followed: a folder the user chose, or one of /proc.
    std::function<int(const char* path)> OpenChosenFolder;
    // mkdirat of the folder `name` with `mode` (EEXIST when something stands there).
    std::function<int(int parentFd, const char* name, mode_t mode)> MakeFolder;
    // openat making a new file `name` for writing with `mode`, never over one that stands.
    std::function<int(int folderFd, const char* name, mode_t mode)> MakeFile;
    // pread.
    std::function<ssize_t(int fd, void* bytes, std::size_t size, off_t at)> ReadAt;
    // write.
    std::function<ssize_t(int fd, const void* bytes, std::size_t size)> Write;
    // fchmod of what `fd` is open on, and fchmodat of `name` inside the folder, a link not followed.
    std::function<int(int fd, mode_t mode)> ChangeMode;
    std::function<int(int folderFd, const char* name, mode_t mode)> ChangeModeAt;
    // flock with LOCK_EX | LOCK_NB: EWOULDBLOCK while another open file description holds it.
    std::function<int(int fd)> Lock;
    // fstatfs of the file system `fd` lies on.
    std::function<int(int fd, struct statfs* info)> FileSystemStatus;
    // fsync of each file: one error number per file, 0 for a file synced. Where each sync waits on
    // the disk, the syncs of many files are made at once.
    std::function<std::vector<int>(const std::vector<int>& fds)> SyncFiles;
    // fsync of a folder, which makes the names in it durable.
    std::function<int(int folderFd)> SyncFolder;
    // openat of `name` for writing at its end, made with `mode` when missing, never through a link
    // and never waiting on a FIFO (the descriptor then waits on its writes as any does).
    std::function<int(int folderFd, const char* name, mode_t mode)> OpenToAppend;
    // statx of what `fd` is open on, its basic stats asked: its attributes tell a mount root, which
    // a bind mount of the same file system is with the device of the folder it lies in.
    std::function<int(int fd, struct statx* info)> StatusExtended;
    // stat of `path`, links followed: a folder on the way to the one the user chose, or the target.
    std::function<int(const char* path, struct stat* info)> StatusOfPath;
    // getrlimit of RLIMIT_NOFILE: the descriptors the process may hold.
    std::function<int(struct rlimit* limit)> DescriptorLimit;
    // kill(pid, 0): 0 while a process of that number lives and may be signalled; ESRCH when none
    // lives (EPERM: it lives, another user's).
    std::function<int(pid_t pid)> ProbeProcess;
    // close of a file the run wrote, its way to the disk started first (the publishing syncs it
    // later, and the writes of many files go on together meanwhile). The descriptor is closed
    // whatever it answers.
    std::function<int(int fd)> CloseWritten;
    // What the moves made by these calls learnt, shared by every copy of them; each claim starts
    // with nothing learnt.
    std::shared_ptr<MoveWays> Ways = std::make_shared<MoveWays>();
};

PublishCalls SystemPublishCalls();

// Writes all of `bytes` to `fd` by `calls`; false with errno set when not every byte was stored.
bool WriteAllBy(const PublishCalls& calls, int fd, std::string_view bytes);

// The names `calls` list in the folder open as `folderFd`; failed, with the system's error, when
// the listing could not be read whole.
Look<std::vector<std::string>> EntryNamesOf(const PublishCalls& calls, int folderFd);

// What stands at `name` inside the folder by `calls`, a link not followed: absent by ENOENT only,
// since the name is a bare one in a folder held open (ENOTDIR there is a failure).
Look<struct stat> StatusOf(const PublishCalls& calls, int folderFd, const char* name);

// Removes `name` inside the folder (unlinkat with `flags`) only while it names the file open as
// `fd`: something else may have been moved to that name meanwhile. True when removed or gone
// already; false (errno set, EEXIST for another file at the name) when it stays.
bool RemoveWhileNamedBy(const PublishCalls& calls, int folderFd, const char* name, int fd, int flags);

// fsync of each file, one error number per file: one after the other on this thread, until a sync
// after the first takes `helpAfter` or longer; then the files left go from a few threads at once.
std::vector<int> SyncFilesTogether(const std::vector<int>& fds,
                                   std::chrono::nanoseconds helpAfter = std::chrono::milliseconds(2));

}  // namespace redere6
