/*
 * Checks one VB6 Declare statement in three passes: lines ended by " _" are joined into one line,
 * that line is split into tokens, and a Reader walks the tokens in the order the statement's
 * grammar sets, filling a ParsedDeclare and gathering fault texts. Read runs the passes and stops
 * early when lexing fails or the parentheses are unbalanced. Faults that leave the statement's
 * shape readable are only recorded; a fault that breaks the shape ends the reading and leaves
 * Whole false. The three public functions each call Read and keep a different part of its result.
 */
#include "tests/VbDeclareSyntax.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "platform/AsciiCase.h"

namespace vbsyntax {

namespace {

using redere6::EqualIgnoringAsciiCase;

// The words VB6 will not take as the name of a routine or a parameter: the reserved identifiers of
// the Basic grammar that VB6 and VBA share (statement keywords, the markers inside statements,
// operators, the names the compiler treats as built-in forms, the type names and the literals).
// Words that only have a meaning inside one statement are left out, because VB6 takes them as
// names: Name, Line, Time, Binary, Random, Access, Append, Output, Lib, Alias, Step, Property,
// Error, Object, Base, Compare, Explicit, Text (Form.Name, Err.Number and "ByVal Name As String"
// are everyday VB6).
constexpr std::array kReservedWords = {
    // statements
    "Call", "Case", "Close", "Const", "Declare", "DefBool", "DefByte", "DefCur", "DefDate", "DefDbl", "DefDec",
    "DefInt", "DefLng", "DefObj", "DefSng", "DefStr", "DefVar", "Dim", "Do", "Else", "ElseIf", "End", "EndIf", "Enum",
    "Erase", "Event", "Exit", "For", "Friend", "Function", "Get", "Global", "GoSub", "GoTo", "If", "Implements",
    "Input", "Let", "Lock", "Loop", "LSet", "Next", "On", "Open", "Option", "Print", "Private", "Public", "Put",
    "RaiseEvent", "ReDim", "Rem", "Resume", "Return", "RSet", "Seek", "Select", "Set", "Static", "Stop", "Sub", "Type",
    "Unlock", "Wend", "While", "With", "Write",
    // markers inside statements
    "Any", "As", "ByRef", "ByVal", "Each", "In", "New", "Optional", "ParamArray", "Preserve", "Shared", "Spc", "Tab",
    "Then", "To", "Until", "WithEvents",
    // operators
    "AddressOf", "And", "Eqv", "Imp", "Is", "Like", "Mod", "Not", "Or", "TypeOf", "Xor",
    // built-in forms the compiler reads itself
    "Abs", "Array", "CBool", "CByte", "CCur", "CDate", "CDbl", "CDec", "CInt", "CLng", "CSng", "CStr", "CVar", "CVErr",
    "Circle", "Debug", "DoEvents", "Fix", "InputB", "Int", "LBound", "Len", "LenB", "Me", "PSet", "Scale", "Sgn",
    "UBound",
    // types and literals
    "Boolean", "Byte", "Currency", "Date", "Double", "Integer", "Long", "Single", "String", "Variant", "True", "False",
    "Nothing", "Empty", "Null"};

// Reserved words that still name a type after "As".
constexpr std::array kTypeWords = {"Any",     "Boolean", "Byte", "Currency", "Date",   "Double",
                                   "Integer", "Single",  "Long", "String",   "Variant"};

// Compares without regard to ASCII case, so "long", "LONG" and "Long" all match the table's
// "Long".
template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<const char*, N>& words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return EqualIgnoringAsciiCase(word, w); });
}

// Only A to Z and a to z count, so a name that starts with a digit, an underscore or a byte above
// 127 is refused.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsValidName(std::string_view word) {
    // A name needs a letter first, then only bytes that IsAsciiWordByte takes, and at most 255
    // bytes: an empty word and a word of 256 bytes both fail.
    return !word.empty() && word.size() <= 255 && IsAsciiLetter(word.front()) &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return redere6::IsAsciiWordByte(static_cast<unsigned char>(c)); });
}

