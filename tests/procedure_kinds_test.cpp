// Sub, Function and Property procedures of synthetic targets: the kind follows the procedure's
// exits whatever the display options, and the public methods that share a name come back as the
// Property Get and Let (or Set) of one property.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TextLines.h"
#include "tests/WalkTargets.h"

using namespace testsupport;
using namespace walktargets;

namespace {

using Bytes = std::vector<std::uint8_t>;

const redere6::RunOptions kEveryOption[] = {kHeadersOnly, kWalked, {.CompositeOption = 4}, {.IDCOption = 1}};

// The rebuilt file's procedure headers and closings, the P-code comment lines left out.
std::vector<std::string> HeadsAndEnds(const std::string& file) {
    std::vector<std::string> lines;
    for (const std::string& line : TextLines(file))
        if (line.find("Sub ") != std::string::npos || line.find("Function ") != std::string::npos ||
            line.find("Property ") != std::string::npos || line.starts_with("End "))
            lines.push_back(line);
    return lines;
}

TEST(ProcedureKinds, AnExitThatReturnsAValueMakesAFunctionUnderEveryOption) {
    struct Case {
        const char* Exit;
        Bytes Code;
        bool Function;
    };
    const Case cases[] = {
        {"EndProc", {kEndProc}, false},
        {"ExitProcHresult", {kExitProcHresult}, false},
        {"ExitProcI2", {0x15}, true},
        {"ExitProcCy", {0x18}, true},
        {"ExitProcUI1", {0xFC, 0xCC}, true},
        {"ExitProcStr", {0xFC, 0xD5}, true},
        {"ExitProcHresult FC 6D", {0xFC, 0x6D}, false},
        {"ExitProcCb", {0xFD, 0x95, 0x04, 0x00}, true},
        {"ExitProcCbStack", {0xFD, 0x96, 0x04, 0x00}, false},
        {"ExitProcFrameCb", {0xFE, 0x9E, 0x04, 0x00, 0x08, 0x00}, true},
        {"ExitProcCbHresult", {0xFF, 0x2F, 0x08, 0x00, 0x04, 0x00}, true},
        {"a value exit before a plain one", {0xF4, 0x01, 0x15, kEndProc}, true},
        {"filler after the exit that reads as a value exit", {0xF4, 0x01, kExitProcHresult, 0x16}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Exit);
        const BuiltTarget t = BuildTarget(Project({Object("modMain", objecttype::Module, {Unnamed(c.Code)}),
                                                   Object("clsMain", objecttype::Class, {Public("Value", c.Code)})}));
        const std::string kind = c.Function ? "Function" : "Sub";
        for (const redere6::RunOptions& options : kEveryOption) {
            const auto result = Extracted(t, options);
            ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
            EXPECT_EQ(HeadsAndEnds(result.Files.at("modMain.bas")),
                      (std::vector<std::string>{" " + kind + " " + ProcName(t, 0, 0) + "( )", "End " + kind}));
            EXPECT_EQ(HeadsAndEnds(result.Files.at("clsMain.cls")),
                      (std::vector<std::string>{"Public " + kind + " Value()", "End " + kind}));
        }
    }
}

TEST(ProcedureKinds, PublicMethodsOfOneNameArePropertyProcedures) {
    const Bytes get{0xFF, 0x2F, 0x08, 0x00, 0x04, 0x00};
    const Bytes let{kExitProcHresult};
    struct Case {
        const char* Name;
        std::vector<MethodSpec> Methods;
        std::vector<std::string> Lines;
    };
    const std::string end = "End Property";
    const Case cases[] = {
        {"Get, then Let",
         {Public("Tag", get), Public("Tag", let), Public("Refresh", let)},
         {"Public Property Get Tag()", end, "Public Property Let Tag(ByVal vNewValue As Variant)", end,
          "Public Sub Refresh()", "End Sub"}},
        {"Let, then Get",
         {Public("Tag", let), Public("Tag", get)},
         {"Public Property Let Tag(ByVal vNewValue As Variant)", end, "Public Property Get Tag()", end}},
        {"Get, Let and Set",
         {Public("Font", get), Public("Font", let), Public("Font", let)},
         {"Public Property Get Font()", end, "Public Property Let Font(ByVal vNewValue As Variant)", end,
          "Public Property Set Font(ByVal vNewValue As Variant)", end}},
        {"names that differ in letter case only",
         {Public("Caption", get), Public("CAPTION", let)},
         {"Public Property Get Caption()", end, "Public Property Let CAPTION(ByVal vNewValue As Variant)", end}},
        {"no value exit: each kind still once",
         {Public("Tag", let), Public("Tag", let)},
         {"Public Property Let Tag(ByVal vNewValue As Variant)", end,
          "Public Property Set Tag(ByVal vNewValue As Variant)", end}},
        {"a name of its own stays a Function", {Public("Count", get)}, {"Public Function Count()", "End Function"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const BuiltTarget t = BuildTarget(Project({Object("clsMain", objecttype::Class, c.Methods)}));
        for (const redere6::RunOptions& options : kEveryOption) {
            const auto result = Extracted(t, options);
            ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
            EXPECT_EQ(HeadsAndEnds(result.Files.at("clsMain.cls")), c.Lines);
        }
    }
}

TEST(ProcedureKinds, TheKindsOfOneObjectDoNotCarryOverToTheNext) {
    const Bytes get{0xFF, 0x2F, 0x08, 0x00, 0x04, 0x00};
    const BuiltTarget t =
        BuildTarget(Project({Object("clsOne", objecttype::Class, {Public("Tag", get), Public("Tag")}),
                             Object("clsTwo", objecttype::Class, {Public("Tag", get), Public("Tag")})}));
    const auto result = Extracted(t, kHeadersOnly);
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    const std::vector<std::string> lines{"Public Property Get Tag()", "End Property",
                                         "Public Property Let Tag(ByVal vNewValue As Variant)", "End Property"};
    EXPECT_EQ(HeadsAndEnds(result.Files.at("clsOne.cls")), lines);
    EXPECT_EQ(HeadsAndEnds(result.Files.at("clsTwo.cls")), lines);
}

}  // namespace
