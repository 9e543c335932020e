#pragma once

#include <array>
#include <string>

#include "pcode/DescriptionFailure.h"

namespace redere6 {

// The description lines of one instruction, numbered 1 to 22; an empty text is no line.
class DescriptionLines {
public:
    static constexpr int kCount = 22;

    std::string& operator[](int number) {
        const std::size_t index = Index(number);
        if (index >= touched_) touched_ = index + 1;
        return lines_[index];
    }
    const std::string& operator[](int number) const { return lines_[Index(number)]; }

    // Empties the lines written since the last Clear; the others are empty already.
    void Clear() {
        for (std::size_t k = 0; k < touched_; ++k) lines_[k].clear();
        touched_ = 0;
    }

    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

private:
    static std::size_t Index(int number) {
        if (number < 1 || number > kCount) throw DescriptionFailure("no description line " + std::to_string(number));
        return static_cast<std::size_t>(number - 1);
    }

    std::array<std::string, kCount> lines_;
    // Lines past this many were not handed out for writing: they are empty.
    std::size_t touched_ = 0;
};

}  // namespace redere6
