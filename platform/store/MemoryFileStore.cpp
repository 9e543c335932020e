/*
 * Keeps an in-memory store whose holds follow the disk store's claim and publish rules.
 * ClaimFolder tries "<name>", "<name>_2" and so on, skipping folders whose record belongs to
 * another target file name. A folder already in Held is reported InUse; otherwise its record is
 * made and a HeldMemoryFolder is returned. The hold writes into its own run_ map, apart from the
 * published Files, until Publish passes them to PublishInMemory. The hold stays in Held for as
 * long as it lives, and any failed open blocks its publishing.
 */
#include "platform/store/MemoryFileStore.h"

#include <cerrno>
#include <cstdint>
#include <span>

#include "platform/BareFileName.h"
#include "platform/store/MemoryPublishing.h"

namespace redere6 {

namespace {

// A line goes through AppendOneLine, while a clean line's bytes are appended as given. Both end
// with CRLF.
void AppendLine(std::string& sink, std::string_view line) {
    AppendOneLine(sink, line);
    sink += "\r\n";
}

void AppendCleanLine(std::string& sink, std::string_view line) {
    sink.append(line);
    sink += "\r\n";
}

}  // namespace

namespace {

class MemoryTextFile final : public TextFile {
public:
    explicit MemoryTextFile(std::string& sink) : sink_(sink) {}
    void WriteLine(std::string_view line) override { AppendLine(sink_, line); }
    void WriteCleanLine(std::string_view line) override { AppendCleanLine(sink_, line); }
    // There is nothing to flush: every line is already in the run's file.
    bool Close() override { return true; }

private:
    // This refers to the Bytes of an entry in the hold's run_ map. Map entries stay put while
    // other names are added, but the text file must not outlive the hold.
    std::string& sink_;
};

}  // namespace

bool MemoryFileStore::MakeFolders(const std::string&, const std::string&) { return true; }

namespace {

// The file a run makes or reopens; a name made anew gets a new identity.
void MakeOrReopen(MemoryFileStore::State& state, MemoryFile& file, WriteAt how) {
    // Append keeps bytes and identity only for a file that already has a nonzero identity.
    // Anything else is cleared and given the next identity. Example: Create "a" gets 5, Append "a"
    // keeps 5, and a second Create "a" clears it and gets 6.
    if (how == WriteAt::Append && file.Identity != 0) return;
    file.Bytes.clear();
    file.Identity = ++state.LastIdentity;
}

void AppendPieces(std::string& bytes, BytePieces pieces) {
    for (const std::span<const std::uint8_t> piece : pieces) bytes.append(piece.begin(), piece.end());
}

class HeldMemoryFolder final : public FolderHold {
public:
    HeldMemoryFolder(std::shared_ptr<MemoryFileStore::State> state, std::string path, std::string name,
                     FolderOwner owner)
        : state_(std::move(state)), path_(std::move(path)), name_(std::move(name)), owner_(std::move(owner)) {
        // While the path is in Held, ClaimFolder reports the folder InUse; the destructor erases
        // it.
        state_->Held.insert(path_);
        // As on disk: the path of another's output stays named until this run's replaces it.
        MemoryFileStore::State::FolderRecords& records = state_->Records.at(path_);
        // ClaimFolder has already made this record, so at() finds it. Written output of another
        // target's path keeps that path named; otherwise the record names this target at once.
        if (records.Written && records.OwnerPath != owner_.TargetPath)
            anotherPath_ = records.OwnerPath;
        else
            records.OwnerPath = owner_.TargetPath;
    }
    ~HeldMemoryFolder() override { state_->Held.erase(path_); }
    const std::string& FolderName() const override { return name_; }
    const std::string& FolderPath() const override { return path_; }
    std::unique_ptr<TextFile> OpenFile(const std::string& name, WriteAt how, std::string& reason) override {
        MemoryFile* file = FileOf(name, how, reason);
        return file ? std::make_unique<MemoryTextFile>(file->Bytes) : nullptr;
    }
    bool WriteFile(const std::string& name, BytePieces pieces, std::string& reason) override {
        MemoryFile* file = FileOf(name, WriteAt::Create, reason);
        if (file) AppendPieces(file->Bytes, pieces);
        return file != nullptr;
    }
    std::optional<StoreFailure> WriteFailure() const override { return failure_; }
    std::optional<StoreFailure> Publish(const PublishGate& mayMove) override {
        // A failed open or write refuses the publishing before anything moves.
        if (failure_) return failure_;
        bool refused = false;
        // `refused` tells whether the caller's gate said no, and a missing gate counts as yes.
        // Only a publishing that went through renames the record's owner path below.
        const PublishGate gate = [&] {
            refused = mayMove && !mayMove();
            return !refused;
        };
        auto failure = PublishInMemory(*state_, path_, run_, owner_, gate, kept_);
        if (!failure && !refused) state_->Records.at(path_).OwnerPath = owner_.TargetPath;
        return failure;
    }
    std::vector<KeptEdit> EditedFiles() const override { return edited_; }
    std::vector<KeptEdit> KeptFiles() const override { return kept_; }
    bool HeldEarlierOutput() const override { return heldEarlierOutput_; }
    std::string OutputOfAnotherPath() const override { return anotherPath_; }

private:
    MemoryFile* FileOf(const std::string& name, WriteAt how, std::string& reason) {
        // Names that are not bare, that start with '.', or whose path was refused are turned away.
        // A refused path gives EACCES and the others give EINVAL; for example ".x" gives EINVAL.
        if (!IsBareFileName(name) || name.starts_with('.') || state_->Refused.count(path_ + name)) {
            const int error = state_->Refused.count(path_ + name) ? EACCES : EINVAL;
            reason = SystemReason(error);
            // A failed open keeps the folder from publishing, as a failed write on disk does.
            if (!failure_) failure_ = SystemFailure("write", path_ + name, error);
            return nullptr;
        }
        // operator[] makes the entry on first use, and MakeOrReopen then decides whether it starts
        // fresh.
        MemoryFile& file = run_[name];
        MakeOrReopen(*state_, file, how);
        return &file;
    }

