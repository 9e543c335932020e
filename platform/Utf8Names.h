#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace redere6 {

// One character of a UTF-8 text: its code point and its bytes.
struct Utf8Character {
    char32_t CodePoint = 0;
    std::string_view Bytes;
};

// The characters of the text, when it is valid UTF-8 (no overlong form, surrogate or code point
// past U+10FFFF); none otherwise.
std::optional<std::vector<Utf8Character>> Utf8Characters(std::string_view text);

// Whether the character is a letter or a digit of any script, as Unicode classes it (the system's
// C.UTF-8 tables; ASCII letters and digits alone where the system has none).
bool IsLetterOrDigit(char32_t codePoint);

}  // namespace redere6
