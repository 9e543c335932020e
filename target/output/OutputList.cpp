#include "target/output/OutputList.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "platform/AsciiCase.h"

namespace redere6 {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(AsciiUpper(x)) < static_cast<unsigned char>(AsciiUpper(y));
    });
}

OutputList::OutputList(const OutputList& other)
    : HorizontalExtent(other.HorizontalExtent),
      lines_(other.Lines()),
      selected_(other.selected_),
      generation_(other.generation_) {}

OutputList& OutputList::operator=(const OutputList& other) {
    if (this != &other) Take(OutputList(other));
    return *this;
}

OutputList::OutputList(OutputList&& other) noexcept
    : HorizontalExtent(other.HorizontalExtent),
      lines_(std::move(other.lines_)),
      spare_(std::move(other.spare_)),
      waiting_(std::move(other.waiting_)),
      chunksUsed_(std::exchange(other.chunksUsed_, 0)),
      waitingEnds_(std::move(other.waitingEnds_)),
      replacements_(std::move(other.replacements_)),
      selected_(other.selected_),
      generation_(other.generation_),
      budget_(std::exchange(other.budget_, nullptr)),
      held_(std::exchange(other.held_, 0)),
      whole_(other.whole_),
      shortened_(other.shortened_) {}

OutputList& OutputList::operator=(OutputList&& other) noexcept {
    if (this != &other) Take(std::move(other));
    return *this;
}

// An assigned list keeps its own meter, which counts what it holds now.
void OutputList::Take(OutputList&& other) {
    OutputBudget* const budget = budget_;
    Meter(nullptr);
    other.Meter(nullptr);
    HorizontalExtent = other.HorizontalExtent;
    lines_ = std::move(other.lines_);
    spare_ = std::move(other.spare_);
    waiting_ = std::move(other.waiting_);
    chunksUsed_ = std::exchange(other.chunksUsed_, 0);
    waitingEnds_ = std::move(other.waitingEnds_);
    replacements_ = std::move(other.replacements_);
    selected_ = other.selected_;
    generation_ = other.generation_;
    whole_ = other.whole_;
    shortened_ = other.shortened_;
    Meter(budget);
}

void OutputList::ReleaseSome(std::uint64_t bytes) {
    if (budget_) budget_->Release(bytes);
    held_ -= bytes;
}

void OutputList::CountSome(std::uint64_t bytes) {
    if (budget_) budget_->Count(bytes);
    held_ += bytes;
}

void OutputList::ReleaseAll() { ReleaseSome(held_); }

void OutputList::Meter(OutputBudget* budget) {
    ReleaseAll();
    budget_ = budget;
    if (!budget_) return;
    // Waiting lines are counted where they wait: a list let go at the end of a run is not settled.
    std::uint64_t bytes = 0;
    ForEachLine([&](std::string_view line) { bytes += HeldBytes(line.size()); });
    CountSome(bytes);
}

bool OutputList::Add(std::string line) { return AddCopy(line); }

bool OutputList::AddBlock(const std::vector<std::string>& lines) {
    std::uint64_t bytes = 0;
    for (const std::string& line : lines) bytes += HeldBytes(line.size());
    if (!Hold(bytes, false)) return false;
    for (const std::string& line : lines) Wait(line);
    return true;
}

void OutputList::AddUnmetered(std::string line) {
    if (budget_) CountSome(HeldBytes(line.size()));
    Wait(line);
}

void OutputList::AddStructure(std::string line) {
    Hold(HeldBytes(line.size()), true);
    Wait(line);
}

void OutputList::WaitInNextChunk(std::string_view text) {
    // The chunk started holds the line: Wait puts it there.
    NextChunk(text.size());
    Wait(text);
}

void OutputList::NextChunk(std::size_t length) {
    if (chunksUsed_ == waiting_.size()) waiting_.emplace_back();
    WaitingChunk& chunk = waiting_[chunksUsed_++];
    chunk.Text.reserve(std::max(kChunkBytes, length));
}

void OutputList::EmptyChunks(std::size_t keptBytes) const {
    // A chunk made for one long line, and chunks past what is kept, let their storage go.
    std::size_t kept = 0;
    std::size_t ordinary = 0;
    for (WaitingChunk& chunk : waiting_) {
        chunk.Text.clear();
        chunk.Lines = 0;
        if (chunk.Text.capacity() <= kChunkBytes && kept + chunk.Text.capacity() <= keptBytes) {
            kept += chunk.Text.capacity();
            if (&waiting_[ordinary] != &chunk) waiting_[ordinary] = std::move(chunk);
            ++ordinary;
        }
    }
    waiting_.resize(ordinary);
    chunksUsed_ = 0;
    waitingEnds_.clear();
    replacements_.clear();
}

