#include "vocabulary/LibraryEventFile.h"

#include <algorithm>
#include <optional>

#include "vocabulary/LibraryEventKeys.h"

namespace redere6 {

namespace {

constexpr std::size_t kMaxLineCharacters = 255;
constexpr std::uint8_t kLineEnd = 13;
constexpr std::size_t kUnusedAfterLine = 3;
constexpr std::string_view kHeaderMark = "MasterLibrary";
constexpr std::size_t kHeaderMarkAt = 4;
constexpr std::size_t kEntryCountDigits = 3;
constexpr std::size_t kMostEntries = 999;
constexpr std::size_t kVersionCharacters = 3;
// What stands before the text a line carries.
constexpr std::size_t kClassLead = 4;
constexpr std::size_t kNameLead = 2;
constexpr std::size_t kArgumentsLead = 3;

// `count` characters of `text` from `from` (0-based) on, as far as it holds them.
std::string_view Mid(std::string_view text, std::size_t from, std::size_t count = std::string_view::npos) {
    return from >= text.size() ? std::string_view() : text.substr(from, count);
}

std::string_view TrimmedOfBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A decimal number of digits only; nullopt for anything else and for numbers over `most`.
std::optional<std::size_t> NumberOf(std::string_view text, std::size_t most) {
    if (text.empty()) return std::nullopt;
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
        if (value > most) return std::nullopt;
    }
    return value;
}

// The lines of the file, each decoded with the key of its number.
class LineReader {
public:
    explicit LineReader(std::span<const std::uint8_t> file) : file_(file) {}

    // The next line without its leading and trailing blanks; nullopt when the file ends before
    // the line's carriage return or the line holds more than 255 characters.
    std::optional<std::string> Next() {
        const std::uint8_t key = kLibraryEventKeys[lineCount_++ % kLibraryEventKeys.size()];
        std::string line;
        for (;;) {
            if (at_ >= file_.size()) return std::nullopt;
            const std::uint8_t byte = file_[at_++];
            if (byte == kLineEnd) break;
            if (line.size() == kMaxLineCharacters) return std::nullopt;
            line.push_back(static_cast<char>(byte ^ key));
        }
        at_ += std::min(kUnusedAfterLine, file_.size() - at_);
        return std::string(TrimmedOfBlanks(line));
    }

    // Passes over `count` lines; false when the file cannot give them.
    bool Skip(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (!Next()) return false;
        return true;
    }

private:
    std::span<const std::uint8_t> file_;
    std::size_t at_ = 0;
    std::size_t lineCount_ = 0;
};

// Fills `count` slots of one list from the next lines, each without its lead.
bool FillSlots(LineReader& lines, std::size_t count, std::size_t lead,
               std::array<std::string, LibraryClassEvents::kSlots>& slots) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::string> line = lines.Next();
        if (!line) return false;
        slots[i] = Mid(*line, lead);
    }
    return true;
}

}  // namespace

LibraryClassEvents::LibraryClassEvents() {
    Names.fill(std::string(kUnknown));
    Arguments.fill(std::string(kUnknown));
}

LibraryClassEvents DecodeLibraryEvents(std::span<const std::uint8_t> file, std::string_view className) {
    LibraryClassEvents events;
    LineReader lines(file);
    std::optional<std::string> header;
    // Every line takes at least its carriage return: the comments end with the file.
    do header = lines.Next();
    while (header && header->starts_with('#'));
    if (!header || Mid(*header, kHeaderMarkAt, kHeaderMark.size()) != kHeaderMark) return events;
    events.Version = header->substr(header->size() - kVersionCharacters);
    const auto entries = NumberOf(TrimmedOfBlanks(Mid(*header, 0, kEntryCountDigits)), kMostEntries);
    if (!entries) return events;
    for (std::size_t entry = 0; entry < *entries; ++entry) {
        if (!lines.Next()) return events;
        const std::optional<std::string> classLine = lines.Next();
        const std::optional<std::string> countLine = classLine ? lines.Next() : std::nullopt;
        const auto count = countLine ? NumberOf(*countLine, LibraryClassEvents::kSlots) : std::nullopt;
        if (!count) return events;
        if (Mid(*classLine, kClassLead) == className) {
            if (FillSlots(lines, *count, kNameLead, events.Names))
                FillSlots(lines, *count, kArgumentsLead, events.Arguments);
            return events;
        }
        if (!lines.Skip(2 * *count)) return events;
    }
    return events;
}

}  // namespace redere6
