#pragma once

#include <cstddef>
#include <string_view>

namespace redere6 {

// Whether a byte begins a double-byte character in the Windows code page: Japanese (932), Chinese
// (936, 950) and Korean (949). Every other code page holds one byte per character.
inline bool IsLeadByte(unsigned char byte, int codePage) {
    switch (codePage) {
        case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950: return byte >= 0x81 && byte <= 0xFE;
        default: return false;
    }
}

// The bytes of the character that begins at `at`: 2 for a lead byte and its trail byte, else 1.
// A lead byte with no trail byte left, or before a byte no trail byte of these code pages takes
// (below 0x40, 0x7F, 0xFF), stands alone, so a pair never swallows a quote, a separator or a line end.
inline std::size_t CharacterLength(std::string_view text, std::size_t at, int codePage) {
    if (at + 1 >= text.size() || !IsLeadByte(static_cast<unsigned char>(text[at]), codePage)) return 1;
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    return trail >= 0x40 && trail != 0x7F && trail != 0xFF ? 2 : 1;
}

}  // namespace redere6
