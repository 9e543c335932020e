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

#include "platform/DiskFolderClaim.h"
#include "platform/FileAt.h"
#include "platform/UniqueFd.h"

namespace redere6 {

std::string OneLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    AppendOneLine(out, line);
    return out;
}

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
    for (const char c : line) least = std::min(least, static_cast<unsigned char>(c));
    const auto holds = [line](char c) { return std::memchr(line.data(), c, line.size()) != nullptr; };
    return least < 14 && (holds('\r') || holds('\n') || holds('\0'));
}

std::string ProjectLineText(std::string_view text) {
    std::string line = OneLine(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return line;
}

void TextFile::WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) {
    for (const std::size_t end : ends) {
        WriteCleanLine(text.substr(start, end - start));
        start = end;
    }
}

namespace {

void AppendLine(std::string& sink, std::string_view line) {
    AppendOneLine(sink, line);
    sink += "\r\n";
}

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
    void WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) override {
        for (const std::size_t end : ends) {
            if (failed_) return;
            AppendCleanLine(buffer_, text.substr(start, end - start));
            if (buffer_.size() >= kBlockBytes) Flush();
            start = end;
        }
    }
    bool Close() override {
        if (!file_) return !failed_;
        Flush();
        const int closed = store_.Shut(file_);
        file_ = nullptr;
        if (closed != 0) Failed(closed);
        return !failed_;
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

    void Flush() {
        if (!failed_ && !buffer_.empty())
            if (const int error = store_.Put(file_, buffer_.data(), buffer_.size()); error != 0) Failed(error);
        buffer_.clear();
    }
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

class MemoryTextFile final : public TextFile {
public:
    explicit MemoryTextFile(std::string& sink) : sink_(sink) {}
    void WriteLine(std::string_view line) override { AppendLine(sink_, line); }
    void WriteCleanLine(std::string_view line) override { AppendCleanLine(sink_, line); }
    void WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) override {
        for (const std::size_t end : ends) {
            AppendCleanLine(sink_, text.substr(start, end - start));
            start = end;
        }
    }
    bool Close() override { return true; }

private:
    std::string& sink_;
};

// A folder made here is 0755 whatever the umask: the Library folder and the folders above it are
// refused when others may write them. It is made private first, so it is never more open.
// Returns 0 when the folder was made or one stands there already, else the system's error.
int MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), S_IRWXU) != 0) return errno == EEXIST ? 0 : errno;
    const UniqueFd made(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!made.Valid() || ::fchmod(made.Get(), 0755) != 0) return errno;
    return 0;
}

}  // namespace

bool FileStore::Fail(StoreFailure failure) {
    if (!failure_) failure_ = std::move(failure);
    return false;
}

bool DiskFileStore::MakeFolders(const std::string& root, const std::string& relative) {
    // Root and every missing folder above it, links followed: the user chose it.
    std::filesystem::path made;
    for (const std::filesystem::path& part : std::filesystem::path(root)) {
        made /= part;
        if (part.empty() || part == made.root_path()) continue;
        std::error_code error;
        if (std::filesystem::is_directory(made, error)) continue;
        if (const int failed = MakeFolder(made.string()); failed != 0)
            return Fail(SystemFailure("create", made.string(), failed));
        if (!std::filesystem::is_directory(made, error)) return Fail(SystemFailure("create", made.string(), ENOTDIR));
    }
    std::string path = root;
    for (std::size_t start = 0; start < relative.size();) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (part == "." || part == "..") return Fail(SystemFailure("create", path + "/" + part, EINVAL));
        path += "/" + part;
        if (const int failed = MakeFolder(path); failed != 0) return Fail(SystemFailure("create", path, failed));
        // lstat: a link planted in place of the folder would carry every file elsewhere.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return Fail(SystemFailure("create", path, errno));
        if (S_ISLNK(info.st_mode)) return Fail({"create", path, "a link stands in its place"});
        if (!S_ISDIR(info.st_mode)) return Fail(SystemFailure("create", path, ENOTDIR));
    }
    return true;
}

