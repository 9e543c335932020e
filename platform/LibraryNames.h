#pragma once

#include <string_view>

#include "platform/AsciiCase.h"

namespace redere6 {

// A library's name as Windows loads it, where a final ".dll" (in any case) may be left off:
// "USER32.dll" gives "USER32"; another extension stays.
inline std::string_view WithoutDllExtension(std::string_view library) {
    constexpr std::string_view kDll = ".dll";
    if (library.size() > kDll.size() && EqualIgnoringAsciiCase(library.substr(library.size() - kDll.size()), kDll))
        library.remove_suffix(kDll.size());
    return library;
}

}  // namespace redere6
