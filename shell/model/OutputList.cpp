/*
 * Keeps lines in order: Insert places one at an index and bumps the generation, and
 * SortedOutputList::Add searches the sorted front part case-insensitively and inserts there.
 */
#include "shell/model/OutputList.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace redere6 {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(AsciiUpper(x)) < static_cast<unsigned char>(AsciiUpper(y));
    });
}

void OutputList::Insert(std::size_t index, std::string line) {
    // An index past the end appends.
    if (index > lines_.size()) index = lines_.size();
    lines_.insert(lines_.begin() + static_cast<long>(index), std::move(line));
    ++generation_;
}

void SortedOutputList::Add(std::string line) {
    const auto& lines = Lines();
    const auto end = lines.begin() + static_cast<long>(sortedCount_);
    // upper_bound puts a line after its case-insensitive equals, so equal lines keep their arrival
    // order; only the first sortedCount_ lines are searched.
    const auto at = std::upper_bound(lines.begin(), end, line, LessIgnoringCase);
    Insert(static_cast<std::size_t>(at - lines.begin()), std::move(line));
    ++sortedCount_;
}

}  // namespace redere6
