/*
 * Turns the store's writes into files, either on disk inside held folders reached by descriptor or
 * in a shared in-memory State. FileStore routes each FilePlace to its held folder or to OpenPath
 * and WritePath, and keeps only the first failure, which then blocks every Publish. On disk,
 * DiskTextFile gathers lines into 64 KiB blocks, and every write and close passes through Put and
 * Shut, where an injected fault can stand in for the system's error. The memory store keeps a
 * run's files apart until Publish moves them under their paths, putting user files aside and
 * leaving the target alone.
 */
#include "platform/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/BareFileName.h"
#include "platform/DiskFolderClaim.h"
#include "platform/FileAt.h"
#include "platform/UniqueFd.h"

namespace redere6 {

// Reserving the line's size is only a first guess: spelling out CR or LF lengthens the text, and
// dropping NUL shortens it.
std::string OneLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    AppendOneLine(out, line);
    return out;
}

// A line with no CR, LF or NUL is appended whole. Otherwise each CR becomes <CR>, each LF becomes
// <LF> and each NUL is dropped, so "a\r\nb" gives "a<CR><LF>b".
void AppendOneLine(std::string& out, std::string_view line) {
    if (!ChangedByOneLine(line)) {
        out.append(line);
        return;
    }
    for (char c : line) {
        if (c == '\r')
            out += "<CR>";
        else if (c == '\n')
            out += "<LF>";
        else if (c != '\0')
            out.push_back(c);
    }
}

bool ChangedByOneLine(std::string_view line) {
    // Only a byte below 14 can be CR, LF or NUL, and nearly no line holds one: the least byte is
    // found first, in a loop the compiler runs many bytes at a time, and only a line that holds
    // such a byte is searched.
    unsigned char least = 0xFF;
    // For example, "ab\tc" has least byte 9, below 14, so it is searched for the three bytes, none
    // is found, and the line counts as unchanged.
    for (const char c : line) least = std::min(least, static_cast<unsigned char>(c));
    const auto holds = [line](char c) { return std::memchr(line.data(), c, line.size()) != nullptr; };
    return least < 14 && (holds('\r') || holds('\n') || holds('\0'));
}

// After OneLine has spelled out CR and LF and dropped NUL, every other byte below 0x20 and DEL
// become '?', so "a\tb" gives "a?b". Bytes of 0x80 and up stay as they are.
std::string ProjectLineText(std::string_view text) {
    std::string line = OneLine(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return line;
}

// The pieces are text from start up to ends[0], then from ends[0] up to ends[1], and so on, each
// passed as it stands. With start 0 and ends {4, 7} over "abc\ndef", they are "abc\n" and "def".
void TextFile::WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) {
    for (const std::size_t end : ends) {
        WriteCleanLine(text.substr(start, end - start));
        start = end;
    }
}

namespace {

// Every line ends in CR LF on any platform. A CR, LF or NUL inside the line is spelled out first,
// so one call adds exactly one line.
void AppendLine(std::string& sink, std::string_view line) {
    AppendOneLine(sink, line);
    sink += "\r\n";
}

// A clean line is appended without the scan, so a CR or LF in it reaches the file as it stands.
void AppendCleanLine(std::string& sink, std::string_view line) {
    sink.append(line);
    sink += "\r\n";
}

}  // namespace

