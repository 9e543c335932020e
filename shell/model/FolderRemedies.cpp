/*
 * Turns store failures and folder refusals into words telling the user what to do, an empty string
 * meaning there is nothing to offer. UnwritableFolderOf classifies a permission failure as the
 * Extract folder or an output folder in it. MakeWritableHint then chooses between chmod and
 * NotYoursRemedy. SafetyRemedy parses a safety notice's text back into its parts, while
 * LibraryRefusalRemedy works from a FolderRefusal; both lead to a mount remedy, closing the folder
 * to others, or NotYoursRemedy. Owners are learnt only through an OwnerLook, and SystemOwnerLook
 * backs it with a status call.
 */
#include "shell/model/FolderRemedies.h"

#include <fcntl.h>

#include <cerrno>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ClosedFolders.h"
#include "platform/UserRemedies.h"
#include "platform/store/DiskFolderClaim.h"
#include "platform/store/FolderCalls.h"
#include "platform/store/FolderLock.h"
#include "platform/store/OutputRecords.h"

namespace redere6 {

namespace {

// A non-empty name with no slash: a direct entry of the folder it was cut from.
bool IsFolderOfExtract(std::string_view name) { return !name.empty() && name.find('/') == std::string_view::npos; }

// A safety notice of the claim taken apart: why, the file system that keeps no permissions where
// it names one, and the folder.
struct SafetyRefusal {
    std::string Why;
    std::string FileSystem;
    std::string Folder;
};

// Renders SafetyNotice with empty arguments and keeps it up to and including its first '(' to know
// the fixed opening, so this parse follows that function's wording. The reason runs to "): " and
// the folder is the rest. A reason "X; it lies on vfat, which keeps no permissions" gives
// FileSystem "vfat" and Why "X".
std::optional<SafetyRefusal> SafetyRefusalOf(const std::string& refusal) {
    const std::string opening = SafetyNotice("", "", "");
    const std::string start = opening.substr(0, opening.find('(') + 1);
    if (!refusal.starts_with(start)) return std::nullopt;
    const std::size_t close = refusal.find("): ", start.size());
    if (close == std::string::npos) return std::nullopt;
    SafetyRefusal parts;
    parts.Why = refusal.substr(start.size(), close - start.size());
    parts.Folder = refusal.substr(close + 3);
    const std::string lies = "; it lies on ", keeps = ", which keeps no permissions";
    if (const std::size_t on = parts.Why.find(lies); on != std::string::npos && parts.Why.ends_with(keeps)) {
        parts.FileSystem = parts.Why.substr(on + lies.size(), parts.Why.size() - keeps.size() - on - lies.size());
        parts.Why.resize(on);
    }
    return parts;
}

// "a/b" gives "a", "/a" gives "/", and "a" gives ".".
std::string Parent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string WithSlash(const std::string& folder) { return folder.ends_with('/') ? folder : folder + "/"; }

std::string NoPermissionsRemedy(const std::string& fileSystem, bool ownedByAnother, AppFolderSource source) {
    return MountRemedy(fileSystem, ownedByAnother) + ", or " + AnotherAppFolderRemedy(source);
}

}  // namespace

// Only EACCES and EPERM count. The Extract folder is named for writing it or creating a direct
// entry in it. An output folder is named for writing a direct non-hidden entry, or for creating a
// hidden file directly inside a non-hidden direct folder. With extractFolder "/a/Extract",
// creating "/a/Extract/out/.tmp" gives Output "/a/Extract/out".
std::optional<UnwritableFolder> UnwritableFolderOf(const StoreFailure& failure, const std::string& extractFolder) {
    if ((failure.Error != EACCES && failure.Error != EPERM) || extractFolder.empty()) return std::nullopt;
    const std::string_view path = failure.Path;
    if (path == extractFolder)
        return failure.Verb == "write" ? std::optional(UnwritableFolder{UnwritableFolder::Kind::Extract, extractFolder})
                                       : std::nullopt;
    // The added "/" keeps a sibling such as "/a/Extract2" from matching.
    if (!path.starts_with(extractFolder + "/")) return std::nullopt;
    const std::string_view below = path.substr(extractFolder.size() + 1);
    const std::size_t slash = below.find('/');
    const std::string_view first = below.substr(0, slash);
    if (slash == std::string_view::npos) {
        if (failure.Verb == "create") return UnwritableFolder{UnwritableFolder::Kind::Extract, extractFolder};
        if (failure.Verb == "write" && !first.starts_with('.'))
            return UnwritableFolder{UnwritableFolder::Kind::Output, std::string(path)};
        return std::nullopt;
    }
    const std::string_view file = below.substr(slash + 1);
    // IsFolderOfExtract keeps this to a file directly inside `first`, not one deeper down.
    if (failure.Verb == "create" && !first.starts_with('.') && IsFolderOfExtract(file) && file.starts_with('.'))
        return UnwritableFolder{UnwritableFolder::Kind::Output, extractFolder + "/" + std::string(first)};
    return std::nullopt;
}

std::string UnwritableFolderText(const UnwritableFolder& folder, const std::string& reason) {
    const char* what = folder.What == UnwritableFolder::Kind::Output ? "the output folder " : "the Extract folder ";
    return "cannot write " + std::string(what) + folder.Path + ": " + reason;
}

// The calls are moved into the lambda, so the look holds its own copy; a failing status call gives
// nullopt, an unknown owner.
OwnerLook SystemOwnerLook(PublishCalls calls) {
    return [calls = std::move(calls)](const std::string& path) -> std::optional<uid_t> {
        struct stat info {};
        if (calls.Status(AT_FDCWD, path.c_str(), &info) != 0) return std::nullopt;
        return info.st_uid;
    };
}

// Owned by this user, or owned by root inside a folder this user owns, for example a root-owned
// "/home/u/app" under a "/home/u" owned by u. An unknown owner equals neither.
bool IsUsersAppFolder(const std::string& appFolder, const OwnerLook& ownerOf) {
    const std::optional<uid_t> owner = ownerOf(appFolder);
    if (owner == ThisUser()) return true;
    return owner == 0 && ownerOf(Parent(appFolder)) == ThisUser();
}

std::string NotYoursRemedy(uid_t owner, const std::string& what, const std::string& folder, const AppFolderPlace& place,
                           const OwnerLook& ownerOf) {
    // When the app folder itself is not the user's, giving folders back would not help, so only
    // another app folder is offered.
    if (!IsUsersAppFolder(place.Folder, ownerOf))
        return what + " belongs to " + UserName(owner) + ", and the app folder " + place.Folder +
               " is not yours: " + AnotherAppFolderRemedy(place.Source);
    // Every folder of the tree a run as another user left, given back at once: one refusal, not
    // one a run.
    std::vector<std::string> named;
    std::set<uid_t> owners = {owner};
    const std::string app = WithSlash(place.Folder);
    // Looks at the app folder, Library and Extract, skipping `folder` itself and any owned by this
    // user or of unknown owner.
    for (const std::string& tree : {place.Folder, app + "Library", app + "Extract"}) {
        if (tree == folder) continue;
        const std::optional<uid_t> treeOwner = ownerOf(tree);
        if (!treeOwner || *treeOwner == ThisUser()) continue;
        named.push_back(tree);
        owners.insert(*treeOwner);
    }
    // No other folder is foreign, so only this one needs giving back.
    if (named.empty()) return GiveBackRemedy(owner, what, folder);
    named.push_back(folder);
    // `owners` always holds `owner`, so a size of 1 means that one user owns every named folder;
    // that user may give them back unless it is root, and several owners need an administrator.
    const std::string who =
        owners.size() == 1 && owner != 0 ? UserName(owner) + " or an administrator" : std::string("an administrator");
    return what + " belongs to " + UserName(owner) + ", and so do more folders of your app folder: " + who +
           " must give them back (" + GiveBackCommand(named) + "), or choose another app folder";
}

std::string MakeWritableHint(const UnwritableFolder& folder, const AppFolderPlace& place, const OwnerLook& ownerOf) {
    // An unknown owner falls through to chmod.
    if (const auto owner = ownerOf(folder.Path); owner && *owner != ThisUser())
        return NotYoursRemedy(*owner, "it", folder.Path, place, ownerOf);
    return "make it writable (chmod u+w " + ShellWord(folder.Path) + ")";
}

std::string SafetyRemedy(const std::string& refusal, const AppFolderPlace& place, const OwnerLook& ownerOf) {
    const std::optional<SafetyRefusal> parts = SafetyRefusalOf(refusal);
    if (!parts) return {};
    // The reason is matched against the exact texts of DistrustText and kLockOfAnotherUser.
    const bool writable = parts->Why == DistrustText(Distrust::WritableByOthers);
    const bool lockFile = parts->Why == kLockOfAnotherUser;
    // A named file system takes precedence over the reason; ownedByAnother is true for any reason
    // except being writable by others.
    if (!parts->FileSystem.empty()) return NoPermissionsRemedy(parts->FileSystem, !writable, place.Source);
    // Any reason but these three gets no remedy.
    if (!writable && !lockFile && parts->Why != DistrustText(Distrust::OtherOwner)) return {};
    // For the lock-file reason it is the lock file's owner that is looked up, while the folder
    // passed on stays the folder.
    const std::string owned = lockFile ? parts->Folder + "/" + kLockFileName : parts->Folder;
    const std::optional<uid_t> owner = ownerOf(owned);
    if (owner && *owner != ThisUser())
        return NotYoursRemedy(*owner, lockFile ? "its lock file" : "it", parts->Folder, place, ownerOf);
    // Owned by this user or of unknown owner: only writable-by-others has a remedy, closing the
    // folder to others.
    return writable ? CloseToOthersRemedy(parts->Folder) : std::string();
}

std::string LibraryRefusalRemedy(const FolderRefusal& refusal, const AppFolderPlace& place, const OwnerLook& ownerOf) {
    // Something standing in the folder's place is dealt with before any question of who owns it.
    if (refusal.Standing != StandingInPlace::Nothing) return "move it away, then run again";
    if (!refusal.FileSystem.empty())
        return NoPermissionsRemedy(refusal.FileSystem, refusal.Why == Distrust::OtherOwner, place.Source);
    const std::optional<uid_t> owner = ownerOf(refusal.Folder);
    if (!owner) return {};
    if (*owner == ThisUser()) return CloseToOthersRemedy(refusal.Folder);
    // No one gives back a folder above the app folder's Library/: another app folder helps.
    if (refusal.OnTheWay) return AnotherAppFolderRemedy(place.Source);
    return NotYoursRemedy(*owner, "it", refusal.Folder, place, ownerOf);
}

std::string InTheWayRemedy(const StoreFailure& failure) {
    // A non-zero error means a failed system call, not something in the way; only the InItsPlace
    // texts and kFileInItsPlace get the move-away remedy.
    if (failure.Error != 0) return {};
    for (const InTheWay what : {InTheWay::Folder, InTheWay::Link, InTheWay::OtherFile})
        if (failure.Reason == InItsPlace(what)) return "move it away, then run again";
    return failure.Reason == kFileInItsPlace ? "move it away, then run again" : std::string();
}

}  // namespace redere6
