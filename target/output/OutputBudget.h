#pragma once

#include <cstddef>
#include <cstdint>

namespace redere6 {

class OutputList;

// The figures of the bounds: what a run may write and hold per byte of target and beyond it.
struct OutputBounds {
    std::uint64_t WrittenPerTargetByte = 512;
    std::uint64_t WrittenBase = std::uint64_t{64} << 20;
    std::uint64_t HeldPerTargetByte = 32;
    std::uint64_t HeldBase = std::uint64_t{128} << 20;
    // Room kept for what follows the content: the notice, the report's end lines, the script's.
    std::uint64_t ClosingReserve = std::uint64_t{1} << 20;
};

// What one run may write and hold, by the length of its target. Every file of the run together
// stays within 512 bytes per byte of target plus 64 MiB; the lines, entries and files the run
// holds until it writes them stay within 32 bytes per byte plus 128 MiB, half of what the whole run
// may take. Real programs stay far below both; a target whose few bytes name one long text over and
// over would not. Where a bound cuts, one notice says so and nothing more of the content is added.
// The structure of the rebuilt files is paid before any content: a reserve set aside for it (each
// object's header and closing lines, the End of every block and procedure the content opened)
// keeps room for those lines whatever cut, and content is admitted only beside the reserve.
class OutputBudget {
public:
    static constexpr OutputBounds kBounds{};
    static constexpr std::uint64_t kWrittenPerTargetByte = kBounds.WrittenPerTargetByte;
    static constexpr std::uint64_t kWrittenBase = kBounds.WrittenBase;
    static constexpr std::uint64_t kHeldPerTargetByte = kBounds.HeldPerTargetByte;
    static constexpr std::uint64_t kHeldBase = kBounds.HeldBase;
    // A held byte may take four when written: a CR or LF is written as <CR> or <LF>.
    static constexpr std::uint64_t kWrittenPerHeldByte = 4;

    static constexpr const char* kWriteNotice = "Output stopped: the run would write more than the target can justify";
    static constexpr const char* kHoldNotice = "Output stopped: the run would hold more than the target can justify";

    // The bounds of a run over a target of that length.
    void Start(std::uint64_t targetLength, const OutputBounds& bounds = kBounds);
    // The list the notice goes to (Object Details, which the report receives).
    void NoticeTo(OutputList* list) { notices_ = list; }

    // Whether bytes may be held for writing: a line of a list, an entry of a companion file. They
    // are counted when so; once a bound cut, nothing is until the content ends.
    bool Hold(std::uint64_t bytes) {
        if (!Admits(0, bytes)) return false;
        held_ += bytes;
        return true;
    }
    // Counts bytes held whatever the bounds: lines already there, the notice itself.
    void Count(std::uint64_t bytes) { held_ += bytes; }
    // Held bytes let go: written out or dropped.
    void Release(std::uint64_t bytes) { held_ -= bytes < held_ ? bytes : held_; }
    // Sets held bytes aside for structure to come: content is admitted only beside them.
    void Reserve(std::uint64_t heldBytes) { reserved_ += heldBytes; }
    // Counts held bytes of structure whatever the cut, paid from the reserve as far as it goes.
    void HoldStructure(std::uint64_t bytes) {
        reserved_ -= bytes < reserved_ ? bytes : reserved_;
        held_ += bytes;
    }
    // Whether bytes may be written at once, not held first (a script line, a picture); the same cut.
    bool MayWrite(std::uint64_t bytes);
    // Counts bytes stored in a file; false, counting nothing, when they would pass the write bound.
    bool Store(std::uint64_t bytes);
    // The content has ended: what the run adds from now on are its closing lines, bounded by the
    // write bound alone.
    void EndContent() { contentEnded_ = true; }

    bool Cut() const { return cut_; }
    // The notice of the cut; null before one.
    const char* CutNotice() const { return cutNotice_; }
    std::uint64_t Written() const { return written_; }
    std::uint64_t Held() const { return held_; }
    std::uint64_t Reserved() const { return reserved_; }
    std::uint64_t WriteLimit() const { return writeLimit_; }
    std::uint64_t HoldLimit() const { return holdLimit_; }

private:
    // Whether bytes more to write, beside what is held and reserved, stay below the write bound's
    // closing reserve and the held ones below the hold bound; when not, the run's one notice.
    bool Admits(std::uint64_t written, std::uint64_t held) {
        if (contentEnded_) return true;
        if (cut_) return false;
        if (held_ + reserved_ + held > holdLimit_) {
            CutWith(kHoldNotice);
            return false;
        }
        // Whatever is held or reserved is written later: it counts against the write bound now.
        if (written_ + written + kWrittenPerHeldByte * (held_ + reserved_ + held) + closingReserve_ > writeLimit_) {
            CutWith(kWriteNotice);
            return false;
        }
        return true;
    }
    void CutWith(const char* notice);

    std::uint64_t writeLimit_ = kWrittenBase;
    std::uint64_t holdLimit_ = kHeldBase;
    std::uint64_t closingReserve_ = kBounds.ClosingReserve;
    std::uint64_t written_ = 0;
    std::uint64_t held_ = 0;
    std::uint64_t reserved_ = 0;
    bool cut_ = false;
    const char* cutNotice_ = nullptr;
    bool contentEnded_ = false;
    OutputList* notices_ = nullptr;
};

}  // namespace redere6
