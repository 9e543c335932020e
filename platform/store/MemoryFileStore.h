#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/store/FileStore.h"
#include "platform/store/OutputRecords.h"

namespace redere6 {

// Keeps the files in memory, with the disk store's rules for output folders (a run's files apart
// until published, one folder per target file name, nothing published after a failure): for tests
// and for fuzzing whole runs. A publishing is planned by the code the disk store plans by
// (PlanPublishing), against the folder's written record with the stamps of what the run wrote, so
// it keeps aside, removes and refuses what the disk store does; a name some file lies beneath is a
// folder in the way. What it cannot follow: there are no descriptors, links, FIFOs, syncs or
// permissions, nothing moves a folder or changes a file during a publishing, and a publishing is
// never cut short, so none is left for a claim to complete; the records are kept as values, never
// damaged or of another version.
class MemoryFileStore final : public FileStore {
public:
    bool MakeFolders(const std::string& root, const std::string& relative) override;
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override;
    // A refused place fails as the system refuses it, with its error number.
    std::unique_ptr<TextFile> Open(const FilePlace& place, WriteAt mode) override;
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
        // What an output folder's records say on disk: whose it is, from its first claim on, and
        // what the last run published there; the path of the target whose output it holds (or that
        // of its last claim, while it holds none).
        struct FolderRecords {
            std::string Owner;
            std::optional<OutputRecord> Written;
            std::string OwnerPath = {};
        };
        std::map<std::string, FolderRecords> Records;  // by folder ("APP/Extract/<name>/")
    };

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace redere6
