#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/DiskRunFolder.h"
#include "platform/store/FolderClaim.h"
#include "platform/store/FolderLock.h"
#include "platform/store/PublishCalls.h"

namespace redere6 {

// Claims the output folder of the owner inside APP/Extract, without waiting. A run that cannot tell
// which process it is (ReadOwnMark) is refused first, before anything is made: no later run could
// tell a run folder of its ended. Extract/ and the
// folder are made when missing and opened without following a link; either is refused (with a
// notice) when someone other than the user or root owns or may write it, and the folder and the
// run's folder beside it when a file system is mounted on them (nothing is removed then). A
// folder whose records name another target file (a publishing recorded whole in the run folder a
// killed run left, else its written record, else its owner record) is that file's: the next name
// ("<name>_2" ...) is tried, the records read before the lock is taken, so that another target's
// run holding the folder refuses no run. A folder no record names yet is said to be the owner's
// by an owner record put in place before the lock (the first of two claims wins), so the run of
// another target whose folder name collides goes on to the next name on a first run too. The
// lock file in the folder is locked (LockFolder); InUse when another run (of the same target) holds
// it. Held, the records are read again: one that stands there but cannot be read, is no whole
// record of its kind or is of a newer version refuses the run before anything is written, naming
// the record, why, and what the user can do (the Notice); such a folder is given to no other
// target either. A publishing an earlier run of the owner left unfinished is completed, or, when
// it cannot be (a name it would move a file to taken, any failure), dropped with a notice. A run's
// folder left beside the output folder is completed or removed only when the run its mark names is
// known to have ended (RunMarks; one of an earlier boot of this machine has): one whose run may be
// going still, whose run cannot be told (made on another machine, in another boot where a mark
// names no machine, in another PID or time namespace, by an earlier version, or naming no run)
// refuses the run, naming the folder (and what removing it costs when it holds a publishing
// recorded whole); an empty one goes. Then the new run's folder is made
// (0700), its mark in it from the first. Then an owner record that does not name the owner yet is
// written (one that cannot be is said in the notice, and the run goes on), and the temporary owner
// files and run folders of runs that ended while placing one are removed (SweepLeftOwnerFiles,
// SweepLeftRunFolders). A lock file and an owner record the claim made are removed when the claim
// is refused. The written record read under the lock is kept by the hold for the publishing, and
// the files it names that a user changed since are found then (EditedFiles). Claim, the held
// folder's files and publishing call the file system through `calls`. An owner that gives the
// target's path and no identity has it looked up there first: absent (ENOENT), the target is no file
// of the folder's; a look that fails otherwise refuses the claim, naming the target.
FolderClaim ClaimDiskOutputFolder(const std::string& appFolder, const FolderOwner& owner,
                                  const FileModes& modes = SystemFileModes(),
                                  const PublishCalls& calls = SystemPublishCalls());

// The notice of a run refused because it cannot tell which process it is, `why` saying what failed.
std::string UntoldRunNotice(std::string_view why);

// The notice of a folder at `path` refused for safety, and `why`; `fileSystem` names one that keeps
// no permissions, where the folder lies.
std::string SafetyNotice(std::string_view why, const std::string& path, const std::string& fileSystem);

// Whether a folder is a mount point, by what the system reports: its device differs from its
// parent's, or the system marks it as the root of a mount.
bool IsMountPoint(std::uint64_t folderDevice, std::uint64_t parentDevice, bool markedMountRoot);

}  // namespace redere6
