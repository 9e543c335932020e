#pragma once

#include <optional>
#include <string>

#include "platform/UniqueFd.h"
#include "platform/store/OutputRecords.h"
#include "platform/store/PublishCalls.h"

namespace redere6 {

// A record file of a folder as a claim finds it.
struct RecordReading {
    enum class Status {
        None,        // nothing stands at its name (ENOENT)
        Read,        // whole, of its kind, and of a version this build reads
        Unreadable,  // the system refused to open, look at or read it: it may stand there
        Void,   // no whole record of its kind: cut short, damaged, naming a file of the tool's own, no regular file
        Newer,  // written by a later version of this tool
    };
    Status State = Status::None;
    std::optional<OutputRecord> Record;  // when Read
    std::string Reason;                  // why it cannot be used, when it stands there and cannot

    // Whether it stands there and cannot be used.
    bool Unusable() const { return State != Status::None && State != Status::Read; }
};

// Reads the record file `name` of the folder open as `folderFd` whole, without following a link.
// A record is only read, and (but for a publish record, written once in the run's folder before
// it is named anywhere) always put in place by a rename, so it is read whole whatever its link
// count, without the lock.
RecordReading ReadRecordAt(const PublishCalls& calls, int folderFd, const char* name, RecordKind kind);

// What putting the owner record in place gave.
struct OwnerPlacing {
    enum class Status { Placed, Taken, Unsupported, Failed };
    Status State = Status::Failed;
    UniqueFd Fd;    // the file placed, open, while it is this claim's
    int Error = 0;  // the system's error, when Failed
};

// Puts an owner record naming the owner's target file and path into the folder open as `folderFd`: written whole
// and synced under a temporary name of its own, then named by a step that never replaces, so a
// reader sees it whole or not at all and the first of two claims wins: a rename that refuses to
// replace, else (a file system that cannot refuse) a hard link of the temporary name; every call
// through `calls`. Taken when one stood there already; Unsupported when the file system can do
// neither (never an empty file reserving the name, which a reader would take for a damaged record:
// then no claim can place one before the lock, and the claim holding the lock may rename it in).
// With `replace`, a plain rename puts it in place over whatever record stands there: for the
// claim holding the lock only.
OwnerPlacing PlaceOwnerRecord(const PublishCalls& calls, int folderFd, const FolderOwner& owner, bool replace);

// Removes the owner record this claim placed, while the name still names it: a claim refused
// leaves no owner record behind.
void RemovePlacedOwnerRecord(const PublishCalls& calls, int folderFd, const OwnerPlacing& placed);

// Removes the temporary owner files that runs killed while placing an owner record left in the
// folder open as `folderFd`: regular files of exactly the temporary names PlaceOwnerRecord gives,
// whose writer is gone: no process of the number in the name lives on this host, and the file was
// last written more than a minute ago. A claim writes one before it takes the lock, so holding the
// lock alone cannot tell; a run on another host of a shared file system, whose number means
// nothing here, has named its file long before a minute is over. A folder that cannot be listed,
// or a file that cannot be looked at, keeps its files for the next claim to sweep.
void SweepLeftOwnerFiles(const PublishCalls& calls, int folderFd);

}  // namespace redere6
