#pragma once

#include <string_view>

namespace redere6 {

// A library class name can name the files of its library ("<class>.qvk", "<class>.dat") only
// when it is a bare file name: no "/", "\" or control byte in it, and neither "." nor "..".
inline bool CanNameLibraryFile(std::string_view className) {
    if (className.empty() || className == "." || className == "..") return false;
    for (const char c : className) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 32 || byte == 127) return false;
    }
    return true;
}

}  // namespace redere6
