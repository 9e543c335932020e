#pragma once

#include <string_view>

namespace redere6 {

// A name that can only mean a file directly inside one folder, on any system the name may come
// from: not empty, not "." or "..", no separator ("/" or "\"), no NUL or other control byte.
inline bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127 || c == '/' || c == '\\') return false;
    }
    return true;
}

}  // namespace redere6