    std::shared_ptr<MemoryFileStore::State> state_;
    std::string path_, name_;
    FolderOwner owner_;
    std::map<std::string, MemoryFile> run_;
    // This initializer and heldEarlierOutput_ read state_, which is declared above them and so
    // already set. Both are computed once, at claim time.
    std::vector<KeptEdit> edited_ = EditedInMemory(*state_, path_);
    std::vector<KeptEdit> kept_;
    std::optional<StoreFailure> failure_;
    bool heldEarlierOutput_ = state_->Records.count(path_) != 0 && state_->Records.at(path_).Written.has_value();
    std::string anotherPath_;
};

}  // namespace

FolderClaim MemoryFileStore::ClaimFolder(const std::string& appFolder, const FolderOwner& given) {
    FolderOwner owner = given;
    // A target with no identity is looked up by its path; that stays none when nothing was planted
    // there.
    if (!owner.Target) owner.Target = IdentityOf(owner.TargetPath);
    // Both "APP" and "APP/" give "APP/Extract/".
    const std::string extract = appFolder + (appFolder.ends_with('/') ? "" : "/") + "Extract/";
    std::optional<FolderClaim> claim =
        ClaimFirstFolderOf<FolderClaim>(owner.FolderName, [&](const std::string& name) -> std::optional<FolderClaim> {
            const std::string path = extract + name + "/";
            // A folder another target file's runs wrote is that file's: one target, one folder.
            const auto record = state_->Records.find(path);
            // Returning nullopt moves on to the next name. For example, "out" owned by "a.txt"
            // sends a claim for "b.txt" to "out_2".
            if (record != state_->Records.end() && record->second.Owner != owner.TargetFileName) return std::nullopt;
            FolderClaim found;
            found.FolderName = name;
            // A held folder ends the search with InUse for that name; later names are not tried.
            if (state_->Held.count(path)) {
                found.State = FolderClaim::Status::InUse;
                return found;
            }
            // Whose it is, known from the claim on: another target's first run goes on, as on disk.
            state_->Records.try_emplace(path, State::FolderRecords{owner.TargetFileName, std::nullopt});
            found.State = FolderClaim::Status::Held;
            found.Hold = std::make_unique<HeldMemoryFolder>(state_, path, name, owner);
            return found;
        });
    if (claim) return std::move(*claim);
    FolderClaim refused;
    // The failure names the first name not looked for, "<name>_101".
    refused.Failure = StoreFailure{"create", extract + FolderNameAt(owner.FolderName, kMaxFoldersOfOneName + 1),
                                   "too many folders of one name"};
    Fail(*refused.Failure);
    return refused;
}

std::optional<FileIdentity> MemoryFileStore::IdentityOf(const std::string& path) const {
    const auto found = state_->Identities.find(path);
    if (found == state_->Identities.end()) return std::nullopt;
    return FileIdentity{kMemoryDevice, found->second};
}

std::unique_ptr<TextFile> MemoryFileStore::Open(const FilePlace& place, WriteAt mode) {
    if (state_->Refused.count(place.Path())) Fail(SystemFailure("write", place.Path(), EACCES));
    return FileStore::Open(place, mode);
}

bool MemoryFileStore::WritePieces(const FilePlace& place, BytePieces pieces) {
    if (state_->Refused.count(place.Path())) Fail(SystemFailure("write", place.Path(), EACCES));
    return FileStore::WritePieces(place, pieces);
}

}  // namespace redere6
