#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FolderClaim.h"
#include "platform/UniqueFd.h"

namespace redere6 {

// An output folder on disk held for one run: APP/Extract and Extract/<name> held by descriptors,
// the lock file of the folder locked, and the run's own folder Extract/.<name>.redere6-run where
// the run makes its files. Gone without Publish, it removes the run's folder.
class DiskRunFolder {
public:
    // `outputPath` names the output folder in failures: APP/Extract/<name>.
    DiskRunFolder(UniqueFd app, UniqueFd extract, UniqueFd output, UniqueFd lock, UniqueFd run, std::string outputPath,
                  std::string folderName, FolderOwner owner, FolderSteps steps, std::vector<KeptEdit> edited);
    ~DiskRunFolder();
    DiskRunFolder(const DiskRunFolder&) = delete;
    DiskRunFolder& operator=(const DiskRunFolder&) = delete;

    const std::string& FolderName() const { return folderName_; }
    // The run's folder, where every file of the run is made.
    int RunFd() const { return run_.Get(); }
    // A file the run made, and what it is: a later open of the name must find that very file.
    void Made(const std::string& name, FileIdentity identity) { made_[name] = identity; }
    std::optional<FileIdentity> MadeAs(const std::string& name) const;
    // As FolderHold::Publish; a folder moved from its name since the claim (Extract/ or the output
    // folder) receives nothing.
    std::optional<StoreFailure> Publish();
    // As FolderHold::EditedFiles.
    const std::vector<KeptEdit>& EditedFiles() const { return edited_; }

private:
    UniqueFd app_, extract_, output_, lock_, run_;
    std::string outputPath_;
    std::string folderName_;
    FolderOwner owner_;
    FolderSteps steps_;
    std::map<std::string, FileIdentity> made_;
    std::vector<KeptEdit> edited_;
    bool published_ = false;
};

// What claiming gave on disk.
struct DiskClaim {
    FolderClaim::Status State = FolderClaim::Status::Refused;
    std::unique_ptr<DiskRunFolder> Folder;
    std::optional<StoreFailure> Failure;
    std::string Notice;
    std::string FolderName;
};

// Claims the output folder of the owner inside APP/Extract, without waiting: Extract/ and the
// folder are made when missing and opened without following a link; either is refused (with a
// notice) when someone other than the user or root owns or may write it, and the folder when a
// file system is mounted on it. A folder whose record names another target file is that file's:
// the next name ("<name>_2" ...) is tried. The lock file in the folder is locked; InUse when
// another run holds it. A publishing an earlier run left unfinished is completed (or, when a name
// it would move a file to is taken by a folder or another non-regular file, dropped with a notice),
// and a run's folder left by a run that was killed is removed, before the new run's folder is made.
// The files the folder's record names that a user changed since are found then (EditedFiles).
DiskClaim ClaimDiskOutputFolder(const std::string& appFolder, const FolderOwner& owner, const FolderSteps& steps);

// Whether a folder is a mount point, by what the system reports: its device differs from its
// parent's, or the system marks it as the root of a mount.
bool IsMountPoint(std::uint64_t folderDevice, std::uint64_t parentDevice, bool markedMountRoot);

}  // namespace redere6
