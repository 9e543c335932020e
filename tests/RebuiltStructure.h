#pragma once

// The structure the VB6 IDE needs of a rebuilt file, whatever cut its output short: its header,
// every Begin and BeginProperty closed by its End, every procedure heading closed by its own end,
// no placeholder heading, and no line of the system's own notices that is not a comment.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tests/TextLines.h"

namespace teststructure {

inline std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

// The kind of procedure a heading opens ("Sub", "Function", "Property"); empty for no heading.
inline std::string HeadingKind(std::string_view line) {
    for (const std::string_view prefix : {"Private ", "Public ", "Friend "})
        if (line.starts_with(prefix)) line.remove_prefix(prefix.size());
    if (line.starts_with("Static ")) line.remove_prefix(7);
    for (const char* kind : {"Sub", "Function", "Property"})
        if (line.starts_with(std::string(kind) + " ")) return kind;
    return {};
}

// Whether the line is one of the system's notices or banners left as a bare line.
inline bool IsBareNotice(std::string_view line) {
    return line.starts_with("Output stopped:") || line.starts_with("(See output file") || line.starts_with("******") ||
           line.find("LIST OVERFLOW") == 0;
}

inline bool IsFormKindFile(const std::string& name) {
    for (const char* extension : {".frm", ".ctl", ".pag", ".dob", ".Dsr"})
        if (name.ends_with(extension)) return true;
    return false;
}

// Whether a form-kind file lacks the header the IDE reads: "VERSION 5.00", its Object lines, the
// form's Begin line, and "Attribute VB_Name" right after the form's End.
inline bool FormHeaderBreach(const std::vector<std::string>& lines) {
    if (lines.front() != "VERSION 5.00") return true;
    std::size_t at = 1;
    while (at < lines.size() && lines[at].starts_with("Object = ")) ++at;
    if (at == lines.size() || !lines[at].starts_with("Begin ")) return true;
    int depth = 0;
    for (; at < lines.size(); ++at) {
        const std::string_view text = Trimmed(lines[at]);
        if (text.starts_with("'")) continue;
        const std::string_view firstWord = text.substr(0, text.find(' '));
        if (firstWord == "Begin" || firstWord == "BeginProperty") ++depth;
        if ((text == "End" || text == "EndProperty") && --depth == 0) break;
    }
    return at + 1 >= lines.size() || !lines[at + 1].starts_with("Attribute VB_Name = ");
}

// What the file breaks of its structure, one text per breach.
inline std::vector<std::string> StructureBreaches(const std::string& name, const std::string& bytes) {
    std::vector<std::string> breaches;
    const std::vector<std::string> lines = TextLines(bytes);
    auto breach = [&](const std::string& what) { breaches.push_back(name + ": " + what); };
    if (lines.empty()) {
        breach("empty");
        return breaches;
    }
    const std::string& first = lines.front();
    if (IsFormKindFile(name) && FormHeaderBreach(lines)) breach("no form header");
    if (name.ends_with(".cls") && first != "VERSION 1.0 CLASS") breach("no class header");
    if (name.ends_with(".bas") && !first.starts_with("Attribute VB_Name = ")) breach("no module header");
    if ((IsFormKindFile(name) || name.ends_with(".cls")) &&
        std::find_if(lines.begin(), lines.end(),
                     [](const std::string& l) { return l.starts_with("Attribute VB_Name = "); }) == lines.end())
        breach("no Attribute VB_Name line");
    std::vector<std::string> blocks;  // "Begin" or "BeginProperty"
    std::string procedure;            // the kind of the open procedure
    for (const std::string& line : lines) {
        const std::string_view text = Trimmed(line);
        if (text.starts_with("'")) continue;
        if (IsBareNotice(text)) breach("a notice that is no comment: " + line);
        const std::string_view firstWord = text.substr(0, text.find(' '));
        if (firstWord == "Proc" || text.find(" Proc ") != std::string_view::npos) breach("a Proc line: " + line);
        if (firstWord == "Begin" || firstWord == "BeginProperty") {
            blocks.emplace_back(firstWord);
        } else if (text == "End" || text == "EndProperty") {
            if (blocks.empty() || blocks.back() != (text == "End" ? "Begin" : "BeginProperty"))
                breach("an end of no open block: " + line);
            else
                blocks.pop_back();
        } else if (const std::string kind = HeadingKind(text); !kind.empty()) {
            if (!procedure.empty()) breach("a heading inside a procedure: " + line);
            procedure = kind;
        } else if (text == "End Sub" || text == "End Function" || text == "End Property") {
            if (procedure.empty() || text.substr(4) != procedure) breach("an end of no open procedure: " + line);
            procedure.clear();
        }
    }
    if (!blocks.empty()) breach(std::to_string(blocks.size()) + " block(s) left open");
    if (!procedure.empty()) breach("a procedure left open");
    return breaches;
}

}  // namespace teststructure