namespace {

// The file of a held run folder as the run made it: a name made again since is not written.
UniqueFd OpenRunFile(DiskRunFolder& run, const std::string& name, WriteAt how, std::string& reason) {
    const auto made = run.MadeAs(name);
    UniqueFd fd = OpenFileAt(run.RunFd(), name, made ? how : WriteAt::Create, reason);
    if (!fd.Valid()) return fd;
    const auto identity = IdentityOf(fd.Get());
    if (!identity || (made && *made != *identity)) {
        reason = "replaced since the run made it";
        return {};
    }
    run.Made(name, *identity);
    return fd;
}

// The folder part of a path ("A/B/") and its file name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Opens the file for writing, never through a link: in the run's folder when the path lies in a
// held folder, else through its folder opened by path. Null with the reason otherwise.
std::FILE* OpenRegularFile(DiskFileStore::HeldFolders& held, const std::string& path, FileStore::Mode mode,
                           std::string& reason) {
    const auto [folder, name] = SplitPath(path);
    const WriteAt how = mode == FileStore::Mode::Create ? WriteAt::Create : WriteAt::Append;
    UniqueFd fd;
    if (const auto found = held.find(folder); found != held.end()) {
        fd = OpenRunFile(*found->second, name, how, reason);
    } else {
        const UniqueFd parent(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent.Valid()) {
            reason = SystemReason(errno);
            return nullptr;
        }
        fd = OpenFileAt(parent.Get(), name, how, reason);
    }
    if (!fd.Valid()) return nullptr;
    std::FILE* file = ::fdopen(fd.Get(), mode == FileStore::Mode::Create ? "wb" : "ab");
    if (!file) {
        reason = SystemReason(errno);
        return nullptr;
    }
    fd.Release();
    return file;
}

// A held disk folder, known to its store by its path while it is held.
class DiskFolderHold final : public FolderHold {
public:
    DiskFolderHold(std::unique_ptr<DiskRunFolder> folder, std::shared_ptr<DiskFileStore::HeldFolders> held,
                   std::string path)
        : folder_(std::move(folder)), held_(std::move(held)), path_(std::move(path)) {
        (*held_)[path_] = folder_.get();
    }
    ~DiskFolderHold() override { held_->erase(path_); }
    const std::string& FolderName() const override { return folder_->FolderName(); }
    std::optional<StoreFailure> Publish() override { return folder_->Publish(); }

private:
    std::unique_ptr<DiskRunFolder> folder_;
    std::shared_ptr<DiskFileStore::HeldFolders> held_;
    std::string path_;
};

}  // namespace

FolderClaim DiskFileStore::ClaimFolder(const std::string& appFolder, const FolderOwner& owner) {
    DiskClaim disk = ClaimDiskOutputFolder(appFolder, owner, steps_);
    FolderClaim claim;
    claim.State = disk.State;
    claim.Failure = disk.Failure;
    claim.Notice = std::move(disk.Notice);
    claim.FolderName = disk.FolderName;
    if (disk.Folder)
        claim.Hold = std::make_unique<DiskFolderHold>(std::move(disk.Folder), held_,
                                                      appFolder + "/Extract/" + disk.FolderName + "/");
    if (claim.Failure) Fail(*claim.Failure);
    return claim;
}

std::unique_ptr<TextFile> DiskFileStore::Open(const std::string& path, Mode mode) {
    std::string reason;
    std::FILE* file = OpenRegularFile(*held_, path, mode, reason);
    if (!file) {
        Fail({"write", path, reason});
        return nullptr;
    }
    return std::make_unique<DiskTextFile>(*this, file, path);
}

bool DiskFileStore::WritePieces(const std::string& path, BytePieces pieces) {
    std::string reason;
    std::FILE* file = OpenRegularFile(*held_, path, Mode::Create, reason);
    if (!file) return Fail({"write", path, reason});
    int failed = 0;
    for (const std::span<const std::uint8_t> piece : pieces) {
        // An empty piece may have no storage at all: nothing is handed to fwrite for it.
        if (!piece.empty() && (failed = Put(file, piece.data(), piece.size())) != 0) break;
    }
    const int closed = Shut(file);
    if (failed == 0) failed = closed;
    return failed == 0 || Fail(SystemFailure("write", path, failed));
}

