#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/UniqueFd.h"

namespace redere6 {

// Why a folder or file may not hold a program this system starts: someone other than the user it
// runs as, or root, could change it.
enum class Distrust {
    None,
    WritableByOthers,  // its group or others may write it
    OtherOwner,        // owned by neither the user this process runs as nor root
};

// What stands against a folder or file, by its status: closed is owned by this process's
// effective user or root, and writable by no one else.
Distrust DistrustOf(const struct stat& info);

// The reason as a notice gives it: "writable by group or others", "owned by another user".
std::string_view DistrustText(Distrust why);

// A folder opened at the end of a walk from the root along its resolved path, each folder opened
// from the one before without following a link, so the folder checked is the folder used.
struct ClosedFolder {
    UniqueFd Fd;       // valid only when the folder exists and every check passed
    std::string Path;  // the resolved absolute path, once the path was resolved
    Distrust Why = Distrust::None;
    std::string Refused;    // the folder that failed, resolved; empty when none did
    bool OnTheWay = false;  // the failed folder lies above the one asked for
    int Error = 0;          // the system's error where a call of the walk failed, not for want of a folder
};

// Where a folder others may write passes: one that is sticky (as /tmp is) and owned by this user
// or root lets no one else move or rename the entries of this user or root inside it.
enum class StickyPasses {
    AboveOnly,      // the folder asked for must be closed itself: what it holds is to be trusted
    AlsoTheFolder,  // the folder asked for may be sticky: only this user's entries in it are used
};

// How a walk opens the next folder from the one above, as OpenFolderAt does (invalid, errno set,
// when it cannot): a test stands in for a system that fails to.
using FolderOpener = std::function<UniqueFd(int parentFd, const std::string& name)>;

// Opens the folder `path` leads to, following its links, when it is closed and so is every folder
// above it on its resolved path. Above it, and in the folder itself when `sticky` says so, a
// folder others may write passes when it is sticky and owned by this user or root: no one else may
// move the next folder of the way, which is this user's or root's too. A missing folder, or one
// that cannot be walked, gives neither a descriptor nor a refusal; a walk the system failed says
// its error. Each folder below the root is opened by `openAt`, the system's OpenFolderAt unless given.
ClosedFolder OpenClosedFolder(const std::string& path, StickyPasses sticky = StickyPasses::AboveOnly,
                              const FolderOpener& openAt = {});

}  // namespace redere6
