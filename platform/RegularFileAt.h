#pragma once

#include <dirent.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace redere6 {

enum class FileNames {
    Any,      // a file may have further names elsewhere
    OneName,  // a file with a second name (a hard link) is refused
};

// The bytes of the regular file `name` directly inside the folder open as `folderFd`, opened
// without following a link and without waiting on a FIFO. nullopt when `name` is not a bare file
// name, or the file is missing, is no regular file, has more names than `names` allows or holds
// more than `cap` bytes (also when it grows past `cap` while it is read).
std::optional<std::vector<std::uint8_t>> ReadRegularFileAt(int folderFd, std::string_view name, std::uint64_t cap,
                                                           FileNames names);

// The names inside the folder open as `folderFd`, "." and ".." left out, in the order the folder
// gives them, read from the folder's start, as a system call answers: 0 with `names` filled, else
// -1 with errno set (and no names) when the folder could not be read to its end, a readdir that
// failed included: a part of a listing is none. The folder's own descriptor stays open. Each entry
// is read by `readEntry`, readdir unless a test stands in for one that fails.
int ListEntryNames(int folderFd, std::vector<std::string>& names, struct dirent* (*readEntry)(DIR*) = ::readdir);

}  // namespace redere6
