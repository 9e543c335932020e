#pragma once

#include <optional>
#include <string>
#include <utility>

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
    // How the folders, claims, run's files and publishings that follow call the file system: a test
    // stands in for one that fails a call (a write of a full disk, a close of a share gone away) or
    // numbers a file by its spelling, and sees each sync.
    void UsePublishCalls(PublishCalls calls) { calls_ = std::move(calls); }

private:
    std::optional<FileModes> modes_;
    PublishCalls calls_ = SystemPublishCalls();
};

}  // namespace redere6
