// Sub, Function and Property procedures of synthetic targets: the kind follows the procedure's
// exits whatever the display options, and the public methods that share a name come back as the
// Property Get and Let (or Set) of one property.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcode/DescriptorReturnSignals.h"
#include "tests/TextLines.h"
#include "tests/WalkTargets.h"

using namespace testsupport;
using namespace walktargets;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every test below runs under each of these four option sets, and the kind it checks must be the
// same under all of them.
const redere6::RunOptions kEveryOption[] = {kHeadersOnly, kWalked, {.CompositeOption = 4}, {.IDCOption = 1}};

// The rebuilt file's procedure headers and closings, the P-code comment lines left out.
std::vector<std::string> HeadsAndEnds(const std::string& file) {
    // A line is kept when "Sub ", "Function " or "Property " stands anywhere in it, or when it
    // starts with "End ". The expected lists rely on no other line of the file holding these
    // words.
    std::vector<std::string> lines;
    for (const std::string& line : TextLines(file))
        if (line.find("Sub ") != std::string::npos || line.find("Function ") != std::string::npos ||
            line.find("Property ") != std::string::npos || line.starts_with("End "))
            lines.push_back(line);
    return lines;
}

// One module procedure and one public class method share each exit's bytes. Exits are one byte or
// a prefix FC, FD, FE or FF with a second byte and operands. A value exit before a plain one still
// makes a Function, while a byte after the ending exit is not read as an exit.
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
            // Each option set runs the extraction anew from the same built target.
            const auto result = Extracted(t, options);
            ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
            EXPECT_EQ(HeadsAndEnds(result.Files.at("modMain.bas")),
                      (std::vector<std::string>{" " + kind + " " + ProcName(t, 0, 0) + "( )", "End " + kind}));
            EXPECT_EQ(HeadsAndEnds(result.Files.at("clsMain.cls")),
                      (std::vector<std::string>{"Public " + kind + " Value()", "End " + kind}));
        }
    }
}

