#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ExchangeCalls.h"
#include "platform/ExchangeRoot.h"
#include "platform/LibraryPrograms.h"
#include "platform/UniqueFd.h"

namespace redere6 {

// The private folder (mode 0700) one exchange with a library program works in, made in the run's
// exchange root through its descriptor, locked (flock, exclusive) on its own descriptor while it
// lasts, and removed with everything in it when this goes away, never following a link.
class ExchangeFolder final : public ExchangeFiles {
public:
    // Makes `<root>/redere6-library-<pid>-<start>-XXXXXX` by `calls`, named for this process (its
    // id and its start time since boot). Null when the root will not do (`error` 0), or when the
    // folder cannot be made, opened and locked (`error` the system's error).
    static std::unique_ptr<ExchangeFolder> Make(const ExchangeRoot& root, const ExchangeCalls& calls, int& error);
    ~ExchangeFolder() override;
    ExchangeFolder(const ExchangeFolder&) = delete;
    ExchangeFolder& operator=(const ExchangeFolder&) = delete;

    // The folder's path, in the root's resolved path.
    const std::string& Path() const { return path_; }
    // Makes `name` in the folder a new regular file holding `bytes`, readable by its owner alone
    // (0400) whatever the umask: 0, or the system's error when it cannot be written whole, and then
    // nothing is left at the name.
    int WriteReadOnly(std::string_view name, std::span<const std::uint8_t> bytes);
    // Gives the file `name` of `from` the same name here, a second name of one file (a hard link);
    // false when the file system gives none.
    bool LinkFrom(const ExchangeFolder& from, std::string_view name);
    // What stands at `name` in the folder, a link as the link; nullopt when it cannot be looked at.
    std::optional<struct stat> StatusOf(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::uint64_t cap) override;

private:
    ExchangeFolder(UniqueFd rootFd, UniqueFd fd, std::string name, std::string path);

    UniqueFd rootFd_;
    UniqueFd fd_;
    std::string name_;  // inside the root
    std::string path_;
};

// Removes the exchange folders in `root` that no run holds: a run that was
// killed leaves its folder behind. A run holds an exclusive lock on its folder while it lasts, so
// a folder is removed only when its lock is taken at once; and only folders of this user, named
// as Make names them, whose named process is not seen alive, are removed, never through a link.
void RemoveStaleExchangeFolders(const ExchangeRoot& root);

// The process a name as Make gives it holds: "redere6-library-<pid>-<start>-XXXXXX", each number
// digits alone without a leading zero. nullopt for any other name.
struct ExchangeFolderOwner {
    long Pid = 0;
    std::uint64_t Start = 0;
    bool operator==(const ExchangeFolderOwner&) const = default;
};
std::optional<ExchangeFolderOwner> ExchangeFolderOwnerOf(std::string_view name);

}  // namespace redere6
