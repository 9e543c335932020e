/*
 * Makes target text safe to print by turning each terminal control byte into "?". TerminalLines
 * first splits a dialog's text at CR LF, and NoticeLines puts the program's name before each
 * notice.
 */
#include "cli/TerminalText.h"

#include <algorithm>

namespace redere6 {

namespace {

bool IsC0OrDelete(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The bounds check means a lone 0xC2 at the end is copied unchanged, since it is not a control
// byte.
bool IsUtf8C1(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsUtf8C1(text, i)) {
            shown += "??";
            ++i;
        } else {
            shown.push_back(IsC0OrDelete(static_cast<unsigned char>(text[i])) ? '?' : text[i]);
        }
    }
    return shown;
}

std::string TerminalLines(std::string_view text) {
    std::string shown;
    // Running while start <= size makes a trailing CR LF end with an empty piece, so "a\r\nb"
    // gives "a\nb" and "a\r\n" gives "a\n". After the last piece, start moves past the end, which
    // stops the loop. A lone CR is not a break and becomes "?".
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        if (start > 0) shown.push_back('\n');
        shown += TerminalSafe(text.substr(start, end - start));
        start = end + 2;
    }
    return shown;
}

std::string NoticeLines(const std::vector<std::string>& notices) {
    std::string lines;
    for (const std::string& notice : notices) lines += "redere6-cli: " + TerminalSafe(notice) + "\n";
    return lines;
}

}  // namespace redere6
