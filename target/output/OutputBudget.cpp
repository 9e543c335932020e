/*
 * Sets a run's write and hold limits from the target's length, counts bytes stored, and records
 * the run's one cut with its notice.
 */
#include "target/output/OutputBudget.h"

#include "target/output/OutputList.h"

namespace redere6 {

void OutputBudget::Start(std::uint64_t targetLength, const OutputBounds& bounds) {
    // With the default bounds, a 1,000-byte target may write 512,000 bytes plus 64 MiB.
    writeLimit_ = bounds.WrittenPerTargetByte * targetLength + bounds.WrittenBase;
    holdLimit_ = bounds.HeldPerTargetByte * targetLength + bounds.HeldBase;
    closingReserve_ = bounds.ClosingReserve;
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

void OutputBudget::CutWith(const char* notice) {
    // Only the first cut is kept, so later refusals add no second notice.
    if (cut_) return;
    cut_ = true;
    cutNotice_ = notice;
    if (notices_) notices_->AddUnmetered(notice);
}

}  // namespace redere6