// Lines reach the file in blocks: a call per line would cost more than the line's bytes. The first
// write or close that fails reaches the store with the file's path and the system's reason, and
// nothing more is written to the file.
class DiskFileStore::DiskTextFile final : public TextFile {
public:
    DiskTextFile(DiskFileStore& store, std::FILE* file, std::string path)
        : store_(store), file_(file), path_(std::move(path)) {}
    ~DiskTextFile() override { Close(); }
    // Once a write has failed, later lines are dropped. The block is handed on as soon as it
    // reaches 64 KiB, so a line waits at most until that point or until Close.
    void WriteLine(std::string_view line) override {
        if (failed_) return;
        AppendLine(buffer_, line);
        if (buffer_.size() >= kBlockBytes) Flush();
    }
    void WriteCleanLine(std::string_view line) override {
        if (failed_) return;
        AppendCleanLine(buffer_, line);
        if (buffer_.size() >= kBlockBytes) Flush();
    }
    // failed_ is checked before each line, so a flush that fails midway drops the lines still to
    // come.
    void WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) override {
        for (const std::size_t end : ends) {
            if (failed_) return;
            AppendCleanLine(buffer_, text.substr(start, end - start));
            if (buffer_.size() >= kBlockBytes) Flush();
            start = end;
        }
    }
    // A second Close finds file_ null and only reports whether anything failed. The buffer is
    // flushed before the stream is shut, and a failed close is reported like a failed write.
    bool Close() override {
        if (!file_) return !failed_;
        Flush();
        const int closed = store_.Shut(file_);
        file_ = nullptr;
        if (closed != 0) Failed(closed);
        return !failed_;
    }

private:
    // std::size_t{64} << 10 is 65536 bytes.
    static constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

    // The buffer is cleared even when the write failed, so bytes that failed are not tried again.
    void Flush() {
        if (!failed_ && !buffer_.empty())
            if (const int error = store_.Put(file_, buffer_.data(), buffer_.size()); error != 0) Failed(error);
        buffer_.clear();
    }
    // Only this file's first failure reaches the store, named with the file's path; failed_ then
    // silences every later write.
    void Failed(int error) {
        if (!failed_) store_.Fail(SystemFailure("write", path_, error));
        failed_ = true;
    }

    DiskFileStore& store_;
    std::FILE* file_;
    std::string path_;
    std::string buffer_;
    bool failed_ = false;
};

namespace {

// Writes straight into a string owned elsewhere, with the disk file's line rules but with no block
// and no failure.
class MemoryTextFile final : public TextFile {
public:
    explicit MemoryTextFile(std::string& sink) : sink_(sink) {}
    void WriteLine(std::string_view line) override { AppendLine(sink_, line); }
    void WriteCleanLine(std::string_view line) override { AppendCleanLine(sink_, line); }
    bool Close() override { return true; }

private:
    std::string& sink_;
};

}  // namespace

// Keeps the first failure and ignores the rest. It returns false so that a caller can end with
// return Fail(...).
bool FileStore::Fail(StoreFailure failure) {
    if (!failure_) failure_ = std::move(failure);
    return false;
}

// A place in a held folder is opened by that folder, and any other by OpenPath, which in this base
// class always refuses. A null file is recorded as a write failure carrying the reason the opener
// gave.
std::unique_ptr<TextFile> FileStore::Open(const FilePlace& place, Mode mode) {
    std::string reason;
    std::unique_ptr<TextFile> file =
        place.Folder ? place.Folder->OpenFile(place.Name, mode, reason) : OpenPath(place.Name, mode, reason);
    if (!file) Fail({"write", place.Path(), reason});
    return file;
}

bool FileStore::WritePieces(const FilePlace& place, BytePieces pieces) {
    std::string reason;
    if (place.Folder ? place.Folder->WriteFile(place.Name, pieces, reason) : WritePath(place.Name, pieces, reason))
        return true;
    return Fail({"write", place.Path(), reason});
}

bool FileStore::Publish(FolderHold& hold, const PublishGate& mayMove) {
    // rsync's rule: after a failure nothing is renamed into place and nothing is removed.
    if (failure_) return false;
    // The hold's own failure is recorded too, so a later Publish of another folder is refused as
    // well.
    if (auto failed = hold.Publish(mayMove)) return Fail(std::move(*failed));
    return true;
}

std::unique_ptr<TextFile> FileStore::OpenPath(const std::string&, Mode, std::string& reason) {
    reason = "outside every held folder";
    return nullptr;
}

bool FileStore::WritePath(const std::string&, BytePieces, std::string& reason) {
    reason = "outside every held folder";
    return false;
}

