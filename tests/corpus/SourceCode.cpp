/*
 * Reads the code of a VB module into statements and offers helpers for picking statements apart.
 * ReadCode skips everything before the `Attribute VB_Name` line and drops Attribute lines. It
 * joins lines continued with " _", cuts comments, and applies #If, #ElseIf, #Else, #End and
 * #Const. Each statement is kept with its first line number and whether it is compiled. Conditions
 * are evaluated by ConditionalExpression over 64-bit integers, with true as -1. The helpers find
 * string literals, split at colons outside strings, blank out strings, look for whole words, and
 * parse Declare statements.
 */
#include "tests/corpus/SourceCode.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace testcorpus {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Trimming CR from the end lets CR LF lines compare equal to LF ones.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

bool IsNamePart(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above count as name characters, so names in a multi-byte encoding are not
    // split apart.
    return std::isalnum(byte) || c == '_' || byte >= 0x80;
}

bool StartsWithWord(std::string_view text, std::string_view word) {
    // The match ignores case and needs a boundary after the word. So "ElseIf" does not start with
    // the word "Else", and "Remark" does not start with "Rem".
    return text.size() >= word.size() && Lower(text.substr(0, word.size())) == Lower(word) &&
           (text.size() == word.size() || !IsNamePart(text[word.size()]));
}

// A recursive-descent reader of #If expressions, lowest precedence first.
class ConditionalExpression {
public:
    ConditionalExpression(std::string_view text, const ConditionalConstants& constants)
        : text_(text), constants_(constants) {}

