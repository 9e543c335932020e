#include "shell/model/DialogLines.h"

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
        return current_.empty() || Fits(current_ + std::string(joiner) + std::string(piece));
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

    bool Empty() const { return current_.empty(); }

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

// Pieces of a word wider than a line: after each '/', then whole characters (UTF-8).
std::vector<std::string_view> WordPieces(std::string_view word, const LineFiller& filler) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < word.size(); ++at)
        if (word[at] == '/' && at + 1 < word.size()) {
            pieces.push_back(word.substr(start, at + 1 - start));
            start = at + 1;
        }
    pieces.push_back(word.substr(start));
    std::vector<std::string_view> fitting;
    for (const std::string_view piece : pieces) {
        if (filler.Fits(piece)) {
            fitting.push_back(piece);
            continue;
        }
        for (std::size_t at = 0; at < piece.size();) {
            std::size_t next = at + 1;
            while (next < piece.size() && (static_cast<unsigned char>(piece[next]) & 0xC0) == 0x80) ++next;
            fitting.push_back(piece.substr(at, next - at));
            at = next;
        }
    }
    return fitting;
}

// A word wider than a line, on lines of its own.
void AddLongWord(std::string_view word, LineFiller& filler) {
    filler.EndLine();
    for (const std::string_view piece : WordPieces(word, filler)) filler.Add(piece, "");
    filler.EndLine();
}

void AddWord(std::string_view word, LineFiller& filler) {
    if (filler.Fits(word))
        filler.Add(word, " ");
    else
        AddLongWord(word, filler);
}

// The words of the line grouped: a part from a word that opens a parenthesis to the one that closes
// it is one group, every other word one of its own.
std::vector<std::vector<std::string_view>> Groups(std::string_view line) {
    std::vector<std::vector<std::string_view>> groups;
    bool open = false;
    for (const std::string_view word : SplitAt(line, ' ')) {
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

std::vector<std::string> BreakAtSpaces(std::string_view line, double width, const TextWidth& widthOf) {
    std::vector<std::string> lines;
    LineFiller filler(width, widthOf, lines);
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