void OutputList::WriteTo(TextFile& file) const {
    for (const std::string& line : lines_) file.WriteLine(line);
    // The ends are copied a block at a time: the file's budget may add its notice to this very
    // list while it is written, which may move the list's own ends but never a chunk's text.
    constexpr std::size_t kBlockLines = 256;
    std::array<std::size_t, kBlockLines> ends{};
    std::size_t first = 0;  // the chunk's first line among the waiting lines
    const std::size_t total = waitingEnds_.size();
    for (std::size_t c = 0; first < total; ++c) {
        const std::string_view text(waiting_[c].Text);
        const std::size_t lines = std::min(waiting_[c].Lines, total - first);
        const auto replaced = replacements_.lower_bound(first);
        if ((replaced != replacements_.end() && replaced->first < first + lines) || ChangedByOneLine(text)) {
            std::size_t start = 0;
            for (std::size_t line = first; line < first + lines; ++line) {
                const std::size_t end = waitingEnds_[line];
                if (const auto with = replacements_.find(line); with != replacements_.end())
                    file.WriteLine(with->second);
                else
                    file.WriteLine(text.substr(start, end - start));
                start = end;
            }
        } else {
            std::size_t start = 0;
            for (std::size_t done = 0; done < lines;) {
                const std::size_t count = std::min(kBlockLines, lines - done);
                std::copy_n(waitingEnds_.begin() + static_cast<std::ptrdiff_t>(first + done), count, ends.begin());
                file.WriteCleanLines(text, start, std::span(ends.data(), count));
                start = ends[count - 1];
                done += count;
            }
        }
        first += lines;
    }
}

void OutputList::Settle() const {
    if (waitingEnds_.empty()) return;
    auto settle = [&](std::string_view text, bool) {
        if (spare_.empty()) {
            lines_.emplace_back(text);
            return;
        }
        lines_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        lines_.back().assign(text);
    };
    ForEachWaitingLine(settle);
    EmptyChunks(kWaitingKept);
}

void OutputList::Replace(std::size_t index, std::string line, bool structure) {
    // A line the budget left out is not there to be replaced.
    if (index >= Count()) return;
    std::string* settled = index < lines_.size() ? &lines_[index] : nullptr;
    const std::size_t waitingIndex = index - (settled ? 0 : lines_.size());
    const std::size_t length = settled ? settled->size() : WaitingLength(waitingIndex);
    // The line replaced is let go first; when the new one is not admitted, it stays.
    const std::size_t replaced = budget_ ? HeldBytes(length) : 0;
    ReleaseSome(replaced);
    if (!Hold(HeldBytes(line.size()), structure))
        CountSome(replaced);
    else if (settled)
        *settled = std::move(line);
    else
        replacements_[waitingIndex] = std::move(line);
    ++generation_;
}

std::size_t OutputList::WaitingLength(std::size_t waitingIndex) const {
    if (const auto replaced = replacements_.find(waitingIndex); replaced != replacements_.end())
        return replaced->second.size();
    std::size_t first = 0;  // the first line of the chunk that holds it
    for (std::size_t c = 0; c < chunksUsed_ && waitingIndex >= first + waiting_[c].Lines; ++c)
        first += waiting_[c].Lines;
    const std::size_t start = waitingIndex == first ? 0 : waitingEnds_[waitingIndex - 1];
    return waitingEnds_[waitingIndex] - start;
}

void OutputList::Clear() {
    ReleaseAll();
    lines_.clear();
    spare_.clear();
    waiting_.clear();
    chunksUsed_ = 0;
    waitingEnds_.clear();
    replacements_.clear();
    selected_ = -1;
    ++generation_;
}

void OutputList::Recycle() {
    // A long line's storage is let go, so that the storage kept stays near what short lines need.
    constexpr std::size_t kLongestKept = 256;
    ReleaseAll();
    // The lines become the spares as they stand, without moving each; Settle takes the last first.
    spare_.clear();
    spare_.swap(lines_);
    for (std::string& line : spare_)
        if (line.capacity() > kLongestKept) std::string().swap(line);
    lines_.reserve(spare_.size());
    // The waiting copies' storage is kept too, unless long lines made it large.
    EmptyChunks(kWaitingKept);
    selected_ = -1;
    ++generation_;
}

void OutputList::Insert(std::size_t index, std::string line) {
    Settle();
    if (!Admit(line.size())) return;
    if (index > lines_.size()) index = lines_.size();
    lines_.insert(lines_.begin() + static_cast<long>(index), std::move(line));
    ++generation_;
}

void OutputList::InsertLines(std::size_t index, std::vector<std::string> lines, bool structure) {
    Settle();
    std::size_t admitted = 0;
    while (admitted < lines.size() && Hold(HeldBytes(lines[admitted].size()), structure)) ++admitted;
    lines.resize(admitted);
    if (index > lines_.size()) index = lines_.size();
    lines_.insert(lines_.begin() + static_cast<long>(index), std::make_move_iterator(lines.begin()),
                  std::make_move_iterator(lines.end()));
    ++generation_;
}

void SortedOutputList::Clear() {
    lines_.clear();
    pending_.clear();
    sortedCount_ = 0;
    selected_ = -1;
    ++generation_;
}

void SortedOutputList::Settle() const {
    if (pending_.empty()) return;
    // Stable throughout: equal lines keep the order they were added in.
    std::stable_sort(pending_.begin(), pending_.end(), LessIgnoringCase);
    const auto middle = lines_.begin() + static_cast<long>(sortedCount_);
    lines_.insert(middle, std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    const auto begin = lines_.begin();
    std::inplace_merge(begin, begin + static_cast<long>(sortedCount_),
                       begin + static_cast<long>(sortedCount_ + pending_.size()), LessIgnoringCase);
    sortedCount_ += pending_.size();
    pending_.clear();
    ++generation_;
}

}  // namespace redere6
