#include "platform/store/DiskRunFolder.h"

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/BareFileName.h"
#include "platform/FileAt.h"
#include "platform/store/RecordFiles.h"

namespace redere6 {

namespace {

// Why a publishing is not carried out when `name` inside `parentFd` (at `path`) no longer names the
// folder held open as `fd`: moved aside during the run (to keep the output it held), or a look at
// it failed; none while it stands.
std::optional<StoreFailure> MovedFrom(const PublishCalls& calls, int parentFd, const std::string& name, int fd,
                                      const std::string& path, const std::string& outputPath) {
    const Look<bool> stands = StillNames(parentFd, name.c_str(), fd, calls.StatusOpen, calls.Status);
    if (stands.Failed()) return SystemFailure("read", path, stands.Error());
    if (stands.Present() && *stands) return std::nullopt;
    return StoreFailure{"publish", outputPath, "moved during the run; its files were discarded"};
}

}  // namespace

DiskRunFolder::DiskRunFolder(HeldFolders folders, ClaimReading read, FolderOwner owner, PublishCalls calls, OwnRun own)
    : folders_(std::move(folders)),
      folderPath_(folders_.OutputPath + "/"),
      read_(std::move(read)),
      owner_(std::move(owner)),
      calls_(std::move(calls)),
      writes_(std::make_shared<HeldWrites>(HeldWrites{calls_, std::nullopt})),
      own_(std::move(own)) {}

DiskRunFolder::~DiskRunFolder() {
    // The files are closed by now; the lock goes last, with the descriptors, and the run is
    // known to have ended once its folder is gone. Its run has said what it kept aside by now, and
    // its folder is marked so first: a next claim that completes the publishing (left to it, or
    // its record left by a kill while the folder goes) does not say those copies again. A run
    // folder that cannot go keeps its mark, and the next claim removes it.
    if (!keptNow_.empty()) MarkSaid(Folders(), keptNow_);
    if (!published_ || whole_) LetGoOfRunFolder(Folders());
}

PublishFolders DiskRunFolder::Folders() const {
    const std::string runName = RunFolderName(folders_.Name);
    return {.Extract = folders_.Extract.Get(),
            .Output = folders_.Output.Get(),
            .Run = folders_.Run.Get(),
            .RunName = runName,
            .OutputPath = folders_.OutputPath,
            .RunPath = folders_.OutputPath.substr(0, folders_.OutputPath.size() - folders_.Name.size()) + runName,
            .RunMark = own_.MarkName(),
            .Calls = calls_};
}

std::optional<StoreFailure> DiskRunFolder::RecordTheOwnersPath() const {
    if (read_.OutputOfAnotherPath.empty()) return std::nullopt;
    const OwnerPlacing placed = PlaceOwnerRecord(calls_, folders_.Output.Get(), owner_, true);
    if (placed.State == OwnerPlacing::Status::Placed) return std::nullopt;
    return SystemFailure("write", folders_.OutputPath + "/" + kOwnerRecordName, placed.Error);
}

UniqueFd DiskRunFolder::OpenMade(const std::string& name, WriteAt how, std::shared_ptr<MadeFile>& made,
                                 std::string& reason) {
    if (!IsBareFileName(name) || name.starts_with('.')) {
        reason = SystemReason(EINVAL);
        return {};
    }
    const auto found = made_.find(name);
    const bool reopen = found != made_.end() && how == WriteAt::Append;
    OpenedFile opened =
        OpenFileAt(calls_, folders_.Run.Get(), name, found != made_.end() ? how : WriteAt::Create, reason);
    if (!opened.Fd.Valid()) return {};
    // A name the run made is reopened only as the very file made, not one put there since. A file
    // made anew (O_EXCL) is the run's own, whatever inode number the file system gave it.
    if (reopen && found->second->Identity != opened.Identity) {
        reason = "replaced since the run made it";
        return {};
    }
    // A file made anew starts a stamp of its own; one still open on the file it replaced keeps its own.
    if (!reopen) {
        made_[name] = std::make_shared<MadeFile>();
        made_[name]->Identity = opened.Identity;
    }
    made = made_[name];
    return std::move(opened.Fd);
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
        BeginPublishing(folders, owner_.TargetFileName, read_.Written, owner_.Target, stamps, read_.Readings);
    if (!begun.Plan) return begun.Failure;
    // A folder moved aside during the run or its syncs (to keep the output it held) is not written
    // into: the run's folder, its records with it, goes as the hold is let go. So does the run's
    // folder of a run stopped up to here: its publish record is not named yet, so neither a second
    // stop signal nor a kill from the first record written up to here leaves a publishing to
    // complete.
    const std::string& output = folders_.OutputPath;
    const std::string extract = output.substr(0, output.size() - folders_.Name.size() - 1);
    if (auto moved = MovedFrom(calls_, folders_.App.Get(), "Extract", folders_.Extract.Get(), extract, output))
        return moved;
    if (auto moved = MovedFrom(calls_, folders_.Extract.Get(), folders_.Name, folders_.Output.Get(), output, output))
        return moved;
    if (mayMove && !mayMove()) return std::nullopt;
    if (auto failure = CommitPublishing(folders)) return failure;
    // From here the records in the run's folder stay for the next claim, unless nothing changed.
    published_ = true;
    const std::size_t keptBefore = read_.Kept.size();
    const FinishedPublishing finished = FinishPublishing(folders, *begun.Plan, read_.Kept);
    published_ = finished.Moved || !finished.Failure;
    whole_ = !finished.Failure;
    keptNow_.assign(read_.Kept.begin() + static_cast<std::ptrdiff_t>(keptBefore), read_.Kept.end());
    // Whole or to be completed, the output is this run's now: so is the owner record's path. A record
    // left naming the other path is told as a last step: the next run names that path again.
    const std::optional<StoreFailure> unrecorded = published_ ? RecordTheOwnersPath() : std::nullopt;
    if (!finished.Failure) {
        leftToComplete_ = unrecorded;
        return std::nullopt;
    }
    if (!finished.Moved) return finished.Failure;
    // Done only once every file stands at its name: a record left to complete may follow.
    const std::size_t files = begun.Record->Names.size();
    if (finished.InPlace < files) {
        // What stands follows the reason, in the words both front ends give a failure.
        StoreFailure partly = *finished.Failure;
        partly.Reason += "; " + InPlaceText(finished.InPlace, files, read_.Written.has_value());
        return partly;
    }
    leftToComplete_ = finished.Failure;
    return std::nullopt;
}

}  // namespace redere6
