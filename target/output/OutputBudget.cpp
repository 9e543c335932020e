#include "target/output/OutputBudget.h"

#include "target/output/OutputList.h"

namespace redere6 {

void OutputBudget::Start(std::uint64_t targetLength) {
    writeLimit_ = kWrittenPerTargetByte * targetLength + kWrittenBase;
    holdLimit_ = kHeldPerTargetByte * targetLength + kHeldBase;
}

bool OutputBudget::Hold(std::uint64_t bytes) {
    if (!Admits(0, bytes)) return false;
    held_ += bytes;
    return true;
}

bool OutputBudget::MayWrite(std::uint64_t bytes) { return Admits(bytes, 0); }

bool OutputBudget::Store(std::uint64_t bytes) {
    if (written_ + bytes > writeLimit_) {
        CutWith(kWriteNotice);
        return false;
    }
    written_ += bytes;
    return true;
}

bool OutputBudget::Admits(std::uint64_t written, std::uint64_t held) {
    if (contentEnded_) return true;
    if (cut_) return false;
    if (held_ + held > holdLimit_) {
        CutWith(kHoldNotice);
        return false;
    }
    // Whatever is held is written later: it counts against the write bound now.
    if (written_ + written + kWrittenPerHeldByte * (held_ + held) + kClosingReserve > writeLimit_) {
        CutWith(kWriteNotice);
        return false;
    }
    return true;
}

void OutputBudget::CutWith(const char* notice) {
    if (cut_) return;
    cut_ = true;
    if (notices_) notices_->AddUnmetered(notice);
}

}  // namespace redere6
