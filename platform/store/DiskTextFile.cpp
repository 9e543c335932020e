#include "platform/store/DiskTextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileAt.h"
#include "platform/LineTexts.h"

namespace redere6 {

namespace {

// Writes the bytes; 0, or the system's error (or the one a test injected).
int Put(WriteFaults& faults, int fd, const void* bytes, std::size_t size) {
    if (const int injected = faults.Injected(WriteFaults::Step::Write)) return injected;
    return WriteAll(fd, bytes, size) ? 0 : errno;
}

// Starts the file's way to the disk and closes it; 0, or the system's error. The publishing syncs
// every file later: started now, the writes of many files go on together.
int Shut(WriteFaults& faults, UniqueFd fd) {
    const int injected = faults.Injected(WriteFaults::Step::Close);
    ::sync_file_range(fd.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    if (::close(fd.Release()) != 0) return errno;
    return injected;
}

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
        if (const int closed = Shut(*writes_->Faults, std::move(fd_)); closed != 0) Failed(closed);
        return !failed_;
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

    void Flush() {
        if (!failed_ && !buffer_.empty()) {
            if (const int error = Put(*writes_->Faults, fd_.Get(), buffer_.data(), buffer_.size()); error != 0)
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
        if ((failed = Put(*writes.Faults, fd.Get(), piece.data(), piece.size())) != 0) break;
        made.Stamp.Add(piece.data(), piece.size());
    }
    const int closed = Shut(*writes.Faults, std::move(fd));
    if (failed == 0) failed = closed;
    if (failed == 0) return true;
    reason = SystemReason(failed);
    writes.Failed(SystemFailure("write", path, failed));
    return false;
}

}  // namespace redere6
