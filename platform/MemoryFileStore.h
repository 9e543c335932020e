#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/FileStore.h"

namespace redere6 {

// Keeps the files in memory, with the disk store's rules for output folders (a run's files apart
// until published, one folder per target file name, only recorded files removed, the target
// kept, nothing published after a failure): for tests and for fuzzing whole runs.
class MemoryFileStore final : public FileStore {
public:
    bool MakeFolders(const std::string& root, const std::string& relative) override;
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override;
    // A refused place fails as the system refuses it, with its error number.
    std::unique_ptr<TextFile> Open(const FilePlace& place, Mode mode) override;
    bool WritePieces(const FilePlace& place, BytePieces pieces) override;

    // The files published.
    const std::map<std::string, std::string>& Files() const { return state_->Files; }
    // Puts a file made anew at `path` as no run puts one (a user's own file), for tests.
    void Plant(const std::string& path, std::string bytes) {
        state_->Files[path] = std::move(bytes);
        state_->Identities[path] = ++state_->LastIdentity;
    }
    // Paths that refuse to open ("Permission denied"), to test write failures.
    void Refuse(const std::string& path) { state_->Refused.insert(path); }
    // What a file of the store is, as a disk file's device and inode are: each file made anew has
    // an identity of its own, which a publishing keeps.
    std::optional<FileIdentity> IdentityOf(const std::string& path) const;

    // What the store holds; shared with the holds, which may outlive the store.
    struct State {
        std::map<std::string, std::string> Files;
        std::map<std::string, std::uint64_t> Identities;  // of Files, by path
        std::uint64_t LastIdentity = 0;
        std::set<std::string> Refused;
        // The folders held ("APP/Extract/<name>/").
        std::set<std::string> Held;
        // Per folder a run published: the target file name and the names it wrote.
        std::map<std::string, std::pair<std::string, std::set<std::string>>> Records;
    };

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace redere6
