// The decoder's and the describers' answers for the cases of tests/data/decoder/*.in and
// tests/data/describer/*.in, byte for byte against the .out beside each (scripts/rebase-golden
// rewrites them with redere6-probe).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/ProbeRun.h"
#include "tools/probe/DecoderLine.h"
#include "tools/probe/DescriberText.h"
#include "tools/probe/HexBytes.h"

namespace {

namespace fs = std::filesystem;

using Answer = std::function<std::string(std::span<const std::uint8_t>)>;

// Reads the file as raw bytes. A file that cannot be opened yields an empty string, so a missing
// .out shows up as a mismatch.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Keeps only the .in files below REDERE6_TEST_DATA_DIR. Sorting fixes the order whatever order the
// directory lists them in. A missing folder makes directory_iterator throw.
std::vector<fs::path> CaseFiles(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(std::string(REDERE6_TEST_DATA_DIR) + "/" + folder))
        if (entry.path().extension() == ".in") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Compares each case's answer with the expected text case by case, so that a failure names
// the first case that differs.
void CompareCases(const fs::path& in, const Answer& answer) {
    // Every failure below carries the case file's name.
    SCOPED_TRACE(in.filename().string());
    const auto cases = probe::ParseCaseFile(ReadFile(in));
    // A file with no cases would otherwise pass without checking anything.
    ASSERT_FALSE(cases.empty());
    const std::string expected = ReadFile(fs::path(in).replace_extension(".out"));
    std::size_t at = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string actual = answer(cases[i]);
        // Compares the next actual.size() bytes of the .out from `at` on. If the .out ends sooner,
        // the shorter slice differs. A mismatch returns at once, so `at` never passes
        // expected.size().
        if (expected.compare(at, actual.size(), actual) != 0) {
            // Clamping keeps the shown slice inside the .out when it is shorter than the answer.
            const std::size_t end = std::min(expected.size(), at + actual.size());
            FAIL() << "case " << i + 1 << " (" << probe::HexText(cases[i]) << ") differs\n expected:\n"
                   << expected.substr(at, end - at) << " actual:\n"
                   << actual;
        }
        // The .out is the answers joined with nothing between them. Answers of 12 and 9 bytes, for
        // example, match a 21-byte .out.
        at += actual.size();
    }
    // Bytes left after the last answer mean the .out has a case that the .in lacks.
    EXPECT_EQ(at, expected.size()) << "the .out holds more than the cases' answers: "
                                   << expected.substr(std::min(at, expected.size()));
}

TEST(GoldenCases, DecoderAnswersMatchTheOutFiles) {
    const auto files = CaseFiles("decoder");
    ASSERT_FALSE(files.empty());
    for (const fs::path& in : files)
        CompareCases(in, [](std::span<const std::uint8_t> code) { return probe::DecoderLine(code) + "\n"; });
}

TEST(GoldenCases, DescriberBlocksMatchTheOutFiles) {
    const auto files = CaseFiles("describer");
    ASSERT_FALSE(files.empty());
    for (const fs::path& in : files) CompareCases(in, probe::DescriberBlock);
}

// What the probe prints for a case file, as scripts/rebase-golden runs it.
std::string ProbeOutput(const std::string& command, const fs::path& in) {
    // The path is passed in single quotes to the shell command that RunProbe runs.
    return probetest::RunProbe(command + " --file '" + in.string() + "'");
}

// Each whole .out must equal the probe's output for its .in. The two tests above check the same
// bytes case by case.
TEST(GoldenCases, TheProbeWritesTheOutFiles) {
    for (const auto& [folder, command] : {std::pair{"decoder", "decode"}, std::pair{"describer", "describe"}})
        for (const fs::path& in : CaseFiles(folder))
            EXPECT_TRUE(ProbeOutput(command, in) == ReadFile(fs::path(in).replace_extension(".out"))) << in;
}

TEST(GoldenCases, CaseLinesTakeHexBytesBeforeAComment) {
    // Bytes may be spaced or not and in either case. Text from '#' on, and a trailing CR, are
    // ignored.
    EXPECT_EQ(probe::ParseCaseLine("FE 95 02 00  # OnGosub"), (std::vector<std::uint8_t>{0xFE, 0x95, 0x02, 0x00}));
    EXPECT_EQ(probe::ParseCaseLine("fe9502\r"), (std::vector<std::uint8_t>{0xFE, 0x95, 0x02}));
    // A blank line or a comment-only line gives no bytes instead of an empty case.
    EXPECT_EQ(probe::ParseCaseLine("   # a heading"), std::nullopt);
    EXPECT_EQ(probe::ParseCaseLine(""), std::nullopt);
    // An odd number of hex digits or a non-hex character throws invalid_argument.
    EXPECT_THROW(probe::ParseCaseLine("FE 9"), std::invalid_argument);
    EXPECT_THROW(probe::ParseCaseLine("FE GG"), std::invalid_argument);
}

}  // namespace
