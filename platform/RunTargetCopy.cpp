#include "platform/RunTargetCopy.h"

#include <utility>

namespace redere6 {

namespace {

bool SameFileAsWritten(const struct stat& now, const struct stat& written) {
    return S_ISREG(now.st_mode) && now.st_mode == written.st_mode && now.st_dev == written.st_dev &&
           now.st_ino == written.st_ino && now.st_size == written.st_size &&
           now.st_mtim.tv_sec == written.st_mtim.tv_sec && now.st_mtim.tv_nsec == written.st_mtim.tv_nsec;
}

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return a.data() == b.data() && a.size() == b.size();
}

}  // namespace

RunTargetCopy::RunTargetCopy(const ExchangeRoot& root, std::string name) : root_(root), name_(std::move(name)) {}

bool RunTargetCopy::Written(std::span<const std::uint8_t> bytes) const {
    if (!folder_ || !SameBytes(source_, bytes)) return false;
    const auto now = folder_->StatusOf(name_);
    return now && SameFileAsWritten(*now, written_);
}

bool RunTargetCopy::PlaceIn(ExchangeFolder& exchange, std::span<const std::uint8_t> bytes) {
    if (failed_ && SameBytes(source_, bytes)) return false;
    if (!Written(bytes)) {
        folder_.reset();
        source_ = bytes;
        failed_ = true;
        std::unique_ptr<ExchangeFolder> folder = ExchangeFolder::Make(root_);
        if (!folder || !folder->WriteReadOnly(name_, bytes)) return false;
        const auto status = folder->StatusOf(name_);
        if (!status) return false;
        written_ = *status;
        folder_ = std::move(folder);
        failed_ = false;
    }
    return exchange.LinkFrom(*folder_, name_) || exchange.WriteReadOnly(name_, bytes);
}

}  // namespace redere6
