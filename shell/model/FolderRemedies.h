#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/LibraryListing.h"
#include "platform/store/PublishCalls.h"
#include "platform/store/StoreFailure.h"
#include "shell/model/AppFolderChoice.h"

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

// Whom the file or folder at `path` belongs to, by a look (a link not followed) through the store's
// seam; none when the look fails.
using OwnerLook = std::function<std::optional<uid_t>(const std::string& path)>;
OwnerLook SystemOwnerLook(PublishCalls calls = SystemPublishCalls());

// The app folder of the runs and where it came from: what a remedy may ask of the user.
struct AppFolderPlace {
    std::string Folder;
    AppFolderSource Source = AppFolderSource::ProgramFolder;
};

// Whether the app folder is the user's own: theirs, or root's in a folder of theirs (a run as root
// made it in their home or their build folder). Another user's, or an install's, is not.
bool IsUsersAppFolder(const std::string& appFolder, const OwnerLook& ownerOf);

// What the user can do about `folder`, or `what` in it ("it", "its lock file"), that belongs to
// `owner`, another user. In the user's own app folder, the owner or an administrator gives it back
// with every folder of that tree that is not the user's (the app folder, Library/, Extract/ and
// `folder`) in one command: "it belongs to root, and so do more folders of your app folder: an
// administrator must give them back (sudo chown -R alice APP APP/Library APP/Extract FOLDER), or
// choose another app folder" (GiveBackRemedy where `folder` is the only one). In another's app
// folder, never a chown that takes it over: "it belongs to alice, and the app folder APP is not
// yours: choose another app folder (set HOME, or pass --app-folder DIR)" (AnotherAppFolderRemedy).
std::string NotYoursRemedy(uid_t owner, const std::string& what, const std::string& folder, const AppFolderPlace& place,
                           const OwnerLook& ownerOf);

// What makes the folder writable, as the user can: "make it writable (chmod u+w PATH)" for the
// user's own; for one of another user's (a run as root made it), NotYoursRemedy.
std::string MakeWritableHint(const UnwritableFolder& folder, const AppFolderPlace& place, const OwnerLook& ownerOf);

// What makes a folder refused for safety usable, from the claim's notice, as the user can: on a file
// system that keeps no permissions, MountRemedy or another app folder, never a chmod; for one
// writable by group or others, "make it writable by you alone (chmod go-w PATH)" when it is the
// user's; for one (or its lock file) of another user's, NotYoursRemedy; empty for a mount point.
std::string SafetyRemedy(const std::string& refusal, const AppFolderPlace& place, const OwnerLook& ownerOf);

// What makes a refused Library folder usable, by the same rules as SafetyRemedy: "move it away, then
// run again" for what stands in its place; on a file system that keeps no permissions, MountRemedy
// or another app folder; "make it writable by you alone (chmod go-w PATH)" for the user's own; for
// the Library folder of another user's, NotYoursRemedy; another app folder for a folder above it
// that is not the user's. Empty when the look at the folder fails.
std::string LibraryRefusalRemedy(const FolderRefusal& refusal, const AppFolderPlace& place, const OwnerLook& ownerOf);

// What to do about a folder, link or other file the store found standing where it makes a file or
// folder of its own ("a folder stands in its place", "a file stands in its place"): "move it away,
// then run again"; empty for any other failure.
std::string InTheWayRemedy(const StoreFailure& failure);

}  // namespace redere6
