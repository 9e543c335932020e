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
#include "platform/store/OutputRecords.h"
#include "platform/store/RecordFiles.h"
#include "platform/store/RunMarks.h"

namespace redere6 {

namespace {

bool MarkedMountRoot(int folderFd) {
#if defined(STATX_ATTR_MOUNT_ROOT)
    struct statx info {};
    if (::statx(folderFd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &info) == 0 &&
        (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#else
    (void)folderFd;
#endif
    return false;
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
    if (outputFolder && IsMountPoint(info.st_dev, parent.st_dev, MarkedMountRoot(fd)))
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
    placed = PlaceOwnerRecord(calls, outputFd, owner.TargetFileName, false);
    if (placed.State != OwnerPlacing::Status::Taken) return false;
    const RecordReading first = ReadRecordAt(calls, outputFd, kOwnerRecordName, RecordKind::Owner);
    return first.Record && first.Record->TargetFileName != owner.TargetFileName;
}

// Makes the owner record of the folder held say it is the owner's, where it does not yet (a folder
// an earlier version wrote, a file system where no claim can place it before the lock, a damaged
// one the folder's other records outweigh): held, the claim replaces whatever stands there. A
// folder that cannot say so is still the owner's by the record of its output, and the run goes
// on; the notice says what failed, none when nothing did.
std::string SayWhoseUnderTheLock(const PublishCalls& calls, int outputFd, const std::string& path,
                                 const FolderOwner& owner, const RecordReading& standing) {
    if (standing.Record && standing.Record->TargetFileName == owner.TargetFileName) return {};
    const OwnerPlacing placed = PlaceOwnerRecord(calls, outputFd, owner.TargetFileName, true);
    if (placed.State == OwnerPlacing::Status::Placed) return {};
    return "The owner record could not be written (" +
           StoreFailureText(SystemFailure("write", path + "/" + kOwnerRecordName, placed.Error)) +
           "): the folder is its target's by the record of its output, and the next run tries again";
}

// A run folder left beside the output folder whose run is not known to have ended: its run may be
// going still (the lock of a folder whose every spelling is another file holds off no run).
FolderClaim LeftRunRefused(const RunFolderLife& life, const PublishFolders& places) {
    StoreFailure failure{"remove", places.RunPath, life.Why, 0};
    std::string notice = StoreFailureText(failure) + ". Remove it once no run uses it.";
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
    if (life.State != RunFolderLife::Status::Ended) return LeftRunRefused(life, places);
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
    if (marked && MoveWithoutReplacing(calls, outputFd, mark.c_str(), extractFd, runName.c_str(), Moving::Folder) == 0)
        return run;
    const int error = errno;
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

// How a claim takes the folder `name` of Extract for its owner, one step after the other; each
// step either goes on or ends the claim (Ended: the claim, or none when the folder is another
// target file's and the next name is to be tried):
//  1. the folder is made or opened, and refused when it may not be used (OpenOutputFolder);
//  2. its records, read before the lock, pass by a folder another target file's run holds or
//     wrote; one no record names yet gets the owner's owner record, the first of two claims
//     winning (SayWhoseBeforeTheLock);
//  3. its lock is taken without waiting (TakeTheLock);
//  4. held, a run folder left beside it must be a dead run's, and the records are read again: one
//     that cannot be used refuses the run (ReadUnderTheLock);
//  5. a publishing the left run folder records is completed, or dropped with its files recorded as
//     the tool's own, and the left run folder goes (FinishTheLeftRun);
//  6. the run's own folder is made with its mark (MakeTheRunFolder);
//  7. the owner record is made to name the owner, left temporary files of ended runs go, and the
//     edits of the previous output are foreseen (ForeseeTheEdits);
//  8. the hold is handed over (Hold).
// A refusal after step 3 removes the lock file and the owner record the claim made.
class FolderClaiming {
public:
    FolderClaiming(UniqueFd& app, UniqueFd& extract, const std::string& extractPath, const std::string& name,
                   const FolderOwner& owner, const FileModes& modes, const PublishCalls& calls)
        : app_(app), extract_(extract), name_(name), owner_(owner), modes_(modes), own_(calls) {
        folders_.Extract = extract.Get();
        folders_.RunName = RunFolderName(name);
        folders_.OutputPath = extractPath + "/" + name;
        folders_.RunPath = extractPath + "/" + folders_.RunName;
        folders_.Calls = calls;
    }

    bool OpenOutputFolder() {
        output_ = MakeFolderAt(extract_.Get(), name_, Calls());
        if (!output_.Valid()) {
            const int failed = errno;
            return End(Refused(FolderFailure(extract_.Get(), name_, folders_.OutputPath, failed, Calls())));
        }
        folders_.Output = output_.Get();
        if (auto refusal = RefusalOf(Calls(), output_.Get(), extract_.Get(), folders_.OutputPath, true, modes_))
            return End(std::move(*refusal));
        return true;
    }

    bool SayWhoseBeforeTheLock() {
        std::optional<FolderClaim> refused;
        const UniqueFd left = OpenLeftRunFolder(Calls(), extract_.Get(), folders_, folders_.RunName, modes_, refused);
        if (refused) return End(std::move(*refused));
        const FolderRecords seen = ReadFolderRecords(Calls(), output_.Get(), left.Get());
        if (IsAnotherTargets(RecordedTarget(seen), owner_)) return Pass();
        if (SaysNoOwner(seen) && PlacedBeforeTheLock(Calls(), output_.Get(), owner_, placed_)) return Pass();
        return true;
    }

    bool TakeTheLock() {
        lock_ = LockFolder(output_.Get(), folders_.OutputPath, modes_, Calls());
        if (lock_.State == FolderLock::Status::Held) return true;
        // A run that holds the folder may have read this owner record as the folder's already.
        if (lock_.State == FolderLock::Status::Refused) RemovePlacedOwnerRecord(Calls(), output_.Get(), placed_);
        FolderClaim claim = Refused(std::move(lock_.Failure));
        if (!lock_.Why.empty())
            claim.Notice = SafetyNotice(lock_.Why, folders_.OutputPath, modes_.NameWithoutPermissions(output_.Get()));
        if (lock_.State == FolderLock::Status::InUse) claim.State = FolderClaim::Status::InUse;
        claim.FolderName = name_;
        return End(std::move(claim));
    }

    // Held now: what the records say no longer changes. A run folder left goes only once its run
    // has ended: on a driver that gives each spelling of a path a file of its own, two runs may
    // each hold a lock of one folder. The written record is read this once: the hold keeps it for
    // the publishing.
    bool ReadUnderTheLock() {
        std::optional<FolderClaim> refused;
        left_ = OpenLeftRunFolder(Calls(), extract_.Get(), folders_, folders_.RunName, modes_, refused);
        if (refused) return Refuse(std::move(*refused));
        if (left_.Valid())
            if (auto going = RemovableLeftRun(Calls(), extract_.Get(), left_, folders_.RunName, folders_, leftMark_))
                return Refuse(std::move(*going));
        records_ = ReadFolderRecords(Calls(), output_.Get(), left_.Get());
        if (IsAnotherTargets(RecordedTarget(records_), owner_)) {
            LetGo();
            return Pass();
        }
        if (auto refusal = RecordRefusal(records_, folders_)) return Refuse(std::move(*refusal));
        return true;
    }

    // Recorded whole before its first rename: a publishing cut short is done again. One that cannot
    // be completed is dropped rather than refusing every later run.
    bool FinishTheLeftRun() {
        if (!left_.Valid()) return true;
        PublishFolders left = folders_;
        left.Run = left_.Get();
        left.RunMark = leftMark_;
        const auto& publishing = records_.Publishing.Record;
        std::string dropped;
        // A record over every file of its run may be one whose commit failed: that run ended with
        // the failure, and its publishing is let go with its folder, unsaid.
        const Look<bool> begun = publishing ? BegunToMove(left, *publishing) : Look<bool>::Found(false);
        if (begun.Failed()) {
            dropped = StoreFailureText(SystemFailure("read", left.RunPath, begun.Error()));
        } else if (*begun) {
            OutputReadings unread;
            DiskPublishView unreadView(Calls(), left.Output, left.Run, unread);
            const NameInTheWayLook blocked = NameInTheWay(unreadView, *publishing, Publishing::Completed);
            if (blocked.Failure)
                dropped = StoreFailureText(FailureOfLook(*blocked.Failure, left.OutputPath, left.RunPath));
            else if (blocked.Name)
                dropped =
                    "a folder or other file that is no regular file stands at " + left.OutputPath + "/" + *blocked.Name;
            else if (auto failed = CompletePublishing(left, *publishing, records_.Written.Record, owner_.Target,
                                                      read_.Readings, read_.Kept))
                dropped = StoreFailureText(*failed);
            else
                records_.Written.Record = publishing;  // its record is now the written one
        }
        if (!dropped.empty()) {
            notice_ = "The unfinished output of an earlier run was dropped: " + dropped;
            // Cut short where it failed, it may have put its record in place or not.
            records_.Written = ReadRecordAt(Calls(), output_.Get(), kWrittenRecordName, RecordKind::Written);
            if (records_.Written.Unusable())
                return Refuse(RecordRefused(records_.Written, left.OutputPath + "/" + kWrittenRecordName,
                                            "the files it named are then kept as .edited"));
            // The files it moved in are the tool's own, for this run and the later ones.
            if (const auto unrecorded =
                    RecordDroppedPublishing(left, *publishing, records_.Written.Record, read_.Readings))
                notice_ += "; the files it put in place could not be recorded (" + StoreFailureText(*unrecorded) + ")";
        }
        // Dropped, the run folder goes, its publish record first; a publishing completed removed
        // it already, unless its last removal failed.
        if (!LetGoOfRunFolder(left)) return Refuse(Refused(SystemFailure("remove", left.RunPath, errno)));
        return true;
    }

    bool MakeTheRunFolder() {
        std::optional<FolderClaim> refused;
        run_ = MakeRunFolder(Calls(), extract_.Get(), output_.Get(), folders_.RunName, folders_, own_, refused);
        if (!refused) return true;
        refused->FolderName = name_;
        return Refuse(std::move(*refused));
    }

    bool ForeseeTheEdits() {
        notice_ = BothNotices(std::move(notice_), SayWhoseUnderTheLock(Calls(), output_.Get(), folders_.OutputPath,
                                                                       owner_, records_.Owner));
        SweepLeftOwnerFiles(Calls(), output_.Get());
        SweepLeftRunFolders(output_.Get(), Calls());
        DiskPublishView outputView(Calls(), output_.Get(), -1, read_.Readings);
        ForeseenEdits foreseen = EditedOutputs(outputView, records_.Written.Record);
        if (foreseen.Failure) {
            PublishFolders made = folders_;
            made.Run = run_.Get();
            made.RunMark = own_.MarkName();
            LetGoOfRunFolder(made);
            return Refuse(Refused(FailureOfLook(*foreseen.Failure, folders_.OutputPath, folders_.RunPath)));
        }
        read_.Edited = std::move(foreseen.Edited);
        return true;
    }

    FolderClaim Hold() {
        FolderClaim claim;
        claim.State = FolderClaim::Status::Held;
        claim.FolderName = name_;
        claim.Notice = std::move(notice_);
        read_.Written = std::move(records_.Written.Record);
        claim.Hold = std::make_unique<DiskRunFolder>(
            HeldFolders{std::move(app_), std::move(extract_), std::move(output_), std::move(lock_.Fd), std::move(run_),
                        folders_.OutputPath, name_},
            std::move(read_), owner_, Calls(), std::move(own_));
        return claim;
    }

    std::optional<FolderClaim> Ended() { return std::move(end_); }

private:
    const PublishCalls& Calls() const { return folders_.Calls; }
    bool End(FolderClaim claim) {
        end_ = std::move(claim);
        return false;
    }
    bool Pass() { return false; }
    void LetGo() {
        RemovePlacedOwnerRecord(Calls(), output_.Get(), placed_);
        RemoveMadeLock(output_.Get(), lock_, Calls());
    }
    bool Refuse(FolderClaim claim) {
        LetGo();
        return End(std::move(claim));
    }

    UniqueFd& app_;
    UniqueFd& extract_;
    const std::string& name_;
    const FolderOwner& owner_;
    const FileModes& modes_;
    PublishFolders folders_;
    UniqueFd output_, left_, run_;
    OwnerPlacing placed_;
    FolderLock lock_;
    FolderRecords records_;
    std::string leftMark_;
    std::string notice_;
    ClaimReading read_;
    OwnRun own_;
    // How the claim ended, when a step ended it: none when the folder is another target file's.
    std::optional<FolderClaim> end_;
};

// Claims the folder `name` of Extract (open as `extract`) for the owner: nullopt when the folder
// is another target file's, to go on to the next name. `app` and `extract` are taken by a hold only.
std::optional<FolderClaim> ClaimFolderNamed(UniqueFd& app, UniqueFd& extract, const std::string& extractPath,
                                            const std::string& name, const FolderOwner& owner, const FileModes& modes,
                                            const PublishCalls& calls) {
    FolderClaiming claiming(app, extract, extractPath, name, owner, modes, calls);
    const bool held = claiming.OpenOutputFolder() && claiming.SayWhoseBeforeTheLock() && claiming.TakeTheLock() &&
                      claiming.ReadUnderTheLock() && claiming.FinishTheLeftRun() && claiming.MakeTheRunFolder() &&
                      claiming.ForeseeTheEdits();
    return held ? std::optional(claiming.Hold()) : claiming.Ended();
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

FolderClaim ClaimDiskOutputFolder(const std::string& appFolder, const FolderOwner& owner, const FileModes& modes,
                                  const PublishCalls& calls) {
    // The app folder is the user's choice, links and all; below it nothing is followed.
    UniqueFd app(calls.OpenChosenFolder(appFolder.c_str()));
    if (!app.Valid()) return Refused(SystemFailure("open", appFolder, errno));
    const std::string extractPath = appFolder + (appFolder.ends_with('/') ? "" : "/") + "Extract";
    UniqueFd extract = MakeFolderAt(app.Get(), "Extract", calls);
    if (!extract.Valid()) {
        const int failed = errno;
        return Refused(FolderFailure(app.Get(), "Extract", extractPath, failed, calls));
    }
    if (auto refusal = RefusalOf(calls, extract.Get(), app.Get(), extractPath, false, modes))
        return std::move(*refusal);
    std::optional<FolderClaim> claim = ClaimFirstFolderOf<FolderClaim>(owner.FolderName, [&](const std::string& name) {
        return ClaimFolderNamed(app, extract, extractPath, name, owner, modes, calls);
    });
    if (claim) return std::move(*claim);
    return Refused(StoreFailure{"create", extractPath + "/" + FolderNameAt(owner.FolderName, kMaxFoldersOfOneName + 1),
                                "too many folders of one name"});
}

}  // namespace redere6
