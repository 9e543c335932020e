/*
 * Builds library event files for tests in two stages. LibraryEventFileLines turns a spec into
 * plain text lines. ScrambledLibraryLines combines each line's bytes by exclusive or with a key
 * chosen by the line's position, and ends each line with a carriage return and the unused bytes.
 * LibraryEventFileBytes chains the two, so a line's key depends on its index in the whole file,
 * comments and header included.
 */
#include "tests/support/LibraryEventFileWriter.h"

#include <cstdio>

#include "vocabulary/LibraryEventKeys.h"

namespace testsupport {

namespace {

// Unused bytes after each line's carriage return; a reader that takes them for text goes wrong.
constexpr std::uint8_t kUnused[3] = {13, '#', 0};

}  // namespace

std::vector<std::string> LibraryEventFileLines(const LibraryEventFileSpec& spec) {
    std::vector<std::string> lines;
    for (const std::string& comment : spec.comments) lines.push_back("#" + comment);
    if (spec.header) {
        lines.push_back(*spec.header);
    } else {
        // "%03zu" pads the class count to at least three digits, e.g. 2 classes give "002
        // MasterLibrary REDERE6 003" with the default version.
        char count[8];
        std::snprintf(count, sizeof count, "%03zu", spec.classes.size());
        lines.push_back(std::string(count) + " MasterLibrary REDERE6 " + spec.version);
    }
    for (const LibraryClassSpec& entry : spec.classes) {
        lines.push_back("----");
        lines.push_back("CLS=" + entry.className);
        // countText lets a test write a count line that differs from the real number of events, or
        // is not a number at all.
        lines.push_back(entry.countText.value_or(std::to_string(entry.events.size())));
        // All N= lines of a class come before all its A= lines, so the i-th argument line belongs
        // to the i-th name.
        for (const LibraryEventSpec& event : entry.events) lines.push_back("N=" + event.name);
        for (const LibraryEventSpec& event : entry.events) lines.push_back("A= " + event.arguments);
    }
    return lines;
}

std::vector<std::uint8_t> ScrambledLibraryLines(const std::vector<std::string>& lines) {
    const auto& keys = redere6::kLibraryEventKeys;
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The key index is the line's position from 0 across the whole file, so one more comment
        // line shifts the key of every later line.
        for (const char c : lines[k]) bytes.push_back(static_cast<std::uint8_t>(c) ^ keys[k % keys.size()]);
        bytes.push_back(13);
        bytes.insert(bytes.end(), std::begin(kUnused), std::end(kUnused));
    }
    return bytes;
}

std::vector<std::uint8_t> LibraryEventFileBytes(const LibraryEventFileSpec& spec) {
    return ScrambledLibraryLines(LibraryEventFileLines(spec));
}

}  // namespace testsupport
