#pragma once

#include "platform/store/FolderClaim.h"
#include "platform/store/PublishCalls.h"

namespace redere6 {

// What is moved without replacing: a file; a record, which no reader may ever find at its name
// but whole; or a folder, which no link can name.
enum class Moving { File, Record, Folder };

// What a move without replacing did. Not moved: Error says why (EEXIST when something stands at
// `to`; EOPNOTSUPP for a record where the file system can neither refuse to replace nor link).
// Moved with an Error: a file moved by a hard link whose old name could not be removed after (or
// looked at before): it stands at `to`, which is what counts, and at `from` as well. Not moved
// with ReservationLeft: the empty file made to reserve `to` could not be removed and stands there.
struct MoveResult {
    bool Moved = false;
    int Error = 0;
    bool ReservationLeft = false;
};

// Moves `from` to `to`, never over whatever stands at `to`, the first way of these the file
// system takes (what the first move of a claim learns, its calls' Ways keep, so that the later
// ones go straight to it):
// - a rename that refuses to replace (RenameRefusing);
// - a folder: a plain rename, which replaces no file and no folder that holds anything;
// - a file: a hard link, which never replaces, then the removal of the old name while it still
//   names the file linked. Once the link stands the file is moved, whatever the removal answers;
// - a file where neither is made (exFAT through FUSE): its name reserved by making an empty file
//   there, which never replaces, then a rename over that file while the name still is the file
//   made (looked at just before); the reserved file goes again when the move fails, while it is
//   still the empty file made (RemoveReservation). The moment between that look and the rename is
//   the one a rename over a file judged the tool's has too.
// A record is never moved that last way: an empty file at its name would read as a damaged one.
MoveResult MoveWithoutReplacing(const PublishCalls& calls, int fromFd, const char* from, int toFd, const char* to,
                                Moving what = Moving::File);

// Removes the file that reserved `name` inside `folderFd` while the name still is that file
// (`reserved`), still empty and regular: anything else standing there (the file moved in after
// all, a file a user saved there) stays. False (errno set) when the reservation may stand still.
bool RemoveReservation(const PublishCalls& calls, int folderFd, const char* name, const FileIdentity& reserved);

}  // namespace redere6