    // Logical operators work bitwise on the whole value, so they give proper truth values only
    // when their operands are -1 or 0.
    std::int64_t Value() { return Imp(); }

private:
    std::string_view text_;
    // Only a reference is held, so the constants must outlive the reader.
    const ConditionalConstants& constants_;
    std::size_t at_ = 0;

    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }
    // Takes the keyword operator when it stands next.
    bool Keyword(std::string_view word) {
        SkipBlanks();
        if (!StartsWithWord(text_.substr(at_), word)) return false;
        at_ += word.size();
        return true;
    }
    bool Symbol(std::string_view symbol) {
        SkipBlanks();
        if (text_.substr(at_, symbol.size()) != symbol) return false;
        at_ += symbol.size();
        return true;
    }

    std::int64_t Imp() {
        std::int64_t value = Eqv();
        while (Keyword("Imp")) value = ~value | Eqv();
        return value;
    }
    std::int64_t Eqv() {
        std::int64_t value = Xor();
        while (Keyword("Eqv")) value = ~(value ^ Xor());
        return value;
    }
    std::int64_t Xor() {
        std::int64_t value = Or();
        while (Keyword("Xor")) value ^= Or();
        return value;
    }
    std::int64_t Or() {
        std::int64_t value = And();
        while (Keyword("Or")) value |= And();
        return value;
    }
    std::int64_t And() {
        std::int64_t value = Not();
        while (Keyword("And")) value &= Not();
        return value;
    }
    // Not ranks below the comparisons, so "Not 1 = 2" first compares (giving 0) and then yields
    // -1. Repeated Nots nest by recursion.
    std::int64_t Not() { return Keyword("Not") ? ~Not() : Comparison(); }
    // Each comparison gives -1 or 0, and the comparisons chain left to right: "1 < 2 = -1" gives
    // -1.
    std::int64_t Comparison() {
        std::int64_t value = Additive();
        for (;;) {
            // The two-character operators first, so that "<=" is not read as "<".
            if (Symbol("<>"))
                value = value != Additive() ? -1 : 0;
            else if (Symbol("<="))
                value = value <= Additive() ? -1 : 0;
            else if (Symbol(">="))
                value = value >= Additive() ? -1 : 0;
            else if (Symbol("="))
                value = value == Additive() ? -1 : 0;
            else if (Symbol("<"))
                value = value < Additive() ? -1 : 0;
            else if (Symbol(">"))
                value = value > Additive() ? -1 : 0;
            else
                return value;
        }
    }
    std::int64_t Additive() {
        std::int64_t value = Multiplicative();
        for (;;) {
            if (Symbol("+"))
                value += Multiplicative();
            else if (Symbol("-"))
                value -= Multiplicative();
            else
                return value;
        }
    }
    std::int64_t Multiplicative() {
        std::int64_t value = Unary();
        for (;;) {
            if (Symbol("*")) {
                value *= Unary();
            } else if (Symbol("/") || Symbol("\\")) {
                const std::int64_t divisor = Unary();
                if (divisor != 0) value /= divisor;
            } else if (Keyword("Mod")) {
                const std::int64_t divisor = Unary();
                // The remainder takes the dividend's sign: "-7 Mod 2" gives -1. "7 Mod 0" leaves
                // 7.
                if (divisor != 0) value %= divisor;
            } else {
                return value;
            }
        }
    }
    std::int64_t Unary() {
        // Unary signs bind tighter than *, so "-2 * 3" is (-2) * 3.
        if (Symbol("-")) return -Unary();
        if (Symbol("+")) return Unary();
        return Primary();
    }
    std::int64_t Primary() {
        SkipBlanks();
        if (Symbol("(")) {
            const std::int64_t value = Imp();
            // A missing ")" is tolerated: the expression simply ends there.
            Symbol(")");
            return value;
        }
        // For example, "&H1F" gives 31, and "&O17" gives 15.
        if (Symbol("&H") || Symbol("&h")) return Digits(16);
        if (Symbol("&O") || Symbol("&o")) return Digits(8);
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) return Digits(10);
        const std::size_t start = at_;
        while (at_ < text_.size() && IsNamePart(text_[at_])) ++at_;
        const std::string name = Lower(text_.substr(start, at_ - start));
        if (name.empty()) {
            // Moving to the end makes every enclosing loop stop, so text such as "@" ends the
            // whole expression as 0.
            at_ = text_.size();  // an unreadable rest counts as 0
            return 0;
        }
        if (name == "true") return -1;
        if (name == "false") return 0;
        const auto constant = constants_.find(name);
        // Names are looked up in lowercase. An undefined constant counts as 0.
        return constant == constants_.end() ? 0 : constant->second;
    }
    std::int64_t Digits(int base) {
        std::int64_t value = 0;
        // Digits are scanned as hexadecimal and stopped by the base. "&O19" reads only 1, and
        // "12AB" reads 12.
        while (at_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[at_]))) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[at_])));
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10;
            if (digit >= base) break;
            value = value * base + digit;
            ++at_;
        }
        // One trailing '&' or '%' is skipped. Another type suffix would stop the expression there.
        if (at_ < text_.size() && (text_[at_] == '&' || text_[at_] == '%')) ++at_;  // a type suffix
        return value;
    }
};

// The statement's code without its comment: what stands before an apostrophe outside a string,
// or before a Rem that begins the statement or follows a colon.
std::string CutComment(std::string_view line) {
    // A doubled quote toggles the flag twice, so the text stays inside its string.
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') inString = !inString;
        if (inString) continue;
        if (line[i] == '\'') return std::string(Trim(line.substr(0, i)));
        // A Rem is cut only at a statement's start: "x = 1: Rem note" keeps "x = 1:".
        const bool statementStart = Trim(line.substr(0, i)).empty() || Trim(line.substr(0, i)).back() == ':';
        if (statementStart && (i == 0 || !IsNamePart(line[i - 1])) && StartsWithWord(line.substr(i), "Rem"))
            return std::string(Trim(line.substr(0, i)));
    }
    return std::string(Trim(line));
}

// The open #If blocks: whether each one's current branch is compiled, and whether one of its
// branches was.
struct ConditionalBlock {
    // False when an enclosing block's branch is not compiled. No branch of this block can then
    // become active.
    bool ParentActive = true;
    // Once a branch is taken, every later #ElseIf and #Else of the block is inactive.
    bool BranchTaken = false;
    bool Active = true;
};

}  // namespace

