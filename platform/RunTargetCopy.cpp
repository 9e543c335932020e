/*
 * Keeps one read-only copy of the target's bytes in a folder of its own and gives each exchange a
 * second name of it. The copy is written anew only when other bytes are asked for or the file no
 * longer matches its status as written. PlaceIn first answers a remembered failure, then checks
 * Written, else makes a new folder, writes the copy and takes its status.
 */
#include "platform/RunTargetCopy.h"

#include <utility>

namespace redere6 {

namespace {

bool SameFileAsWritten(const struct stat& now, const struct stat& written) {
    // Any change of mode, device, inode, size or modification time since writing counts as a
    // changed copy.
    return S_ISREG(now.st_mode) && now.st_mode == written.st_mode && now.st_dev == written.st_dev &&
           now.st_ino == written.st_ino && now.st_size == written.st_size &&
           now.st_mtim.tv_sec == written.st_mtim.tv_sec && now.st_mtim.tv_nsec == written.st_mtim.tv_nsec;
}

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // Bytes are compared by address and length, not content.
    return a.data() == b.data() && a.size() == b.size();
}

}  // namespace

RunTargetCopy::RunTargetCopy(const ExchangeRoot& root, const ExchangeCalls& calls, std::string name)
    : root_(root), calls_(calls), name_(std::move(name)) {}

LibraryFailure RunTargetCopy::FailureOf(int error) const { return {libraryfailure::kTargetCopy, root_.Path(), error}; }

bool RunTargetCopy::Written(std::span<const std::uint8_t> bytes) const {
    if (!folder_ || !SameBytes(source_, bytes)) return false;
    const auto now = folder_->StatusOf(name_);
    return now && SameFileAsWritten(*now, written_);
}

std::optional<LibraryFailure> RunTargetCopy::PlaceIn(ExchangeFolder& exchange, std::span<const std::uint8_t> bytes) {
    if (failed_ && SameBytes(source_, bytes)) return failed_;
    if (!Written(bytes)) {
        folder_.reset();
        source_ = bytes;
        int error = 0;
        std::unique_ptr<ExchangeFolder> folder = ExchangeFolder::Make(root_, calls_, error);
        if (folder) error = folder->WriteReadOnly(name_, bytes);
        const auto status = folder && error == 0 ? folder->StatusOf(name_) : std::nullopt;
        if (!status) {
            // When no step gave an error number, errno from the failing call is taken.
            failed_ = FailureOf(error != 0 ? error : errno);
            return failed_;
        }
        written_ = *status;
        folder_ = std::move(folder);
        failed_.reset();
    }
    if (exchange.LinkFrom(*folder_, name_)) return std::nullopt;
    if (const int error = exchange.WriteReadOnly(name_, bytes); error != 0) return FailureOf(error);
    return std::nullopt;
}

}  // namespace redere6
