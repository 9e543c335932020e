// The Declare checker the catalogue and corpus tests rely on: it must take every form VB6 takes
// and name each fault VB6 would stop at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/VbDeclareSyntax.h"

using namespace vbsyntax;

namespace {

// Each text must give no faults and must also parse. The cases include an Alias with a blank
// inside, two blanks before the parameter list, a trailing comment, " _" continuations with CRLF,
// lower-case keywords, ParamArray, and a Sub with no parameter list.
TEST(VbDeclareSyntax, AcceptsEveryFormVb6Takes) {
    // 255 characters is the longest name that passes. The fault cases show that 256 of the same
    // letter is reported as not a valid name.
    const std::string longestName(255, 'n');
    const std::string good[] = {
        R"(Declare Function GetTickCount Lib "kernel32" () As Long)",
        R"(Private Declare Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" (Destination As Any, Source As Any, ByVal Length As Long))",
        // a blank inside the Alias, two blanks before "(", a comment after the return type
        R"(Declare Function SHFileOperation Lib "shell32.dll" Alias " SHFileOperationA" (lpFileOp As SHFILEOPSTRUCT) As Long)",
        R"(Declare Sub ZeroMemory Lib "KERNEL32" Alias "RtlMoveMemory"  (dest As Any, ByVal numBytes As Long))",
        R"(Declare Function RegCloseKey Lib "advapi32.dll" (ByVal hKey As Long) As Long   ' closes the key)",
        R"(Public Declare Function F Lib "x" (Optional ByVal n As Long = -1, buf() As Byte, ByVal s As String * 4, ByVal u As stdole.IUnknown) As Integer)",
        // words that only mean something inside one statement are names to VB6
        R"(Declare Function F Lib "x" (ByVal Name As String, ByVal Line As Long, ByVal Time As Long, ByVal Binary As Long, ByVal Object As Long) As Long)",
        "Declare Function F Lib \"x\" _\r\n    (ByVal a As Long, _\r\n     ByVal b As Long) As Long",
        R"(Declare Sub DebugBreak Lib "kernel32")",
        R"(declare function f lib "x" (byval a as long) as long)",
        R"(Declare Function F Lib "x" (ParamArray args() As Variant) As Long)",
        R"(Declare Function F Lib "x" (ByVal a As Long, ByVal b As Long, ByVal c As String) As Long)",
        "Declare Function " + longestName + " Lib \"x\" () As Long",
    };
    // SCOPED_TRACE tags each failure with its statement, since both expectations share one loop.
    for (const std::string& text : good) {
        SCOPED_TRACE(text);
        // Comparing against an empty vector, rather than testing emptiness, prints any unexpected
        // fault texts when it fails.
        EXPECT_EQ(DeclareSyntaxFaults(text), std::vector<std::string>{});
        // A statement with no faults must also yield a parse, so the optional result of
        // ParseDeclare is checked as well.
        EXPECT_TRUE(ParseDeclare(text).has_value());
    }
}