bool DiskFileStore::MakeFolders(const std::string& root, const std::string& relative) {
    // Root and every missing folder above it, links followed: the user chose it.
    std::filesystem::path made;
    // A path iterates as its root, then each name. For "/a/b", "/" is skipped and "/a" and then
    // "/a/b" are made unless they are already folders.
    for (const std::filesystem::path& part : std::filesystem::path(root)) {
        made /= part;
        if (part.empty() || part == made.root_path()) continue;
        std::error_code error;
        if (std::filesystem::is_directory(made, error)) continue;
        if (!MakeFolderAt(AT_FDCWD, made.string()).Valid()) {
            const int failed = errno;
            return Fail(FolderFailure(AT_FDCWD, made.string(), made.string(), failed));
        }
    }
    // Below root, each folder is made or opened from the one before, never through a link.
    UniqueFd folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return Fail(SystemFailure("create", root, errno));
    std::string path = root;
    // relative is split at '/' and empty parts are skipped, so "x//y/" makes x and then y. A "."
    // or ".." part is refused with EINVAL, so the walk cannot climb out of root.
    for (std::size_t start = 0; start < relative.size();) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (part == "." || part == "..") return Fail(SystemFailure("create", path + "/" + part, EINVAL));
        path += "/" + part;
        // Each part is made or opened relative to the folder before it, and the walk moves on only
        // once it is open.
        UniqueFd inner = MakeFolderAt(folder.Get(), part);
        if (!inner.Valid()) {
            const int failed = errno;
            return Fail(FolderFailure(folder.Get(), part, path, failed));
        }
        folder = std::move(inner);
    }
    return true;
}

namespace {

// The folder part of a path ("A/B/") and its file name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    // A path without '/' lies in the current folder: "log.txt" gives {"./", "log.txt"}, and
    // "a/b.txt" gives {"a/", "b.txt"}.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A file outside every held folder, reached through its folder opened by path, never through a
// link at the file's place.
UniqueFd OpenPathFile(const std::string& path, WriteAt how, std::string& reason) {
    const auto [folder, name] = SplitPath(path);
    // The folder itself is opened by path with links followed. Only the file's own name is then
    // opened relative to it.
    const UniqueFd parent(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.Valid()) {
        reason = SystemReason(errno);
        return {};
    }
    return OpenFileAt(parent.Get(), name, how, reason);
}

}  // namespace

// A held disk folder: every file is made, reopened and written by bare name inside the run's own
// folder, relative to its descriptor; what fails to be written reaches the store that claimed it.
class DiskFileStore::DiskFolderHold final : public FolderHold {
public:
    // path_ ends in '/', so a file's path in failure messages is path_ + name.
    DiskFolderHold(std::unique_ptr<DiskRunFolder> folder, DiskFileStore& store)
        : folder_(std::move(folder)), store_(store), path_(folder_->OutputPath() + "/") {}
    const std::string& FolderName() const override { return folder_->FolderName(); }
    const std::string& FolderPath() const override { return path_; }
    std::unique_ptr<TextFile> OpenFile(const std::string& name, WriteAt how, std::string& reason) override {
        // The run folder opens the file by name and the store wraps the descriptor. When the open
        // fails, reason stays as the folder set it.
        return store_.TextFileOn(folder_->OpenFile(name, how, reason), how, path_ + name, reason);
    }
    bool WriteFile(const std::string& name, BytePieces pieces, std::string& reason) override {
        return store_.WritePiecesOn(folder_->OpenFile(name, WriteAt::Create, reason), pieces, path_ + name, reason);
    }
    std::optional<StoreFailure> Publish(const PublishGate& mayMove) override { return folder_->Publish(mayMove); }
    std::optional<StoreFailure> LeftToComplete() const override { return folder_->LeftToComplete(); }
    std::vector<KeptEdit> EditedFiles() const override { return folder_->EditedFiles(); }
    std::vector<KeptEdit> KeptFiles() const override { return folder_->KeptFiles(); }

private:
    std::unique_ptr<DiskRunFolder> folder_;
    DiskFileStore& store_;
    std::string path_;
};