ConditionalConstants ParseCondComp(std::string_view value) {
    ConditionalConstants constants;
    value = Trim(value);
    // The quotes around the whole project value are removed first. Items are separated by colons.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    while (!value.empty()) {
        const std::size_t colon = value.find(':');
        const std::string_view item = value.substr(0, colon);
        const std::size_t equals = item.find('=');
        if (equals != std::string_view::npos)
            constants[Lower(Trim(item.substr(0, equals)))] = EvaluateConditional(item.substr(equals + 1), constants);
        if (colon == std::string_view::npos) break;
        value.remove_prefix(colon + 1);
    }
    return constants;
}

std::int64_t EvaluateConditional(std::string_view expression, const ConditionalConstants& constants) {
    return ConditionalExpression(expression, constants).Value();
}

std::vector<CodeStatement> ReadCode(std::string_view fileBytes, const ConditionalConstants& projectConstants) {
    std::vector<CodeStatement> statements;
    ConditionalConstants constants = projectConstants;
    std::vector<ConditionalBlock> blocks;
    // The innermost block decides whether code is compiled. An inactive outer block reaches inner
    // ones through ParentActive.
    const auto active = [&] { return blocks.empty() || blocks.back().Active; };
    bool inCode = false;
    int number = 0;
    std::size_t at = 0;
    const auto nextLine = [&](std::string_view& line) {
        if (at >= fileBytes.size()) return false;
        // When no newline is found, find returns npos, and min turns that into the file's size,
        // taking the last line whole.
        const std::size_t end = std::min(fileBytes.find('\n', at), fileBytes.size());
        line = Trim(fileBytes.substr(at, end - at));
        // After the last line, `at` passes the size, so the next call stops.
        at = end + 1;
        ++number;
        return true;
    };
    std::string_view line;
    while (nextLine(line)) {
        if (!inCode) {
            // Everything before the first `Attribute VB_Name` line, such as a form's description,
            // is skipped. substr(9) drops the word "Attribute".
            inCode = StartsWithWord(line, "Attribute") && StartsWithWord(Trim(line.substr(9)), "VB_Name");
            if (!inCode) continue;
        }
        // Attribute lines after the start are dropped wherever they stand.
        if (StartsWithWord(line, "Attribute")) continue;
        // The statement is numbered by its first physical line, even when it continues over
        // several lines.
        const int first = number;
        std::string joined(line);
        // A statement goes on over lines that end in " _".
        while (joined.size() >= 2 && joined.compare(joined.size() - 2, 2, " _") == 0 && nextLine(line))
            joined = joined.substr(0, joined.size() - 1) + std::string(line);
        // The continuation join removes only the "_": "x = 1 _" followed by "+ 2" becomes "x = 1 +
        // 2". The comment is cut from the joined text.
        const std::string code = CutComment(joined);
        if (!code.empty() && code[0] == '#') {
            const std::string_view directive = Trim(std::string_view(code).substr(1));
            const auto condition = [&](std::size_t keyword) {
                std::string_view expression = Trim(directive.substr(keyword));
                if (expression.size() >= 4 && Lower(expression.substr(expression.size() - 4)) == "then")
                    expression = Trim(expression.substr(0, expression.size() - 4));
                return EvaluateConditional(expression, constants) != 0;
            };
            if (StartsWithWord(directive, "If")) {
                const bool parent = active();
                // An #If inside an uncompiled branch is never taken, so its #Else cannot turn on
                // either.
                const bool taken = parent && condition(2);
                blocks.push_back({parent, taken, taken});
            } else if (StartsWithWord(directive, "ElseIf") && !blocks.empty()) {
                ConditionalBlock& block = blocks.back();
                // The condition is evaluated only while no branch has been taken and the parent is
                // active.
                block.Active = block.ParentActive && !block.BranchTaken && condition(6);
                block.BranchTaken = block.BranchTaken || block.Active;
            } else if (StartsWithWord(directive, "Else") && !blocks.empty()) {
                ConditionalBlock& block = blocks.back();
                // #Else takes effect only when no earlier branch was taken. It also marks the
                // block as taken.
                block.Active = block.ParentActive && !block.BranchTaken;
                block.BranchTaken = true;
            } else if (StartsWithWord(directive, "End") && !blocks.empty()) {
                // Any directive starting with "End" closes the innermost block. An unmatched one
                // is ignored.
                blocks.pop_back();
            } else if (StartsWithWord(directive, "Const") && active()) {
                // A #Const in an uncompiled branch is ignored. Defined constants apply to the
                // lines that follow.
                const std::string_view definition = Trim(directive.substr(5));
                const std::size_t equals = definition.find('=');
                if (equals != std::string_view::npos)
                    constants[Lower(Trim(definition.substr(0, equals)))] =
                        EvaluateConditional(definition.substr(equals + 1), constants);
            }
            // Directives are never returned as statements.
            continue;
        }
        // Statements in uncompiled branches are still returned, marked as not compiled.
        if (!code.empty()) statements.push_back({first, code, active()});
    }
    return statements;
}

