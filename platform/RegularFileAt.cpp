/*
 * Reads a bare-named regular file from a folder descriptor up to a byte cap, and lists a folder's
 * names through a second descriptor so that the caller's stays open. Each answers as a whole:
 * nullopt, or -1 with no names, and never a part.
 */
#include "platform/RegularFileAt.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/BareFileName.h"
#include "platform/UniqueFd.h"

namespace redere6 {

std::optional<std::vector<std::uint8_t>> ReadRegularFileAt(int folderFd, std::string_view name, std::uint64_t cap,
                                                           FileNames names) {
    if (!IsBareFileName(name)) return std::nullopt;
    const std::string bare(name);
    const UniqueFd fd(::openat(folderFd, bare.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // An st_nlink above 1 means the file has another name, which OneName refuses.
    if (names == FileNames::OneName && info.st_nlink != 1) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // A file already too large is refused before any read: with cap 100, a 101-byte file reads
    // nothing.
    if (size > cap) return std::nullopt;

    std::vector<std::uint8_t> bytes;
    // fstat's size only reserves room; reading goes on to the end of the file, so one that shrank
    // gives fewer bytes.
    bytes.reserve(static_cast<std::size_t>(size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        // A file that grows past cap while it is read is refused here, before that chunk is kept.
        if (bytes.size() + static_cast<std::uint64_t>(got) > cap) return std::nullopt;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

int ListEntryNames(int folderFd, std::vector<std::string>& names, struct dirent* (*readEntry)(DIR*)) {
    names.clear();
    // The walk reads a second descriptor: closedir closes it, the folder's own stays open.
    const int walkFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (walkFd < 0) return -1;
    DIR* dir = ::fdopendir(walkFd);
    if (!dir) {
        // errno is kept across close, so the caller sees why fdopendir failed.
        const int error = errno;
        ::close(walkFd);
        errno = error;
        return -1;
    }
    // The second descriptor shares the folder's place: a walk before this one may have moved it.
    ::rewinddir(dir);
    // readdir tells its end from its failure only by errno.
    for (;;) {
        errno = 0;
        const dirent* entry = readEntry(dir);
        if (!entry) break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    // errno is taken before closedir, which may change it.
    const int error = errno;
    ::closedir(dir);
    if (error == 0) return 0;
    names.clear();
    errno = error;
    return -1;
}

}  // namespace redere6
