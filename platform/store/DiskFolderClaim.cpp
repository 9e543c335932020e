#include "platform/store/DiskFolderClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/BareFileName.h"
#include "platform/ClosedFolders.h"
#include "platform/store/DiskPublishing.h"
#include "platform/store/FolderCalls.h"
#include "platform/store/FolderLock.h"
#include "platform/store/MoveWithoutReplacing.h"
#include "platform/store/OutputRecords.h"
#include "platform/store/RecordFiles.h"
#include "platform/store/RunMarks.h"

namespace redere6 {

namespace {

// Whether the system marks the folder open as `folderFd` as the root of a mount (a bind mount of
// the same file system shares its parent's device); false where it keeps no such mark. -1 (errno
// set) when the look fails: then nothing tells that no file system is mounted on it.
int MarkedMountRoot(const PublishCalls& calls, int folderFd, bool& marked) {
    struct statx info {};
    if (calls.StatusExtended(folderFd, &info) != 0) return -1;
    marked =
        (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return 0;
}

FolderClaim Refused(std::optional<StoreFailure> failure, std::string notice = {}) {
    FolderClaim claim;
    claim.Failure = std::move(failure);
    claim.Notice = std::move(notice);
    return claim;
}

// The refusal of the folder open as `fd` below `parentFd`, or none when it may be used: a look at
// either that fails is told with the system's reason.
std::optional<FolderClaim> RefusalOf(const PublishCalls& calls, int fd, int parentFd, const std::string& path,
                                     bool outputFolder, const FileModes& modes) {
    struct stat info {};
    struct stat parent {};
    if (calls.StatusOpen(fd, &info) != 0 || calls.StatusOpen(parentFd, &parent) != 0)
        return Refused(SystemFailure("read", path, errno));
    if (const Distrust why = DistrustOf(info); why != Distrust::None)
        return Refused(std::nullopt, SafetyNotice(DistrustText(why), path, modes.NameWithoutPermissions(fd)));
    if (!outputFolder) return std::nullopt;
    bool marked = false;
    if (MarkedMountRoot(calls, fd, marked) != 0) return Refused(SystemFailure("read", path, errno));
    if (IsMountPoint(info.st_dev, parent.st_dev, marked))
        return Refused(std::nullopt, SafetyNotice("a file system is mounted on it", path, {}));
    return std::nullopt;
}

// The run folder a killed run left beside the output folder, opened; invalid when none stands there.
// Refused (with the claim to return) when it cannot be opened, or may not be used: a
// file system mounted on it keeps its files.
UniqueFd OpenLeftRunFolder(const PublishCalls& calls, int extractFd, const PublishFolders& places,
                           const std::string& runName, const FileModes& modes, std::optional<FolderClaim>& refused) {
    UniqueFd left(calls.OpenFolder(extractFd, runName.c_str()));
    // No folder there, or a name that is none (a file, a link): the run folder cannot be made then.
    if (!left.Valid() && errno != ENOENT && errno != ENOTDIR && errno != ELOOP)
        refused = Refused(SystemFailure("open", places.RunPath, errno));
    if (left.Valid())
        if (auto refusal = RefusalOf(calls, left.Get(), extractFd, places.RunPath, true, modes))
            refused = std::move(refusal);
    return left;
}

// The records that say whose a folder is, as a claim finds them.
struct FolderRecords {
    RecordReading Publishing;  // in the run folder left beside it; None when none was left
    RecordReading Written;
    RecordReading Owner;
};

FolderRecords ReadFolderRecords(const PublishCalls& calls, int outputFd, int leftRunFd) {
    FolderRecords records;
    if (leftRunFd >= 0) records.Publishing = ReadRecordAt(calls, leftRunFd, kPublishRecordName, RecordKind::Publish);
    records.Written = ReadRecordAt(calls, outputFd, kWrittenRecordName, RecordKind::Written);
    records.Owner = ReadRecordAt(calls, outputFd, kOwnerRecordName, RecordKind::Owner);
    return records;
}

// The target file a folder belongs to, by the first of its records that can be read: a publishing
// recorded whole in the run folder left beside it, the written record, the owner record. None
// when none can: the folder is nobody's yet, or its records cannot tell.
const std::string* RecordedTarget(const FolderRecords& records) {
    for (const RecordReading* reading : {&records.Publishing, &records.Written, &records.Owner})
        if (reading->Record) return &reading->Record->TargetFileName;
    return nullptr;
}

bool IsAnotherTargets(const std::string* recorded, const FolderOwner& owner) {
    return recorded && *recorded != owner.TargetFileName;
}

// Whether nothing yet says whose the folder is: a claim may then say it is its owner's. A publish
// record cut short says nothing (before the lock it may be one being written).
bool SaysNoOwner(const FolderRecords& records) {
    return (records.Publishing.State == RecordReading::Status::None ||
            records.Publishing.State == RecordReading::Status::Void) &&
           records.Written.State == RecordReading::Status::None && records.Owner.State == RecordReading::Status::None;
}

// A run refused by a record that stands at `path` and cannot be used, and what the user can do,
// `then` saying what removing it does.
FolderClaim RecordRefused(const RecordReading& reading, std::string path, std::string_view then) {
    StoreFailure failure{"read", std::move(path), reading.Reason, 0};
    const char* remedy = reading.State == RecordReading::Status::Unreadable ? "Make it readable, or remove it"
                         : reading.State == RecordReading::Status::Newer    ? "Run the newer version, or remove it"
                                                                            : "Remove it";
    std::string notice = StoreFailureText(failure) + ". " + remedy + ": " + std::string(then) + ".";
    return Refused(std::move(failure), std::move(notice));
}

// The refusal by a record of the folder held that cannot be used: a publish record that cannot be
// read, the written record, or the owner record when no other tells whose the folder is. A
// publish record cut short is none: its publishing had not begun.
std::optional<FolderClaim> RecordRefusal(const FolderRecords& records, const PublishFolders& places) {
    if (records.Publishing.Unusable() && records.Publishing.State != RecordReading::Status::Void)
        return RecordRefused(records.Publishing, places.RunPath + "/" + kPublishRecordName,
                             "the unfinished output it names is then dropped");
    if (records.Written.Unusable())
        return RecordRefused(records.Written, places.OutputPath + "/" + kWrittenRecordName,
                             "the files it named are then kept as .edited");
    if (records.Owner.Unusable() && !RecordedTarget(records))
        return RecordRefused(records.Owner, places.OutputPath + "/" + kOwnerRecordName,
                             "the folder is then the next run's");
    return std::nullopt;
}

// Says the folder is the owner's before its lock is taken, when nothing says whose it is yet: the
// first of two claims of different targets wins, and the other goes on to the next name. Whether
// the folder is another target's by the owner record another claim placed first.
bool PlacedBeforeTheLock(const PublishCalls& calls, int outputFd, const FolderOwner& owner, OwnerPlacing& placed) {
    placed = PlaceOwnerRecord(calls, outputFd, owner, false);
    if (placed.State != OwnerPlacing::Status::Taken) return false;
    const RecordReading first = ReadRecordAt(calls, outputFd, kOwnerRecordName, RecordKind::Owner);
    return first.Record && first.Record->TargetFileName != owner.TargetFileName;
}

// The path of another target of the owner's file name whose output the folder holds, as its owner
// record names it (FolderHold::OutputOfAnotherPath); empty when there is none or nothing tells.
std::string OutputOfAnotherPath(const RecordReading& standing, const FolderOwner& owner, bool heldOutput) {
    if (!heldOutput || !standing.Record || standing.Record->TargetFileName != owner.TargetFileName) return {};
    const std::string& recorded = standing.Record->TargetPath;
    return recorded == owner.TargetPath ? std::string() : recorded;
}

// Makes the owner record of the folder held say it is the owner's, where it does not yet (a folder
// an earlier version wrote, a file system where no claim can place it before the lock, a damaged
// one the folder's other records outweigh, the owner's path not named): held, the claim replaces
// whatever stands there. One naming another path whose output the folder holds stays until this
// run's output replaces it. A folder that cannot say so is still the owner's by the record of its
// output, and the run goes on; the notice says what failed, none when nothing did.
std::string SayWhoseUnderTheLock(const PublishCalls& calls, int outputFd, const std::string& path,
                                 const FolderOwner& owner, const RecordReading& standing, bool anotherPathsOutput) {
    if (standing.Record && standing.Record->TargetFileName == owner.TargetFileName &&
        (standing.Record->TargetPath == owner.TargetPath || anotherPathsOutput))
        return {};
    const OwnerPlacing placed = PlaceOwnerRecord(calls, outputFd, owner, true);
    if (placed.State == OwnerPlacing::Status::Placed) return {};
    return "The owner record could not be written (" +
           StoreFailureText(SystemFailure("write", path + "/" + kOwnerRecordName, placed.Error)) +
           "): the folder is its target's by the record of its output, and the next run tries again";
}

// A run folder left beside the output folder whose run is not known to have ended: its run may be
// going still (the lock of a folder whose every spelling is another file holds off no run). One
// that cannot be told and holds a publishing recorded whole is not the user's to throw away
// lightly: the user is told which run can complete it, if any can, and that removed, that output
// is lost and the files it moved in are taken for edits.
FolderClaim LeftRunRefused(const PublishCalls& calls, int leftFd, const RunFolderLife& life,
                           const PublishFolders& places) {
    StoreFailure failure{"remove", places.RunPath, life.Why, 0};
    const bool holdsWholePublishing =
        life.State == RunFolderLife::Status::Unknown &&
        ReadRecordAt(calls, leftFd, kPublishRecordName, RecordKind::Publish).Record.has_value();
    constexpr std::string_view kRemovalCost =
        "removing the folder drops that output, and the files it moved in are then kept as .edited.";
    std::string notice = StoreFailureText(failure);
    if (!holdsWholePublishing)
        notice += ". Remove it once no run uses it.";
    else if (!life.Completes.empty())
        notice +=
            ". It holds an output recorded whole, which " + life.Completes + " completes; " + std::string(kRemovalCost);
    else
        notice +=
            ". It holds an output recorded whole, which no run can complete, since none can tell whether its "
            "run has ended; " +
            std::string(kRemovalCost);
    return Refused(std::move(failure), std::move(notice));
}

// Removes the run folder a run left beside the output folder when its run has ended or it holds
// nothing; the refusal otherwise, or when it stays. The name of its run's mark, when it has one.
std::optional<FolderClaim> RemovableLeftRun(const PublishCalls& calls, int extractFd, UniqueFd& left,
                                            const std::string& runName, const PublishFolders& places,
                                            std::string& mark) {
    const RunFolderLife life = LifeOfRunFolder(left.Get(), calls);
    if (life.State == RunFolderLife::Status::Empty) {
        if (!RemoveFolderAt(extractFd, runName, left.Get(), calls))
            return Refused(SystemFailure("remove", places.RunPath, errno));
        left = UniqueFd();
        return std::nullopt;
    }
    if (life.State != RunFolderLife::Status::Ended) return LeftRunRefused(calls, left.Get(), life, places);
    mark = life.MarkName;
    return std::nullopt;
}

// The run's own folder, private whatever the umask: made with its mark inside under the mark's
// name in the output folder, then renamed beside it without replacing, so it never stands at its
// name without its mark. Invalid, with the claim to return, when it cannot be made or something
// stands at its name (another run's folder made meanwhile too).
UniqueFd MakeRunFolder(const PublishCalls& calls, int extractFd, int outputFd, const std::string& runName,
                       const PublishFolders& places, const OwnRun& own, std::optional<FolderClaim>& refused) {
    const std::string& mark = own.MarkName();
    // A failure names the folder that refused, which the user knows, not the hidden one being made:
    // the output folder it is made in, Extract/ it is moved into, or the run folder standing there.
    UniqueFd run = MakeNewFolderAt(outputFd, mark, S_IRWXU, calls);
    if (!run.Valid()) {
        refused = Refused(SystemFailure("write", places.OutputPath, errno));
        return run;
    }
    const bool marked = UniqueFd(calls.MakeFile(run.Get(), mark.c_str(), 0600)).Valid();
    const MoveResult moved =
        marked ? MoveWithoutReplacing(calls, outputFd, mark.c_str(), extractFd, runName.c_str(), Moving::Folder)
               : MoveResult{false, errno};
    if (moved.Moved) return run;
    const int error = moved.Error;
    RemoveFolderAt(outputFd, mark, run.Get(), calls);
    const std::string extractPath = places.RunPath.substr(0, places.RunPath.size() - runName.size() - 1);
    refused = !marked                                 ? Refused(SystemFailure("write", places.OutputPath, error))
              : error == EEXIST || error == ENOTEMPTY ? Refused(SystemFailure("create", places.RunPath, error))
                                                      : Refused(SystemFailure("write", extractPath, error));
    return {};
}

// Both notices of a claim, when it has two.
std::string BothNotices(std::string first, const std::string& second) {
    if (first.empty() || second.empty()) return first + second;
    return first + ". " + second;
}

// How a claim of one folder name ends before it holds the folder: with the claim to return, or
// with none when the folder is another target file's and the next name is to be tried.
using ClaimEnd = std::optional<FolderClaim>;

// What a step of a claim hands the next one (Value), or how the claim ends there (End).
template <typename T>
struct Stepped {
    std::optional<T> Value;
    ClaimEnd End;
};

template <typename T>
Stepped<T> GoOn(T value) {
    return {std::move(value), std::nullopt};
}

template <typename T>
Stepped<T> EndWith(ClaimEnd end) {
    return {std::nullopt, std::move(end)};
}

// What every step of the claim of one folder name works with: where (the places of the output
// folder and of the run's folder, Extract held), for whom and under which rules of modes.
struct ClaimOf {
    const PublishFolders& Places;
    const std::string& Name;
    const FolderOwner& Owner;
    const FileModes& Modes;

    const PublishCalls& Calls() const { return Places.Calls; }
    // The places with the output folder held, and the run folder `runFd` marked `mark`.
    PublishFolders With(int outputFd, int runFd = -1, std::string mark = {}) const {
        PublishFolders folders = Places;
        folders.Output = outputFd;
        folders.Run = runFd;
        folders.RunMark = std::move(mark);
        return folders;
    }
};

// The output folder once its lock is held, with the owner record the claim placed before it: a
// refusal from then on removes both, if the claim made them.
struct LockedFolder {
    UniqueFd Output;
    OwnerPlacing Placed;
    FolderLock Lock;

    void LetGo(const PublishCalls& calls) const {
        RemovePlacedOwnerRecord(calls, Output.Get(), Placed);
        RemoveMadeLock(Output.Get(), Lock, calls);
    }
    ClaimEnd Refuse(const PublishCalls& calls, FolderClaim claim) const {
        LetGo(calls);
        return claim;
    }
};

// What the claim found under the lock: the run folder a run left beside the output folder (its
// run ended) with its mark's name, and the folder's records.
struct FoundUnderTheLock {
    UniqueFd Left;
    std::string LeftMark;
    FolderRecords Records;
};

// The reading the publishing is handed, and what the claim has to say so far.
struct ReadForThePublishing {
    ClaimReading Read;
    std::string Notice;
};

// 1. The folder is made or opened, and refused when it may not be used.
Stepped<UniqueFd> OpenOutputFolder(const ClaimOf& claim) {
    const PublishFolders& at = claim.Places;
    UniqueFd output = MakeFolderAt(at.Extract, claim.Name, claim.Calls());
    if (!output.Valid()) {
        const int failed = errno;
        return EndWith<UniqueFd>(
            Refused(OutputFolderFailure(at.Extract, claim.Name, at.OutputPath, failed, claim.Calls())));
    }
    if (auto refusal = RefusalOf(claim.Calls(), output.Get(), at.Extract, at.OutputPath, true, claim.Modes))
        return EndWith<UniqueFd>(std::move(refusal));
    return GoOn(std::move(output));
}

// 2. Its records, read before the lock, pass by a folder another target file's run holds or
// wrote; one no record names yet gets the owner's owner record, the first of two claims winning.
// The owner record placed, if any.
Stepped<OwnerPlacing> SayWhoseBeforeTheLock(const ClaimOf& claim, int outputFd) {
    std::optional<FolderClaim> refused;
    const UniqueFd left = OpenLeftRunFolder(claim.Calls(), claim.Places.Extract, claim.Places, claim.Places.RunName,
                                            claim.Modes, refused);
    if (refused) return EndWith<OwnerPlacing>(std::move(refused));
    const FolderRecords seen = ReadFolderRecords(claim.Calls(), outputFd, left.Get());
    if (IsAnotherTargets(RecordedTarget(seen), claim.Owner)) return {};
    OwnerPlacing placed;
    if (SaysNoOwner(seen) && PlacedBeforeTheLock(claim.Calls(), outputFd, claim.Owner, placed)) return {};
    return GoOn(std::move(placed));
}

// 3. Its lock is taken without waiting.
Stepped<FolderLock> TakeTheLock(const ClaimOf& claim, int outputFd, const OwnerPlacing& placed) {
    FolderLock lock = LockFolder(outputFd, claim.Places.OutputPath, claim.Modes, claim.Calls());
    if (lock.State == FolderLock::Status::Held) return GoOn(std::move(lock));
    // A run that holds the folder may have read this owner record as the folder's already.
    if (lock.State == FolderLock::Status::Refused) RemovePlacedOwnerRecord(claim.Calls(), outputFd, placed);
    FolderClaim refused = Refused(std::move(lock.Failure));
    if (!lock.Why.empty())
        refused.Notice = SafetyNotice(lock.Why, claim.Places.OutputPath, claim.Modes.NameWithoutPermissions(outputFd));
    if (lock.State == FolderLock::Status::InUse) refused.State = FolderClaim::Status::InUse;
    refused.FolderName = claim.Name;
    return EndWith<FolderLock>(std::move(refused));
}

// 4. Held now: what the records say no longer changes. A run folder left goes only once its run
// has ended: on a driver that gives each spelling of a path a file of its own, two runs may each
// hold a lock of one folder. The records are read again; one that cannot be used refuses the run.
// The written record is read this once: the hold keeps it for the publishing.
Stepped<FoundUnderTheLock> ReadUnderTheLock(const ClaimOf& claim, const LockedFolder& locked) {
    const PublishFolders& at = claim.Places;
    std::optional<FolderClaim> refused;
    FoundUnderTheLock found;
    found.Left = OpenLeftRunFolder(claim.Calls(), at.Extract, at, at.RunName, claim.Modes, refused);
    if (refused) return EndWith<FoundUnderTheLock>(locked.Refuse(claim.Calls(), std::move(*refused)));
    if (found.Left.Valid())
        if (auto going = RemovableLeftRun(claim.Calls(), at.Extract, found.Left, at.RunName, at, found.LeftMark))
            return EndWith<FoundUnderTheLock>(locked.Refuse(claim.Calls(), std::move(*going)));
    found.Records = ReadFolderRecords(claim.Calls(), locked.Output.Get(), found.Left.Get());
    if (IsAnotherTargets(RecordedTarget(found.Records), claim.Owner)) {
        locked.LetGo(claim.Calls());
        return {};
    }
    if (auto refusal = RecordRefusal(found.Records, at))
        return EndWith<FoundUnderTheLock>(locked.Refuse(claim.Calls(), std::move(*refusal)));
    return GoOn(std::move(found));
}

// A refusal once the claim may have completed or dropped a left publishing: it carries what the
// claim had to say, the copies kept aside included, so that the run that did it says it.
ClaimEnd RefusedSaying(const ClaimOf& claim, const LockedFolder& locked, const ReadForThePublishing& read,
                       StoreFailure failure, const std::string& notice) {
    std::string told = BothNotices(read.Notice, notice);
    for (const KeptEdit& kept : read.Read.Kept)
        told = BothNotices(std::move(told), claim.Places.OutputPath + "/" + kept.Name + " is kept as " + kept.KeptAs);
    return locked.Refuse(claim.Calls(), Refused(std::move(failure), std::move(told)));
}

// The failure's own text as a refusal's notice, where the claim has something else to say too:
// told as the failure alone otherwise.
std::string FailureBeside(const ReadForThePublishing& read, const StoreFailure& failure) {
    return read.Notice.empty() && read.Read.Kept.empty() ? std::string() : StoreFailureText(failure);
}

// 5a. What the left run folder's publishing did (LeftPublishing); a look that fails drops it, and
// is the reason, else none.
std::string LookAtTheLeftPublishing(const PublishFolders& left, const OutputRecord& publishing,
                                    const std::optional<OutputRecord>& written, LeftPublishing& found) {
    const Look<LeftPublishing> looked = BegunToMove(left, publishing, written);
    if (looked.Failed()) return StoreFailureText(SystemFailure("read", left.OutputPath, looked.Error()));
    found = *looked;
    return {};
}

// 5b. A publishing begun is completed: its record is the written one then, and the copies it kept
// that its run did not say are said now. The reason it is dropped instead; none once completed.
std::string CompleteTheLeftPublishing(const ClaimOf& claim, const PublishFolders& left, const OutputRecord& publishing,
                                      const LeftPublishing& found, ReadForThePublishing& read) {
    const std::vector<std::string> said = SaidAlready(left);
    for (const KeptEdit& kept : found.Kept)
        if (std::find(said.begin(), said.end(), kept.KeptAs) == said.end()) read.Read.Kept.push_back(kept);
    OutputReadings unread;
    DiskPublishView unreadView(claim.Calls(), left.Output, left.Run, unread);
    const NameInTheWayLook blocked = NameInTheWay(unreadView, publishing, Publishing::Completed);
    if (blocked.Failure) return StoreFailureText(FailureOfLook(*blocked.Failure, left.OutputPath));
    if (blocked.Name)
        return "a folder or other file that is no regular file stands at " + left.OutputPath + "/" + *blocked.Name;
    if (auto failed = CompletePublishing(left, publishing, found, read.Read.Written, claim.Owner.Target,
                                         read.Read.Readings, read.Read.Kept))
        return StoreFailureText(*failed);
    read.Read.Written = publishing;
    read.Read.Written->Kept.clear();
    read.Notice = "The unfinished output of an earlier run was completed";
    return {};
}

// 5c. A publishing that cannot be completed is dropped: the empty files reserving its names go,
// and the files it moved in are recorded as the tool's own, for this run and the later ones. Until
// they are, the left run folder keeps the only record that names them: it stays, marked with the
// copies this claim says, and the run is refused.
ClaimEnd DropTheLeftPublishing(const ClaimOf& claim, const LockedFolder& locked, const PublishFolders& left,
                               const OutputRecord& publishing, const LeftPublishing& found, const std::string& why,
                               ReadForThePublishing& read) {
    read.Notice = "The unfinished output of an earlier run was dropped: " + why;
    // Cut short where it failed, it may have put its record in place or not.
    RecordReading written = ReadRecordAt(claim.Calls(), left.Output, kWrittenRecordName, RecordKind::Written);
    if (written.Unusable()) {
        MarkSaid(left, read.Read.Kept);
        FolderClaim refusal = RecordRefused(written, left.OutputPath + "/" + kWrittenRecordName,
                                            "the files it named are then kept as .edited");
        return RefusedSaying(claim, locked, read, std::move(*refusal.Failure), refusal.Notice);
    }
    read.Read.Written = std::move(written.Record);
    std::optional<StoreFailure> unrecorded = RemoveReservations(left, found.Reserved);
    if (!unrecorded) unrecorded = RecordDroppedPublishing(left, publishing, read.Read.Written, read.Read.Readings);
    if (!unrecorded) return std::nullopt;
    MarkSaid(left, read.Read.Kept);
    read.Notice += "; the files it put in place could not be recorded (" + StoreFailureText(*unrecorded) +
                   "): the next run of this target records them";
    return RefusedSaying(claim, locked, read, std::move(*unrecorded), {});
}

// 5d. The left run folder is let go of, this once: its publish record first.
ClaimEnd LetGoOfTheLeftRun(const ClaimOf& claim, const LockedFolder& locked, const PublishFolders& left,
                           const ReadForThePublishing& read) {
    if (LetGoOfRunFolder(left)) return std::nullopt;
    // Named by the output folder it was left for, which the user knows, not its hidden folder.
    StoreFailure failure = SystemFailure("finish", left.OutputPath, errno);
    MarkSaid(left, read.Read.Kept);
    const std::string told = FailureBeside(read, failure);
    return RefusedSaying(claim, locked, read, std::move(failure), told);
}

// 5. A publishing the left run folder records whole is completed, or dropped with its files
// recorded as the tool's own, and the left run folder goes: a publishing cut short is done again,
// and one that cannot be completed is dropped rather than refusing every later run. The copies it
// kept aside that stand are said by this run unless its own run said them; a drop is said, a
// refusal after it included. A record of a publishing not begun may be one whose commit failed:
// that run ended with the failure, and its publishing is let go with its folder, unsaid.
Stepped<ReadForThePublishing> FinishTheLeftRun(const ClaimOf& claim, const LockedFolder& locked,
                                               FoundUnderTheLock found) {
    ReadForThePublishing read;
    read.Read.Written = std::move(found.Records.Written.Record);
    if (!found.Left.Valid()) return GoOn(std::move(read));
    const PublishFolders left = claim.With(locked.Output.Get(), found.Left.Get(), found.LeftMark);
    if (const auto& publishing = found.Records.Publishing.Record) {
        LeftPublishing begun;
        std::string dropped = LookAtTheLeftPublishing(left, *publishing, read.Read.Written, begun);
        if (dropped.empty() && begun.Begun) dropped = CompleteTheLeftPublishing(claim, left, *publishing, begun, read);
        if (!dropped.empty())
            if (ClaimEnd end = DropTheLeftPublishing(claim, locked, left, *publishing, begun, dropped, read))
                return EndWith<ReadForThePublishing>(std::move(end));
    }
    if (ClaimEnd end = LetGoOfTheLeftRun(claim, locked, left, read))
        return EndWith<ReadForThePublishing>(std::move(end));
    return GoOn(std::move(read));
}

// 6. The run's own folder is made with its mark; a refusal says what the claim did before it.
Stepped<UniqueFd> MakeTheRunFolder(const ClaimOf& claim, const LockedFolder& locked, const OwnRun& own,
                                   const ReadForThePublishing& read) {
    std::optional<FolderClaim> refused;
    UniqueFd run = MakeRunFolder(claim.Calls(), claim.Places.Extract, locked.Output.Get(), claim.Places.RunName,
                                 claim.Places, own, refused);
    if (!refused) return GoOn(std::move(run));
    ClaimEnd end;
    if (refused->Failure) {
        const std::string told = refused->Notice.empty() ? FailureBeside(read, *refused->Failure) : refused->Notice;
        end = RefusedSaying(claim, locked, read, std::move(*refused->Failure), told);
    } else {
        end = locked.Refuse(claim.Calls(), std::move(*refused));
    }
    end->FolderName = claim.Name;
    return EndWith<UniqueFd>(std::move(end));
}

// 7. The owner record is made to name the owner (but for the path of another's output it holds,
// until this run publishes), and left temporary files of ended runs go: what the claim has to say
// of it, nothing when all went well.
std::string SettleTheFolder(const ClaimOf& claim, const LockedFolder& locked, const RecordReading& owner,
                            const ClaimReading& read) {
    std::string notice = SayWhoseUnderTheLock(claim.Calls(), locked.Output.Get(), claim.Places.OutputPath, claim.Owner,
                                              owner, !read.OutputOfAnotherPath.empty());
    SweepLeftOwnerFiles(claim.Calls(), locked.Output.Get());
    SweepLeftRunFolders(locked.Output.Get(), claim.Calls());
    return notice;
}

// 8. The edits of the previous output are foreseen; a failure lets the run's folder go, and says
// what the claim did before it.
Stepped<std::vector<KeptEdit>> ForeseeTheEdits(const ClaimOf& claim, const LockedFolder& locked,
                                               ReadForThePublishing& read, const std::string& notice, int runFd,
                                               const OwnRun& own) {
    DiskPublishView outputView(claim.Calls(), locked.Output.Get(), -1, read.Read.Readings);
    ForeseenEdits foreseen = EditedOutputs(outputView, read.Read.Written);
    if (!foreseen.Failure) return GoOn(std::move(foreseen.Edited));
    LetGoOfRunFolder(claim.With(locked.Output.Get(), runFd, own.MarkName()));
    StoreFailure failure = FailureOfLook(*foreseen.Failure, claim.Places.OutputPath);
    ReadForThePublishing said;
    said.Notice = notice;
    said.Read.Kept = read.Read.Kept;
    const std::string told = FailureBeside(said, failure);
    return EndWith<std::vector<KeptEdit>>(RefusedSaying(claim, locked, said, std::move(failure), told));
}

// How a claim takes the folder `name` of Extract for its owner, one step after the other, each
// handed what the steps before it found; each step either goes on or ends the claim (none when
// the folder is another target file's and the next name is to be tried). A refusal after the lock
// removes the lock file and the owner record the claim made. Held, the hold is handed over.
ClaimEnd ClaimFolderNamed(UniqueFd& app, UniqueFd& extract, const PublishFolders& places, const std::string& name,
                          const FolderOwner& owner, const FileModes& modes, const RunMark& mark) {
    OwnRun own(mark);
    const ClaimOf claim{places, name, owner, modes};
    Stepped<UniqueFd> output = OpenOutputFolder(claim);
    if (!output.Value) return std::move(output.End);
    Stepped<OwnerPlacing> placed = SayWhoseBeforeTheLock(claim, output.Value->Get());
    if (!placed.Value) return std::move(placed.End);
    Stepped<FolderLock> lock = TakeTheLock(claim, output.Value->Get(), *placed.Value);
    if (!lock.Value) return std::move(lock.End);
    LockedFolder locked{std::move(*output.Value), std::move(*placed.Value), std::move(*lock.Value)};
    Stepped<FoundUnderTheLock> found = ReadUnderTheLock(claim, locked);
    if (!found.Value) return std::move(found.End);
    const RecordReading ownerRecord = found.Value->Records.Owner;
    Stepped<ReadForThePublishing> read = FinishTheLeftRun(claim, locked, std::move(*found.Value));
    if (!read.Value) return std::move(read.End);
    Stepped<UniqueFd> run = MakeTheRunFolder(claim, locked, own, *read.Value);
    if (!run.Value) return std::move(run.End);
    read.Value->Read.OutputOfAnotherPath =
        OutputOfAnotherPath(ownerRecord, owner, read.Value->Read.Written.has_value());
    std::string notice = BothNotices(read.Value->Notice, SettleTheFolder(claim, locked, ownerRecord, read.Value->Read));
    Stepped<std::vector<KeptEdit>> edited = ForeseeTheEdits(claim, locked, *read.Value, notice, run.Value->Get(), own);
    if (!edited.Value) return std::move(edited.End);
    read.Value->Read.Edited = std::move(*edited.Value);

    FolderClaim held;
    held.State = FolderClaim::Status::Held;
    held.FolderName = name;
    held.Notice = std::move(notice);
    held.Hold = std::make_unique<DiskRunFolder>(
        HeldFolders{std::move(app), std::move(extract), std::move(locked.Output), std::move(locked.Lock.Fd),
                    std::move(*run.Value), places.OutputPath, name},
        std::move(read.Value->Read), owner, places.Calls, std::move(own));
    return held;
}

}  // namespace

std::string SafetyNotice(std::string_view why, const std::string& path, const std::string& fileSystem) {
    std::string notice = "Output folder refused for safety (" + std::string(why);
    if (!fileSystem.empty()) notice += "; it lies on " + fileSystem + ", which keeps no permissions";
    return notice + "): " + path;
}

bool IsMountPoint(std::uint64_t folderDevice, std::uint64_t parentDevice, bool markedMountRoot) {
    return markedMountRoot || folderDevice != parentDevice;
}

std::string UntoldRunNotice(std::string_view why) {
    return "This run cannot tell which process it is (" + std::string(why) +
           "), so a folder it left could never be told from a running one's: it wrote nothing. Run it with a /proc "
           "of its own PID namespace that it can read (as unshare --pid --fork --mount-proc gives it).";
}

FolderClaim ClaimDiskOutputFolder(const std::string& appFolder, const FolderOwner& given, const FileModes& modes,
                                  const PublishCalls& calls) {
    const std::string extractPath = appFolder + (appFolder.ends_with('/') ? "" : "/") + "Extract";
    // A run folder of a run that cannot tell its process could never be told ended: none is made.
    // The failure is the read that failed, else the run folder that is not made.
    const OwnMarkReading self = ReadOwnMark(calls);
    if (!self.Untold.empty())
        return Refused(self.UntoldRead
                           ? *self.UntoldRead
                           : StoreFailure{"create", extractPath + "/" + RunFolderName(given.FolderName),
                                          "this run cannot tell which process it is (" + self.Untold + ")", 0},
                       UntoldRunNotice(self.Untold));
    FolderOwner owner = given;
    if (!owner.Target && !owner.TargetPath.empty()) {
        struct stat target {};
        if (calls.StatusOfPath(owner.TargetPath.c_str(), &target) == 0)
            owner.Target = IdentityOfStatus(target);
        else if (errno != ENOENT)
            return Refused(SystemFailure("read", owner.TargetPath, errno));
    }
    // The app folder is the user's choice, links and all; below it nothing is followed.
    UniqueFd app(calls.OpenChosenFolder(appFolder.c_str()));
    if (!app.Valid()) return Refused(SystemFailure("open", appFolder, errno));
    UniqueFd extract = MakeFolderAt(app.Get(), "Extract", calls);
    if (!extract.Valid()) {
        const int failed = errno;
        return Refused(OutputFolderFailure(app.Get(), "Extract", extractPath, failed, calls));
    }
    if (auto refusal = RefusalOf(calls, extract.Get(), app.Get(), extractPath, false, modes))
        return std::move(*refusal);
    std::optional<FolderClaim> claim = ClaimFirstFolderOf<FolderClaim>(owner.FolderName, [&](const std::string& name) {
        PublishFolders places;
        places.Extract = extract.Get();
        places.RunName = RunFolderName(name);
        places.OutputPath = extractPath + "/" + name;
        places.RunPath = extractPath + "/" + places.RunName;
        places.Calls = calls;
        // Each claim learns anew how its file system moves without replacing.
        places.Calls.Ways = std::make_shared<MoveWays>();
        return ClaimFolderNamed(app, extract, places, name, owner, modes, self.Mark);
    });
    if (claim) return std::move(*claim);
    return Refused(StoreFailure{"create", extractPath + "/" + FolderNameAt(owner.FolderName, kMaxFoldersOfOneName + 1),
                                "too many folders of one name"});
}

}  // namespace redere6
