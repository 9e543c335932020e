#include "platform/store/DiskTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "platform/LineTexts.h"
#include "platform/store/FolderCalls.h"

namespace redere6 {

namespace {

// Writes the bytes; 0, or the system's error.
int Put(const PublishCalls& calls, int fd, const void* bytes, std::size_t size) {
    return WriteAllBy(calls, fd, std::string_view(static_cast<const char*>(bytes), size)) ? 0 : errno;
}

// Starts the file's way to the disk and closes it; 0, or the system's error. The publishing syncs
// every file later: started now, the writes of many files go on together.
int Shut(const PublishCalls& calls, UniqueFd fd) { return calls.CloseWritten(fd.Release()) == 0 ? 0 : errno; }

// Lines reach the file in blocks: a call per line would cost more than the line's bytes.
class DiskTextFile final : public TextFile {
public:
    DiskTextFile(UniqueFd fd, std::shared_ptr<MadeFile> made, std::shared_ptr<HeldWrites> writes, std::string path)
        : fd_(std::move(fd)), made_(std::move(made)), writes_(std::move(writes)), path_(std::move(path)) {}
    ~DiskTextFile() override { Close(); }
    void WriteLine(std::string_view line) override {
        if (failed_) return;
        AppendOneLine(buffer_, line);
        buffer_ += "\r\n";
        if (buffer_.size() >= kBlockBytes) Flush();
    }
    void WriteCleanLine(std::string_view line) override {
        if (failed_) return;
        buffer_.append(line);
        buffer_ += "\r\n";
        if (buffer_.size() >= kBlockBytes) Flush();
    }
    void WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) override {
        for (const std::size_t end : ends) {
            if (failed_) return;
            buffer_.append(text.substr(start, end - start));
            buffer_ += "\r\n";
            if (buffer_.size() >= kBlockBytes) Flush();
            start = end;
        }
    }
    bool Close() override {
        if (!fd_.Valid()) return !failed_;
        Flush();
        if (const int closed = Shut(writes_->Calls, std::move(fd_)); closed != 0) Failed(closed);
        return !failed_;
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

    void Flush() {
        if (!failed_ && !buffer_.empty()) {
            if (const int error = Put(writes_->Calls, fd_.Get(), buffer_.data(), buffer_.size()); error != 0)
                Failed(error);
            else
                made_->Stamp.Add(buffer_.data(), buffer_.size());
        }
        buffer_.clear();
    }
    void Failed(int error) {
        if (!failed_) writes_->Failed(SystemFailure("write", path_, error));
        failed_ = true;
    }

    UniqueFd fd_;
    std::shared_ptr<MadeFile> made_;
    std::shared_ptr<HeldWrites> writes_;
    std::string path_;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace

OpenedFile OpenFileAt(const PublishCalls& calls, int folderFd, const std::string& name, WriteAt how,
                      std::string& reason) {
    int fd = -1;
    if (how == WriteAt::Create) {
        // What stands at the place (a link, a FIFO, a second name of a file elsewhere) is removed,
        // never written through; O_EXCL refuses anything planted again in between.
        if (calls.Unlink(folderFd, name.c_str(), 0) != 0 && errno != ENOENT) {
            reason = SystemReason(errno);
            return {};
        }
        fd = calls.MakeFile(folderFd, name.c_str(), 0666);
    } else {
        fd = calls.OpenToAppend(folderFd, name.c_str(), 0666);
    }
    OpenedFile opened{UniqueFd(fd), {}};
    if (!opened.Fd.Valid()) {
        reason = SystemReason(errno);
        return {};
    }
    struct stat info {};
    if (calls.StatusOpen(opened.Fd.Get(), &info) != 0) {
        reason = SystemReason(errno);
        return {};
    }
    if (!S_ISREG(info.st_mode) || info.st_nlink > 1) {
        reason = "not a regular file of one name";
        return {};
    }
    opened.Identity = IdentityOfStatus(info);
    return opened;
}

std::unique_ptr<TextFile> DiskTextFileOn(UniqueFd fd, std::shared_ptr<MadeFile> made,
                                         std::shared_ptr<HeldWrites> writes, std::string path) {
    return std::make_unique<DiskTextFile>(std::move(fd), std::move(made), std::move(writes), std::move(path));
}

bool WritePiecesOn(UniqueFd fd, BytePieces pieces, MadeFile& made, HeldWrites& writes, const std::string& path,
                   std::string& reason) {
    int failed = 0;
    for (const std::span<const std::uint8_t> piece : pieces) {
        // An empty piece may have no storage at all: nothing is handed on for it.
        if (piece.empty()) continue;
        if ((failed = Put(writes.Calls, fd.Get(), piece.data(), piece.size())) != 0) break;
        made.Stamp.Add(piece.data(), piece.size());
    }
    const int closed = Shut(writes.Calls, std::move(fd));
    if (failed == 0) failed = closed;
    if (failed == 0) return true;
    reason = SystemReason(failed);
    writes.Failed(SystemFailure("write", path, failed));
    return false;
}

}  // namespace redere6
