#pragma once

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace redere6 {

// The calls a publishing makes of the file system, each answering as the system's call does (0, or
// a descriptor, else -1 with errno set). The system's by default; a test stands in for a file
// system that fails a call, numbers one file differently for each spelling of its name, or is slow
// to sync, and sees every sync the publishing asks for.
struct PublishCalls {
    // fstatat of `name` inside the folder, a link not followed.
    std::function<int(int folderFd, const char* name, struct stat* info)> Status;
    // renameat: replaces what stands at `to`.
    std::function<int(int fromFd, const char* from, int toFd, const char* to)> Rename;
    // renameat2 with RENAME_NOREPLACE (EEXIST when `to` is taken); where the file system cannot
    // refuse to replace, the name is asked for first.
    std::function<int(int fromFd, const char* from, int toFd, const char* to)> RenameNoReplace;
    // unlinkat, AT_REMOVEDIR in `flags` for a folder.
    std::function<int(int folderFd, const char* name, int flags)> Unlink;
    // openat for reading, never through a link and never waiting on a FIFO.
    std::function<int(int folderFd, const char* name)> OpenToRead;
    // fsync of each file, all at once: one error number per file, 0 for a file synced. Made
    // together, the syncs of many files share the journal's commits instead of waiting on one each.
    std::function<std::vector<int>(const std::vector<int>& fds)> SyncFiles;
    // fsync of a folder, which makes the names in it durable.
    std::function<int(int folderFd)> SyncFolder;
    // mkdirat of a folder private to its owner (0700) whatever the umask; open as OpenFolderAt does.
    // The folder's descriptor, else -1 (a folder made but not opened is removed).
    std::function<int(int folderFd, const char* name)> MakePrivateFolder;
    // openat of a new empty file, never over one standing there (EEXIST), closed at once.
    std::function<int(int folderFd, const char* name)> MakeEmptyFile;
};

PublishCalls SystemPublishCalls();

// fsync of each file, from a few threads at once; one error number per file.
std::vector<int> SyncFilesTogether(const std::vector<int>& fds);

}  // namespace redere6
