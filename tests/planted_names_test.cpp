// Whole runs of a target whose every name carries a statement: no line of the rebuilt project may
// hold it. Outside string literals and comments no line holds a ":" separator (but for a companion
// entry's reference), a "Rem" or the planted call; Begin lines, procedure heads and VB_Name lines
// name identifiers; every quoted value of the project file is one literal, its quotes doubled.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/PlantedNames.h"

namespace {

using namespace testsupport;

// A byte that may stand in a VB name: any byte above 127, an underscore, a digit or an ASCII
// letter. OR-ing 0x20 folds upper case into lower, so 'Q' (0x51) tests as 'q' (0x71), while '['
// becomes '{' and stays outside a to z.
bool IsNameByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 127 || byte == '_' || (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
}

// Every byte must be a name byte and there must be at least one; a leading digit is not refused.
bool IsIdentifier(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!IsNameByte(c)) return false;
    return true;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// One string literal of VB, its quotes doubled, standing for the whole of `text`.
bool IsOneLiteral(std::string_view text) {
    // Inside the outer quotes every quote must be the first of a doubled pair, which is then
    // skipped. So "a ""b"" c" passes, "a"b" fails, and "" is the empty literal.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    const std::string_view inside = text.substr(1, text.size() - 2);
    for (std::size_t at = 0; at < inside.size(); ++at) {
        if (inside[at] != '"') continue;
        if (at + 1 == inside.size() || inside[at + 1] != '"') return false;
        ++at;
    }
    return true;
}

// The code of a line as VB reads it: string literals emptied to "", the comment dropped; nullopt
// when a literal is left open.
std::optional<std::string> CodeOf(std::string_view line) {
    // A doubled quote inside a literal stays in it. The next single quote closes the literal, and
    // only the two quotes are kept, so Caption = "a : "" Shell" becomes Caption = "". An
    // apostrophe outside a literal starts the comment and ends the scan.
    std::string code;
    bool inLiteral = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (inLiteral) {
            if (c != '"') continue;
            if (at + 1 < line.size() && line[at + 1] == '"') {
                ++at;
                continue;
            }
            inLiteral = false;
            code += '"';
        } else if (c == '"') {
            inLiteral = true;
            code += '"';
        } else if (c == '\'') {
            break;
        } else {
            code += c;
        }
    }
    if (inLiteral) return std::nullopt;
    return code;
}