std::vector<StringLiteral> StringLiterals(std::string_view code) {
    std::vector<StringLiteral> literals;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] != '"') continue;
        // The literal is recorded at the index of its opening quote.
        StringLiteral literal{"", i};
        for (++i; i < code.size(); ++i) {
            if (code[i] != '"') {
                literal.Text += code[i];
            } else if (i + 1 < code.size() && code[i + 1] == '"') {
                literal.Text += '"';
                ++i;
            } else {
                break;
            }
        }
        literals.push_back(literal);
    }
    return literals;
}

std::vector<std::string> StatementParts(std::string_view code) {
    std::vector<std::string> parts;
    const auto take = [&](std::string_view part) {
        // Empty parts are dropped, so "a::b" gives "a" and "b".
        if (!Trim(part).empty()) parts.emplace_back(Trim(part));
    };
    std::size_t begin = 0;
    bool inString = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"') inString = !inString;
        // Colons inside strings do not split the statement.
        if (inString || code[i] != ':') continue;
        take(code.substr(begin, i - begin));
        begin = i + 1;
    }
    take(code.substr(begin));
    return parts;
}

std::string WithoutStrings(std::string_view code) {
    // The quotes stay and the contents become blanks, so positions in the result match the code.
    std::string blanked(code);
    bool inString = false;
    for (char& c : blanked) {
        if (c == '"')
            inString = !inString;
        else if (inString)
            c = ' ';
    }
    return blanked;
}

bool NamesWord(std::string_view code, std::string_view word) {
    const std::string lowerCode = Lower(code);
    const std::string lowerWord = Lower(word);
    if (lowerWord.empty()) return false;
    // Searching again from at + 1 finds every occurrence. For "a" in "xa a", the hit at 1 is
    // rejected because 'x' precedes it, and the hit at 3 is accepted.
    for (std::size_t at = lowerCode.find(lowerWord); at != std::string::npos; at = lowerCode.find(lowerWord, at + 1)) {
        const std::size_t end = at + lowerWord.size();
        if ((at == 0 || !IsNamePart(lowerCode[at - 1])) && (end == lowerCode.size() || !IsNamePart(lowerCode[end])))
            return true;
    }
    return false;
}

bool ParseDeclare(std::string_view code, DeclareStatement& declare) {
    // The pattern ignores case and allows an optional Public, Private or Global. The name ends at
    // a blank or "(", and the Alias clause is optional.
    static const std::regex statement(
        R"re(^(?:(?:Public|Private|Global)\s+)?Declare\s+(?:Sub|Function)\s+([^\s(]+)\s+Lib\s+"([^"]*)"(?:\s+Alias\s+"([^"]*)")?)re",
        std::regex::icase);
    std::cmatch match;
    // The search is made over the view's own range, so no terminating NUL is needed.
    if (!std::regex_search(code.data(), code.data() + code.size(), match, statement)) return false;
    declare.Name = match[1];
    // A name's type suffix ($, &, %) is no part of the exported routine's name.
    while (!declare.Name.empty() && !IsNamePart(declare.Name.back())) declare.Name.pop_back();
    declare.Library = match[2];
    // Without an Alias, the routine is the name itself, with its type suffix already removed.
    declare.Routine = match[3].matched ? std::string(match[3]) : declare.Name;
    return true;
}

}  // namespace testcorpus