// Lex maps each punctuation byte to Open through Dot through its own table, kept in the same order
// as its punctuation string.
enum class TokenKind { Word, Text, Open, Close, Comma, Star, Equals, Dot, Comment };

// Begin and End are byte offsets into the joined text, End one past the last byte, so Reader can
// copy what was written, blanks included, from that text.
struct Token {
    TokenKind Kind;
    std::string Text;   // a text's characters without its quotes; a comment's after the "'"
    std::size_t Begin;  // where the token starts and ends in the statement
    std::size_t End;
};

// The statement on one line: each " _" that ends a line joins the next line, without its indent.
std::string JoinContinuations(std::string_view text) {
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // lineEnd is where the line break must stand: after " _\r" for CRLF, after " _" for LF.
        // Trace "a _\r\n  b": at i = 1 lineEnd is 4, which holds '\n', so one blank is written,
        // the indent is skipped and the result is "a b".
        const std::size_t lineEnd = text.substr(i, 3) == " _\r" ? i + 3 : i + 2;
        if (text.substr(i, 2) == " _" && lineEnd < text.size() && text[lineEnd] == '\n') {
            joined += ' ';
            i = lineEnd;
            while (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t')) ++i;
            continue;
        }
        joined += text[i];
    }
    return joined;
}

// False, with the fault, when a text in double quotes is not closed.
bool Lex(const std::string& text, std::vector<Token>& tokens, std::vector<std::string>& faults) {
    constexpr std::string_view kPunctuation = "(),*=.";
    // A blank, a quote, a "'" or a punctuation byte ends a word, so "String*4" lexes as Word,
    // Star, Word.
    constexpr std::string_view kWordEnds = " \t\r\n\"'(),*=.";
    // A line break still present after joining means a line did not end in " _"; the fault is
    // recorded once however many such breaks occur, and lexing goes on.
    bool lineBreakSeen = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '\r' || c == '\n') {
            if (!lineBreakSeen) faults.push_back("the statement goes on to another line without \" _\"");
            lineBreakSeen = true;
            ++i;
        } else if (c == '\'') {
            // A comment takes the rest of the text, so nothing after "'" is lexed and any "(" or
            // quote inside it is ignored.
            tokens.push_back({TokenKind::Comment, text.substr(i + 1), i, text.size()});
            break;
        } else if (c == '"') {
            std::string inside;
            std::size_t at = i + 1;
            // A doubled quote inside the text stands for one quote: "a""b" gives the Text a"b, and
            // End is one past the closing quote.
            for (;; ++at) {
                if (at >= text.size()) {
                    faults.push_back("a text in double quotes is not closed");
                    // The whole reading stops here; Read returns before the tokens already read
                    // are used.
                    return false;
                }
                if (text[at] != '"') {
                    inside += text[at];
                } else if (at + 1 < text.size() && text[at + 1] == '"') {
                    inside += '"';
                    ++at;
                } else {
                    break;
                }
            }
            tokens.push_back({TokenKind::Text, inside, i, at + 1});
            i = at + 1;
        } else if (const auto p = kPunctuation.find(c); p != std::string_view::npos) {
            constexpr std::array kKinds = {TokenKind::Open, TokenKind::Close,  TokenKind::Comma,
                                           TokenKind::Star, TokenKind::Equals, TokenKind::Dot};
            tokens.push_back({kKinds[p], std::string(1, c), i, i + 1});
            ++i;
        } else {
            // Anything else, digits and signs included, runs to the next word end as one Word, so
            // "&H10" or "-1" is a single token.
            std::size_t end = i;
            while (end < text.size() && kWordEnds.find(text[end]) == std::string_view::npos) ++end;
            tokens.push_back({TokenKind::Word, text.substr(i, end - i), i, end});
            i = end;
        }
    }
    return true;
}

// Fails as soon as a ")" comes before its "(", and at the end when a "(" is left open: ")(" fails
// although the counts match. Because this runs before Reader, the scans for a closing ")" in
// Parameters and Parameter always find one.
bool Balanced(std::span<const Token> tokens) {
    int depth = 0;
    for (const Token& token : tokens) {
        if (token.Kind == TokenKind::Open) ++depth;
        if (token.Kind == TokenKind::Close && --depth < 0) return false;
    }
    return depth == 0;
}

