#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace redere6 {

// The user this process runs as (its effective user).
uid_t ThisUser();

// The name the system's user database gives `uid`; "user UID" when it gives none.
std::string UserName(uid_t uid);

// The path as one word of a shell command: as it is when it holds only characters no shell
// reads otherwise, else in single quotes.
std::string ShellWord(const std::string& path);

// What makes a folder that others may write theirs alone, for its owner to run: "make it writable
// by you alone (chmod go-w PATH)".
std::string CloseToOthersRemedy(const std::string& folder);

// The command that gives the folders, all below them included, back to this user: "sudo chown -R
// alice PATH ..." (the user's number where the user database names none).
std::string GiveBackCommand(const std::vector<std::string>& folders);

// What the user can do about a folder, or a file in it, that belongs to `owner`, who is not this
// user: no chmod of theirs helps, so the owner or an administrator must give the folder back or
// remove it. `what` names the thing owned ("it", "its lock file"): "it belongs to daemon: daemon
// or an administrator must give it back (sudo chown -R alice PATH) or remove it, or choose another
// app folder" (for root, "an administrator must ...").
std::string GiveBackRemedy(uid_t owner, const std::string& what, const std::string& folder);

// What makes a folder on `fileSystem`, one that keeps no permissions (NameWithoutPermissions),
// closed to others, where no chmod or chown changes what it shows: "no chmod helps on exFAT, which
// keeps no permissions: mount it with a umask that keeps others from writing (umask=022)"; for a
// folder refused as another user's (`ownedByAnother`), "no chown helps ...: mount it as yours with
// a umask that keeps others from writing (uid=1000,umask=022)". A network share takes the modes of
// its files and folders instead of a umask.
std::string MountRemedy(const std::string& fileSystem, bool ownedByAnother);

}  // namespace redere6