std::vector<std::string> Words(std::string_view code) {
    std::vector<std::string> words;
    // Splits on every non-name byte into maximal runs: L1: Shell "" gives L1 and Shell.
    for (std::size_t at = 0; at < code.size();) {
        if (!IsNameByte(code[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < code.size() && IsNameByte(code[at])) ++at;
        words.emplace_back(code.substr(start, at - start));
    }
    return words;
}

// Only spaces are trimmed, not tabs.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Strips the prefix in place on a match and leaves `text` whole otherwise.
bool Consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// "Begin Lib.Class name" or a designer's "Begin {GUID} name".
bool IsBeginLine(std::string_view code) {
    if (!Consume(code, "Begin ")) return false;
    // The name is all of the rest of the line, so any trailing text makes it no identifier. A
    // braced designer kind need only have braces at both ends; any other kind splits at its first
    // dot into two identifiers.
    const std::size_t blank = code.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::string_view kind = code.substr(0, blank);
    const std::string_view name = code.substr(blank + 1);
    if (kind.starts_with('{')) return kind.ends_with('}') && IsIdentifier(name);
    const std::size_t dot = kind.find('.');
    return dot != std::string_view::npos && IsIdentifier(kind.substr(0, dot)) && IsIdentifier(kind.substr(dot + 1)) &&
           IsIdentifier(name);
}

// A procedure's head: "[scope] Sub|Function|Property Get|Let|Set name(arguments)".
std::optional<bool> IsProcedureHead(std::string_view code) {
    // At most one scope is consumed, since || stops at the first match; the result is kept only
    // for its side effect.
    Consume(code, "Private ") || Consume(code, "Public ");
    if (!Consume(code, "Sub ") && !Consume(code, "Function ") && !Consume(code, "Property Get ") &&
        !Consume(code, "Property Let ") && !Consume(code, "Property Set "))
        return std::nullopt;
    const std::size_t open = code.find('(');
    if (open == std::string_view::npos || !code.ends_with(')')) return false;
    for (const char c : code.substr(open + 1, code.size() - open - 2))
        if (!IsNameByte(c) && c != ' ' && c != ',') return false;
    return IsIdentifier(code.substr(0, open));
}

// What is wrong with a line of a rebuilt source file; empty when nothing is.
std::string FaultOf(const std::string& line) {
    const std::optional<std::string> code = CodeOf(line);
    if (!code) return "a string literal left open";
    const std::string_view statement = Trimmed(*code);
    // Each colon must be one of two things. It may be a reference, with a quote before it and hex
    // digits one and four places after it, as in "":0000. Or it may be a label, as the last byte
    // with one identifier before it, as in L00000002:. L1: Shell "x" is neither.
    for (std::size_t at = statement.find(':'); at != std::string_view::npos; at = statement.find(':', at + 1)) {
        // A companion entry's reference ("Form1.frx":0000) or a line label alone (L00000002:).
        const bool reference = at > 0 && statement[at - 1] == '"' && at + 5 <= statement.size() &&
                               IsHexDigit(statement[at + 1]) && IsHexDigit(statement[at + 4]);
        const bool label = at + 1 == statement.size() && IsIdentifier(statement.substr(0, at));
        if (!reference && !label) return "a statement separator";
    }
    // Case is ignored, and only a whole word matches, so Rem inside a longer identifier passes.
    for (const std::string& word : Words(statement))
        if (redere6::EqualIgnoringAsciiCase(word, kPlantedCall) || redere6::EqualIgnoringAsciiCase(word, "Rem"))
            return "the word " + word;
    if (statement.starts_with("Begin ") && !IsBeginLine(statement)) return "a Begin line that names no identifier";
    if (const auto head = IsProcedureHead(statement); head && !*head) return "a head that names no identifier";
    std::string_view name = line;
    if (Consume(name, "Attribute VB_Name = ") && !(IsOneLiteral(name) && IsIdentifier(name.substr(1, name.size() - 2))))
        return "a VB_Name that is no identifier";
    return {};
}

// What is wrong with a line of the project file; empty when nothing is.
std::string ProjectLineFault(const std::string& line) {
    // Blank lines pass; the key is everything before the first '='.
    if (Trimmed(line).empty()) return {};
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || !IsIdentifier(std::string_view(line).substr(0, equals))) return "no key";
    const std::string_view value = std::string_view(line).substr(equals + 1);
    if (value.starts_with('"') && !IsOneLiteral(value)) return "a quoted value that is not one literal";
    std::string_view listed = value;
    // With no ';', find gives npos and the whole value is checked as the object's name.
    if ((line.starts_with("Module=") || line.starts_with("Class=")) &&
        !IsIdentifier(listed.substr(0, listed.find(';'))))
        return "an object that is no identifier";
    return {};
}

bool IsSourceFile(const std::string& name) {
    // Matched case-sensitively, with designers as .Dsr.
    for (const char* extension : {".frm", ".ctl", ".pag", ".dob", ".Dsr", ".bas", ".cls"})
        if (name.ends_with(extension)) return true;
    return false;
}

class PlantedNames : public ::testing::TestWithParam<redere6::RunOptions> {
protected:
    // Builds the target anew for each run and sets the window's options to the test parameter in
    // the callback that Extract takes.
    testrun::ExtractionResult Run() const {
        const BuiltTarget target = BuildTarget(PlantedNamesTargetSpec());
        return testrun::Extract(target.bytes, "planted.exe", [&](redere6::Session& session, redere6::MemoryFileStore&) {
            session.Window().Options = GetParam();
        });
    }
};

// Project-file lines and source-file lines get their own checks, and other files are skipped. The
// trimmed source lines are kept for the coverage check at the end.
TEST_P(PlantedNames, NoRebuiltLineHoldsAStatementOfTheTarget) {
    const testrun::ExtractionResult run = Run();
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    std::vector<std::string> lines;
    for (const auto& [name, bytes] : run.Files) {
        if (name.ends_with(".vbp")) {
            for (const std::string& line : TextLines(bytes))
                EXPECT_EQ(ProjectLineFault(line), "") << name << ": " << line;
            continue;
        }
        if (!IsSourceFile(name)) continue;
        for (const std::string& line : TextLines(bytes)) {
            EXPECT_EQ(FaultOf(line), "") << name << ": " << line;
            lines.push_back(std::string(Trimmed(line)));
        }
    }
    // The project's texts stand in the project file, their quotes doubled.
    const std::string project = run.Files.at("planted.vbp");
    // Each key must start a line after a CRLF, with a value that opens with a quote.
    for (const char* key : {"Title=", "Name=", "HelpFile=", "ExeName32=", "VersionComments="})
        EXPECT_NE(project.find(std::string("\r\n") + key + "\""), std::string::npos) << key;
    EXPECT_EQ(project.find("(INVALID)"), std::string::npos);
    // The names reached every kind of line the checks above hold.
    for (const char* kind : {"Begin VB.Form ", "Begin VB.UserControl ", "Begin VB.CommandButton ", "Begin VB.Menu ",
                             "Private Sub ", "Public Function ", "Public Property Get ", "Public Property Let ",
                             "Attribute VB_Name = ", "Tag ", "BeginProperty Font", "BeginProperty DataFormat"}) {
        // Each kind must start at least one trimmed source line, so the checks above were not
        // passed only because no such line existed.
        bool found = false;
        for (const std::string& line : lines) found = found || line.starts_with(kind);
        EXPECT_TRUE(found) << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Options, PlantedNames,
                         ::testing::Values(redere6::RunOptions{},
                                           redere6::RunOptions{.ObjectDetailsOption = 3, .CompositeOption = 4}),
                         [](const auto& instance) {
                             // Instances are named by CompositeOption alone: zero for the default
                             // options, four for the other set.
                             return instance.param.CompositeOption == 0 ? std::string("Default")
                                                                        : std::string("PcodeShown");
                         });

// The checks themselves: each catches the line it is for and passes the IDE's own.
TEST(PlantedNameChecks, CatchThePlantedLinesAndPassTheIdesOwn) {
    // Each line of the first list must draw a fault and each of the second none. Among the passing
    // lines, the long Begin name is one identifier, so Shell and Rem in it are no words. The colon
    // and Shell of the Caption line sit in a literal, and the comment lines lose everything after
    // their apostrophe.
    const std::string planted = PlantedName("cmd");
    for (const std::string& line :
         {"Begin VB.CommandButton " + planted, "Private Sub " + planted + "_Click()",
          "   Caption = \"" + planted + "\"", "Public Function " + planted + "()", std::string("L1: Shell \"x\""),
          "Attribute VB_Name = \"" + planted + "\"", std::string("Begin Lib.A:B cmd")})
        EXPECT_NE(FaultOf(line), "") << line;
    for (const std::string& line :
         {std::string("Begin VB.CommandButton cmd_Click______Shell__touch_X_____Rem_____"),
          std::string("Private Sub cmdGo_Click(Index As Integer, Button As Integer)"),
          std::string("      Picture         =   \"frmMain.frx\":0000"), std::string("   Caption = \"a : \"\" Shell\""),
          std::string("' Shell : Rem " + planted), std::string("    'Proc_h401000 : \"Shell\""),
          std::string("    L00000002:      'Flow control: Exit procedure."),
          std::string("Begin {78E93846-85FD-11D0-8487-00A0C90DC8A9} rptSales"),
          std::string("Attribute VB_Name = \"x\"")})
        EXPECT_EQ(FaultOf(line), "") << line;
    // The Title with the planted name and the Module line listing it must fail, while a title with
    // doubled quotes is one literal and passes.
    EXPECT_NE(ProjectLineFault("Title=\"" + planted + "\""), "");
    EXPECT_EQ(ProjectLineFault("Title=\"a \"\"b\"\" c\""), "");
    EXPECT_NE(ProjectLineFault("Module=" + planted + "; mod.bas"), "");
}

}  // namespace