// At only moves forward; Take does not check Done, so each caller tests Is or Done before it.
struct Cursor {
    std::span<const Token> Tokens;
    std::size_t At = 0;

    bool Done() const { return At >= Tokens.size(); }
    bool Is(TokenKind kind) const { return !Done() && Tokens[At].Kind == kind; }
    bool IsWord(std::string_view word) const {
        return Is(TokenKind::Word) && EqualIgnoringAsciiCase(Tokens[At].Text, word);
    }
    const Token& Take() { return Tokens[At++]; }
    // The comma expression advances At only when the word matched, and then yields true.
    bool TakeWord(std::string_view word) { return IsWord(word) && (++At, true); }
};

class Reader {
public:
    // Holds references to the joined text and the fault list; Read builds it as a temporary, so
    // both outlive it.
    Reader(const std::string& text, std::vector<std::string>& faults) : text_(text), faults_(faults) {}

    // False when the statement's shape breaks off; `d` then holds what was read before.
    bool Statement(std::span<const Token> tokens, ParsedDeclare& d) {
        Cursor c{tokens};
        if (c.IsWord("Private") || c.IsWord("Public")) d.Scope = c.Take().Text;
        if (!c.TakeWord("Declare")) return Fail("the statement does not begin with Declare");
        if (!c.IsWord("Sub") && !c.IsWord("Function")) return Fail("Declare is not followed by Sub or Function");
        d.IsFunction = c.IsWord("Function");
        c.Take();
        // A Lib where the name belongs means "Declare Sub Lib ..." left the name out; CheckName
        // only records faults, so reading goes on after a bad name.
        if (!c.Is(TokenKind::Word) || c.IsWord("Lib")) return Fail("the routine has no name");
        d.Name = c.Take().Text;
        CheckName(d.Name);
        if (!c.TakeWord("Lib")) return Fail("the routine has no Lib");
        if (!c.Is(TokenKind::Text)) return Fail("Lib is not followed by its text in double quotes");
        d.Lib = c.Take().Text;
        if (d.Lib.empty()) faults_.push_back("the Lib text is empty");
        if (c.TakeWord("Alias")) {
            if (!c.Is(TokenKind::Text)) return Fail("Alias is not followed by its text in double quotes");
            d.Alias = c.Take().Text;
        }
        // AfterParameters runs from the end of the ")" that Parameters took last to the end of the
        // line: for "(ByVal a As Long) As Long 'c" it is " As Long 'c".
        if (c.Is(TokenKind::Open)) {
            d.Parameters = Parameters(c);
            d.AfterParameters = text_.substr(c.Tokens[c.At - 1].End);
        }
        if (c.TakeWord("As")) d.ReturnType = Type(c, "the return");
        if (c.Is(TokenKind::Comment)) d.Comment = c.Take().Text;
        // The fault quotes the rest of the joined text from the first unread token.
        if (!c.Done()) return Fail("text after the statement that is not a comment: " + text_.substr(c.Take().Begin));
        // These checks run only once the whole shape has been read.
        if (d.IsFunction && d.ReturnType.empty()) faults_.push_back("a Function without an As return type");
        if (!d.IsFunction && !d.ReturnType.empty()) faults_.push_back("a Sub with an As return type");
        if (EqualIgnoringAsciiCase(d.ReturnType, "Any")) faults_.push_back("As Any is not a return type");
        CheckRepeats(d.Parameters);
        return true;
    }

private:
    // Records the fault and returns false, so each shape check is a single return.
    bool Fail(std::string fault) {
        faults_.push_back(std::move(fault));
        return false;
    }

    // An invalid name is not also checked against reserved words, so each name gives at most one
    // fault.
    void CheckName(const std::string& name) {
        if (!IsValidName(name))
            faults_.push_back("`" + name + "` is not a valid name");
        else if (IsOneOf(name, kReservedWords))
            faults_.push_back("`" + name + "` is a reserved word");
    }

