#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/store/PublishCalls.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

// A folder of the output the user may not write, as a failure of the file store shows it: the
// Extract folder where the output folders are made, or an output folder.
struct UnwritableFolder {
    enum class Kind { Extract, Output };
    Kind What = Kind::Output;
    std::string Path;
    bool operator==(const UnwritableFolder&) const = default;
};

// Which folder below `extractFolder` (APP/Extract) the failure says the user may not write (EACCES,
// EPERM), so that making it writable helps: the folder written when it is one of them; Extract
// when a folder could not be made in it (an output folder, the run's own); the output folder when
// a file of the tool's own (a hidden one: the lock, a record) could not be made in it. None for the
// app folder and Extract made in it (where the app folder came from says what to change), for a
// file the run writes, and for a read-only file system, which no chmod helps.
std::optional<UnwritableFolder> UnwritableFolderOf(const StoreFailure& failure, const std::string& extractFolder);

// "cannot write the output folder PATH: REASON", "cannot write the Extract folder PATH: REASON".
std::string UnwritableFolderText(const UnwritableFolder& folder, const std::string& reason);

// Whom the file or folder at `path` belongs to when it is not this user, by a look (a link not
// followed) through the store's seam; none when it is this user's or the look fails.
using OwnerLook = std::function<std::optional<uid_t>(const std::string& path)>;
OwnerLook SystemOwnerLook(PublishCalls calls = SystemPublishCalls());

// What makes the folder writable, as the user can: "make it writable (chmod u+w PATH)" for the
// user's own; for one of another user's (a run as root made it), GiveBackRemedy.
std::string MakeWritableHint(const UnwritableFolder& folder, const OwnerLook& ownerOf);

// What makes a folder refused for safety usable, from the claim's notice, as the user can: for one
// writable by group or others on a file system that keeps permissions, "make it writable by you
// alone (chmod go-w PATH)" when it is the user's; for one (or its lock file) of another user's,
// GiveBackRemedy; empty otherwise (a mount point, a file system that keeps no permissions).
std::string SafetyRemedy(const std::string& refusal, const OwnerLook& ownerOf);

// What to do about a folder, link or other file the store found standing where it makes a file or
// folder of its own ("a folder stands in its place"): "move it away, then run again"; empty for
// any other failure.
std::string InTheWayRemedy(const StoreFailure& failure);

}  // namespace redere6
