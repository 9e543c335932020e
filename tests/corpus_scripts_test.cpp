// The IDC scripts of the corpus's P-code programs: each passes a C compiler's syntax check, and
// every walked procedure has its begin and end banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "target/run/RunContext.h"
#include "tests/CorpusScriptRun.h"
#include "tests/CorpusTest.h"
#include "tests/IdcSyntax.h"
#include "tests/TextLines.h"

using namespace redere6;
using namespace testcorpus;

namespace {

// A line counts once however often the text appears in it.
std::size_t CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

TEST_F(CorpusTest, EveryPcodeProgramsScriptPassesTheSyntaxCheckWithABannerPerWalkedProcedure) {
    REQUIRE_C_COMPILER();
    int programs = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.Mode != "P-code" || program.IsNegative() || program.IsVb5()) continue;
        SCOPED_TRACE(program.LocalPath);
        const CorpusScriptRun run(program.ExePath);
        ASSERT_TRUE(run.Loaded());
        const RunContext& ctx = run.Context();
        ASSERT_EQ(ctx.ErrorStatus, 0);

        const std::string& script = run.Output(".idc");
        const std::vector<std::string> lines = TextLines(script);
        // Banners are found by their opening quote, so only the quoted banner strings of the
        // script are counted.
        const std::size_t begun = CountContaining(lines, "\"---Begin ");
        const std::size_t ended = CountContaining(lines, "\"---End ");
        // Object Details label each walked procedure's first instruction, when it has one.
        const std::vector<std::string> report = TextLines(run.Output(".txt"));
        // Only report lines that are exactly "L00000000: " count. A walked procedure without
        // instructions has none, which is why the check below is ≤ and not equal.
        const auto firstInstructions =
            static_cast<std::size_t>(std::count(report.begin(), report.end(), "L00000000: "));
        // Each walked procedure must have exactly one begin banner and one end banner, so both
        // counts must equal ProceduresWalked.
        EXPECT_EQ(begun, ctx.ProceduresWalked);
        EXPECT_EQ(ended, ctx.ProceduresWalked);
        EXPECT_LE(firstInstructions, ctx.ProceduresWalked);
        std::printf(
            "walked %5llu procedures, %5zu begin and %5zu end banners, %5zu first instructions, %8zu lines  %s\n",
            static_cast<unsigned long long>(ctx.ProceduresWalked), begun, ended, firstInstructions, lines.size(),
            program.LocalPath.c_str());
        const idcsyntax::SyntaxResult result = idcsyntax::CheckSyntax(script);
        // The compiler messages are cut to 2000 characters to keep the failure output short.
        EXPECT_TRUE(result.Passed) << result.Messages.substr(0, 2000);
        ++programs;
    }
    EXPECT_GT(programs, 0);
}

}  // namespace