    // The list between "(" and its ")", split at the commas outside inner parentheses.
    std::vector<DeclareParameter> Parameters(Cursor& c) {
        // Takes the "("; at the end the matching ")" is taken too, so the caller's c.At - 1 is its
        // index.
        c.Take();
        std::vector<DeclareParameter> parameters;
        // first is where the current parameter's tokens start; depth counts inner parentheses such
        // as an array's "()" so their commas do not split.
        std::size_t first = c.At;
        int depth = 0;
        for (;; c.Take()) {
            const bool ends = c.Is(TokenKind::Close) && depth == 0;
            if (ends || (c.Is(TokenKind::Comma) && depth == 0)) {
                const auto tokens = c.Tokens.subspan(first, c.At - first);
                // Only "()" yields an empty list without a fault. "(a As Long,)" gives an empty
                // parameter 2 with a fault, because the list is no longer empty; "(, b)" gives an
                // empty parameter 1.
                if (!ends || !tokens.empty() || !parameters.empty())
                    parameters.push_back(Parameter(tokens, parameters.size() + 1));
                first = c.At + 1;
                if (ends) break;
            }
            if (c.Is(TokenKind::Open)) ++depth;
            if (c.Is(TokenKind::Close)) --depth;
        }
        c.Take();
        return parameters;
    }

    // [Optional] [ByVal | ByRef | ParamArray] name [()] As type [= default]
    DeclareParameter Parameter(std::span<const Token> tokens, std::size_t number) {
        Cursor c{tokens};
        DeclareParameter p;
        const std::string label = "parameter " + std::to_string(number);
        if (c.Done()) {
            faults_.push_back(label + " is empty");
            return p;
        }
        // All leading Optional, ByVal, ByRef and ParamArray words are gathered, then checked by
        // position: Optional must be first, any other must be last. "ByVal Optional x" gives two
        // faults; "Optional ByVal x" gives none and sets both Optional and Passing.
        std::vector<std::string> modifiers;
        while (c.IsWord("Optional") || c.IsWord("ByVal") || c.IsWord("ByRef") || c.IsWord("ParamArray"))
            modifiers.push_back(c.Take().Text);
        for (std::size_t k = 0; k < modifiers.size(); ++k) {
            const std::string& word = modifiers[k];
            const bool beforeName = k + 1 == modifiers.size();
            if (EqualIgnoringAsciiCase(word, "Optional")) {
                p.Optional = true;
                if (k != 0) faults_.push_back("Optional is not the first word of " + label);
            } else if (!beforeName) {
                faults_.push_back(word + " is not directly before the name of " + label);
            } else if (EqualIgnoringAsciiCase(word, "ParamArray")) {
                p.ParamArray = true;
            } else {
                p.Passing = word;
            }
        }
        // No word left, or As where the name goes, means the parameter has no name; returning
        // skips its type and default.
        if (!c.Is(TokenKind::Word) || c.IsWord("As")) {
            faults_.push_back(label + " has no name");
            return p;
        }
        p.Name = c.Take().Text;
        CheckName(p.Name);
        // Any bounds are faulted but skipped up to the first ")", and the parameter is still
        // marked as an array.
        if (c.Is(TokenKind::Open)) {
            c.Take();
            if (!c.Is(TokenKind::Close)) faults_.push_back(label + " gives bounds to its array");
            while (!c.Is(TokenKind::Close)) c.Take();
            c.Take();
            p.IsArray = true;
        }
        // A passing word after the name is faulted and taken, so "x ByVal As Long" still reads its
        // type.
        if (c.IsWord("ByVal") || c.IsWord("ByRef")) {
            faults_.push_back(c.Take().Text + " is not directly before the name of " + label);
        }
        if (c.TakeWord("As"))
            p.Type = Type(c, label);
        else
            faults_.push_back(label + " has no As type");
        if (c.Is(TokenKind::Equals)) {
            c.Take();
            if (c.Done())
                faults_.push_back(label + " has \"=\" without a default value");
            else
                p.Default = text_.substr(c.Tokens[c.At].Begin, c.Tokens.back().End - c.Tokens[c.At].Begin);
            c.At = c.Tokens.size();
        }
        // Only the first leftover token is named in the fault.
        if (!c.Done()) faults_.push_back(label + " goes on after its type: " + c.Take().Text);
        return p;
    }

