#pragma once

#include <span>
#include <string_view>

namespace redere6 {

// One value of an enumeration and its text ("1 - Right Justify").
struct EnumText {
    int Value = 0;
    std::string_view Text;
};

// The texts of an enumerated property; a value not listed shows `Else`.
struct Enumeration {
    std::span<const EnumText> Texts;
    std::string_view Else;

    std::string_view TextOf(double value) const {
        for (const EnumText& text : Texts)
            if (text.Value == value) return text.Text;
        return Else;
    }
};

}  // namespace redere6
