#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/FileStore.h"
#include "target/output/OutputBudget.h"

namespace redere6 {

// A list of output lines, as the window's list boxes hold them. While a run meters it, a line is
// added only when the run's budget lets it be held. A new copy of the list is not metered; an
// assigned list keeps its own meter.
class OutputList {
public:
    OutputList() = default;
    OutputList(const OutputList& other);
    OutputList& operator=(const OutputList& other);
    OutputList(OutputList&& other) noexcept;
    OutputList& operator=(OutputList&& other) noexcept;
    ~OutputList() { ReleaseAll(); }

    const std::vector<std::string>& Lines() const {
        Settle();
        return lines_;
    }
    std::size_t Count() const { return lines_.size() + waitingEnds_.size(); }
    bool Empty() const { return Count() == 0; }
    const std::string& operator[](std::size_t i) const { return Lines()[i]; }
    // Calls `each` with every line in order as a string_view; lines still waiting are read where
    // they wait, so that a list written out and recycled never makes them strings of their own.
    template <typename Each>
    void ForEachLine(Each each) const {
        ForEachMarkedLine([&](std::string_view line, bool) { each(line); });
    }
    // ForEachLine that also tells `each` whether the line is known to hold no CR, LF or NUL: the
    // waiting lines are searched a chunk at a time, so that a file need not search each.
    template <typename Each>
    void ForEachMarkedLine(Each each) const {
        for (const std::string& line : lines_) each(std::string_view(line), false);
        ForEachWaitingLine(each);
    }

    // Writes every line to the file; the lines of a chunk known clean go a block at a time.
    void WriteTo(TextFile& file) const;
    // Writes every line but those `skip` names to the file; a line known clean goes as it stands.
    template <typename Skip>
    void WriteTo(TextFile& file, Skip skip) const {
        ForEachMarkedLine([&](std::string_view line, bool clean) {
            if (skip(line)) return;
            if (clean)
                file.WriteCleanLine(line);
            else
                file.WriteLine(line);
        });
    }

    // An added line waits in one buffer with the lines added after it until the list is next read
    // or changed otherwise, and then takes the storage of a line Recycle kept.
    // False when the budget left the line out.
    bool Add(std::string line);
    bool AddCopy(std::string_view text) {
        if (!Admit(text.size())) return false;
        Wait(text);
        return true;
    }
    // Adds the lines all or none, as the budget lets the list hold them together: a block the
    // reader needs whole (BeginProperty to EndProperty). False when none was added.
    bool AddBlock(const std::vector<std::string>& lines);
    // Adds the line whatever the budget: the budget's own notice.
    void AddUnmetered(std::string line);
    // Adds a line that opens a block, and sets aside room for the block's closing line of that
    // length, which then comes as structure. False when the budget left the line out.
    bool AddOpening(std::string line, std::size_t closingLength) {
        if (!AddCopy(line)) return false;
        if (budget_ && !whole_) budget_->Reserve(HeldBytes(closingLength));
        return true;
    }
    // Adds a line of the file's structure whatever the cut, paid from the budget's reserve: a
    // header, or the end of a block whose opening line was added.
    void AddStructure(std::string line);
    // Set for a line of the file's structure: a procedure's final heading.
    void SetStructure(std::size_t index, std::string line) { Replace(index, std::move(line), true); }
    // Every line of the list is structure from now on: a file kept whole (the project file).
    void KeepWhole() { whole_ = true; }
    // Whether the budget left a line of the list out since it was metered.
    bool Shortened() const { return shortened_; }
    void Insert(std::size_t index, std::string line);
    // Inserts the lines before index, in their order, moving the lines after it once.
    void Insert(std::size_t index, std::vector<std::string> lines) { InsertLines(index, std::move(lines), false); }
    // The same for lines of the file's structure, whatever the cut: a form's Object lines, which
    // its controls' Begin lines need.
    void InsertStructure(std::size_t index, std::vector<std::string> lines) {
        InsertLines(index, std::move(lines), true);
    }
    // Replaces the line at index; nothing when the list holds none there (the budget left it out).
    // A waiting line is replaced where it waits.
    void Set(std::size_t index, std::string line) { Replace(index, std::move(line), false); }
    void Clear();
    // Clear that keeps the lines' storage (short lines only) for AddCopy: a list that is filled
    // and emptied over and over then allocates little.
    void Recycle();

    // Has the budget count what the list holds from now on (null: nothing is counted).
    void Meter(OutputBudget* budget);
    // What a line costs to hold: its bytes and its string.
    static std::size_t HeldBytes(std::size_t length) { return length + sizeof(std::string); }

    void SelectLast() { selected_ = static_cast<long>(Count()) - 1; }
    long Selected() const { return selected_; }

    // Horizontal scroll extent in pixels (0 after a reset).
    long HorizontalExtent = 0;

