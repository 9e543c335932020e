/*
 * Finds the event handlers in the code of VB6 forms, controls and classes and compares an original
 * file's handlers with a rebuilt one's. The objects that can own a handler come from TreeObjects
 * (a form tree's controls), DeclaredObjects (Implements and WithEvents declarations) and the form
 * object itself. EventHandlers splits code into joined, comment-free statements and keeps each
 * Sub, Function or Proc named after such an object and "_", or shaped like a numbered stub.
 * CompareHandlers pairs the two lists by name without case.
 */
#include "tests/corpus/EventHandlers.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "platform/AsciiCase.h"

namespace testcorpus {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) { return redere6::AsciiLower(std::string(text)); }

bool IsNameByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || byte >= 0x80;
}

// The next word of a text (a name, a keyword): letters, digits, "_" and bytes above 127.
std::string_view NextWord(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && IsNameByte(text[at])) ++at;
    return text.substr(start, at - start);
}

// A line without its comment: what stands before an apostrophe outside a string.
std::string_view WithoutComment(std::string_view line) {
    bool inString = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '"') inString = !inString;
        if (line[at] == '\'' && !inString) return line.substr(0, at);
    }
    return line;
}

// The statements of a code text: each line with the lines it continues (" _") joined to it,
// without comments, trimmed.
std::vector<std::string> Statements(std::string_view code) {
    // Comments are removed after the join, so an apostrophe on a continued line also hides the
    // lines joined to it: "If a Then _" followed by "  b" becomes "If a Then b". Blank lines give
    // empty statements, and a text ending in a continuation still gives its last statement.
    std::vector<std::string> statements;
    std::string pending;
    std::size_t start = 0;
    while (start < code.size()) {
        std::size_t end = code.find('\n', start);
        if (end == std::string_view::npos) end = code.size();
        std::string_view line = Trim(code.substr(start, end - start));
        start = end + 1;
        // The "_" must follow a blank, so a line ending in a name such as "x_" isn't continued.
        const bool continues =
            line == "_" || (line.size() >= 2 && line.ends_with('_') && IsBlank(line[line.size() - 2]));
        if (continues) line = Trim(line.substr(0, line.size() - 1));
        pending += std::string(line);
        if (continues) {
            pending += ' ';
            continue;
        }
        statements.emplace_back(Trim(WithoutComment(pending)));
        pending.clear();
    }
    if (!pending.empty()) statements.emplace_back(Trim(WithoutComment(pending)));
    return statements;
}

// The parameters between the parentheses that open at `open`, split at the commas outside
// nested parentheses; nullopt when the parentheses are not closed.
std::optional<std::vector<std::string>> ParametersAt(std::string_view text, std::size_t open) {
    // Depth counts open parentheses, so only commas directly inside the outer pair split: "(a,
    // f(b, c))" gives "a" and "f(b, c)". An empty last piece is kept only after a comma, so "()"
    // gives an empty list and "(a, )" gives "a" and "".
    std::vector<std::string> parameters;
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t at = open; at < text.size(); ++at) {
        if (text[at] == '(') {
            ++depth;
        } else if (text[at] == ')' && --depth == 0) {
            const std::string_view last = Trim(text.substr(start, at - start));
            if (!last.empty() || !parameters.empty()) parameters.emplace_back(last);
            return parameters;
        } else if (text[at] == ',' && depth == 1) {
            parameters.emplace_back(Trim(text.substr(start, at - start)));
            start = at + 1;
        }
    }
    return std::nullopt;
}

bool StartsWithoutCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameWithoutCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

// The extension decides for .ctl, .pag and .dob in any case; anything else is a form, an MDI form
// only when the root's kind is VB.MDIForm.
std::string FormObjectName(const FormFile& form, std::string_view extension) {
    const std::string lower = Lower(extension);
    if (lower == ".ctl") return "UserControl";
    if (lower == ".pag") return "PropertyPage";
    if (lower == ".dob") return "UserDocument";
    return form.Root.Kind == "VB.MDIForm" ? "MDIForm" : "Form";
}

// Strips the trailing digits and then "_Event": "tab_Event17" gives "tab". The result is empty
// with no trailing digits, no "_Event" before them, or nothing before "_Event", as in "_Event17".
std::string_view NumberedObject(std::string_view name) {
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    constexpr std::string_view kEvent = "_Event";
    if (digits == name.size() || digits <= kEvent.size() ||
        name.substr(digits - kEvent.size(), kEvent.size()) != kEvent)
        return {};
    return name.substr(0, digits - kEvent.size());
}

