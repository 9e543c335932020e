/*
 * Splits UTF-8 text into code points with their bytes, refusing any malformed sequence. It also
 * classes characters as letters or digits: ASCII by its own ranges, and others by the
 * wide-character tables of a C.UTF-8 locale made once for the process.
 */
#include "platform/Utf8Names.h"

#include <locale.h>
#include <wctype.h>

namespace redere6 {

namespace {

// The locale whose tables class characters the same whatever the process's own locale is.
locale_t ClassifyingLocale() {
    // The static is made on the first call and shared by later ones; it is null where the system
    // has no C.UTF-8, and then no character above ASCII counts as a letter.
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

std::optional<std::vector<Utf8Character>> Utf8Characters(std::string_view text) {
    std::vector<Utf8Character> characters;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        char32_t point = lead;
        char32_t least = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
            least = 0x10000;
        } else if (lead >= 0xE0) {
            length = 3;
            point = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0x80) {
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is refused.
        if (lead >= 0xF5 || at + length > text.size()) return std::nullopt;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, é.
            point = (point << 6) | (next & 0x3F);
        }
        // least refuses overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates are UTF-16
        // halves, not characters.
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
        // Bytes views the caller's text, so it is valid only while that text lives.
        characters.push_back({point, text.substr(at, length)});
        at += length;
    }
    return characters;
}

bool IsLetterOrDigit(char32_t codePoint) {
    // ASCII is decided here, so it is classed even when the locale could not be made.
    if (codePoint < 0x80)
        return (codePoint >= 'A' && codePoint <= 'Z') || (codePoint >= 'a' && codePoint <= 'z') ||
               (codePoint >= '0' && codePoint <= '9');
    const locale_t locale = ClassifyingLocale();
    return locale != static_cast<locale_t>(nullptr) && ::iswalnum_l(static_cast<wint_t>(codePoint), locale) != 0;
}

}  // namespace redere6
