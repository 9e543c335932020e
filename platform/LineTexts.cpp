#include "platform/LineTexts.h"

#include <algorithm>
#include <cstring>

namespace redere6 {

std::string OneLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    AppendOneLine(out, line);
    return out;
}

void AppendOneLine(std::string& out, std::string_view line) {
    if (!ChangedByOneLine(line)) {
        out.append(line);
        return;
    }
    for (char c : line) {
        if (c == '\r')
            out += "<CR>";
        else if (c == '\n')
            out += "<LF>";
        else if (c != '\0')
            out.push_back(c);
    }
}

bool ChangedByOneLine(std::string_view line) {
    // Only a byte below 14 can be CR, LF or NUL, and nearly no line holds one: the least byte is
    // found first, in a loop the compiler runs many bytes at a time, and only a line that holds
    // such a byte is searched.
    unsigned char least = 0xFF;
    for (const char c : line) least = std::min(least, static_cast<unsigned char>(c));
    const auto holds = [line](char c) { return std::memchr(line.data(), c, line.size()) != nullptr; };
    return least < 14 && (holds('\r') || holds('\n') || holds('\0'));
}

std::string ProjectLineText(std::string_view text) {
    std::string line = OneLine(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return line;
}

}  // namespace redere6
