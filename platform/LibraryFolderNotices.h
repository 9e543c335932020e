#pragma once

#include <string>

#include "platform/LibraryListing.h"

namespace redere6 {

// What the user is told of a refused Library folder: "Library folder refused (writable by group or
// others): PATH", "Library folder refused (a folder on its way is owned by another user): PATH",
// "Library folder refused (a link stands in its place): PATH"; on a file system that keeps no
// permissions, "Library folder refused (writable by group or others; it lies on exFAT, which keeps
// no permissions): PATH".
std::string LibraryFolderNotice(const FolderRefusal& refusal);

// What makes the refused folder usable, as the user can, by a look at whose the folder is: "make
// it writable by you alone (chmod go-w PATH)" for one of the user's own that others may write; for
// the Library folder of another user's or root's, which the user may not chmod, GiveBackRemedy; on a
// file system that keeps no permissions, MountRemedy or another app folder;
// "move it away, then run again" for what stands in its place. Empty where nothing the user may
// run helps: a folder above the Library folder that is another user's or root's (no one gives
// those back), and a folder the look fails at.
std::string LibraryFolderRemedy(const FolderRefusal& refusal);

}  // namespace redere6
