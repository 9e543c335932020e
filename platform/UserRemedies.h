#pragma once

#include <sys/types.h>

#include <string>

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

// What the user can do about a folder, or a file in it, that belongs to `owner`, who is not this
// user: no chmod of theirs helps, so the owner or an administrator must give the folder back or
// remove it. `what` names the thing owned ("it", "its lock file"): "it belongs to daemon: daemon
// or an administrator must give it back (sudo chown -R alice PATH) or remove it, or choose another
// app folder" (for root, "an administrator must ...").
std::string GiveBackRemedy(uid_t owner, const std::string& what, const std::string& folder);

}  // namespace redere6
