#include "target/output/OutputList.h"

#include <algorithm>
#include <iterator>

#include "platform/AsciiCase.h"

namespace redere6 {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(AsciiUpper(x)) < static_cast<unsigned char>(AsciiUpper(y));
    });
}

void OutputList::AddCopy(std::string_view text) {
    if (spare_.empty()) {
        lines_.emplace_back(text);
        return;
    }
    lines_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    lines_.back().assign(text);
}

void OutputList::Recycle() {
    // A long line's storage is let go, so that the storage kept stays near what short lines need.
    constexpr std::size_t kLongestKept = 256;
    spare_.clear();
    for (std::string& line : lines_)
        if (line.capacity() <= kLongestKept) spare_.push_back(std::move(line));
    lines_.clear();
    selected_ = -1;
    ++generation_;
}

void OutputList::Insert(std::size_t index, std::string line) {
    if (index > lines_.size()) index = lines_.size();
    lines_.insert(lines_.begin() + static_cast<long>(index), std::move(line));
    ++generation_;
}

void OutputList::Insert(std::size_t index, std::vector<std::string> lines) {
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
