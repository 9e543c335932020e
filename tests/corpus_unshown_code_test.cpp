// With the default options a procedure's P-code is walked only to tell a Function from a Sub, and
// nothing but its exits is described. For every P-code program of the corpus, every rebuilt
// source file must read the same as with every P-code line shown, once those lines are taken out:
// each procedure's head, kind, closing and other lines, procedure by procedure.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"

using namespace testcorpus;

namespace {

bool IsRebuiltSource(const std::string& path) {
    static constexpr std::array<const char*, 6> kExtensions{".bas", ".cls", ".frm", ".ctl", ".pag", ".dob"};
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](const char* extension) { return path.ends_with(extension); });
}

bool IsProcedureHead(const std::string& line) {
    static const std::regex head(
        R"(^ ?(?:Public |Private |Friend )?(?:Sub|Function|Property Get|Property Let|Property Set|Proc) .*)");
    return std::regex_match(line, head);
}

// The lines of a rebuilt file without the comment line that Composite 4 writes per instruction.
std::vector<std::string> WithoutPcodeLines(const std::string& file) {
    static const std::regex pcodeLine(R"(^    L[0-9]{8}: .*)");
    std::vector<std::string> lines = TextLines(file);
    std::erase_if(lines, [](const std::string& line) { return std::regex_match(line, pcodeLine); });
    return lines;
}

// The procedures of a file, each its head and the lines up to the next head, after the lines
// before the first head.
std::vector<std::vector<std::string>> ByProcedure(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> procedures(1);
    for (const std::string& line : lines) {
        if (IsProcedureHead(line)) procedures.emplace_back();
        procedures.back().push_back(line);
    }
    return procedures;
}

TEST_F(CorpusTest, DefaultOptionsWriteEveryProcedureAsWithEveryPcodeLineShown) {
    int procedures = 0;
    int functions = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.Mode != "P-code" || program.IsNegative() || program.IsVb5()) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto plain = testrun::ExtractFile(program.ExePath);
        const auto shown = testrun::ExtractFile(program.ExePath, {.ObjectDetailsOption = 3, .CompositeOption = 4});
        ASSERT_EQ(plain.Status, shown.Status);
        if (plain.Status != 0) continue;
        int sources = 0;
        for (const auto& [path, bytes] : plain.Files) {
            if (!IsRebuiltSource(path)) continue;
            SCOPED_TRACE(path);
            ++sources;
            ASSERT_TRUE(shown.Files.count(path));
            const auto expected = ByProcedure(WithoutPcodeLines(shown.Files.at(path)));
            const auto written = ByProcedure(TextLines(bytes));
            ASSERT_EQ(written.size(), expected.size());
            for (std::size_t k = 1; k < written.size(); ++k) {
                EXPECT_EQ(written[k], expected[k]) << "procedure " << k;
                functions += written[k].front().find(" Function ") != std::string::npos;
            }
            EXPECT_EQ(written.front(), expected.front()) << "the lines before the first procedure";
            procedures += static_cast<int>(written.size()) - 1;
        }
        EXPECT_GT(sources, 0);
    }
    std::cout << procedures << " procedures compared, " << functions << " of them written as Functions\n";
}

}  // namespace
