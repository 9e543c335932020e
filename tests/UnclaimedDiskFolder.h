#pragma once

// A folder on disk held without a claim: its files are written straight into it, by the calls a
// claimed folder writes its run's files with (never through a link, only ever a regular file), the
// system's unless a test stands in for one that fails a write or a close. For tests of how one file
// is written, apart from a store's claims and publishing.

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/UniqueFd.h"
#include "platform/store/DiskTextFile.h"
#include "platform/store/FileStore.h"
#include "platform/store/FolderClaim.h"
#include "platform/store/PublishCalls.h"
#include "platform/store/StoreFailure.h"

namespace testsupport {

class UnclaimedDiskFolder final : public redere6::FolderHold {
public:
    // The folder at `path` (with or without a "/" after it), which stands already, opened now; its
    // files made, written and closed by `calls`.
    explicit UnclaimedDiskFolder(const std::string& path, redere6::PublishCalls calls = redere6::SystemPublishCalls())
        : path_(path.ends_with('/') ? path : path + "/"),
          name_(std::filesystem::path(path_).parent_path().filename().string()),
          folder_(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          writes_(std::make_shared<redere6::HeldWrites>(redere6::HeldWrites{std::move(calls), std::nullopt})) {}

    const std::string& FolderName() const override { return name_; }
    const std::string& FolderPath() const override { return path_; }
    std::unique_ptr<redere6::TextFile> OpenFile(const std::string& name, redere6::WriteAt how,
                                                std::string& reason) override {
        redere6::UniqueFd fd = Open(name, how, reason);
        if (!fd.Valid()) return nullptr;
        return redere6::DiskTextFileOn(std::move(fd), std::make_shared<redere6::MadeFile>(), writes_, path_ + name);
    }
    bool WriteFile(const std::string& name, redere6::BytePieces pieces, std::string& reason) override {
        redere6::UniqueFd fd = Open(name, redere6::WriteAt::Create, reason);
        if (!fd.Valid()) return false;
        redere6::MadeFile made;
        return redere6::WritePiecesOn(std::move(fd), pieces, made, *writes_, path_ + name, reason);
    }
    std::optional<redere6::StoreFailure> WriteFailure() const override { return writes_->Failure; }
    // The files stand where they were written already: nothing is moved.
    std::optional<redere6::StoreFailure> Publish(const redere6::PublishGate&) override { return writes_->Failure; }

private:
    redere6::UniqueFd Open(const std::string& name, redere6::WriteAt how, std::string& reason) {
        if (folder_.Valid()) return std::move(redere6::OpenFileAt(writes_->Calls, folder_.Get(), name, how, reason).Fd);
        reason = redere6::SystemReason(ENOENT);
        return redere6::UniqueFd();
    }

    std::string path_, name_;
    redere6::UniqueFd folder_;
    std::shared_ptr<redere6::HeldWrites> writes_;
};

}  // namespace testsupport