// Public methods of one name pair up in their order: the one with a value exit is the Get, the
// first other the Let, and a second other the Set. Without a value exit two of them become Let and
// Set. Names that differ only in case still pair, each keeping its own spelling, and a name of its
// own stays a Function or Sub.
TEST(ProcedureKinds, PublicMethodsOfOneNameArePropertyProcedures) {
    // The Get bytes are ExitProcCbHresult, a value exit, and the Let bytes ExitProcHresult, a
    // plain one, as the first test's cases name them.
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

// Both classes repeat the name Tag, and each file must show its own Get and Let, so the pairing
// starts over with each object.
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

// A module Function ends with the same plain EndProc as a Sub: its descriptor, its callers and its
// return slot tell it.
const Bytes kStoreLong{0xF5, 0x05, 0x00, 0x00, 0x00, 0x71, 0x78, 0xFF, kEndProc};  // GetSeed = 5

// The heads and closings of a module's one procedure under every option.
void ExpectModuleHeads(const BuiltTarget& t, const std::string& file, std::size_t object, const std::string& kind) {
    // Checks the one procedure of the object at index `object`, in project order, under every
    // option; an ASSERT failure returns only from this helper.
    for (const redere6::RunOptions& options : kEveryOption) {
        const auto result = Extracted(t, options);
        ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
        EXPECT_EQ(HeadsAndEnds(result.Files.at(file)),
                  (std::vector<std::string>{" " + kind + " " + ProcName(t, object, 0) + "( )", "End " + kind}));
    }
}

// An unnamed method with the given code, whose frame spec is replaced by `frame`.
MethodSpec WithFrame(Bytes code, FrameSpec frame) {
    MethodSpec method = Unnamed(std::move(code));
    method.frame = std::move(frame);
    return method;
}

// The frame's flag must have bit 1 set, and other bits are ignored, as 0x11 shows. The table's
// first entry must be the return slot the case names: a String, object or array at -0x88, or a
// Variant at -0x94 with a frame of 16. Any other slot, a cleared flag or an empty table leaves a
// Sub, though every case ends with the same EndProc.
TEST(ProcedureKinds, TheDescriptorsReturnFlagMakesAModuleProcedureAFunction) {
    struct Case {
        const char* Name;
        FrameSpec Frame;
        bool Function;
    };
    const Case cases[] = {
        {"a String at -0x88", {4, 1, {{-0x88, 1}}}, true},
        {"a Variant at -0x94", {16, 1, {{-0x94, 2}}}, true},
        {"an object at -0x88", {4, 1, {{-0x88, 3}}}, true},
        {"an array at -0x88", {4, 1, {{-0x88, 0x105}, {-0x8C, 1}}}, true},
        {"flag bit 4 beside the return flag", {4, 0x11, {{-0x88, 1}, {-0x8C, 1}}}, true},
        {"an object local freed: no flag", {4, 0, {{-0x88, 3}}}, false},
        {"the flag on a String at another slot", {8, 1, {{-0x8C, 1}}}, false},
        {"the flag on a Variant at -0x88", {16, 1, {{-0x88, 2}}}, false},
        {"the flag on a table without entries", {4, 1, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const BuiltTarget t =
            BuildTarget(Project({Object("modMain", objecttype::Module, {WithFrame({kEndProc}, c.Frame)})}));
        ExpectModuleHeads(t, "modMain.bas", 0, c.Function ? "Function" : "Sub");
    }
}

// The form's method makes one call with the case's opcode and four zero operand bytes, and its
// stub entry names modLib's procedure 0. Calls that keep a value make that procedure a Function;
// ImpAdCallFPR4 leaves it a Sub.
TEST(ProcedureKinds, ACallThatKeepsAValueMakesTheCalledModuleProcedureAFunction) {
    struct Case {
        const char* Name;
        std::uint8_t Call;
        bool Function;
    };
    const Case cases[] = {
        {"ImpAdCallI4: a Long, String or object", 0x5E, true},
        {"ImpAdCallI2: an Integer or Boolean", 0x0B, true},
        {"ImpAdCallCy: a Currency", 0x0C, true},
        {"ImpAdCallFPR4: a Sub, or a value that proves nothing", 0x0A, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ObjectSpec caller =
            Object("frmMain", objecttype::Form, {Public("Caller", {c.Call, 0, 0, 0, 0, kExitProcHresult})});
        caller.procedureStubs = {{"modLib", 0}};
        const BuiltTarget t = BuildTarget(Project({caller, Object("modLib", objecttype::Module, {Unnamed()})}));
        ExpectModuleHeads(t, "modLib.bas", 1, c.Function ? "Function" : "Sub");
    }
}

// A pool slot past the file, or a zero slot, must be passed over: neither modLib nor the caller
// changes kind.
TEST(ProcedureKinds, ACallThroughAPoolSlotThatLeadsNowhereSaysNothing) {
    const std::uint32_t outside = 0x7FFFFFF0;
    struct Case {
        const char* Name;
        std::vector<std::uint32_t> Pool;
    };
    const Case cases[] = {{"a slot past the file", {outside}}, {"an empty slot", {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ObjectSpec caller = Object("modCaller", objecttype::Module, {Unnamed({0x5E, 0, 0, 0, 0, kEndProc})});
        caller.extraPoolEntries = c.Pool;
        const BuiltTarget t = BuildTarget(Project({caller, Object("modLib", objecttype::Module, {Unnamed()})}));
        ExpectModuleHeads(t, "modLib.bas", 1, "Sub");
        ExpectModuleHeads(t, "modCaller.bas", 0, "Sub");
    }
}

// In a standard module the return slot must be stored to and never read back or passed by
// reference, and the frame must not be zero-sized. A store cut short at the end proves nothing.
// Bytes after the closing EndProc that align the descriptor are not read as code.
TEST(ProcedureKinds, AReturnSlotOnlyStoredToMakesAStandardModuleProcedureAFunction) {
    struct Case {
        const char* Name;
        Bytes Code;
        std::uint16_t FrameSize;
        bool Function;
    };
    const Case cases[] = {
        {"stored once", kStoreLong, 4, true},
        {"stored twice", {0xF5, 1, 0, 0, 0, 0x71, 0x78, 0xFF, 0xF5, 2, 0, 0, 0, 0x71, 0x78, 0xFF, kEndProc}, 4, true},
        {"stored, then read back", {0xF5, 1, 0, 0, 0, 0x71, 0x78, 0xFF, 0x6C, 0x78, 0xFF, 0x1C, kEndProc}, 4, false},
        {"stored, then passed by reference",
         {0xF5, 1, 0, 0, 0, 0x71, 0x78, 0xFF, 0x04, 0x78, 0xFF, kEndProc},
         4,
         false},
        {"no frame", kStoreLong, 0, false},
        {"never stored: an empty function", {kEndProc}, 4, false},
        {"a cut instruction at the end", {0x71, 0x78, 0xFF, 0x71, 0x78}, 4, false},
        {"stored, then bytes that align the descriptor", {0x71, 0x78, 0xFF, kEndProc, 0xFF, 0x09, 0x00}, 4, true},
        {"stored, then a single aligning byte", {0x71, 0x78, 0xFF, kEndProc, 0x02}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const MethodSpec method = WithFrame(c.Code, {c.FrameSize, 0, {}});
        const BuiltTarget t = BuildTarget(
            Project({Object("modMain", objecttype::Module, {method}), Object("clsMain", objecttype::Class, {method})}));
        ExpectModuleHeads(t, "modMain.bas", 0, c.Function ? "Function" : "Sub");
        // In a class the same bytes are a Sub whose first local is a Long that is only assigned.
        const auto result = Extracted(t, kHeadersOnly);
        EXPECT_EQ(HeadsAndEnds(result.Files.at("clsMain.cls")),
                  (std::vector<std::string>{"Private Sub " + ProcName(t, 1, 0) + "( )", "End Sub"}));
    }
}

// The descriptor sits at 0x40 in a file of 0x68 zero bytes. With all its 0x28 bytes present it
// hands back its first local, and any cut of 1 to 0x28 bytes from the end must make the check
// false.
TEST(ProcedureKinds, ADescriptorAtTheFilesEndSaysNothing) {
    // A descriptor whose flag and first entry would make a Function, cut ever shorter by the file's end.
    std::vector<std::uint8_t> file(0x40 + 0x28, 0);
    const std::size_t at = 0x40;
    file[at + 8] = 0x10;                                                  // 16 bytes of code
    file[at + 0x18] = 0x10;                                               // the table: its head and one entry
    file[at + 0x1E] = 1;                                                  // one local
    file[at + 0x23] = 1;                                                  // the return flag
    file[at + 0x24] = 0x78, file[at + 0x25] = 0xFF, file[at + 0x26] = 1;  // a String at -0x88
    using redere6::FileOffset;
    // The whole descriptor makes the check true, so the cuts below fail only because of the
    // missing bytes.
    EXPECT_TRUE(redere6::DescriptorHandsBackItsFirstLocal(redere6::TargetView(file), FileOffset(at)));
    // At cut 0x28 the file ends right at the descriptor's start.
    for (std::size_t cut = 1; cut <= 0x28; ++cut) {
        const std::span<const std::uint8_t> shorter(file.data(), file.size() - cut);
        EXPECT_FALSE(redere6::DescriptorHandsBackItsFirstLocal(redere6::TargetView(shorter), FileOffset(at))) << cut;
    }
    // A return-slot scan that starts four bytes before the file's end must also find nothing, even
    // with a large allowance.
    std::uint64_t allowance = 1 << 20;
    EXPECT_FALSE(redere6::ReturnSlotOnlyStored(redere6::TargetView(file), FileOffset(file.size() - 4), allowance));
}

// The member record's kind decides for a method without a partner. As the case names show, 1 gives
// a Property Get, 0 a Function, 2 a Property Let and 3 a Property Set. A method without a record
// keeps its usual kind.
TEST(ProcedureKinds, TheMemberRecordTellsALonePropertyFromAMethod) {
    const Bytes get{0xFF, 0x2F, 0x08, 0x00, 0x04, 0x00};
    const Bytes let{kExitProcHresult};
    const auto member = [](MethodSpec method, std::uint8_t kind) {
        method.memberKind = kind;
        return method;
    };
    const std::string end = "End Property";
    struct Case {
        const char* Name;
        std::vector<MethodSpec> Methods;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"a read-only property", {member(Public("Size", get), 1)}, {"Public Property Get Size()", end}},
        {"a method that returns a value", {member(Public("Size", get), 0)}, {"Public Function Size()", "End Function"}},
        {"a write-only property",
         {member(Public("Size", let), 2)},
         {"Public Property Let Size(ByVal vNewValue As Variant)", end}},
        {"an object property that is only set",
         {member(Public("Font", let), 3)},
         {"Public Property Set Font(ByVal vNewValue As Variant)", end}},
        {"a Get beside a method without a record",
         {member(Public("Size", get), 1), Public("Refresh", let)},
         {"Public Property Get Size()", end, "Public Sub Refresh()", "End Sub"}},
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

}  // namespace