// Each case lists its faults in the order DeclareSyntaxFaults must report them. One statement can
// carry several: ByVal Optional gives two, and reserved words in two parameters give one fault
// each, in parameter order.
TEST(VbDeclareSyntax, NamesEachFault) {
    struct Case {
        std::string Text;
        std::vector<std::string> Faults;
    };
    // Messages count parameters from 1. An empty slot after a comma is "parameter 2 is empty". For
    // n and N the fault names the later spelling, so names repeat regardless of case.
    const Case cases[] = {
        {R"(Declare Function F Lib "x" (ByVal a As Long As Long)", {"unbalanced parentheses"}},
        {R"(Declare Function F Lib "x" (ByVal a As Long)) As Long)", {"unbalanced parentheses"}},
        {R"(Declare Function F Lib "x" (a ByVal As Long) As Long)",
         {"ByVal is not directly before the name of parameter 1"}},
        {R"(Declare Function F Lib "x" (ByVal ByRef a As Long) As Long)",
         {"ByVal is not directly before the name of parameter 1"}},
        {R"(Declare Function F Lib "x" (ByVal Optional a As Long) As Long)",
         {"ByVal is not directly before the name of parameter 1", "Optional is not the first word of parameter 1"}},
        {R"(Declare Function F Lib "x" (ByVal As Long) As Long)", {"parameter 1 has no name"}},
        {R"(Declare Function F Lib "x" (ByVal a, ByVal b As Long) As Long)", {"parameter 1 has no As type"}},
        {R"(Declare Function F Lib "x" (ByVal a As Long))", {"a Function without an As return type"}},
        {R"(Declare Sub F Lib "x" () As Long)", {"a Sub with an As return type"}},
        {R"(Declare Function F Lib "x" () As Any)", {"As Any is not a return type"}},
        {R"(Declare Function 1F Lib "x" () As Long)", {"`1F` is not a valid name"}},
        {R"(Declare Function F Lib "x" (ByVal a$ As Long) As Long)", {"`a$` is not a valid name"}},
        {"Declare Function " + std::string(256, 'n') + " Lib \"x\" () As Long",
         {"`" + std::string(256, 'n') + "` is not a valid name"}},
        {R"(Declare Function Dim Lib "x" () As Long)", {"`Dim` is a reserved word"}},
        {R"(Declare Function F Lib "x" (ByVal to As Long, ByVal Len As Long) As Long)",
         {"`to` is a reserved word", "`Len` is a reserved word"}},
        {R"(Declare Function F Lib "x" (ByVal a As Sub) As Long)", {"`Sub` is not a type"}},
        {R"(Declare Function F Lib "x" (ByVal a As Long * 4) As Long)", {"parameter 1 gives a length to a Long"}},
        {R"(Declare Function F Lib "x" (a(1 To 3) As Long) As Long)", {"parameter 1 gives bounds to its array"}},
        {R"(Declare Function F Lib "x" (ByVal n As Long, ByVal N As Long) As Long)",
         {"parameter name `N` is repeated"}},
        {R"(Declare Function F Lib "x" (ByVal a As Long, ) As Long)", {"parameter 2 is empty"}},
        {R"(Declare Function F Lib "" () As Long)", {"the Lib text is empty"}},
        {R"(Declare Function F Lib "x" () As Long // closes)",
         {"text after the statement that is not a comment: // closes"}},
        {R"(Declare Function GetFileVersionInfoSize Lib "version.dll"  Alias )",
         {"Alias is not followed by its text in double quotes"}},
        {R"(Declare Function F Lib x () As Long)", {"Lib is not followed by its text in double quotes"}},
        {R"(Declare Function F Lib "x () As Long)", {"a text in double quotes is not closed"}},
        {R"(Declare Function F () As Long)", {"the routine has no Lib"}},
        {R"(Function F Lib "x" () As Long)", {"the statement does not begin with Declare"}},
        {R"(Declare F Lib "x")", {"Declare is not followed by Sub or Function"}},
        {"Declare Function F Lib \"x\"\r\n() As Long", {"the statement goes on to another line without \" _\""}},
    };
    // Exact vector equality: an extra, missing or reordered fault fails the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(DeclareSyntaxFaults(c.Text), c.Faults);
    }
}

