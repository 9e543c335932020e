#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/store/DiskTextFile.h"
#include "platform/store/FileStore.h"
#include "platform/store/FolderLock.h"
#include "platform/store/PublishCalls.h"

namespace redere6 {

// The output folders on disk: each claimed and held as a DiskRunFolder (ClaimDiskOutputFolder),
// through which alone its files are written.
class DiskFileStore final : public FileStore {
public:
    bool MakeFolders(const std::string& root, const std::string& relative) override;
    // Holds the folder by a lock file inside it, which keeps out the runs of other processes too.
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override;
    // How the claims that follow set and read modes: a test stands in for a file system that
    // keeps no permissions. The system's by the publish calls unless it does.
    void UseFileModes(FileModes modes) { modes_ = std::move(modes); }
    // How the claims and publishings that follow call the file system: a test stands in for one
    // that fails a call or numbers a file by its spelling, and sees each sync.
    void UsePublishCalls(PublishCalls calls) { calls_ = std::move(calls); }
    // For tests: the nth write (a text file's block, a piece of bytes) or the nth close from now, in
    // any folder the store holds, fails with `error`, as a full disk or a share gone away fails it.
    using Step = WriteFaults::Step;
    void FailStep(Step step, long nth, int error) { faults_->FailStep(step, nth, error); }

private:
    std::optional<FileModes> modes_;
    PublishCalls calls_ = SystemPublishCalls();
    std::shared_ptr<WriteFaults> faults_ = std::make_shared<WriteFaults>();
};

}  // namespace redere6
