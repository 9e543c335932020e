#pragma once

// Reads a VB6 Declare statement and tells whether the VB6 IDE would accept it, as far as one
// statement can be checked on its own (user types and constants are not known here).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vbsyntax {

struct DeclareParameter {
    std::string Passing;  // "ByVal", "ByRef" or empty, as written
    bool Optional = false;
    bool ParamArray = false;
    std::string Name;
    bool IsArray = false;  // "()" after the name
    std::string Type;      // after "As": "Long", "String * 4", "stdole.IUnknown"; empty when untyped
    std::string Default;   // after "=", when given
};

struct ParsedDeclare {
    std::string Scope;  // "Private", "Public" or empty, as written
    bool IsFunction = false;
    std::string Name;
    std::string Lib;                   // as between its double quotes
    std::optional<std::string> Alias;  // as between its double quotes, blanks kept
    std::vector<DeclareParameter> Parameters;
    std::string ReturnType;  // empty when the statement has none
    std::string Comment;     // after the "'", empty when none
    // What follows the parameter list's ")" as written on the joined line (" As Long", blanks and
    // comment kept); none when the statement has no parameter list.
    std::optional<std::string> AfterParameters;

    // The routine the library exports: the Alias without surrounding blanks, else the Name.
    std::string ExportName() const;
};

// The statement's parts, or nothing when its shape is not a Declare statement. A statement with
// faults that leave its shape readable (an untyped parameter, a reserved name) still parses.
// Source text may go on over lines ended by " _".
std::optional<ParsedDeclare> ParseDeclare(std::string_view text);

// The parts read up to the first fault that breaks the statement's shape: all of them when
// ParseDeclare reads it, the Name and Lib of a statement that stops after "Alias".
ParsedDeclare ReadDeclareParts(std::string_view text);

// What keeps VB6 from accepting the statement, one text per fault; empty when it is valid.
std::vector<std::string> DeclareSyntaxFaults(std::string_view text);

}  // namespace vbsyntax