// One statement with every optional part shows how each field is kept as written. Alias keeps its
// blanks, Comment is the text after the apostrophe, and AfterParameters holds everything after the
// closing parenthesis, including the return clause and the comment.
TEST(VbDeclareSyntax, ParsesEveryPart) {
    const auto parsed = ParseDeclare(
        "Public Declare Function F Lib \"x.dll\" Alias \" FA \" _\r\n"
        "  (Optional ByVal n As Long = &H10, buf() As Byte, ByRef s As String * 4) As Integer ' note");
    // ASSERT stops the test here, since every line below dereferences the optional.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Scope, "Public");
    EXPECT_TRUE(parsed->IsFunction);
    EXPECT_EQ(parsed->Name, "F");
    EXPECT_EQ(parsed->Lib, "x.dll");
    EXPECT_EQ(parsed->Alias, " FA ");
    // " FA " becomes "FA" because ExportName drops the blanks around the Alias text. With no Alias
    // it falls back to Name, as Sleep shows below.
    EXPECT_EQ(parsed->ExportName(), "FA");
    EXPECT_EQ(parsed->ReturnType, "Integer");
    EXPECT_EQ(parsed->Comment, " note");
    EXPECT_EQ(parsed->AfterParameters, " As Integer ' note");
    ASSERT_EQ(parsed->Parameters.size(), 3u);
    const DeclareParameter& n = parsed->Parameters[0];
    EXPECT_TRUE(n.Optional);
    // Passing holds the keyword as written and is empty when no keyword is given, as in parameter
    // 2.
    EXPECT_EQ(n.Passing, "ByVal");
    EXPECT_EQ(n.Name, "n");
    EXPECT_EQ(n.Type, "Long");
    // The default stays as its source text, so the hex literal is kept as "&H10".
    EXPECT_EQ(n.Default, "&H10");
    EXPECT_TRUE(parsed->Parameters[1].IsArray);
    EXPECT_EQ(parsed->Parameters[1].Passing, "");
    EXPECT_EQ(parsed->Parameters[2].Passing, "ByRef");
    // A fixed-length string keeps its length inside Type.
    EXPECT_EQ(parsed->Parameters[2].Type, "String * 4");

    const auto sub = ParseDeclare(R"(Declare Sub Sleep Lib "kernel32" (ByVal ms As Long))");
    ASSERT_TRUE(sub);
    EXPECT_FALSE(sub->IsFunction);
    EXPECT_EQ(sub->Scope, "");
    EXPECT_FALSE(sub->Alias);
    EXPECT_EQ(sub->ExportName(), "Sleep");
    // Absent and empty differ here. Sleep has a parameter list with nothing after it, so
    // AfterParameters is present but empty. Beep has no parameter list at all, so AfterParameters
    // is absent.
    EXPECT_EQ(sub->AfterParameters, "");
    EXPECT_FALSE(ParseDeclare(R"(Declare Sub Beep Lib "kernel32")")->AfterParameters);
    EXPECT_EQ(sub->ReturnType, "");
}

// ParseDeclare still returns a parse for a statement with faults, as long as its structure can be
// followed.
TEST(VbDeclareSyntax, ParsesAStatementWithFaultsThatKeepItsShape) {
    // the corpus sources hold untyped parameters; their count still matters
    const auto untyped = ParseDeclare(R"(Declare Function F Lib "x" (ByVal a, b$) As Long)");
    ASSERT_TRUE(untyped);
    EXPECT_EQ(untyped->Parameters.size(), 2u);
    // The name keeps its type suffix, even though DeclareSyntaxFaults reports such a name as not
    // valid.
    EXPECT_EQ(untyped->Parameters[1].Name, "b$");

    // These give no parse: an unclosed parameter list, no Sub or Function, an Alias with no text
    // after it, a statement that is not a Declare, and empty text.
    for (const char* shapeless : {R"(Declare Function F Lib "x" (a As Long)", R"(Declare F Lib "x")",
                                  R"(Declare Function F Lib "version.dll"  Alias )", "Dim a As Long", ""}) {
        SCOPED_TRACE(shapeless);
        EXPECT_FALSE(ParseDeclare(shapeless));
    }
}

// ReadDeclareParts returns a ParsedDeclare by value, not an optional. It fills the parts in order
// until the text can no longer be followed.
TEST(VbDeclareSyntax, ReadsThePartsBeforeTheShapeBreaksOff) {
    const ParsedDeclare stopped = ReadDeclareParts(R"(Declare Function F Lib "version.dll"  Alias )");
    EXPECT_TRUE(stopped.IsFunction);
    EXPECT_EQ(stopped.Name, "F");
    EXPECT_EQ(stopped.Lib, "version.dll");
    // Parts after the break stay absent (Alias and AfterParameters here), so ExportName falls back
    // to Name.
    EXPECT_FALSE(stopped.Alias);
    EXPECT_FALSE(stopped.AfterParameters);
    EXPECT_EQ(stopped.ExportName(), "F");

    const ParsedDeclare whole = ReadDeclareParts(R"(Declare Sub S Lib "x" Alias "SA" (a As Long) ' c)");
    EXPECT_EQ(whole.ExportName(), "SA");
    // With no return type, AfterParameters is just the blank and the comment after the closing
    // parenthesis.
    EXPECT_EQ(whole.AfterParameters, " ' c");

    // Without Sub or Function the name is not read. With an unclosed quoted text, even Name comes
    // back empty, although it stands before the quote.
    EXPECT_EQ(ReadDeclareParts(R"(Declare F Lib "x")").Name, "");
    EXPECT_EQ(ReadDeclareParts(R"(Declare Sub S Lib "x)").Name, "") << "an unclosed text leaves nothing read";
}

}  // namespace
