#include "platform/DiskFolderClaim.h"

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
#include "platform/DiskPublishing.h"
#include "platform/FileAt.h"
#include "platform/FolderLock.h"
#include "platform/OutputRecords.h"
#include "platform/RegularFileAt.h"

namespace redere6 {

namespace {

// Records list file names: even tens of thousands of them stay far below this.
constexpr std::uint64_t kRecordCap = std::uint64_t{64} << 20;

// A record is only read, and always replaced by a rename: a second name of it (a backup by hard
// links) changes nothing it says.
std::optional<OutputRecord> ReadRecordAt(int folderFd, const char* name, RecordKind kind) {
    const auto bytes = ReadRegularFileAt(folderFd, name, kRecordCap, FileNames::Any);
    if (!bytes) return std::nullopt;
    return ParseRecord(kind, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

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

// The run folder a killed run left beside the output folder, opened; refused (with the claim to
// return) when it may not be used: a file system mounted on it keeps its files.
UniqueFd OpenLeftRunFolder(int extractFd, const Places& places, const std::string& runName, const FileModes& modes,
                           std::optional<FolderClaim>& refused) {
    UniqueFd left = OpenFolderAt(extractFd, runName);
    if (left.Valid())
        if (std::string notice = RefusalOf(left.Get(), extractFd, places.Run, true, modes); !notice.empty())
            refused = Refused(std::nullopt, std::move(notice));
    return left;
}

// The target file a folder belongs to, by its records: the one whose publishing is recorded whole
// in the run folder left beside it, else the one its written record names; none when neither
// says. Records are only ever replaced by a rename, so they are read whole without the lock.
std::optional<std::string> RecordedTarget(int outputFd, int leftRunFd) {
    if (leftRunFd >= 0)
        if (const auto publishing = ReadRecordAt(leftRunFd, kPublishRecordName, RecordKind::Publish))
            return publishing->TargetFileName;
    if (const auto written = ReadRecordAt(outputFd, kWrittenRecordName, RecordKind::Written))
        return written->TargetFileName;
    return std::nullopt;
}

bool IsAnotherTargets(const std::optional<std::string>& recorded, const FolderOwner& owner) {
    return recorded && *recorded != owner.TargetFileName;
}

// Claims the folder `name` of Extract (open as `extract`) for the owner: nullopt when the folder
// is another target file's, to go on to the next name. `app` and `extract` are taken by a hold only.
std::optional<FolderClaim> ClaimFolderNamed(UniqueFd& app, UniqueFd& extract, const std::string& extractPath,
                                          const std::string& name, const FolderOwner& owner, const FolderSteps& steps,
                                          const FileModes& modes, const std::shared_ptr<WriteFaults>& faults) {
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
    UniqueFd left = OpenLeftRunFolder(extract.Get(), places, runName, modes, refused);
    if (refused) return refused;
    // A folder another target file's run holds or wrote is passed by without its lock.
    if (IsAnotherTargets(RecordedTarget(output.Get(), left.Get()), owner)) return std::nullopt;

    FolderLock lock = LockFolder(output.Get(), path, modes);
    if (lock.State != FolderLock::Status::Held) {
        FolderClaim claim = Refused(std::move(lock.Failure));
        if (!lock.Why.empty()) claim.Notice = SafetyNotice(lock.Why, path, modes.NameWithoutPermissions(output.Get()));
        if (lock.State == FolderLock::Status::InUse) claim.State = FolderClaim::Status::InUse;
        claim.FolderName = name;
        return claim;
    }
    const auto refuse = [&](FolderClaim claim) {
        RemoveMadeLock(output.Get(), lock);
        return claim;
    };
    // Held now: what the records say no longer changes, and a run folder left is a dead run's.
    left = OpenLeftRunFolder(extract.Get(), places, runName, modes, refused);
    if (refused) return refuse(std::move(*refused));
    if (IsAnotherTargets(RecordedTarget(output.Get(), left.Get()), owner)) {
        RemoveMadeLock(output.Get(), lock);
        return std::nullopt;
    }
    const auto written = ReadRecordAt(output.Get(), kWrittenRecordName, RecordKind::Written);
    std::string notice;
    std::vector<KeptEdit> kept;
    if (left.Valid()) {
        // Recorded whole before its first rename: a publishing cut short is done again, unless a
        // name it needs is taken: then it is dropped rather than refusing every later run.
        const auto publishing = ReadRecordAt(left.Get(), kPublishRecordName, RecordKind::Publish);
        const PublishFolders folders{.Extract = extract.Get(),
                                     .Output = output.Get(),
                                     .Run = left.Get(),
                                     .RunName = runName,
                                     .OutputPath = path,
                                     .RunPath = places.Run};
        const auto blocked = publishing ? NameInTheWay(folders, *publishing) : std::nullopt;
        if (publishing && !blocked) {
            if (auto failed = CompletePublishing(folders, *publishing, written, owner.Target, steps, kept))
                return refuse(Refused(std::move(failed)));
        } else if (!RemoveFolderAt(extract.Get(), runName, left.Get())) {
            return refuse(Refused(SystemFailure("remove", places.Run, errno)));
        } else if (blocked) {
            notice =
                "The unfinished output of an earlier run was dropped: a folder or other file that is no regular "
                "file stands at " +
                path + "/" + *blocked;
        }
    }
    // The run's own folder, private whatever the umask.
    UniqueFd run;
    if (::mkdirat(extract.Get(), runName.c_str(), S_IRWXU) == 0) run = OpenFolderAt(extract.Get(), runName);
    if (!run.Valid() || ::fchmod(run.Get(), S_IRWXU) != 0)
        return refuse(Refused(SystemFailure("create", places.Run, errno)));
    std::vector<KeptEdit> edited =
        EditedOutputs(output.Get(), ReadRecordAt(output.Get(), kWrittenRecordName, RecordKind::Written));
    TellStep(steps, "claimed");
    FolderClaim claim;
    claim.State = FolderClaim::Status::Held;
    claim.FolderName = name;
    claim.Notice = std::move(notice);
    claim.Hold = std::make_unique<DiskRunFolder>(std::move(app), std::move(extract), std::move(output),
                                                 std::move(lock.Fd), std::move(run), path, name, owner, steps,
                                                 std::move(edited), std::move(kept), faults);
    return claim;
}

}  // namespace

bool IsMountPoint(std::uint64_t folderDevice, std::uint64_t parentDevice, bool markedMountRoot) {
    return markedMountRoot || folderDevice != parentDevice;
}

DiskRunFolder::DiskRunFolder(UniqueFd app, UniqueFd extract, UniqueFd output, UniqueFd lock, UniqueFd run,
                             std::string outputPath, std::string folderName, FolderOwner owner, FolderSteps steps,
                             std::vector<KeptEdit> edited, std::vector<KeptEdit> kept,
                             std::shared_ptr<WriteFaults> faults)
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
      edited_(std::move(edited)),
      kept_(std::move(kept)),
      writes_(std::make_shared<HeldWrites>(HeldWrites{std::nullopt, std::move(faults)})) {}

DiskRunFolder::~DiskRunFolder() {
    // The files are closed by now; the lock goes last, with the descriptors.
    if (!published_) RemoveFolderAt(extract_.Get(), RunFolderName(folderName_), run_.Get());
}

UniqueFd DiskRunFolder::OpenMade(const std::string& name, WriteAt how, std::shared_ptr<MadeFile>& made,
                                 std::string& reason) {
    if (!IsBareFileName(name) || name.starts_with('.')) {
        reason = SystemReason(EINVAL);
        return {};
    }
    const auto found = made_.find(name);
    const bool reopen = found != made_.end() && how == WriteAt::Append;
    // A name the run made is reopened only as the very file made: one made again since is not written.
    UniqueFd fd = OpenFileAt(run_.Get(), name, found != made_.end() ? how : WriteAt::Create, reason);
    if (!fd.Valid()) return fd;
    const auto identity = IdentityOf(fd.Get());
    if (!identity || (found != made_.end() && found->second->Identity != *identity)) {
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

std::optional<StoreFailure> DiskRunFolder::Publish() {
    const std::string runName = RunFolderName(folderName_);
    const PublishFolders folders{.Extract = extract_.Get(),
                                 .Output = output_.Get(),
                                 .Run = run_.Get(),
                                 .RunName = runName,
                                 .OutputPath = outputPath_,
                                 .RunPath = outputPath_.substr(0, outputPath_.size() - folderName_.size()) + runName};
    // rsync's rule: after a failed write nothing is renamed into place and nothing is removed.
    if (writes_->Failure) return writes_->Failure;
    std::map<std::string, FileStamp> stamps;
    for (const auto& [name, made] : made_) stamps[name] = made->Stamp.Stamp();
    BegunPublishing begun = BeginPublishing(folders, owner_.TargetFileName, stamps, steps_);
    if (!begun.Record) return begun.Failure;
    // A folder moved aside during the run or its syncs (to keep the output it held) is not written
    // into: the run's folder, its publish record with it, goes as the hold is let go.
    if (!StillNames(app_.Get(), "Extract", extract_.Get()) || !StillNames(extract_.Get(), folderName_, output_.Get()))
        return StoreFailure{"publish", outputPath_, "moved during the run; its files were discarded"};
    published_ = true;
    return CompletePublishing(folders, *begun.Record,
                              ReadRecordAt(output_.Get(), kWrittenRecordName, RecordKind::Written), owner_.Target,
                              steps_, kept_);
}

FolderClaim ClaimDiskOutputFolder(const std::string& appFolder, const FolderOwner& owner, const FolderSteps& steps,
                                  const FileModes& modes, std::shared_ptr<WriteFaults> faults) {
    // The app folder is the user's choice, links and all; below it nothing is followed.
    UniqueFd app(::open(appFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!app.Valid()) return Refused(SystemFailure("open", appFolder, errno));
    const std::string extractPath = appFolder + "/Extract";
    UniqueFd extract = MakeFolderAt(app.Get(), "Extract");
    if (!extract.Valid()) {
        const int failed = errno;
        return Refused(FolderFailure(app.Get(), "Extract", extractPath, failed));
    }
    if (std::string notice = RefusalOf(extract.Get(), app.Get(), extractPath, false, modes); !notice.empty())
        return Refused(std::nullopt, std::move(notice));
    std::optional<FolderClaim> claim = ClaimFirstFolderOf<FolderClaim>(owner.FolderName, [&](const std::string& name) {
        return ClaimFolderNamed(app, extract, extractPath, name, owner, steps, modes, faults);
    });
    if (claim) return std::move(*claim);
    return Refused(StoreFailure{"create", extractPath + "/" + FolderNameAt(owner.FolderName, kMaxFoldersOfOneName + 1),
                                "too many folders of one name"});
}

}  // namespace redere6
