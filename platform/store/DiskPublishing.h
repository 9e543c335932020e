#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/FolderClaim.h"
#include "platform/store/OutputRecords.h"
#include "platform/store/PublishCalls.h"
#include "platform/store/PublishPlan.h"

namespace redere6 {

// How a run's files are put into its output folder on disk:
//  1. the record names the files the run made, with the stamps taken as they were written; the
//     run's folder must hold nothing else, and each file is synced;
//  2. a name it would move a file to that holds a folder, a FIFO or a link refuses the publish;
//  3. the plan is made (PlanPublishing, over the folders as the descriptors see them): which file
//     in the way is kept aside and under what name, which files of the earlier record go and which
//     are kept; nothing can then fail for want of a name;
//  4. the publish record (under a name no claim reads; it names the copies the plan keeps aside
//     too) and the written record are written into the run's folder and synced, and the run's
//     folder is synced;
//  5. the run's own checks (the folders still at their names, a stop) come last; then the publish
//     record is named and the run's folder synced again: the publishing is recorded whole (the
//     commit point), so a run stopped or killed up to here is never published;
//  6. the plan is carried out: renames (a name found free moved into without replacing, so a file
//     put there since is kept aside as the user's), removals, a look that each file moved in is
//     the run's own, the written record renamed in, one sync of the output folder; then the run's
//     folder goes (LetGoOfRunFolder), its mark last, let go of once by whoever holds it: the run
//     once it has said what it kept aside, the claim that completed a publishing left.
// Every look answers present, absent or failed (Look): a failed listing, stat, open or read is a
// failure, never "nothing there". A failure before the publishing has begun (anything in the
// output folder changed for it, a copy kept aside included) leaves the output folder as it was;
// after it, the next claim completes the publishing from its records. Every call of the file system
// goes through the folders' PublishCalls.

// The folders of one publishing, held by descriptors, where they stand (for failures), and the
// calls it makes of the file system.
struct PublishFolders {
    int Extract = -1;
    int Output = -1;
    int Run = -1;
    std::string RunName;     // the run's folder inside Extract: .<name>.redere6-run
    std::string OutputPath;  // APP/Extract/<name>
    std::string RunPath;     // APP/Extract/.<name>.redere6-run
    std::string RunMark;     // the name of the file inside the run's folder that says which run made it
    PublishCalls Calls = SystemPublishCalls();
};

// The stamps read of the output folder's files in one run, by how each file stood: a file whose
// identity, size and times are unchanged since is not read again, so the claim's reading serves
// the publishing too.
class OutputReadings {
public:
    using Reading = StampReading;
    // The stamp of the regular file `name` of the folder, standing as `file`.
    const Reading& Of(const PublishCalls& calls, int folderFd, const std::string& name, const StandingFile& file);

private:
    struct Key {
        std::uint64_t Device, Inode, Size;
        FileTime Modified, Changed;
        auto operator<=>(const Key&) const = default;
    };

