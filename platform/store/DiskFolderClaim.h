#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/UniqueFd.h"
#include "platform/store/DiskPublishing.h"
#include "platform/store/DiskTextFile.h"
#include "platform/store/FolderClaim.h"
#include "platform/store/FolderLock.h"
#include "platform/store/OutputRecords.h"
#include "platform/store/PublishCalls.h"
#include "platform/store/RunMarks.h"

namespace redere6 {

// An output folder on disk held for one run: APP/Extract and Extract/<name> held by descriptors,
// the lock file of the folder locked, and the run's own folder Extract/.<name>.redere6-run where
// the run makes its files. Each file's stamp is taken from its bytes as they are written, and the
// first write that failed is kept: a folder that saw one publishes nothing. Gone without Publish,
// it removes the run's folder.
class DiskRunFolder final : public FolderHold {
public:
    // `outputPath` names the output folder in failures: APP/Extract/<name>.
    DiskRunFolder(UniqueFd app, UniqueFd extract, UniqueFd output, UniqueFd lock, UniqueFd run, std::string outputPath,
                  std::string folderName, FolderOwner owner, FolderSteps steps, PublishCalls calls,
                  OutputReadings readings, std::optional<OutputRecord> written, std::vector<KeptEdit> edited,
                  std::vector<KeptEdit> kept, std::shared_ptr<WriteFaults> faults, OwnRun own);
    ~DiskRunFolder() override;
    DiskRunFolder(const DiskRunFolder&) = delete;
    DiskRunFolder& operator=(const DiskRunFolder&) = delete;

    const std::string& FolderName() const override { return folderName_; }
    // APP/Extract/<name>/.
    const std::string& FolderPath() const override { return folderPath_; }
    // Made and written relative to the run folder's descriptor as OpenFileAt does; a name the run
    // made is reopened only as the very file made, its stamp going on from where it was.
    std::unique_ptr<TextFile> OpenFile(const std::string& name, WriteAt how, std::string& reason) override;
    bool WriteFile(const std::string& name, BytePieces pieces, std::string& reason) override;
    std::optional<StoreFailure> WriteFailure() const override { return writes_->Failure; }
    // As FolderHold::Publish, refused with the first failed write when there was one; a folder moved
    // from its name since the claim (Extract/ or the output folder), even while its files are being
    // synced, receives nothing.
    std::optional<StoreFailure> Publish(const PublishGate& mayMove) override;
    std::optional<StoreFailure> LeftToComplete() const override { return leftToComplete_; }
    std::vector<KeptEdit> EditedFiles() const override { return edited_; }
    std::vector<KeptEdit> KeptFiles() const override { return kept_; }

private:
    // The file `name` (a bare name, not one of the tool's own) of the run's folder, opened for
    // writing, and what the run made there; invalid, with the reason, otherwise.
    UniqueFd OpenMade(const std::string& name, WriteAt how, std::shared_ptr<MadeFile>& made, std::string& reason);
    PublishFolders Folders() const;

    UniqueFd app_, extract_, output_, lock_, run_;
    std::string outputPath_, folderPath_;
    std::string folderName_;
    FolderOwner owner_;
    FolderSteps steps_;
    PublishCalls calls_;
    // What the claim read of the output folder's files, for the publishing.
    OutputReadings readings_;
    // The folder's written record as the claim read it under the lock, for the publishing.
    std::optional<OutputRecord> written_;
    std::map<std::string, std::shared_ptr<MadeFile>> made_;
    std::vector<KeptEdit> edited_;
    std::vector<KeptEdit> kept_;
    std::shared_ptr<HeldWrites> writes_;
    std::optional<StoreFailure> leftToComplete_;
    bool published_ = false;
    // The run, known to be going while the hold stands; its mark is in the run's folder.
    OwnRun own_;
};

// Claims the output folder of the owner inside APP/Extract, without waiting: Extract/ and the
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
// known to have ended (RunMarks): one whose run may be going still, whose run cannot be told (made
// on another host, or naming no run, as those an earlier version left) refuses the run, naming the
// folder; an empty one goes. Then the new run's folder is made (0700), its mark in it from the
// first. Then an owner record that does not name the owner yet is written (one that cannot be is
// said in the notice, and the run goes on), and the temporary owner files and run folders of runs
// that ended while placing one are removed (SweepLeftOwnerFiles, SweepLeftRunFolders). A lock file and an owner record
// the claim made are removed when the claim is refused. The written record read under the lock is kept by the hold for
// the publishing, and the files it names that a user changed since are found then (EditedFiles). Claim and publishing
// call the file system through `calls`; the held folder's files meet the faults a test injects (none unless it does).
FolderClaim ClaimDiskOutputFolder(const std::string& appFolder, const FolderOwner& owner, const FolderSteps& steps,
                                  const FileModes& modes = SystemFileModes(),
                                  const PublishCalls& calls = SystemPublishCalls(),
                                  std::shared_ptr<WriteFaults> faults = std::make_shared<WriteFaults>());

// Whether a folder is a mount point, by what the system reports: its device differs from its
// parent's, or the system marks it as the root of a mount.
bool IsMountPoint(std::uint64_t folderDevice, std::uint64_t parentDevice, bool markedMountRoot);

}  // namespace redere6
