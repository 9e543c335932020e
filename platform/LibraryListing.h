#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ClosedFolders.h"
#include "platform/UniqueFd.h"

namespace redere6 {

// What a listed library program is when it is about to be started.
enum class ProgramState {
    Ready,       // a regular file of this user's or root's that no one else may change
    Writable,    // group or others may change it: not started
    OtherOwner,  // owned by another user: not started
    Gone,        // no longer a regular file of that name
};

// What a listed file is and how it begins, read without following a link.
struct ListedFileHead {
    struct stat Info {};
    std::string Bytes;  // its first bytes; empty when it may not be read
};

// What stands at the Library folder's name in the application folder when no folder does.
enum class StandingInPlace {
    Nothing,    // nothing, or a folder
    Link,       // a link that leads to no folder
    OtherFile,  // a file of any other kind
};

// Why a Library folder lists nothing although it is there, or something is there in its place.
struct FolderRefusal {
    Distrust Why = Distrust::None;  // None when something stands in its place
    std::string Folder;             // the folder that failed, resolved; the Library folder's path for what stands there
    bool OnTheWay = false;          // it is a folder above the Library folder, not the Library folder
    StandingInPlace Standing = StandingInPlace::Nothing;
    // The file system the refused folder lies on, when it keeps no permissions (NameWithoutPermissions).
    std::string FileSystem;
};

// The regular files directly inside a Library folder, listed once. The folder stays open, so a
// listed file is read from the folder that was listed.
class LibraryListing {
public:
    // Lists `folder`, links followed; a missing folder lists nothing. Nothing is listed and the
    // folder is refused unless it, the folder that holds it (the application folder) and every
    // folder above either on their resolved paths are closed (see OpenClosedFolder): no one but
    // this user or root can change what is started from it. `openAt` opens each folder of the way
    // (OpenClosedFolder's); `list` lists the folder as ListEntryNames does. A link that leads to no
    // folder, or a file, at the Library folder's name is refused too: it lists nothing. A folder
    // the system fails to open or to list lists nothing and is told (OpenError, ListingError).
    static LibraryListing Open(const std::string& folder,
                               const std::function<int(int folderFd, std::vector<std::string>& names)>& list,
                               const FolderOpener& openAt = {});

    const std::optional<FolderRefusal>& Refusal() const { return refusal_; }
    // The system's error when the folder, or one on its way, could not be opened for another
    // reason than its absence (ENOENT, ENOTDIR, ELOOP): it then lists nothing, which is not a
    // missing folder; 0 otherwise.
    int OpenError() const { return openError_; }
    // The system's error when the folder was opened but could not be listed (it then lists
    // nothing, which is not an empty folder); 0 otherwise.
    int ListingError() const { return listingError_; }
    // The folder as an absolute path, without a trailing separator: resolved once it was listed, or
    // as far as it was resolved when it could not be opened.
    const std::string& Folder() const { return folder_; }
    // The listed name equal to `fileName` without regard to ASCII case: the name of that very
    // spelling when listed, else the first in byte order.
    std::optional<std::string> Find(std::string_view fileName) const;
    bool Holds(std::string_view listedName) const;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view listedName, std::uint64_t cap) const;
    // Looked at again, without following a link: files change after the listing.
    ProgramState StateOf(std::string_view listedName) const;
    // What the listed regular file is and its first `count` bytes (as many as it holds); nullopt
    // when it is no longer a regular file of that name.
    std::optional<ListedFileHead> HeadOf(std::string_view listedName, std::size_t count) const;
    // The absolute path a program is started by, once the folder path still leads to the folder
    // that was listed; nullopt when it does not.
    std::optional<std::string> PathOf(std::string_view listedName) const;

private:
    std::string folder_;
    UniqueFd fd_;
    std::vector<std::string> names_;  // in byte order
    std::optional<FolderRefusal> refusal_;
    int openError_ = 0;
    int listingError_ = 0;
};

}  // namespace redere6
