/*
 * Turns a form file's bytes into a FormFile, one line at a time. ParseFormFile keeps a stack of
 * open Begin nodes and a stack of BeginProperty name prefixes, and hands each "name = value" line
 * to ParseFormValue. It stops reading once the root's End closes the tree. ParseFormValue sorts a
 * value into plain, quoted text or .frx reference. Anything that breaks the layout goes into
 * Problems and reading goes on.
 */
#include "tests/corpus/FormFile.h"

#include <algorithm>
#include <cctype>

#include "platform/AsciiCase.h"

namespace testcorpus {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// CR is trimmed along with blanks, so lines ending in CR LF read the same as lines ending in LF.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The words of a line, split at blanks.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Reads the ":0000" of a .frx reference; false when the text is not one.
bool ReadFrxOffset(std::string_view text, std::uint32_t& offset) {
    // Only a colon and one to eight hex digits are taken, so the offset always fits in 32 bits;
    // ":" alone, a longer run or a non-hex character is refused.
    if (text.size() < 2 || text[0] != ':' || text.size() > 9) return false;
    offset = 0;
    for (const char c : text.substr(1)) {
        if (!IsHexDigit(c)) return false;
        // Each digit shifts the value one hex place: ":01A" gives 0, then 1, then 16 + 10 = 26.
        offset = offset * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                              ? c - '0'
                                                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    return true;
}

// Unquotes the text that opens at `open`; answers where its closing quote stands, npos when it has none.
std::size_t ReadQuoted(std::string_view written, std::size_t open, std::string& text) {
    // A doubled quote stands for one quote: from "a""b" the text becomes a"b and the answer is 5,
    // the index of the last quote. Characters are appended, so `text` should come in empty.
    for (std::size_t at = open + 1; at < written.size(); ++at) {
        if (written[at] != '"') {
            text += written[at];
        } else if (at + 1 < written.size() && written[at + 1] == '"') {
            text += '"';
            ++at;
        } else {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool SameWithoutCase(std::string_view a, std::string_view b) { return redere6::EqualIgnoringAsciiCase(a, b); }

FormValue ParseFormValue(std::string_view written) {
    written = Trim(written);
    FormValue value;
    value.Written = std::string(written);
    // A dollar counts only when a quote follows it, and it is kept only for an .frx reference; a
    // quoted text without an offset drops it.
    const bool dollar = !written.empty() && written[0] == '$';
    const std::size_t open = dollar ? 1 : 0;
    if (written.size() > open && written[open] == '"') {
        const std::size_t close = ReadQuoted(written, open, value.Text);
        if (close == std::string_view::npos) {
            value.Type = FormValue::Kind::Text;
            value.Unterminated = true;
            return value;
        }
        // Whatever follows the closing quote, cut at its first apostrophe, decides between a
        // reference and a plain quoted text.
        std::string_view rest = written.substr(close + 1);
        const std::size_t comment = rest.find('\'');
        rest = Trim(rest.substr(0, comment));
        if (ReadFrxOffset(rest, value.FrxOffset)) {
            value.Type = FormValue::Kind::FrxReference;
            value.FrxHoldsText = dollar;
        } else {
            value.Type = FormValue::Kind::Text;
        }
        return value;
    }
    value.Type = FormValue::Kind::Plain;
    value.Text = std::string(Trim(written.substr(0, written.find('\''))));
    return value;
}

const FormValue* FormNode::Find(std::string_view property) const {
    // An exact match wins, so of two names that differ only in case the one spelled as asked is
    // given; otherwise it is the first case-blind match in file order.
    if (const FormValue* exact = FindExact(property)) return exact;
    for (const auto& [name, value] : Properties)
        if (SameWithoutCase(name, property)) return &value;
    return nullptr;
}

const FormValue* FormNode::FindExact(std::string_view property) const {
    for (const auto& [name, value] : Properties)
        if (name == property) return &value;
    return nullptr;
}

FormFile ParseFormFile(std::string_view bytes) {
    FormFile file;
    std::vector<FormNode*> open;             // the root, then each node down to the current one
    std::vector<std::string> blockPrefixes;  // "Font." ... for each open BeginProperty
    bool closed = false;
    int lineNumber = 0;
    std::size_t start = 0;
    // Reading stops when the root's End empties the stack, so the code after the tree is never
    // read.
    while (start < bytes.size() && !closed) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = Trim(bytes.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        const auto problem = [&](const std::string& what) {
            file.Problems.push_back("line " + std::to_string(lineNumber) + ": " + what);
        };
        // The line is trimmed and not empty, so Words gives at least one word and words[0] is
        // always there.
        const auto words = Words(line);
        if (words[0] == "BeginProperty") {
            if (open.empty() || words.size() < 2) {
                problem("BeginProperty outside a node");
                continue;
            }
            const std::string outer = blockPrefixes.empty() ? std::string() : blockPrefixes.back();
            // Nested blocks join their names: Font gives "Font.", and a block Inner opened within
            // it gives "Font.Inner.".
            blockPrefixes.push_back(outer + std::string(words[1]) + ".");
        } else if (words[0] == "EndProperty") {
            if (blockPrefixes.empty())
                problem("EndProperty without BeginProperty");
            else
                blockPrefixes.pop_back();
        } else if (words[0] == "Begin") {
            if (words.size() < 3) {
                problem("Begin without kind and name");
                continue;
            }
            if (!blockPrefixes.empty()) problem("Begin inside a BeginProperty block");
            FormNode node{std::string(words[1]), std::string(words[2]), {}, {}, {}};
            if (open.empty()) {
                if (file.HasRoot) problem("a second root");
                if (file.Version.empty()) problem("Begin before the VERSION line");
                file.Root = std::move(node);
                file.HasRoot = true;
                open.push_back(&file.Root);
            } else {
                open.back()->Children.push_back(std::move(node));
                // The stack points into Children vectors. A push here can only move siblings that
                // are already closed, because nothing is added to an ancestor while one of its
                // children is open, so the stack stays valid.
                open.push_back(&open.back()->Children.back());
            }
        } else if (words[0] == "End" && words.size() == 1) {
            if (open.empty()) {
                problem("End without Begin");
                continue;
            }
            if (!blockPrefixes.empty()) problem("End inside a BeginProperty block");
            // Clearing lets the tree go on after a BeginProperty that was never closed; the
            // problem is logged just above.
            blockPrefixes.clear();
            open.pop_back();
            closed = open.empty();
        } else if (open.empty() && words[0] == "VERSION" && words.size() == 2) {
            // VERSION is taken only before the tree and only as exactly two words; any other form
            // falls through to the later branches.
            file.Version = std::string(words[1]);
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            const std::string name(Trim(line.substr(0, equals)));
            FormValue value = ParseFormValue(line.substr(equals + 1));
            if (open.empty()) {
                // Before the tree only Object lines are kept, as written with any comment.
                if (name == "Object")
                    file.Objects.push_back(value.Written);
                else
                    problem("a property outside the tree");
                continue;
            }
            if (value.Unterminated) problem("a text without its closing quote");
            // Index is read only outside a block, because a block's line is a sub-property; it
            // also stays in Properties.
            if (blockPrefixes.empty() && name == "Index") open.back()->Index = value.Text;
            open.back()->Properties.emplace_back((blockPrefixes.empty() ? std::string() : blockPrefixes.back()) + name,
                                                 std::move(value));
        } else {
            problem("a line outside the layout: " + std::string(line));
        }
    }
    if (!open.empty()) file.Problems.push_back("the tree is not closed");
    if (!file.HasRoot) file.Problems.push_back("no Begin line");
    return file;
}

}  // namespace testcorpus
