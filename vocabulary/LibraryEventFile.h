#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A library's event file: the event names and argument lists of its control classes, one
// scrambled line after another.
namespace redere6 {

// The events of one library class, numbered from 1 in the order of the class's handler slots.
struct LibraryClassEvents {
    // An external control has at most this many events.
    static constexpr std::size_t kSlots = 90;
    // What a slot holds when the file does not name its event.
    static constexpr std::string_view kUnknown = "_NULL";

    // The name suffix of each event ("_Click") and its argument list, kUnknown where not named.
    std::array<std::string, kSlots> Names;
    std::array<std::string, kSlots> Arguments;
    // The library version from the file's header; empty when the file has no header.
    std::string Version;

    LibraryClassEvents();
};

// The events of `className` in the bytes of an event file. Comment lines ("#...") come first,
// then a header "nnn MasterLibrary ... vvv" (n class entries, library version v), then per
// entry: an unused line, "????" + class, a count c, c lines "??" + name, c lines "???" +
// arguments. Each line is its bytes combined by exclusive or with the key of its line number,
// then a carriage return and three unused bytes. A line over 255 characters, a count over 90 or
// not a number, and a file that ends early stop the decoding: what was filled stays.
LibraryClassEvents DecodeLibraryEvents(std::span<const std::uint8_t> file, std::string_view className);

}  // namespace redere6
