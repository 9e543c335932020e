#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/store/FileStore.h"

namespace testsupport {

// A store that hands every call to the store beneath it: a test's store overrides only the calls it
// watches or changes.
class StoreOver : public redere6::FileStore {
public:
    explicit StoreOver(redere6::FileStore& beneath) : beneath_(beneath) {}

    bool MakeFolders(const std::string& root, const std::string& relative) override {
        return beneath_.MakeFolders(root, relative);
    }
    redere6::FolderClaim ClaimFolder(const std::string& appFolder, const redere6::FolderOwner& owner) override {
        return beneath_.ClaimFolder(appFolder, owner);
    }
    std::unique_ptr<redere6::TextFile> Open(const redere6::FilePlace& place, redere6::WriteAt mode) override {
        return beneath_.Open(place, mode);
    }
    bool WritePieces(const redere6::FilePlace& place, redere6::BytePieces pieces) override {
        return beneath_.WritePieces(place, pieces);
    }
    bool Publish(redere6::FolderHold& hold, const redere6::PublishGate& mayMove = {}) override {
        return beneath_.Publish(hold, mayMove);
    }
    std::optional<redere6::StoreFailure> TakeFailure() override { return beneath_.TakeFailure(); }

private:
    redere6::FileStore& beneath_;
};

}  // namespace testsupport
