#pragma once

// Event files of libraries ("<class>.dat"), made from a description: the scrambled lines the
// event reader decodes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// One event of a library class: its name suffix ("_Click") and argument list.
struct LibraryEventSpec {
    std::string name{};
    std::string arguments{};
};

struct LibraryClassSpec {
    std::string className{};
    std::vector<LibraryEventSpec> events{};
    // Written as the count line in place of the number of events.
    std::optional<std::string> countText{};
};

struct LibraryEventFileSpec {
    std::vector<std::string> comments{};  // each written as "#" + text, before the header
    std::string version = "003";
    std::vector<LibraryClassSpec> classes{};
    // Written in place of the header "nnn MasterLibrary REDERE6 " + version.
    std::optional<std::string> header{};
};

// The plain lines of the file, first to last.
std::vector<std::string> LibraryEventFileLines(const LibraryEventFileSpec& spec);

// The bytes of these lines: line k (from 1) combined by exclusive or with key (k - 1) mod 4, then a
// carriage return and three unused bytes (a carriage return among them).
std::vector<std::uint8_t> ScrambledLibraryLines(const std::vector<std::string>& lines);

std::vector<std::uint8_t> LibraryEventFileBytes(const LibraryEventFileSpec& spec);

}  // namespace testsupport
