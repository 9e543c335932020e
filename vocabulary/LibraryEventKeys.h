#pragma once

#include <array>
#include <cstdint>

namespace redere6 {

// The keys that scramble the lines of a library's event file: line k (from 1, comment lines
// counted) is combined by exclusive or with key (k - 1) mod 4. Each key has its high bit set, so
// no printable character of a line becomes the carriage return that ends it.
inline constexpr std::array<std::uint8_t, 4> kLibraryEventKeys{0xA7, 0xD3, 0x9C, 0xE5};

}  // namespace redere6