// The stream takes the descriptor over only once fdopen succeeds, and fd gives it up at that
// point. When fdopen fails, fd still owns it and closes it.
std::unique_ptr<TextFile> DiskFileStore::TextFileOn(UniqueFd fd, WriteAt how, const std::string& path,
                                                    std::string& reason) {
    if (!fd.Valid()) return nullptr;
    std::FILE* file = ::fdopen(fd.Get(), how == WriteAt::Create ? "wb" : "ab");
    if (!file) {
        reason = SystemReason(errno);
        return nullptr;
    }
    fd.Release();
    return std::make_unique<DiskTextFile>(*this, file, path);
}

// The stream is shut even after a write failed, and a write error is kept over a close error. Any
// error is both put in reason and recorded in the store.
bool DiskFileStore::WritePiecesOn(UniqueFd fd, BytePieces pieces, const std::string& path, std::string& reason) {
    if (!fd.Valid()) return false;
    std::FILE* file = ::fdopen(fd.Get(), "wb");
    if (!file) {
        reason = SystemReason(errno);
        return false;
    }
    fd.Release();
    int failed = 0;
    for (const std::span<const std::uint8_t> piece : pieces) {
        // An empty piece may have no storage at all: nothing is handed to fwrite for it.
        if (!piece.empty() && (failed = Put(file, piece.data(), piece.size())) != 0) break;
    }
    const int closed = Shut(file);
    if (failed == 0) failed = closed;
    if (failed == 0) return true;
    reason = SystemReason(failed);
    return Fail(SystemFailure("write", path, failed));
}

namespace {

// The error of a stream call that failed: errno, or EIO when the call left none.
int StreamError() { return errno != 0 ? errno : EIO; }

}  // namespace

// An injected fault stands in for the write without touching the file. errno is cleared first so
// that a short fwrite that sets no errno is reported as EIO.
int DiskFileStore::Put(std::FILE* file, const void* bytes, std::size_t size) {
    if (const int injected = Injected(Step::Write)) return injected;
    errno = 0;
    return std::fwrite(bytes, 1, size, file) == size ? 0 : StreamError();
}

// The stream is closed even when a fault is injected at Close, and a real close error is returned
// before the injected one.
int DiskFileStore::Shut(std::FILE* file) {
    const int injected = Injected(Step::Close);
    errno = 0;
    if (std::fclose(file) != 0) return StreamError();
    return injected;
}

// Left counts only matching steps down, and the one that brings it to zero fails once with Error.
// With Left 2 at Write, the second Put fails and every later one succeeds.
int DiskFileStore::Injected(Step step) {
    if (fault_.Left <= 0 || fault_.At != step || --fault_.Left != 0) return 0;
    return fault_.Error;
}

// The disk claim is copied field by field. A held folder is wrapped so its files are written
// through this store, and a claim failure becomes the store's failure.
FolderClaim DiskFileStore::ClaimFolder(const std::string& appFolder, const FolderOwner& owner) {
    DiskClaim disk = ClaimDiskOutputFolder(appFolder, owner, steps_, modes_, calls_);
    FolderClaim claim;
    claim.State = disk.State;
    claim.Failure = disk.Failure;
    claim.Notice = std::move(disk.Notice);
    claim.FolderName = disk.FolderName;
    if (disk.Folder) claim.Hold = std::make_unique<DiskFolderHold>(std::move(disk.Folder), *this);
    if (claim.Failure) Fail(*claim.Failure);
    return claim;
}

std::unique_ptr<TextFile> DiskFileStore::OpenPath(const std::string& path, Mode mode, std::string& reason) {
    return TextFileOn(OpenPathFile(path, mode, reason), mode, path, reason);
}

bool DiskFileStore::WritePath(const std::string& path, BytePieces pieces, std::string& reason) {
    return WritePiecesOn(OpenPathFile(path, WriteAt::Create, reason), pieces, path, reason);
}

// Memory folders need no making: holding a claim is enough.
bool MemoryFileStore::MakeFolders(const std::string&, const std::string&) { return true; }