// Visits the tree depth first, each node before its children, leaving out the root; a name already
// seen keeps its first owner. A kind starting "VB." is a control, a project-qualified kind naming
// a project user control without case is a project control, and any other is external.
std::vector<HandlerObject> TreeObjects(const FormNode& root, std::string_view projectName,
                                       const std::vector<std::string>& projectUserControls) {
    std::vector<HandlerObject> objects;
    const auto ownerOf = [&](const std::string& kind) {
        if (kind.starts_with("VB.")) return HandlerOwner::Control;
        const std::size_t dot = kind.find('.');
        if (dot != std::string::npos && SameWithoutCase(kind.substr(0, dot), projectName))
            for (const std::string& userControl : projectUserControls)
                if (SameWithoutCase(kind.substr(dot + 1), userControl)) return HandlerOwner::ProjectControl;
        return HandlerOwner::ExternalControl;
    };
    const auto add = [&](const FormNode& node, const auto& self) -> void {
        for (const FormNode& child : node.Children) {
            const bool known = std::any_of(objects.begin(), objects.end(),
                                           [&](const HandlerObject& object) { return object.Name == child.Name; });
            if (!known) objects.push_back({child.Name, ownerOf(child.Kind)});
            self(child, self);
        }
    };
    add(root, add);
    return objects;
}

