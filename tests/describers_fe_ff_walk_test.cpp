// FE and FF exits in a procedure walk: FE 9E and FF 2F return the procedure's value and make it a
// Function, FE 9F, FF 30 and FF 31 end it as a Sub; each may be the procedure's last instruction,
// and all but FF 31 are still described in the last three bytes after an exit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "target/model/NumberText.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"
#include "tests/WalkTargets.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;
using namespace walktargets;

namespace {

using pcodetest::Bytes;
using pcodetest::Lines;

constexpr std::uint8_t kPopAd = 0x8B;  // FC 8B: two bytes, no operands

struct Exit {
    const char* Name;
    Bytes Code;  // the whole instruction, operands zero
    bool Function;
    bool InTail;  // described in the last three bytes after another exit
};

const std::vector<Exit> kExits{
    {"FE 9E ExitProcFrameCb", {0xFE, 0x9E, 0x00, 0x00, 0x00, 0x00}, true, true},
    {"FE 9F ExitProcFrameCbStack", {0xFE, 0x9F, 0x00, 0x00, 0x00, 0x00}, true, true},
    {"FF 2F ExitProcCbHresult", {0xFF, 0x2F, 0x00, 0x00, 0x00, 0x00}, true, true},
    {"FF 30 ExitProcFrameCbHresult", {0xFF, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, true, true},
    {"FF 31 EraseDestrKeepData", {0xFF, 0x31, 0x00, 0x00}, false, false},
};

struct Walked {
    Lines labels;
    bool endSeen = false;
    bool isFunction = false;
};

Walked Walk(const Bytes& code) {
    pcodetest::PcodeRun run(code, 1);
    run.Walk(0, static_cast<std::uint32_t>(code.size()));
    Walked walked{{}, run.ctx.Pcode.ProcedureEndSeen, run.ctx.Pcode.ProcedureIsFunction};
    for (const std::string& line : run.Details())
        if (line.starts_with('L')) walked.labels.push_back(line);
    return walked;
}

Bytes Then(Bytes code, const Bytes& more) {
    code.insert(code.end(), more.begin(), more.end());
    return code;
}

TEST(FeFfWalk, EachExitEndsTheWalkBeforeTheProcedureTail) {
    for (const Exit& exit : kExits) {
        SCOPED_TRACE(exit.Name);
        const Walked walked = Walk(Then(exit.Code, {0xFC, kPopAd}));
        EXPECT_EQ(walked.labels, Lines{"L00000000: "}) << "the PopAd in the last two bytes is no exit";
        EXPECT_TRUE(walked.endSeen);
        EXPECT_EQ(walked.isFunction, exit.Function);
    }
}

TEST(FeFfWalk, EachExitAsTheProcedureTailAfterAnotherExit) {
    for (const Exit& exit : kExits) {
        SCOPED_TRACE(exit.Name);
        // A one-byte exit, then the exit's lead and opcode bytes and one operand byte: the tail is
        // cut off, yet it is described when it begins an exit that counts in the tail.
        const Bytes code{kExitProcHresult, exit.Code[0], exit.Code[1], 0x00};
        const Walked walked = Walk(code);
        EXPECT_EQ(walked.labels, exit.InTail ? (Lines{"L00000000: ", "L00000001: "}) : Lines{"L00000000: "});
        EXPECT_FALSE(walked.isFunction) << "an exit in the tail returns no value";
    }
}

TEST(FeFfWalk, AnExitInTheMiddleLetsTheWalkGoOnAndItsValueStays) {
    for (const Exit& exit : kExits) {
        SCOPED_TRACE(exit.Name);
        // Four bytes after the exit are walked on, to the one-byte EndProc.
        const Walked walked = Walk(Then(exit.Code, {0xFC, kPopAd, 0xFC, kPopAd, kEndProc}));
        const std::size_t at = exit.Code.size();
        EXPECT_EQ(walked.labels, (Lines{"L00000000: ", redere6::OpcodeLabelOf(at), redere6::OpcodeLabelOf(at + 2),
                                        redere6::OpcodeLabelOf(at + 4)}));
        EXPECT_TRUE(walked.endSeen);
        EXPECT_EQ(walked.isFunction, exit.Function) << "the walk never clears the function flag";
    }
}

TEST(FeFfWalk, TheProcedureIsRebuiltAsAFunctionOrASubByItsExit) {
    for (const Exit& exit : kExits) {
        SCOPED_TRACE(exit.Name);
        const Bytes code = Then({kLitI2Byte, 0x01}, exit.Code);
        TargetSpec spec = Project({Object("clsCalc", objecttype::Class, {Public("Sum", code), Public("Plain")}),
                                   Object("modCalc", objecttype::Module, {Unnamed(), Unnamed(code)})});
        spec.startup = StartupSpec::SubMain("modCalc", 0);
        const BuiltTarget t = BuildTarget(spec);
        const auto result = Extracted(t, kWalked);
        ASSERT_EQ(result.Status, 0);

        const std::string kind = exit.Function ? "Function" : "Sub";
        EXPECT_EQ(result.Files.at("clsCalc.cls"), ClassHead("clsCalc") +
                                                      Procedure("Public " + kind + " Sum()", "End " + kind) +
                                                      Procedure("Public Sub Plain()") + " \r\n");
        EXPECT_EQ(result.Files.at("modCalc.bas"),
                  ModuleHead("modCalc") + Procedure("Sub Main()") +
                      Procedure(" " + kind + " " + ProcName(t, 1, 1) + "( )", "End " + kind) + " \r\n");
    }
}

TEST(FeFfWalk, AValueExitBeforeAPlainOneStillMakesAFunction) {
    // FE 9E in the middle, FD 96 at the end: the procedure returns a value on one of its paths.
    const Bytes code =
        Then(Then({kLitI2Byte, 0x01, 0xFE, 0x9E, 0x00, 0x00, 0x00, 0x00}, {0xFC, kPopAd, kLitI2Byte, 0x02}),
             {0xFD, 0x96, 0x00, 0x00});
    TargetSpec spec = Project({Object("modCalc", objecttype::Module, {Unnamed(), Unnamed(code)})});
    spec.startup = StartupSpec::SubMain("modCalc", 0);
    const BuiltTarget t = BuildTarget(spec);
    const auto result = Extracted(t, kWalked);
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(result.Files.at("modCalc.bas"), ModuleHead("modCalc") + Procedure("Sub Main()") +
                                                  Procedure(" Function " + ProcName(t, 0, 1) + "( )", "End Function") +
                                                  " \r\n");
}

}  // namespace