namespace {

// Memory files' identities stand apart from every disk file's.
constexpr std::uint64_t kMemoryDevice = ~std::uint64_t{0};

// Identity 0 means not yet made, so MakeOrReopen gives such a file a fresh identity even when
// asked to Append.
struct MemoryFile {
    std::string Bytes;
    std::uint64_t Identity = 0;
};

// The file a run makes or reopens; a name made anew gets a new identity.
void MakeOrReopen(MemoryFileStore::State& state, MemoryFile& file, WriteAt how) {
    // Append keeps a file this run already made. Create, or a first Append, empties it and takes
    // the next identity, so a file made anew looks like a different file.
    if (how == WriteAt::Append && file.Identity != 0) return;
    file.Bytes.clear();
    file.Identity = ++state.LastIdentity;
}

// Pieces are appended in order, and an empty piece adds nothing.
void AppendPieces(std::string& bytes, BytePieces pieces) {
    for (const std::span<const std::uint8_t> piece : pieces) bytes.append(piece.begin(), piece.end());
}

// One run's view of a memory folder: written files stay in run_ and reach the shared state only on
// Publish. While the hold lives, its path is in Held, so a second claim of the folder finds it in
// use.
class HeldMemoryFolder final : public FolderHold {
public:
    HeldMemoryFolder(std::shared_ptr<MemoryFileStore::State> state, std::string path, std::string name,
                     FolderOwner owner)
        : state_(std::move(state)), path_(std::move(path)), name_(std::move(name)), owner_(std::move(owner)) {
        state_->Held.insert(path_);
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
    // A gate that says no leaves everything in place and is no failure. Otherwise the files the
    // last publish wrote and this run did not are removed, except the target. Then each file this
    // run wrote takes its name, and the record names this target file as owner.
    std::optional<StoreFailure> Publish(const PublishGate& mayMove) override {
        if (mayMove && !mayMove()) return std::nullopt;
        auto& [owner, written] = state_->Records[path_];
        for (const std::string& name : written)
            if (!run_.count(name) && !IsTarget(path_ + name)) {
                state_->Files.erase(path_ + name);
                state_->Identities.erase(path_ + name);
            }
        // A file no run wrote at a name this one writes is the user's: kept aside, as on disk.
        for (const auto& [name, file] : run_)
            if (!written.count(name) && state_->Files.count(path_ + name)) KeepAside(name);
        owner = owner_.TargetFileName;
        written.clear();
        for (auto& [name, file] : run_) {
            written.insert(name);
            state_->Files[path_ + name] = std::move(file.Bytes);
            state_->Identities[path_ + name] = file.Identity;
        }
        run_.clear();
        return std::nullopt;
    }
    std::vector<KeptEdit> KeptFiles() const override { return kept_; }

private:
    // Only a bare name that does not begin with '.' may be written. A path the state refuses fails
    // with EACCES, as a disk permission error would.
    MemoryFile* FileOf(const std::string& name, WriteAt how, std::string& reason) {
        if (!IsBareFileName(name) || name.starts_with('.')) {
            reason = SystemReason(EINVAL);
            return nullptr;
        }
        if (state_->Refused.count(path_ + name)) {
            reason = SystemReason(EACCES);
            return nullptr;
        }
        // run_[name] makes the entry with identity 0 on first use, and MakeOrReopen then replaces
        // it.
        MemoryFile& file = run_[name];
        MakeOrReopen(*state_, file, how);
        return &file;
    }
    // Counts up from index 1 to the first free "<name>.edited" name as FolderNameAt builds it. The
    // file and its identity move there, noted as kept because no run wrote it.
    void KeepAside(const std::string& name) {
        int index = 1;
        while (state_->Files.count(path_ + FolderNameAt(name + ".edited", index))) ++index;
        const std::string keptAs = FolderNameAt(name + ".edited", index);
        state_->Files[path_ + keptAs] = std::move(state_->Files[path_ + name]);
        state_->Identities[path_ + keptAs] = state_->Identities[path_ + name];
        state_->Files.erase(path_ + name);
        state_->Identities.erase(path_ + name);
        kept_.push_back({name, keptAs, KeptEdit::Why::NotWritten});
    }
    // The target itself is only read, whatever name it has in the folder.
    bool IsTarget(const std::string& path) const {
        // A path with no identity, such as one never written, is never the target, and neither is
        // any path when the owner names no target.
        const auto identity = state_->Identities.find(path);
        return owner_.Target && identity != state_->Identities.end() &&
               *owner_.Target == FileIdentity{kMemoryDevice, identity->second};
    }

    std::shared_ptr<MemoryFileStore::State> state_;
    std::string path_, name_;
    FolderOwner owner_;
    // This run's files by bare name, not yet visible in the state's Files.
    std::map<std::string, MemoryFile> run_;
    // Files Publish has moved aside, as KeptFiles reports them.
    std::vector<KeptEdit> kept_;
};

}  // namespace

// ClaimFirstFolderOf tries the candidate names in turn. A folder recorded for another target file
// is passed over, one held right now is answered as InUse, and any other is held for this owner.
// When no candidate is taken, a create failure naming the first name beyond kMaxFoldersOfOneName
// is recorded.
FolderClaim MemoryFileStore::ClaimFolder(const std::string& appFolder, const FolderOwner& owner) {
    const std::string extract = appFolder + "/Extract/";
    std::optional<FolderClaim> claim =
        ClaimFirstFolderOf<FolderClaim>(owner.FolderName, [&](const std::string& name) -> std::optional<FolderClaim> {
            const std::string path = extract + name + "/";
            // A folder another target file's runs wrote is that file's: one target, one folder.
            const auto record = state_->Records.find(path);
            if (record != state_->Records.end() && record->second.first != owner.TargetFileName) return std::nullopt;
            FolderClaim found;
            found.FolderName = name;
            if (state_->Held.count(path)) {
                found.State = FolderClaim::Status::InUse;
                return found;
            }
            // Whose it is, known from the claim on: another target's first run goes on, as on disk.
            state_->Records.try_emplace(path, owner.TargetFileName, std::set<std::string>{});
            found.State = FolderClaim::Status::Held;
            found.Hold = std::make_unique<HeldMemoryFolder>(state_, path, name, owner);
            return found;
        });
    if (claim) return std::move(*claim);
    FolderClaim refused;
    refused.Failure = StoreFailure{"create", extract + FolderNameAt(owner.FolderName, kMaxFoldersOfOneName + 1),
                                   "too many folders of one name"};
    Fail(*refused.Failure);
    return refused;
}

// Every memory file shares one device, so two identities match only when their counters do.
std::optional<FileIdentity> MemoryFileStore::IdentityOf(const std::string& path) const {
    const auto found = state_->Identities.find(path);
    if (found == state_->Identities.end()) return std::nullopt;
    return FileIdentity{kMemoryDevice, found->second};
}

// A refused path's EACCES is recorded first. Whatever the open below then fails with, Fail keeps
// this earlier one.
std::unique_ptr<TextFile> MemoryFileStore::Open(const FilePlace& place, Mode mode) {
    if (state_->Refused.count(place.Path())) Fail(SystemFailure("write", place.Path(), EACCES));
    return FileStore::Open(place, mode);
}

bool MemoryFileStore::WritePieces(const FilePlace& place, BytePieces pieces) {
    if (state_->Refused.count(place.Path())) Fail(SystemFailure("write", place.Path(), EACCES));
    return FileStore::WritePieces(place, pieces);
}

// Create, or any open of a path with no identity yet, empties the file and gives it the next
// identity. Append to a known path keeps its bytes.
std::unique_ptr<TextFile> MemoryFileStore::OpenPath(const std::string& path, Mode mode, std::string& reason) {
    if (state_->Refused.count(path)) {
        reason = SystemReason(EACCES);
        return nullptr;
    }
    std::string& bytes = state_->Files[path];
    if (mode == Mode::Create || !state_->Identities.count(path)) {
        bytes.clear();
        state_->Identities[path] = ++state_->LastIdentity;
    }
    return std::make_unique<MemoryTextFile>(bytes);
}

// Opening with Create empties the file and renews its identity. The returned text file is dropped
// at once, and the pieces are appended straight into the state.
bool MemoryFileStore::WritePath(const std::string& path, BytePieces pieces, std::string& reason) {
    if (!OpenPath(path, Mode::Create, reason)) return false;
    AppendPieces(state_->Files[path], pieces);
    return true;
}

}  // namespace redere6