    // Counts the changes other than appending: a view that has shown the first lines can append
    // the new ones while this stays the same.
    std::size_t Generation() const { return generation_; }

private:
    // Counts held bytes: structure (or any line of a list kept whole) whatever the cut, paid from
    // the reserve as far as it goes; other lines only when the budget lets the list hold them.
    // False when left out.
    bool Hold(std::uint64_t bytes, bool structure) {
        if (!budget_) return true;
        if (structure || whole_) {
            budget_->HoldStructure(bytes);
        } else if (!budget_->Hold(bytes)) {
            shortened_ = true;
            return false;
        }
        held_ += bytes;
        return true;
    }
    // Whether the budget lets the list hold a line of that length; counted when so.
    bool Admit(std::size_t length) { return Hold(HeldBytes(length), false); }
    void Replace(std::size_t index, std::string line, bool structure);
    void InsertLines(std::size_t index, std::vector<std::string> lines, bool structure);
    void Take(OutputList&& other);
    void ReleaseSome(std::uint64_t bytes);
    void CountSome(std::uint64_t bytes);
    void ReleaseAll();
    // Appends the line to the waiting ones.
    void Wait(std::string_view text) {
        if (chunksUsed_ != 0) {
            WaitingChunk& chunk = waiting_[chunksUsed_ - 1];
            if (text.size() <= chunk.Text.capacity() - chunk.Text.size()) {
                chunk.Text.append(text);
                ++chunk.Lines;
                waitingEnds_.push_back(chunk.Text.size());
                return;
            }
        }
        WaitInNextChunk(text);
    }
    // Wait, in a chunk started for the line.
    void WaitInNextChunk(std::string_view text);
    // Makes the waiting lines lines of their own, behind the others.
    void Settle() const;

    // Waiting lines are stored one after another in chunks of about kChunkBytes, so that adding
    // never moves the lines already added and the storage comes in pieces a run can reuse.
    static constexpr std::size_t kChunkBytes = std::size_t{64} << 10;
    struct WaitingChunk {
        std::string Text;
        std::size_t Lines = 0;
    };
    // The waiting storage kept when the list is recycled, unless long lines made it larger.
    static constexpr std::size_t kWaitingKept = std::size_t{16} << 20;
    // Calls `each` with every waiting line and whether its chunk is free of CR, LF and NUL.
    template <typename Each>
    void ForEachWaitingLine(Each& each) const {
        // The lines waiting when the walk starts: a line added meanwhile (the budget's notice, while
        // the list is written) moves no line walked and is not walked.
        std::size_t line = 0;
        auto replaced = replacements_.begin();
        const std::size_t total = waitingEnds_.size();
        for (std::size_t c = 0; line < total; ++c) {
            const std::string_view text(waiting_[c].Text);
            const std::size_t lines = std::min(waiting_[c].Lines, total - line);
            const bool clean = !ChangedByOneLine(text);
            std::size_t start = 0;
            for (std::size_t n = 0; n < lines; ++n, ++line) {
                const std::size_t end = waitingEnds_[line];
                if (replaced != replacements_.end() && replaced->first == line) {
                    each(std::string_view(replaced->second), false);
                    ++replaced;
                } else {
                    each(text.substr(start, end - start), clean);
                }
                start = end;
            }
        }
    }
    // The length of a waiting line, by its place among the waiting lines.
    std::size_t WaitingLength(std::size_t waitingIndex) const;
    // Starts a chunk that holds at least `length` bytes.
    void NextChunk(std::size_t length);
    // Empties the chunks, keeping the storage of at most `keptBytes` of ordinary ones.
    void EmptyChunks(std::size_t keptBytes) const;

    mutable std::vector<std::string> lines_;
    // Recycled lines kept for their storage, at most as many as the list held when last recycled.
    mutable std::vector<std::string> spare_;
    // The lines added since the list was last settled: the chunks in use come first, and where
    // each line ends in its chunk.
    mutable std::vector<WaitingChunk> waiting_;
    mutable std::size_t chunksUsed_ = 0;
    mutable std::vector<std::size_t> waitingEnds_;
    // Waiting lines replaced by Set, by their place among the waiting lines: a header rewritten
    // after its body was added does not settle the body.
    mutable std::map<std::size_t, std::string> replacements_;
    long selected_ = -1;
    std::size_t generation_ = 0;
    OutputBudget* budget_ = nullptr;
    std::uint64_t held_ = 0;  // what the budget counts for the lines
    bool whole_ = false;
    bool shortened_ = false;
};

// A list that keeps the lines it is given in order: ASCII case-insensitive, ties in insertion order.
// Lines appended with AddUnsorted (the end and count lines) stay behind the sorted part.
// Added lines wait until the list is next read and are then sorted in together, so that filling
// it costs n log n whatever order the lines come in; every reader sees them in place.
class SortedOutputList {
public:
    std::size_t Count() const { return lines_.size() + pending_.size(); }
    const std::vector<std::string>& Lines() const {
        Settle();
        return lines_;
    }
    const std::string& operator[](std::size_t i) const { return Lines()[i]; }
    // Counts the changes other than appending: sorting lines in may put them before shown lines.
    std::size_t Generation() const {
        Settle();
        return generation_;
    }

    void Add(std::string line) { pending_.push_back(std::move(line)); }
    void AddUnsorted(std::string line) { lines_.push_back(std::move(line)); }
    void Clear();

    void SelectLast() { selected_ = static_cast<long>(Count()) - 1; }
    long Selected() const { return selected_; }

    // Horizontal scroll extent in pixels (0 after a reset).
    long HorizontalExtent = 0;

private:
    // Sorts the waiting lines in behind the sorted lines they do not precede.
    void Settle() const;

    mutable std::vector<std::string> lines_;
    mutable std::vector<std::string> pending_;
    mutable std::size_t sortedCount_ = 0;
    mutable std::size_t generation_ = 0;
    long selected_ = -1;
};

// ASCII case-insensitive "less".
bool LessIgnoringCase(const std::string& a, const std::string& b);

}  // namespace redere6
