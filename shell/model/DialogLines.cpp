#include "shell/model/DialogLines.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace redere6 {

namespace {

// Lays pieces one after another, `joiner` between two on a line, a piece that does not fit after
// others starting a new line.
class LineFiller {
public:
    LineFiller(double width, const TextWidth& widthOf, std::vector<std::string>& lines)
        : width_(width), widthOf_(widthOf), lines_(lines) {}

    bool Fits(std::string_view text) const { return widthOf_(text) <= width_; }

    // Whether the piece fits after what the current line holds (or alone on an empty one).
    bool FitsAfter(std::string_view piece, std::string_view joiner) const {
        return current_.empty() ? Fits(piece) : Fits(current_ + std::string(joiner) + std::string(piece));
    }

    void Add(std::string_view piece, std::string_view joiner) {
        if (!current_.empty() && !FitsAfter(piece, joiner)) EndLine();
        if (!current_.empty()) current_ += joiner;
        current_ += piece;
    }

    void EndLine() {
        if (!current_.empty()) lines_.push_back(std::move(current_));
        current_.clear();
    }

private:
    double width_;
    const TextWidth& widthOf_;
    std::vector<std::string>& lines_;
    std::string current_;
};

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Where a word may be broken when it is wider than a line: before `at`, 0 < at < size.
using BreakPlace = bool (*)(std::string_view word, std::size_t at);

bool AfterPathSeparator(std::string_view word, std::size_t at) { return word[at - 1] == '/' || word[at - 1] == '\\'; }

// Whether the place before `at` lies inside an option ("--app-folder"), which begins a word or
// follows an opening parenthesis and runs over letters, digits and hyphens.
bool InsideAnOption(std::string_view word, std::size_t at) {
    std::size_t start = word.rfind("--", at - 1);
    while (start != std::string_view::npos && start != 0 && word[start - 1] != '(') start = word.rfind("--", start - 1);
    if (start == std::string_view::npos) return false;
    std::size_t end = start + 2;
    while (end < word.size() && (IsAlnum(word[end]) || word[end] == '-')) ++end;
    return at > start && at < end;
}

bool IsOpening(char c) { return c == '(' || c == '[' || c == '{' || c == '<'; }
bool IsClosing(char c) { return c == ')' || c == ']' || c == '}' || c == '>'; }
bool IsTrailingMark(char c) { return IsClosing(c) || c == '.' || c == ',' || c == ';' || c == ':'; }

// After an underscore or a closing bracket, before a dot or an opening bracket; never inside a
// number ("1.5") or an option, nor before the marks that end a part ("].", "),").
bool AtNamePart(std::string_view word, std::size_t at) {
    if (InsideAnOption(word, at)) return false;
    const char before = word[at - 1];
    const char after = word[at];
    if (before == '_') return true;
    if (after == '.')
        return at + 1 < word.size() && IsAlnum(word[at + 1]) && !(IsDigit(before) && IsDigit(word[at + 1]));
    return (IsClosing(before) && !IsTrailingMark(after)) || IsOpening(after);
}

// Between whole characters (UTF-8).
bool BetweenCharacters(std::string_view word, std::size_t at) {
    return (static_cast<unsigned char>(word[at]) & 0xC0) != 0x80;
}

constexpr std::array<BreakPlace, 3> kBreakPlaces = {AfterPathSeparator, AtNamePart, BetweenCharacters};

// The word broken at the places of `level` only, then each piece still wider than a line at those of
// the next.
void AddPieces(std::string_view word, std::size_t level, LineFiller& filler) {
    if (filler.Fits(word) || level == kBreakPlaces.size()) {
        filler.Add(word, "");
        return;
    }
    std::size_t start = 0;
    for (std::size_t at = 1; at < word.size(); ++at)
        if (kBreakPlaces[level](word, at)) {
            AddPieces(word.substr(start, at - start), level + 1, filler);
            start = at;
        }
    AddPieces(word.substr(start), level + 1, filler);
}

// A word: one wider than a line goes on lines of its own, broken as little as it can be.
void AddWord(std::string_view word, LineFiller& filler) {
    if (filler.Fits(word)) {
        filler.Add(word, " ");
        return;
    }
    filler.EndLine();
    AddPieces(word, 0, filler);
    filler.EndLine();
}

// "60", "(12", "1.5", "-3".
bool IsNumber(std::string_view word) {
    if (word.starts_with('(')) word.remove_prefix(1);
    if (word.starts_with('-')) word.remove_prefix(1);
    if (word.empty() || !IsDigit(word.front()) || !IsDigit(word.back())) return false;
    return std::all_of(word.begin(), word.end(), [](char c) { return IsDigit(c) || c == '.' || c == ','; });
}

// "s", "ms", "KiB", "s)." …
bool IsUnit(std::string_view word) {
    while (!word.empty() && IsTrailingMark(word.back())) word.remove_suffix(1);
    static constexpr std::string_view kUnits[] = {"s",  "ms",  "min", "h",   "B", "KB",    "KiB",
                                                  "MB", "MiB", "GB",  "GiB", "%", "bytes", "px"};
    return std::find(std::begin(kUnits), std::end(kUnits), word) != std::end(kUnits);
}

// The words of the line, a number and the unit after it one word ("60 s"); the spaces the line begins
// with stay with its first word.
std::vector<std::string_view> Words(std::string_view line) {
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    std::vector<std::string_view> split = SplitAt(line.substr(indent), ' ');
    split.front() = line.substr(0, indent + split.front().size());
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < split.size(); ++i) {
        if (i + 1 < split.size() && IsNumber(split[i]) && IsUnit(split[i + 1])) {
            const std::size_t start = static_cast<std::size_t>(split[i].data() - line.data());
            const std::size_t end = static_cast<std::size_t>(split[i + 1].data() - line.data()) + split[i + 1].size();
            words.push_back(line.substr(start, end - start));
            ++i;
            continue;
        }
        words.push_back(split[i]);
    }
    return words;
}

// The words of the line grouped: a part from a word that opens a parenthesis to the one that closes
// it is one group, every other word one of its own.
std::vector<std::vector<std::string_view>> Groups(std::string_view line) {
    std::vector<std::vector<std::string_view>> groups;
    bool open = false;
    for (const std::string_view word : Words(line)) {
        if (!open) groups.emplace_back();
        groups.back().push_back(word);
        if (!open && word.starts_with('(')) open = true;
        if (open && word.find(')') != std::string_view::npos) open = false;
    }
    return groups;
}

std::string Joined(const std::vector<std::string_view>& words) {
    std::string text;
    for (const std::string_view word : words) text += (text.empty() ? "" : " ") + std::string(word);
    return text;
}

}  // namespace

std::vector<std::string> BreakIntoLines(std::string_view line, double width, const TextWidth& widthOf) {
    std::vector<std::string> lines;
    LineFiller filler(width, widthOf, lines);
    if (filler.Fits(line)) return {std::string(line)};
    for (const auto& group : Groups(line)) {
        if (group.size() == 1) {
            AddWord(group.front(), filler);
            continue;
        }
        const std::string command = Joined(group);
        if (filler.FitsAfter(command, " ")) {
            filler.Add(command, " ");
        } else if (filler.Fits(command)) {
            filler.EndLine();
            filler.Add(command, " ");
        } else {
            filler.EndLine();
            for (const std::string_view word : group) AddWord(word, filler);
        }
    }
    filler.EndLine();
    if (lines.empty()) lines.emplace_back();
    return lines;
}

}  // namespace redere6
