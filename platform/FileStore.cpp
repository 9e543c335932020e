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

class DiskTextFile final : public TextFile {
public:
    explicit DiskTextFile(std::FILE* file) : file_(file) {}
    ~DiskTextFile() override { Close(); }
    void WriteLine(std::string_view line) override {
        AppendLine(buffer_, line);
        if (buffer_.size() >= kBlockBytes) Flush();
    }
    void WriteCleanLine(std::string_view line) override {
        AppendCleanLine(buffer_, line);
        if (buffer_.size() >= kBlockBytes) Flush();
    }
    void WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) override {
        for (const std::size_t end : ends) {
            AppendCleanLine(buffer_, text.substr(start, end - start));
            if (buffer_.size() >= kBlockBytes) Flush();
            start = end;
        }
    }
    bool Close() override {
        if (!file_) return !failed_;
        Flush();
        if (std::fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
        return !failed_;
    }

private:
    // Lines reach the file in blocks: a call per line would cost more than the line's bytes.
    static constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

    void Flush() {
        if (file_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
        buffer_.clear();
    }

    std::FILE* file_;
    std::string buffer_;
    bool failed_ = false;
};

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

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::string StoreFailureText(const StoreFailure& failure) {
    return "cannot " + failure.Verb + " " + failure.Path + ": " + failure.Reason;
}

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
            return Fail({"create", made.string(), SystemReason(failed)});
        if (!std::filesystem::is_directory(made, error)) return Fail({"create", made.string(), SystemReason(ENOTDIR)});
    }
    std::string path = root;
    for (std::size_t start = 0; start < relative.size();) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (part == "." || part == "..") return Fail({"create", path + "/" + part, SystemReason(EINVAL)});
        path += "/" + part;
        if (const int failed = MakeFolder(path); failed != 0) return Fail({"create", path, SystemReason(failed)});
        // lstat: a link planted in place of the folder would carry every file elsewhere.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return Fail({"create", path, SystemReason(errno)});
        if (S_ISLNK(info.st_mode)) return Fail({"create", path, "a link stands in its place"});
        if (!S_ISDIR(info.st_mode)) return Fail({"create", path, SystemReason(ENOTDIR)});
    }
    return true;
}

namespace {

// Opens the file for writing without following a link, and only when it is a regular file of one
// name; null otherwise, with the reason.
std::FILE* OpenRegularFile(const std::string& path, FileStore::Mode mode, std::string& reason) {
    // O_NONBLOCK: a FIFO at the place fails or opens at once instead of waiting for a reader.
    constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    if (mode == FileStore::Mode::Create) {
        // What stands at the place (a link, a FIFO, a second name of a file elsewhere) is removed,
        // never written through; O_EXCL refuses anything planted again in between.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            reason = SystemReason(errno);
            return nullptr;
        }
        fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    } else {
        fd = ::open(path.c_str(), kFlags | O_CREAT | O_APPEND, 0666);
    }
    if (fd < 0) {
        reason = SystemReason(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1) {
        reason = "not a regular file of one name";
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, mode == FileStore::Mode::Create ? "wb" : "ab");
    if (!file) {
        reason = SystemReason(errno);
        ::close(fd);
    }
    return file;
}

}  // namespace

FolderClaim DiskFileStore::ClaimFolder(const std::string& folder) {
    FolderClaim claim = ClaimDiskFolder(folder);
    if (claim.Failure) Fail(*claim.Failure);
    return claim;
}

std::unique_ptr<TextFile> DiskFileStore::Open(const std::string& path, Mode mode) {
    std::string reason;
    std::FILE* file = OpenRegularFile(path, mode, reason);
    if (!file) {
        Fail({"write", path, reason});
        return nullptr;
    }
    return std::make_unique<DiskTextFile>(file);
}

bool DiskFileStore::WritePieces(const std::string& path, BytePieces pieces) {
    std::string reason;
    std::FILE* file = OpenRegularFile(path, Mode::Create, reason);
    if (!file) return Fail({"write", path, reason});
    bool written = true;
    int writeError = 0;
    for (const std::span<const std::uint8_t> piece : pieces) {
        // An empty piece may have no storage at all: nothing is handed to fwrite for it.
        if (piece.empty() || std::fwrite(piece.data(), 1, piece.size(), file) == piece.size()) continue;
        written = false;
        writeError = errno;
        break;
    }
    if (std::fclose(file) != 0) return Fail({"write", path, SystemReason(errno)});
    return written || Fail({"write", path, SystemReason(writeError)});
}

bool MemoryFileStore::MakeFolders(const std::string&, const std::string&) { return true; }

namespace {

class HeldMemoryFolder final : public FolderHold {
public:
    HeldMemoryFolder(std::shared_ptr<std::set<std::string>> held, std::string folder)
        : held_(std::move(held)), folder_(std::move(folder)) {}
    ~HeldMemoryFolder() override { held_->erase(folder_); }

private:
    std::shared_ptr<std::set<std::string>> held_;
    std::string folder_;
};

}  // namespace

FolderClaim MemoryFileStore::ClaimFolder(const std::string& folder) {
    FolderClaim claim;
    if (!held_->insert(folder).second) {
        claim.State = FolderClaim::Status::InUse;
        return claim;
    }
    // The files directly in the folder; those of its subfolders stay.
    for (auto it = files_.lower_bound(folder); it != files_.end() && it->first.starts_with(folder);)
        it = it->first.find('/', folder.size()) == std::string::npos ? files_.erase(it) : std::next(it);
    claim.State = FolderClaim::Status::Held;
    claim.Hold = std::make_unique<HeldMemoryFolder>(held_, folder);
    return claim;
}

std::unique_ptr<TextFile> MemoryFileStore::Open(const std::string& path, Mode mode) {
    if (refused_.count(path)) {
        Fail({"write", path, SystemReason(EACCES)});
        return nullptr;
    }
    std::string& sink = files_[path];
    if (mode == Mode::Create) sink.clear();
    return std::make_unique<MemoryTextFile>(sink);
}

bool MemoryFileStore::WritePieces(const std::string& path, BytePieces pieces) {
    if (refused_.count(path)) return Fail({"write", path, SystemReason(EACCES)});
    std::string& file = files_[path];
    file.clear();
    for (const std::span<const std::uint8_t> piece : pieces) file.append(piece.begin(), piece.end());
    return true;
}

}  // namespace redere6