namespace {

// The error of a stream call that failed: errno, or EIO when the call left none.
int StreamError() { return errno != 0 ? errno : EIO; }

}  // namespace

int DiskFileStore::Put(std::FILE* file, const void* bytes, std::size_t size) {
    if (const int injected = Injected(Step::Write)) return injected;
    errno = 0;
    return std::fwrite(bytes, 1, size, file) == size ? 0 : StreamError();
}

int DiskFileStore::Shut(std::FILE* file) {
    const int injected = Injected(Step::Close);
    errno = 0;
    if (std::fclose(file) != 0) return StreamError();
    return injected;
}

int DiskFileStore::Injected(Step step) {
    if (fault_.Left <= 0 || fault_.At != step || --fault_.Left != 0) return 0;
    return fault_.Error;
}

bool MemoryFileStore::MakeFolders(const std::string&, const std::string&) { return true; }

namespace {

class HeldMemoryFolder final : public FolderHold {
public:
    HeldMemoryFolder(std::shared_ptr<MemoryFileStore::State> state, std::string path, std::string name,
                     std::string owner)
        : state_(std::move(state)), path_(std::move(path)), name_(std::move(name)), owner_(std::move(owner)) {
        state_->Held[path_];
    }
    ~HeldMemoryFolder() override { state_->Held.erase(path_); }
    const std::string& FolderName() const override { return name_; }
    std::optional<StoreFailure> Publish() override {
        std::map<std::string, std::string>& run = state_->Held[path_];
        auto& [owner, written] = state_->Records[path_];
        for (const std::string& name : written)
            if (!run.count(name)) state_->Files.erase(path_ + name);
        owner = owner_;
        written.clear();
        for (auto& [name, bytes] : run) {
            written.insert(name);
            state_->Files[path_ + name] = std::move(bytes);
        }
        run.clear();
        return std::nullopt;
    }

private:
    std::shared_ptr<MemoryFileStore::State> state_;
    std::string path_, name_, owner_;
};

}  // namespace

FolderClaim MemoryFileStore::ClaimFolder(const std::string& appFolder, const FolderOwner& owner) {
    FolderClaim claim;
    for (int index = 1;; ++index) {
        claim.FolderName = index == 1 ? owner.FolderName : owner.FolderName + "_" + std::to_string(index);
        const std::string path = appFolder + "/Extract/" + claim.FolderName + "/";
        if (state_->Held.count(path)) {
            claim.State = FolderClaim::Status::InUse;
            return claim;
        }
        const auto record = state_->Records.find(path);
        if (record != state_->Records.end() && record->second.first != owner.TargetFileName) continue;
        claim.State = FolderClaim::Status::Held;
        claim.Hold = std::make_unique<HeldMemoryFolder>(state_, path, claim.FolderName, owner.TargetFileName);
        return claim;
    }
}

std::string* MemoryFileStore::FileOf(const std::string& path) {
    if (state_->Refused.count(path)) {
        Fail(SystemFailure("write", path, EACCES));
        return nullptr;
    }
    const auto [folder, name] = SplitPath(path);
    if (const auto held = state_->Held.find(folder); held != state_->Held.end()) return &held->second[name];
    return &state_->Files[path];
}

std::unique_ptr<TextFile> MemoryFileStore::Open(const std::string& path, Mode mode) {
    std::string* sink = FileOf(path);
    if (!sink) return nullptr;
    if (mode == Mode::Create) sink->clear();
    return std::make_unique<MemoryTextFile>(*sink);
}

bool MemoryFileStore::WritePieces(const std::string& path, BytePieces pieces) {
    std::string* file = FileOf(path);
    if (!file) return false;
    file->clear();
    for (const std::span<const std::uint8_t> piece : pieces) file->append(piece.begin(), piece.end());
    return true;
}

}  // namespace redere6
