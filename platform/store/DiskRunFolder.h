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
#include "platform/store/OutputRecords.h"
#include "platform/store/PublishCalls.h"
#include "platform/store/RunMarks.h"

namespace redere6 {

// The folders a claim holds for its run, by descriptors, and where the output folder stands.
struct HeldFolders {
    UniqueFd App, Extract, Output, Lock, Run;
    std::string OutputPath;  // APP/Extract/<name>, as failures name it
    std::string Name;        // <name>
};

// What the claim read of the output folder under the lock, for the publishing: the stamps of its
// files, its written record, the files a user changed since, those moved aside already (by a
// publishing cut short that the claim completed), and the path of another target of the owner's
// file name whose output it holds (FolderHold::OutputOfAnotherPath).
struct ClaimReading {
    OutputReadings Readings;
    std::optional<OutputRecord> Written;
    std::vector<KeptEdit> Edited;
    std::vector<KeptEdit> Kept;
    std::string OutputOfAnotherPath;
};

// An output folder on disk held for one run: APP/Extract and Extract/<name> held by descriptors,
// the lock file of the folder locked, and the run's own folder Extract/.<name>.redere6-run where
// the run makes its files. Each file's stamp is taken from its bytes as they are written, and the
// first write that failed is kept: a folder that saw one publishes nothing. Gone without Publish,
// or once its publishing finished, it removes the run's folder.
class DiskRunFolder final : public FolderHold {
public:
    DiskRunFolder(HeldFolders folders, ClaimReading read, FolderOwner owner, PublishCalls calls, OwnRun own);
    ~DiskRunFolder() override;
    DiskRunFolder(const DiskRunFolder&) = delete;
    DiskRunFolder& operator=(const DiskRunFolder&) = delete;

    const std::string& FolderName() const override { return folders_.Name; }
    // APP/Extract/<name>/.
    const std::string& FolderPath() const override { return folderPath_; }
    // Made, written and closed relative to the run folder's descriptor by the calls, as OpenFileAt
    // opens; a name the run made is reopened only as the very file made, its stamp going on from
    // where it was.
    std::unique_ptr<TextFile> OpenFile(const std::string& name, WriteAt how, std::string& reason) override;
    bool WriteFile(const std::string& name, BytePieces pieces, std::string& reason) override;
    std::optional<StoreFailure> WriteFailure() const override { return writes_->Failure; }
    // As FolderHold::Publish, refused with the first failed write when there was one; a folder moved
    // from its name since the claim (Extract/ or the output folder), even while its files are being
    // synced, receives nothing.
    std::optional<StoreFailure> Publish(const PublishGate& mayMove) override;
    std::optional<StoreFailure> LeftToComplete() const override { return leftToComplete_; }
    std::vector<KeptEdit> EditedFiles() const override { return read_.Edited; }
    std::vector<KeptEdit> KeptFiles() const override { return read_.Kept; }
    bool HeldEarlierOutput() const override { return read_.Written.has_value(); }
    std::string OutputOfAnotherPath() const override { return read_.OutputOfAnotherPath; }

private:
    // The file `name` (a bare name, not one of the tool's own) of the run's folder, opened for
    // writing, and what the run made there; invalid, with the reason, otherwise.
    UniqueFd OpenMade(const std::string& name, WriteAt how, std::shared_ptr<MadeFile>& made, std::string& reason);
    PublishFolders Folders() const;
    // Has the owner record name this run's target in place of another path's whose output the
    // folder held; the failure when it could not.
    std::optional<StoreFailure> RecordTheOwnersPath() const;

    HeldFolders folders_;
    std::string folderPath_;
    ClaimReading read_;
    FolderOwner owner_;
    PublishCalls calls_;
    std::map<std::string, std::shared_ptr<MadeFile>> made_;
    std::shared_ptr<HeldWrites> writes_;
    std::optional<StoreFailure> leftToComplete_;
    bool published_ = false;
    // Whether the publishing finished whole; the copies it kept aside itself.
    bool whole_ = false;
    std::vector<KeptEdit> keptNow_;
    // The run, known to be going while the hold stands; its mark is in the run's folder.
    OwnRun own_;
};

}  // namespace redere6
