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
#include "platform/FileAt.h"
#include "platform/store/DiskPublishing.h"
#include "platform/store/FolderLock.h"
#include "platform/store/OutputRecords.h"
#include "platform/store/RecordFiles.h"
#include "platform/store/RunMarks.h"

namespace redere6 {

namespace {

// Where the run's folder and the output folder stand, for the store's failures.
struct Places {
    std::string Output;  // APP/Extract/<name>
    std::string Run;     // APP/Extract/.<name>.redere6-run
};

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

std::string SafetyNotice(std::string_view why, const std::string& path, const std::string& fileSystem) {
    std::string notice = "Output folder refused for safety (" + std::string(why);
    if (!fileSystem.empty()) notice += "; it lies on " + fileSystem + ", which keeps no permissions";
    return notice + "): " + path;
}

// The notice against the folder open as `fd` below `parentFd`, or none when it may be used.
std::string RefusalOf(int fd, int parentFd, const std::string& path, bool outputFolder, const FileModes& modes) {
    struct stat info {};
    struct stat parent {};
    if (::fstat(fd, &info) != 0 || ::fstat(parentFd, &parent) != 0)
        return SafetyNotice("cannot be examined", path, modes.NameWithoutPermissions(fd));
    if (const Distrust why = DistrustOf(info); why != Distrust::None)
        return SafetyNotice(DistrustText(why), path, modes.NameWithoutPermissions(fd));
    if (outputFolder && IsMountPoint(info.st_dev, parent.st_dev, MarkedMountRoot(fd)))
        return SafetyNotice("a file system is mounted on it", path, {});
    return {};
}

FolderClaim Refused(std::optional<StoreFailure> failure, std::string notice = {}) {
    FolderClaim claim;
    claim.Failure = std::move(failure);
    claim.Notice = std::move(notice);
    return claim;
}

// The run folder a killed run left beside the output folder, opened; invalid when none stands there.
// Refused (with the claim to return) when it cannot be opened, or may not be used: a
// file system mounted on it keeps its files.
UniqueFd OpenLeftRunFolder(const PublishCalls& calls, int extractFd, const Places& places, const std::string& runName,
                           const FileModes& modes, std::optional<FolderClaim>& refused) {
    UniqueFd left(calls.OpenFolder(extractFd, runName.c_str()));
    // No folder there, or a name that is none (a file, a link): the run folder cannot be made then.
    if (!left.Valid() && errno != ENOENT && errno != ENOTDIR && errno != ELOOP)
        refused = Refused(SystemFailure("open", places.Run, errno));
    if (left.Valid())
        if (std::string notice = RefusalOf(left.Get(), extractFd, places.Run, true, modes); !notice.empty())
            refused = Refused(std::nullopt, std::move(notice));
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
std::optional<FolderClaim> RecordRefusal(const FolderRecords& records, const Places& places) {
    if (records.Publishing.Unusable() && records.Publishing.State != RecordReading::Status::Void)
        return RecordRefused(records.Publishing, places.Run + "/" + kPublishRecordName,
                             "the unfinished output it names is then dropped");
    if (records.Written.Unusable())
        return RecordRefused(records.Written, places.Output + "/" + kWrittenRecordName,
                             "the files it named are then kept as .edited");
    if (records.Owner.Unusable() && !RecordedTarget(records))
        return RecordRefused(records.Owner, places.Output + "/" + kOwnerRecordName,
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
FolderClaim LeftRunRefused(const RunFolderLife& life, const Places& places) {
    StoreFailure failure{"remove", places.Run, life.Why, 0};
    std::string notice = StoreFailureText(failure) + ". Remove it once no run uses it.";
    return Refused(std::move(failure), std::move(notice));
}

// Removes the run folder a run left beside the output folder when its run has ended or it holds
// nothing; the refusal otherwise, or when it stays. The name of its run's mark, when it has one.
std::optional<FolderClaim> RemovableLeftRun(const PublishCalls& calls, int extractFd, UniqueFd& left,
                                            const std::string& runName, const Places& places, std::string& mark) {
    const RunFolderLife life = LifeOfRunFolder(left.Get(), calls);
    if (life.State == RunFolderLife::Status::Empty) {
        if (!RemoveFolderAt(extractFd, runName, left.Get(), calls))
            return Refused(SystemFailure("remove", places.Run, errno));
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
                       const Places& places, const OwnRun& own, std::optional<FolderClaim>& refused) {
    const std::string& mark = own.MarkName();
    UniqueFd run(calls.MakePrivateFolder(outputFd, mark.c_str()));
    if (!run.Valid()) {
        refused = Refused(SystemFailure("create", places.Run, errno));
        return run;
    }
    if (calls.MakeEmptyFile(run.Get(), mark.c_str()) == 0 &&
        calls.RenameNoReplace(outputFd, mark.c_str(), extractFd, runName.c_str()) == 0)
        return run;
    const int error = errno;
    RemoveFolderAt(outputFd, mark, run.Get());
    refused = Refused(SystemFailure("create", places.Run, error));
    return {};
}

// Both notices of a claim, when it has two.
std::string BothNotices(std::string first, const std::string& second) {
    if (first.empty() || second.empty()) return first + second;
    return first + ". " + second;
}

// Claims the folder `name` of Extract (open as `extract`) for the owner: nullopt when the folder
// is another target file's, to go on to the next name. `app` and `extract` are taken by a hold only.
std::optional<FolderClaim> ClaimFolderNamed(UniqueFd& app, UniqueFd& extract, const std::string& extractPath,
                                            const std::string& name, const FolderOwner& owner, const FolderSteps& steps,
                                            const FileModes& modes, const PublishCalls& calls,
                                            const std::shared_ptr<WriteFaults>& faults) {
    const std::string path = extractPath + "/" + name;
    const std::string runName = RunFolderName(name);
    const Places places{path, extractPath + "/" + runName};
    UniqueFd output = MakeFolderAt(extract.Get(), name);
    if (!output.Valid()) {
        const int failed = errno;
        return Refused(FolderFailure(extract.Get(), name, path, failed));
    }
    if (std::string notice = RefusalOf(output.Get(), extract.Get(), path, true, modes); !notice.empty())
        return Refused(std::nullopt, std::move(notice));
    std::optional<FolderClaim> refused;
    UniqueFd left = OpenLeftRunFolder(calls, extract.Get(), places, runName, modes, refused);
    if (refused) return refused;
    // A folder another target file's run holds or wrote is passed by without its lock.
    const FolderRecords seen = ReadFolderRecords(calls, output.Get(), left.Get());
    if (IsAnotherTargets(RecordedTarget(seen), owner)) return std::nullopt;
    OwnerPlacing placed;
    if (SaysNoOwner(seen) && PlacedBeforeTheLock(calls, output.Get(), owner, placed)) return std::nullopt;

    FolderLock lock = LockFolder(output.Get(), path, modes);
    if (lock.State != FolderLock::Status::Held) {
        // A run that holds the folder may have read this owner record as the folder's already.
        if (lock.State == FolderLock::Status::Refused) RemovePlacedOwnerRecord(calls, output.Get(), placed);
        FolderClaim claim = Refused(std::move(lock.Failure));
        if (!lock.Why.empty()) claim.Notice = SafetyNotice(lock.Why, path, modes.NameWithoutPermissions(output.Get()));
        if (lock.State == FolderLock::Status::InUse) claim.State = FolderClaim::Status::InUse;
        claim.FolderName = name;
        return claim;
    }
    const auto letGo = [&] {
        RemovePlacedOwnerRecord(calls, output.Get(), placed);
        RemoveMadeLock(output.Get(), lock);
    };
    const auto refuse = [&](FolderClaim claim) {
        letGo();
        return claim;
    };
    // Held now: what the records say no longer changes. A run folder left goes only once its run
    // has ended: on a driver that gives each spelling of a path a file of its own, two runs may
    // each hold a lock of one folder. The written record is read this once: the hold keeps it for
    // the publishing.
    left = OpenLeftRunFolder(calls, extract.Get(), places, runName, modes, refused);
    if (refused) return refuse(std::move(*refused));
    std::string leftMark;
    if (left.Valid())
        if (auto going = RemovableLeftRun(calls, extract.Get(), left, runName, places, leftMark))
            return refuse(std::move(*going));
    FolderRecords records = ReadFolderRecords(calls, output.Get(), left.Get());
    if (IsAnotherTargets(RecordedTarget(records), owner)) {
        letGo();
        return std::nullopt;
    }
    if (auto refusal = RecordRefusal(records, places)) return refuse(std::move(*refusal));
    std::string notice;
    std::vector<KeptEdit> kept;
    OutputReadings readings;
    if (left.Valid()) {
        // Recorded whole before its first rename: a publishing cut short is done again. One that
        // cannot be completed is dropped rather than refusing every later run.
        const auto& publishing = records.Publishing.Record;
        const PublishFolders folders{.Extract = extract.Get(),
                                     .Output = output.Get(),
                                     .Run = left.Get(),
                                     .RunName = runName,
                                     .OutputPath = path,
                                     .RunPath = places.Run,
                                     .RunMark = leftMark,
                                     .Calls = calls};
        std::string dropped;
        if (publishing) {
            const NameInTheWayLook blocked = NameInTheWay(folders, *publishing, Publishing::Completed);
            if (blocked.Failure)
                dropped = StoreFailureText(FailureOfLook(*blocked.Failure, path, places.Run));
            else if (blocked.Name)
                dropped = "a folder or other file that is no regular file stands at " + path + "/" + *blocked.Name;
            else if (auto failed = CompletePublishing(folders, *publishing, records.Written.Record, owner.Target, steps,
                                                      readings, kept))
                dropped = StoreFailureText(*failed);
            else
                records.Written.Record = publishing;  // its record is now the written one
        }
        if (!dropped.empty()) {
            notice = "The unfinished output of an earlier run was dropped: " + dropped;
            // Cut short where it failed, it may have put its record in place or not.
            records.Written = ReadRecordAt(calls, output.Get(), kWrittenRecordName, RecordKind::Written);
            if (records.Written.Unusable())
                return refuse(RecordRefused(records.Written, path + "/" + kWrittenRecordName,
                                            "the files it named are then kept as .edited"));
            // The files it moved in are the tool's own, for this run and the later ones.
            if (const auto unrecorded = RecordDroppedPublishing(folders, *publishing, records.Written.Record, readings))
                notice += "; the files it put in place could not be recorded (" + StoreFailureText(*unrecorded) + ")";
        }
        // Dropped, the run folder goes, its publish record first; a publishing completed removed
        // it already, unless its last removal failed.
        if (!LetGoOfRunFolder(folders)) return refuse(Refused(SystemFailure("remove", places.Run, errno)));
    }
    OwnRun own;
    UniqueFd run = MakeRunFolder(calls, extract.Get(), output.Get(), runName, places, own, refused);
    if (refused) {
        refused->FolderName = name;
        return refuse(std::move(*refused));
    }
    notice = BothNotices(std::move(notice), SayWhoseUnderTheLock(calls, output.Get(), path, owner, records.Owner));
    SweepLeftOwnerFiles(calls, output.Get());
    SweepLeftRunFolders(output.Get(), calls);
    ForeseenEdits foreseen = EditedOutputs(calls, output.Get(), records.Written.Record, readings);
    if (foreseen.Failure) {
        LetGoOfRunFolder({.Extract = extract.Get(),
                          .Output = output.Get(),
                          .Run = run.Get(),
                          .RunName = runName,
                          .OutputPath = path,
                          .RunPath = places.Run,
                          .RunMark = own.MarkName(),
                          .Calls = calls});
        return refuse(Refused(FailureOfLook(*foreseen.Failure, path, places.Run)));
    }
    std::vector<KeptEdit> edited = std::move(foreseen.Edited);
    TellStep(steps, "claimed");
    FolderClaim claim;
    claim.State = FolderClaim::Status::Held;
    claim.FolderName = name;
    claim.Notice = std::move(notice);
    claim.Hold = std::make_unique<DiskRunFolder>(std::move(app), std::move(extract), std::move(output),
                                                 std::move(lock.Fd), std::move(run), path, name, owner, steps, calls,
                                                 std::move(readings), std::move(records.Written.Record),
                                                 std::move(edited), std::move(kept), faults, std::move(own));
    return claim;
}

}  // namespace

bool IsMountPoint(std::uint64_t folderDevice, std::uint64_t parentDevice, bool markedMountRoot) {
    return markedMountRoot || folderDevice != parentDevice;
}

DiskRunFolder::DiskRunFolder(UniqueFd app, UniqueFd extract, UniqueFd output, UniqueFd lock, UniqueFd run,
                             std::string outputPath, std::string folderName, FolderOwner owner, FolderSteps steps,
                             PublishCalls calls, OutputReadings readings, std::optional<OutputRecord> written,
                             std::vector<KeptEdit> edited, std::vector<KeptEdit> kept,
                             std::shared_ptr<WriteFaults> faults, OwnRun own)
    : app_(std::move(app)),
      extract_(std::move(extract)),
      output_(std::move(output)),
      lock_(std::move(lock)),
      run_(std::move(run)),
      outputPath_(std::move(outputPath)),
      folderPath_(outputPath_ + "/"),
      folderName_(std::move(folderName)),
      owner_(std::move(owner)),
      steps_(std::move(steps)),
      calls_(std::move(calls)),
      readings_(std::move(readings)),
      written_(std::move(written)),
      edited_(std::move(edited)),
      kept_(std::move(kept)),
      writes_(std::make_shared<HeldWrites>(HeldWrites{std::nullopt, std::move(faults)})),
      own_(std::move(own)) {}

DiskRunFolder::~DiskRunFolder() {
    // The files are closed by now; the lock goes last, with the descriptors, and the run is
    // known to have ended once its folder is gone.
    if (!published_) LetGoOfRunFolder(Folders());
}

PublishFolders DiskRunFolder::Folders() const {
    const std::string runName = RunFolderName(folderName_);
    return {.Extract = extract_.Get(),
            .Output = output_.Get(),
            .Run = run_.Get(),
            .RunName = runName,
            .OutputPath = outputPath_,
            .RunPath = outputPath_.substr(0, outputPath_.size() - folderName_.size()) + runName,
            .RunMark = own_.MarkName(),
            .Calls = calls_};
}

UniqueFd DiskRunFolder::OpenMade(const std::string& name, WriteAt how, std::shared_ptr<MadeFile>& made,
                                 std::string& reason) {
    if (!IsBareFileName(name) || name.starts_with('.')) {
        reason = SystemReason(EINVAL);
        return {};
    }
    const auto found = made_.find(name);
    const bool reopen = found != made_.end() && how == WriteAt::Append;
    UniqueFd fd = OpenFileAt(run_.Get(), name, found != made_.end() ? how : WriteAt::Create, reason);
    if (!fd.Valid()) return fd;
    // A name the run made is reopened only as the very file made, not one put there since. A file
    // made anew (O_EXCL) is the run's own, whatever inode number the file system gave it.
    const auto identity = IdentityOf(fd.Get());
    if (!identity || (reopen && found->second->Identity != *identity)) {
        reason = "replaced since the run made it";
        return {};
    }
    // A file made anew starts a stamp of its own; one still open on the file it replaced keeps its own.
    if (!reopen) {
        made_[name] = std::make_shared<MadeFile>();
        made_[name]->Identity = *identity;
    }
    made = made_[name];
    return fd;
}

std::unique_ptr<TextFile> DiskRunFolder::OpenFile(const std::string& name, WriteAt how, std::string& reason) {
    std::shared_ptr<MadeFile> made;
    UniqueFd fd = OpenMade(name, how, made, reason);
    if (!fd.Valid()) {
        writes_->Failed({"write", folderPath_ + name, reason});
        return nullptr;
    }
    return DiskTextFileOn(std::move(fd), std::move(made), writes_, folderPath_ + name);
}

bool DiskRunFolder::WriteFile(const std::string& name, BytePieces pieces, std::string& reason) {
    std::shared_ptr<MadeFile> made;
    UniqueFd fd = OpenMade(name, WriteAt::Create, made, reason);
    if (!fd.Valid()) {
        writes_->Failed({"write", folderPath_ + name, reason});
        return false;
    }
    return WritePiecesOn(std::move(fd), pieces, *made, *writes_, folderPath_ + name, reason);
}

std::optional<StoreFailure> DiskRunFolder::Publish(const PublishGate& mayMove) {
    const PublishFolders folders = Folders();
    // rsync's rule: after a failed write nothing is renamed into place and nothing is removed.
    if (writes_->Failure) return writes_->Failure;
    std::map<std::string, FileStamp> stamps;
    for (const auto& [name, made] : made_) stamps[name] = made->Stamp.Stamp();
    BegunPublishing begun =
        BeginPublishing(folders, owner_.TargetFileName, written_, owner_.Target, stamps, steps_, readings_);
    if (!begun.Plan) return begun.Failure;
    // A folder moved aside during the run or its syncs (to keep the output it held) is not written
    // into: the run's folder, its records with it, goes as the hold is let go. So does the run's
    // folder of a run stopped up to here: its publish record is not named yet, so neither a second
    // stop signal nor a kill from the first record written up to here leaves a publishing to
    // complete.
    if (!StillNames(app_.Get(), "Extract", extract_.Get()) || !StillNames(extract_.Get(), folderName_, output_.Get()))
        return StoreFailure{"publish", outputPath_, "moved during the run; its files were discarded"};
    if (mayMove && !mayMove()) return std::nullopt;
    if (auto failure = CommitPublishing(folders, steps_)) return failure;
    // From here the records in the run's folder stay for the next claim, unless nothing was moved.
    published_ = true;
    const FinishedPublishing finished = FinishPublishing(folders, *begun.Plan, steps_, kept_);
    published_ = finished.Moved || !finished.Failure;
    if (!finished.Moved) return finished.Failure;
    leftToComplete_ = finished.Failure;
    return std::nullopt;
}

FolderClaim ClaimDiskOutputFolder(const std::string& appFolder, const FolderOwner& owner, const FolderSteps& steps,
                                  const FileModes& modes, const PublishCalls& calls,
                                  std::shared_ptr<WriteFaults> faults) {
    // The app folder is the user's choice, links and all; below it nothing is followed.
    UniqueFd app(::open(appFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!app.Valid()) return Refused(SystemFailure("open", appFolder, errno));
    const std::string extractPath = appFolder + (appFolder.ends_with('/') ? "" : "/") + "Extract";
    UniqueFd extract = MakeFolderAt(app.Get(), "Extract");
    if (!extract.Valid()) {
        const int failed = errno;
        return Refused(FolderFailure(app.Get(), "Extract", extractPath, failed));
    }
    if (std::string notice = RefusalOf(extract.Get(), app.Get(), extractPath, false, modes); !notice.empty())
        return Refused(std::nullopt, std::move(notice));
    std::optional<FolderClaim> claim = ClaimFirstFolderOf<FolderClaim>(owner.FolderName, [&](const std::string& name) {
        return ClaimFolderNamed(app, extract, extractPath, name, owner, steps, modes, calls, faults);
    });
    if (claim) return std::move(*claim);
    return Refused(StoreFailure{"create", extractPath + "/" + FolderNameAt(owner.FolderName, kMaxFoldersOfOneName + 1),
                                "too many folders of one name"});
}

}  // namespace redere6