    std::map<Key, Reading> read_;
};

// The folders of a publishing as its plan sees them (PublishPlan's PublishView), through the calls
// on their descriptors: the output folder, and the run's folder (-1 when only the output folder is
// looked at); a stamp is read once for each way a file stands.
class DiskPublishView final : public PublishView {
public:
    DiskPublishView(const PublishCalls& calls, int outputFd, int runFd, OutputReadings& readings)
        : calls_(calls), output_(outputFd), run_(runFd), readings_(readings) {}
    Look<std::vector<std::string>> OutputEntries() override;
    Look<StandingFile> InOutput(const std::string& name) override;
    Look<FileIdentity> InRun(const std::string& name) override;
    StampReading StampOf(const std::string& name, const StandingFile& file) override;

private:
    const PublishCalls& calls_;
    int output_, run_;
    OutputReadings& readings_;
};

// Steps 1 to 4 for a run's folder: the record and the plan, or the failure (nothing was moved).
// The record names the files `stamps` holds (the files the run made, each with its stamp taken as
// it was written); each must stand in the run's folder, and a file there without one was not made
// by the run and fails, as does a listing of the folder that fails.
struct BegunPublishing {
    std::optional<OutputRecord> Record;
    std::optional<PublishPlan> Plan;
    std::optional<StoreFailure> Failure;
};
BegunPublishing BeginPublishing(const PublishFolders& folders, const std::string& targetFileName,
                                const std::optional<OutputRecord>& earlier, const std::optional<FileIdentity>& target,
                                const std::map<std::string, FileStamp>& stamps, OutputReadings& readings);

// Step 5's commit point: names the publish record written in step 4 and syncs the run's folder.
// The failure: the publish record may stand named then, and letting go of the run's folder
// (LetGoOfRunFolder) removes it first.
std::optional<StoreFailure> CommitPublishing(const PublishFolders& folders);

// Removes a run's folder: its publish record first, made durable, so that no kill while the rest
// goes leaves a record over files gone; then its files, made durable too; the run's mark last,
// only once nothing else stands, so the folder never stands without it while it holds anything.
// A folder gone meanwhile (its name no longer names it; a removed folder's descriptor answers
// ENOENT through FUSE, ESTALE over NFS) is let go of. False (errno set) when it stays: a publish
// record that could not be removed leaves the folder whole, a file that could not leaves it
// marked, for the next claim to remove once its run ended.
bool LetGoOfRunFolder(const PublishFolders& folders);

// Step 6 but the let-go: carries out the plan, adding what it keeps aside to `kept`. Moved tells
// whether the publishing has begun: anything in the output folder changed for it, a copy kept
// aside or an empty file reserving a name left standing included; a failure after that leaves the
// publishing for the next claim to complete. InPlace counts the plan's moves whose file stands at
// its name (moved by a link whose old name stayed included).
struct FinishedPublishing {
    std::optional<StoreFailure> Failure;
    bool Moved = false;
    std::size_t InPlace = 0;
};
FinishedPublishing FinishPublishing(const PublishFolders& folders, const PublishPlan& plan,
                                    std::vector<KeptEdit>& kept);

// The failure of a look at the output folder (`outputPath`) or the run's folder, named in the
// output folder.
StoreFailure FailureOfLook(const FailedLook& failed, const std::string& outputPath);

// An empty file a publishing made at a name of the output folder to reserve it for a move
// (MoveWithoutReplacing where neither the rename flag nor a link is had): the run's file of that
// name is to be renamed over it, or (ForKept) a file to be kept aside under it.
struct Reservation {
    std::string Name;
    FileIdentity Identity;
    bool ForKept = false;
};

// What the next claim finds of a publishing recorded in a run's folder left beside the output
// folder: whether it has begun, the copies it kept aside that stand (each looked at once) and the
// empty files reserving its names that stand.
struct LeftPublishing {
    bool Begun = false;
    std::vector<KeptEdit> Kept;
    std::vector<Reservation> Reserved;
};

// Whether a publishing recorded in the run's folder has begun, that is changed anything in the
// output folder: its written record or one of its files is gone from the run's folder, an output
// name stands as the run's file of that name (a move by link whose old name stayed), a copy the
// record names was kept aside (KeptCopiesStanding), or an empty regular file reserves a name it
// moves into a free name: one the earlier written record (`earlier`) does not name, or one whose
// file it kept aside first; or a recorded kept name whose copy is not made. Only a run past its
// commit (the record named and the run's folder synced after it) changes any, and a run folder
// let go loses its publish record before any file; so a record of a publishing not begun may be
// one whose commit failed, in a run that ended with the failure: never completed, it is dropped.
// The failed look, which is never "not begun".
Look<LeftPublishing> BegunToMove(const PublishFolders& folders, const OutputRecord& record,
                                 const std::optional<OutputRecord>& earlier);

// The copies the publish record names that stand in the output folder as the bytes its plan kept
// aside (the same size and checksum; without a checksum, the same size and time of change): a
// remount that renumbered the files changes nothing. The failed look, a copy that cannot be read
// included, which is never "no copy".
Look<std::vector<KeptEdit>> KeptCopiesStanding(const PublishFolders& folders, const OutputRecord& record);

// Completes a publishing recorded whole in the run's folder that a run left cut short, as `left`
// found it: the run's file of each name an empty file reserves is renamed over it, a kept name
// reserved is freed, each while still that empty file; then it plans what is left against the
// output folder as it stands (a name the run's folder no longer holds, by ENOENT alone, was moved
// in already, and must stand in the output folder; an output name that stands as the run's file of
// that name is in place, and its name in the run's folder goes) and carries it out, the written
// record from the run's folder (written anew when it is gone). The run's folder stays for the
// claim to let go of. Every step may be repeated.
std::optional<StoreFailure> CompletePublishing(const PublishFolders& folders, const OutputRecord& record,
                                               const LeftPublishing& left, const std::optional<OutputRecord>& earlier,
                                               const std::optional<FileIdentity>& target, OutputReadings& readings,
                                               std::vector<KeptEdit>& kept);

// Removes the empty files reserving names of a publishing dropped, each while still that empty
// file: the failure of one that stays.
std::optional<StoreFailure> RemoveReservations(const PublishFolders& folders, const std::vector<Reservation>& reserved);

// The run's folder keeps, beside a publish record left for the next claim, the names of the copies
// its run kept aside and said already (the run failed after it kept them): the next claim that
// finds them standing does not say them again.
inline constexpr const char* kSaidRecordName = ".redere6-said";

// Writes the kept names the run said into the run's folder, beside a publish record that stands
// there (none: nothing is written); not written, they are said again.
void MarkSaid(const PublishFolders& folders, const std::vector<KeptEdit>& said);

// The kept names the run that left the run's folder said already: none when it marked none or the
// mark cannot be read.
std::vector<std::string> SaidAlready(const PublishFolders& folders);

// After a publishing recorded in the run's folder was dropped part way: the files it moved in that
// stand as it wrote them are made the tool's own for this run and the later ones (RecordAfterDrop)
// by a written record naming them, written in the run's folder, moved into the output folder and
// synced. `written` becomes that record even when it could not be put in place; the failure.
std::optional<StoreFailure> RecordDroppedPublishing(const PublishFolders& folders, const OutputRecord& publishing,
                                                    std::optional<OutputRecord>& written, OutputReadings& readings);

// Writes the record into a new file of the folder for each name, as its kind, and makes them reach
// the disk together; the first name that could not, with the system's error.
std::optional<std::pair<std::string, int>> WriteRecordsAt(const PublishCalls& calls, int folderFd,
                                                          const std::vector<std::pair<std::string, RecordKind>>& kinds,
                                                          const OutputRecord& record);

}  // namespace redere6
