#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Look.h"
#include "platform/store/FolderClaim.h"
#include "platform/store/OutputRecords.h"

namespace redere6 {

// The decisions of a publishing, made by the same code for every store: whether a name the run
// writes is in the way, which file standing in the output folder is kept aside and under what
// name, which files of the earlier record go. The plan never calls the file system: it asks the
// store what stands in its folders (PublishView) and leaves the carrying out to it.

// A file's time as the system keeps it.
struct FileTime {
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
    auto operator<=>(const FileTime&) const = default;
};

// What stands at a name of a folder, a link not followed.
struct StandingFile {
    enum class Kind { Regular, Folder, Link, Other };
    Kind Type = Kind::Regular;
    FileIdentity Identity;
    std::uint64_t Size = 0;
    FileTime Modified;
    FileTime Changed;  // its status last changed
    // One file unchanged: its identity, size and times.
    bool operator==(const StandingFile&) const = default;
};

// A file's stamp as read, or the system's error number when it could not be read.
struct StampReading {
    std::optional<FileStamp> Stamp;
    int Error = 0;
};

// A look of a publishing that failed: in which folder, at which name (none for its listing), and
// the system's error (ENOENT for a file of the run's folder that a fresh publishing must find).
struct FailedLook {
    enum class Folder { Output, Run };
    Folder In = Folder::Output;
    std::string Name;
    int Error = 0;
    bool operator==(const FailedLook&) const = default;
};

// What a plan asks a store of the run's folder and of the output folder, as it goes. Each look
// answers present, absent, or failed with the system's error, which is never taken for absent.
class PublishView {
public:
    virtual ~PublishView() = default;
    // The names the output folder lists.
    virtual Look<std::vector<std::string>> OutputEntries() = 0;
    // What stands at `name` in the output folder.
    virtual Look<StandingFile> InOutput(const std::string& name) = 0;
    // The identity of the run's file `name`; absent when the run's folder does not hold it.
    virtual Look<FileIdentity> InRun(const std::string& name) = 0;
    // The stamp of the regular file `name` of the output folder, standing as `file`.
    virtual StampReading StampOf(const std::string& name, const StandingFile& file) = 0;
};

// A publishing's every step, chosen before its first file is moved.
struct PublishPlan {
    // A file to move in, the file in its way first kept aside when one must be; its identity in
    // the run's folder, none when a publishing cut short moved it in already. A file in its way
    // judged the tool's own is replaced only while it stands as judged: one changed since is kept
    // aside as an edit.
    struct Move {
        std::string Name;
        std::optional<KeptEdit> KeepFirst;
        std::optional<FileIdentity> Own;
        std::optional<StandingFile> Judged;
    };
    // A file of the earlier record this run does not write: kept aside, or removed (only while it
    // stands as it was judged).
    struct Stale {
        std::string Name;
        std::optional<KeptEdit> Keep;
        StandingFile Judged;
    };
    std::vector<Move> Moves;
    std::vector<Stale> Stales;
    // Each file the plan keeps aside (a move's KeepFirst, a stale Keep), with the file standing at
    // its name as judged: the publish record names them.
    std::vector<RecordedKeep> Keeps;
    // The first look that failed: then nothing of the plan may be carried out.
    std::optional<FailedLook> Failure;
};

// Whether the plan is of a fresh publishing, whose every file stands in the run's folder, or of one
// recorded whole and cut short, whose files the run's folder no longer holds were moved in already.
enum class Publishing { Fresh, Completed };

// "<name>.edited" for 1, "<name>.edited_N" after.
std::string KeptName(const std::string& name, std::uint64_t index);
// The N of "<name>.edited_N" ("<name>.edited" is 1) that `entry` is, ignoring case as a case-blind
// file system does; 0 when it is none.
std::uint64_t KeptIndexOf(std::string_view entry, const std::string& name);

// The first name the record would move into the output folder where a folder, a FIFO, a link or
// another non-regular file stands, then the written record's own; in a publishing completed, a
// name the run's folder no longer holds was moved already and is not looked at again. Or the
// first look that failed.
struct [[nodiscard]] NameInTheWayLook {
    std::optional<std::string> Name;
    std::optional<FailedLook> Failure;
};
NameInTheWayLook NameInTheWay(PublishView& view, const OutputRecord& record, Publishing publishing);
// Why the publishing is refused when `standing` stands at a name it writes.
std::string InTheWayReason(const Look<StandingFile>& standing);

// The plan of what is left of the record's publishing: the file in the way of each name still to
// move in, and the earlier record's files this run does not write, judged now. A regular file is
// kept aside when no run of this tool wrote it there (every one, when there is no earlier record),
// when a user changed it since (another size or checksum than recorded; under a record without
// stamps, changed after the written record), or when it cannot be read to tell; its kept name is
// the number past the highest kept copy of its name. A stale file is never removed when it is the
// target, a link, or one of the files published; a name that equals a published one ignoring case
// only where the folder holds the two spellings as two files (it lists both, or finds the stale one
// and not the other), never where either spelling leads to the one file (a case-blind file system).
// A look that fails makes the plan's Failure.
PublishPlan PlanPublishing(PublishView& view, const OutputRecord& record, const std::optional<OutputRecord>& earlier,
                           const std::optional<FileIdentity>& target, Publishing publishing);

// The written record a publishing dropped part way leaves: the earlier record, with each file of
// the publishing that stands in the output folder as it wrote it (its size and checksum the
// publish record's; under a publish record of an earlier version, its size and a time no later
// than `publishedAt`, the publish record's) as the tool's own: neither an edit nor a user's file.
// Both records are read whatever their version: an earlier written record's files are judged as
// it judges them, and written as this version's record so that they stay so. No record when that
// adds nothing; the first look that failed, when one did.
struct RecordAfterDropping {
    std::optional<OutputRecord> Record;
    std::optional<FailedLook> Failure;
};
RecordAfterDropping RecordAfterDrop(PublishView& view, const OutputRecord& publishing,
                                    const std::optional<OutputRecord>& earlier, FileTime publishedAt = {});

// A file at `name` of the output folder changed since the plan judged it the tool's own, as it is
// kept aside: an edit, under the name past the highest kept copy the folder lists now.
KeptEdit EditedSinceJudged(PublishView& view, const std::string& name);

// The files of the earlier record that a publishing would keep aside as changed since or
// unreadable, each with the free name it would be kept under; or the first look that failed.
struct [[nodiscard]] ForeseenEdits {
    std::vector<KeptEdit> Edited;
    std::optional<FailedLook> Failure;
};
ForeseenEdits EditedOutputs(PublishView& view, const std::optional<OutputRecord>& earlier);

}  // namespace redere6