// Only line starts are tested; the result runs from the first line that starts with Attribute
// VB_Name to the end, and is empty when no line does.
std::string_view CodeOf(std::string_view fileBytes) {
    for (std::size_t at = 0; at < fileBytes.size();) {
        if (fileBytes.substr(at).starts_with("Attribute VB_Name")) return fileBytes.substr(at);
        const std::size_t end = fileBytes.find('\n', at);
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return {};
}

// "Implements IFoo" gives IFoo, and "Private WithEvents tmr As Timer" gives tmr; scope words such
// as Private or Dim are skipped before the WithEvents test, and other statements give nothing.
std::vector<HandlerObject> DeclaredObjects(std::string_view code) {
    std::vector<HandlerObject> objects;
    for (const std::string& statement : Statements(code)) {
        std::size_t at = 0;
        std::string_view word = NextWord(statement, at);
        if (SameWithoutCase(word, "Implements")) {
            const std::string_view name = NextWord(statement, at);
            if (!name.empty()) objects.push_back({std::string(name), HandlerOwner::Implements});
            continue;
        }
        for (const std::string_view scope : {"Private", "Public", "Dim", "Global"})
            if (SameWithoutCase(word, scope)) word = NextWord(statement, at);
        if (!SameWithoutCase(word, "WithEvents")) continue;
        const std::string_view name = NextWord(statement, at);
        if (!name.empty()) objects.push_back({std::string(name), HandlerOwner::WithEvents});
    }
    return objects;
}

// {"ByVal Index As Integer", "x As Long"} gives "indexasinteger,xaslong", so "ByRef x As Long" and
// "x as long" compare alike, while Optional or a default value still counts.
std::string EventHandler::ComparedParameters() const {
    std::string compared;
    for (const std::string& parameter : Parameters) {
        if (!compared.empty()) compared += ',';
        std::size_t at = 0;
        std::string_view first = NextWord(parameter, at);
        const bool passing = SameWithoutCase(first, "ByVal") || SameWithoutCase(first, "ByRef");
        const std::string_view rest = passing ? std::string_view(parameter).substr(at) : std::string_view(parameter);
        for (const char c : rest)
            if (!IsBlank(c)) compared += redere6::AsciiLower(c);
    }
    return compared;
}

// Only FormItself and Control handlers are checked. Each parameter needs " As ", no double space
// and no space after the type, and the header rebuilt with single ", " separators must equal the
// written one exactly, case included.
bool HasTheHeaderTheIdeWrites(const EventHandler& handler) {
    if (handler.Owner != HandlerOwner::FormItself && handler.Owner != HandlerOwner::Control) return true;
    std::string header = "Private Sub " + handler.Name() + "(";
    for (std::size_t k = 0; k < handler.Parameters.size(); ++k) {
        const std::string& parameter = handler.Parameters[k];
        const std::size_t as = parameter.find(" As ");
        if (parameter.find("  ") != std::string::npos || as == std::string::npos ||
            parameter.find(' ', as + 4) != std::string::npos)
            return false;
        header += (k == 0 ? "" : ", ") + parameter;
    }
    return handler.Header == header + ")";
}

std::vector<EventHandler> EventHandlers(std::string_view code, std::string_view formObject,
                                        const std::vector<HandlerObject>& objects) {
    std::vector<HandlerObject> all = objects;
    all.push_back({std::string(formObject), HandlerOwner::FormItself});
    std::vector<EventHandler> handlers;
    std::optional<std::size_t> open;  // the handler whose End statement comes next
    for (const std::string& statement : Statements(code)) {
        std::size_t at = 0;
        std::string_view word = NextWord(statement, at);
        if (SameWithoutCase(word, "End")) {
            const std::string_view what = NextWord(statement, at);
            for (const std::string_view ends : {"Sub", "Function", "Property", "Proc"}) {
                if (!SameWithoutCase(what, ends)) continue;
                if (open) handlers[*open].Closer = statement;
                open.reset();
            }
            continue;
        }
        for (const std::string_view scope : {"Public", "Private", "Friend"})
            if (SameWithoutCase(word, scope)) word = NextWord(statement, at);
        if (SameWithoutCase(word, "Static")) word = NextWord(statement, at);
        if (!SameWithoutCase(word, "Sub") && !SameWithoutCase(word, "Function") && !SameWithoutCase(word, "Proc"))
            continue;
        const std::string_view keyword = word;
        // Each procedure header closes what was open, so a handler with no End of its own doesn't
        // take a later procedure's End.
        open.reset();
        const std::string_view name = NextWord(statement, at);
        while (at < statement.size() && IsBlank(statement[at])) ++at;
        if (name.empty() || at >= statement.size() || statement[at] != '(') continue;
        const auto parameters = ParametersAt(statement, at);
        if (!parameters) continue;

        // The owner is the longest object name that, followed by "_", begins the procedure name
        // without case and leaves an event part: with objects "a" and "a_b", "a_b_Click" belongs
        // to a_b. A numbered stub such as "tab_Event17" is used only when nothing matches.
        const HandlerObject* owner = nullptr;
        for (const HandlerObject& object : all)
            if (name.size() > object.Name.size() + 1 && StartsWithoutCase(name, object.Name + "_") &&
                (!owner || object.Name.size() > owner->Name.size()))
                owner = &object;
        HandlerObject numbered{std::string(NumberedObject(name)), HandlerOwner::Numbered};
        if (!owner && !numbered.Name.empty()) owner = &numbered;
        if (!owner) continue;
        open = handlers.size();
        handlers.push_back({owner->Name,
                            std::string(name.substr(owner->Name.size() + 1)),
                            *parameters,
                            owner->Owner,
                            statement,
                            std::string(keyword),
                            {}});
    }
    return handlers;
}

// Each original handler takes one waiting rebuilt handler of the same lowercased Name(), so
// duplicated names pair off one for one; pairs go to Matched or ParametersDiffer by
// ComparedParameters, unpaired originals to Missing.
HandlerComparison CompareHandlers(const std::vector<EventHandler>& original, const std::vector<EventHandler>& rebuilt) {
    HandlerComparison comparison;
    std::multimap<std::string, const EventHandler*> unmatched;
    for (const EventHandler& handler : rebuilt) unmatched.emplace(Lower(handler.Name()), &handler);
    for (const EventHandler& handler : original) {
        const auto found = unmatched.find(Lower(handler.Name()));
        if (found == unmatched.end()) {
            comparison.Missing.push_back(handler);
            continue;
        }
        if (found->second->ComparedParameters() == handler.ComparedParameters())
            comparison.Matched.push_back(handler);
        else
            comparison.ParametersDiffer.emplace_back(handler, *found->second);
        unmatched.erase(found);
    }
    // Walking the rebuilt list keeps Extra in rebuilt order, and comparing pointers adds each
    // leftover once even when several share a name.
    for (const EventHandler& handler : rebuilt)
        for (auto [from, to] = unmatched.equal_range(Lower(handler.Name())); from != to; ++from)
            if (from->second == &handler) comparison.Extra.push_back(handler);
    return comparison;
}

}  // namespace testcorpus
