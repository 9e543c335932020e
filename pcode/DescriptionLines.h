#pragma once

#include <array>
#include <string>

#include "pcode/DescriptionFailure.h"

namespace redere6 {

// The description lines of one instruction, numbered 1 to 22; an empty text is no line.
class DescriptionLines {
public:
    static constexpr int kCount = 22;

    std::string& operator[](int number) { return lines_[Index(number)]; }
    const std::string& operator[](int number) const { return lines_[Index(number)]; }

    void Clear() {
        for (std::string& line : lines_) line.clear();
    }

    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

private:
    static std::size_t Index(int number) {
        if (number < 1 || number > kCount) throw DescriptionFailure("no description line " + std::to_string(number));
        return static_cast<std::size_t>(number - 1);
    }

    std::array<std::string, kCount> lines_;
};

}  // namespace redere6
