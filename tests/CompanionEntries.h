#pragma once

// Lines of rebuilt form files that name companion-file entries, made comparable whatever the
// entries' offsets, and the entries they name read back.

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/ExtractionRun.h"

// The line with each entry reference's offset written as "@" ("frmOne.frx":@): a table of a
// control's lines does not depend on the entries written before.
inline std::string WithoutEntryOffset(const std::string& line) {
    static const std::regex reference(R"re(\.(frx|ctx|pgx|dox|dsx)":[0-9A-F]{4,})re");
    return std::regex_replace(line, reference, ".$1\":@");
}

inline std::vector<std::string> WithoutEntryOffsets(std::vector<std::string> lines) {
    for (std::string& line : lines) line = WithoutEntryOffset(line);
    return lines;
}

// The companion file and offset a line's value names; nullopt when it names no entry.
struct EntryPlace {
    std::string File;
    std::uint32_t Offset = 0;
};
inline std::optional<EntryPlace> EntryOf(const std::string& line) {
    static const std::regex reference(R"re("([^"]+\.(frx|ctx|pgx|dox|dsx))":([0-9A-F]{4,})$)re");
    std::smatch found;
    if (!std::regex_search(line, found, reference)) return std::nullopt;
    return EntryPlace{found[1].str(), static_cast<std::uint32_t>(std::stoul(found[3].str(), nullptr, 16))};
}
