#pragma once

#include <set>
#include <string>

#include "platform/store/FileStore.h"
#include "target/output/OutputBudget.h"

namespace redere6 {

// The files of one run: every byte stored counts against the run's write bound, and a line or a
// file that would pass it is left out whole. It keeps the paths of the files it made.
class BudgetedFileStore final : public FileStore {
public:
    BudgetedFileStore(FileStore& files, OutputBudget& budget) : files_(files), budget_(budget) {}

    bool MakeFolders(const std::string& root, const std::string& relative) override {
        return files_.MakeFolders(root, relative);
    }
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override {
        return files_.ClaimFolder(appFolder, owner);
    }
    bool Publish(FolderHold& hold, const PublishGate& mayMove = {}) override { return files_.Publish(hold, mayMove); }
    std::unique_ptr<TextFile> Open(const FilePlace& place, WriteAt mode) override;
    // A file left out counts as written: the run goes on as when the bound had not been met.
    bool WritePieces(const FilePlace& place, BytePieces pieces) override;
    std::optional<StoreFailure> TakeFailure() override { return files_.TakeFailure(); }

    // The files opened or written whole, each once however often it was opened.
    std::size_t FilesWritten() const { return written_.size(); }

private:
    FileStore& files_;
    OutputBudget& budget_;
    std::set<std::string> written_;
};

// The run's script: its lines are content, written only while the budget lets the run add more.
std::unique_ptr<TextFile> ContentLinesOnly(std::unique_ptr<TextFile> file, OutputBudget& budget);

// The bytes a line takes in a file: its bytes as OneLine writes them and CR LF.
std::size_t StoredLength(std::string_view line);

}  // namespace redere6