    // type-name [. type-name ...] [* length]; empty when no type follows "As".
    std::string Type(Cursor& c, const std::string& label) {
        if (!c.Is(TokenKind::Word)) {
            faults_.push_back(label + " has As without a type");
            return {};
        }
        std::string type = c.Take().Text;
        CheckTypeName(type);
        while (c.Is(TokenKind::Dot)) {
            c.Take();
            if (!c.Is(TokenKind::Word)) {
                faults_.push_back(label + " has a type that ends in \".\"");
                return type;
            }
            const std::string part = c.Take().Text;
            CheckTypeName(part);
            type += "." + part;
        }
        if (c.Is(TokenKind::Star)) {
            c.Take();
            if (!EqualIgnoringAsciiCase(type, "String")) faults_.push_back(label + " gives a length to a " + type);
            if (!c.Is(TokenKind::Word)) {
                faults_.push_back(label + " has \"*\" without a length");
                return type;
            }
            type += " * " + c.Take().Text;
        }
        return type;
    }

    // A reserved word passes only when it still names a type, so "As Long" passes and "As Dim" is
    // faulted; any other valid name passes as a user type that cannot be checked here.
    void CheckTypeName(const std::string& name) {
        if (!IsValidName(name))
            faults_.push_back("`" + name + "` is not a valid type name");
        else if (IsOneOf(name, kReservedWords) && !IsOneOf(name, kTypeWords))
            faults_.push_back("`" + name + "` is not a type");
    }

    // Names compare without regard to case and each is compared only with earlier ones, so "a, A,
    // a" gives two faults; unnamed parameters are skipped.
    void CheckRepeats(const std::vector<DeclareParameter>& parameters) {
        for (std::size_t k = 0; k < parameters.size(); ++k) {
            const std::string& name = parameters[k].Name;
            if (name.empty()) continue;
            const auto earlier = parameters.begin() + static_cast<std::ptrdiff_t>(k);
            if (std::any_of(parameters.begin(), earlier,
                            [&](const DeclareParameter& p) { return EqualIgnoringAsciiCase(p.Name, name); }))
                faults_.push_back("parameter name `" + name + "` is repeated");
        }
    }

    const std::string& text_;
    std::vector<std::string>& faults_;
};

struct Reading {
    ParsedDeclare Parts;
    bool Whole = false;  // the statement has the shape of a Declare statement
    std::vector<std::string> Faults;
};

// On a lex failure or unbalanced parentheses, Parts stays empty and Whole stays false.
Reading Read(std::string_view source) {
    Reading reading;
    const std::string text = JoinContinuations(source);
    std::vector<Token> tokens;
    if (!Lex(text, tokens, reading.Faults)) return reading;
    if (!Balanced(tokens)) {
        reading.Faults.push_back("unbalanced parentheses");
        return reading;
    }
    reading.Whole = Reader(text, reading.Faults).Statement(tokens, reading.Parts);
    return reading;
}

// Trims only spaces and tabs; a text of blanks alone gives an empty string.
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// An alias of blanks alone gives an empty export name, not Name.
std::string ParsedDeclare::ExportName() const { return Alias ? TrimBlanks(*Alias) : Name; }

// Faults are dropped here; only whether the shape was read decides the result.
std::optional<ParsedDeclare> ParseDeclare(std::string_view text) {
    Reading reading = Read(text);
    if (!reading.Whole) return std::nullopt;
    return std::move(reading.Parts);
}

// Each public function runs Read again, so asking two of them about one text reads it twice.
ParsedDeclare ReadDeclareParts(std::string_view text) { return Read(text).Parts; }

std::vector<std::string> DeclareSyntaxFaults(std::string_view text) { return Read(text).Faults; }

}  // namespace vbsyntax
