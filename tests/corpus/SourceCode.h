#pragma once

// The code of an original source file as the VB6 compiler sees it: the statements after the
// header (from the Attribute VB_Name line on, Attribute lines left out), continued lines joined,
// comments cut off, each marked active or not by the file's #If blocks, evaluated with the
// project's conditional constants (CondComp of the project file) and the file's #Const lines. A
// constant that neither defines is 0, as the compiler takes it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testcorpus {

// Conditional constants by name in lower case (VB compares names without regard to case).
using ConditionalConstants = std::map<std::string, std::int64_t>;

// The constants of a CondComp value: "iVBVer = 6 : afDebug = 5".
ConditionalConstants ParseCondComp(std::string_view value);

// The value of a #If expression: numbers (decimal, &H, &O), True, False, constants, parentheses,
// the arithmetic, comparison (True is -1) and bitwise logical operators of VB.
std::int64_t EvaluateConditional(std::string_view expression, const ConditionalConstants& constants);

struct CodeStatement {
    int Line = 0;        // the file's line number (from 1) of its first physical line
    std::string Code;    // the statement's code: continued lines joined, the comment cut off
    bool Active = true;  // compiled: outside #If blocks or in the branch the constants choose
};

// The statements of a source file, #If, #ElseIf, #Else, #End If and #Const lines left out.
std::vector<CodeStatement> ReadCode(std::string_view fileBytes, const ConditionalConstants& projectConstants);

// A string literal of a statement: its text as the program holds it ("" inside stands for one ").
struct StringLiteral {
    std::string Text;
    std::size_t Position = 0;  // where its opening quote stands in the statement
};
std::vector<StringLiteral> StringLiterals(std::string_view code);

// The parts of a statement between colons outside strings, blanks trimmed, empty parts left out:
// "If a Then b: c" gives "If a Then b" and "c".
std::vector<std::string> StatementParts(std::string_view code);

// The code with every string literal's text blanked out, so that names are not found inside texts.
std::string WithoutStrings(std::string_view code);

// Whether the code names the word as a whole name, without regard to case.
bool NamesWord(std::string_view code, std::string_view word);

// A Declare statement: the name the program calls it by, its library and the routine it exports.
struct DeclareStatement {
    std::string Name;
    std::string Library;
    std::string Routine;  // the Alias when it has one, else the name, as written
};
bool ParseDeclare(std::string_view code, DeclareStatement& declare);

}  // namespace testcorpus
