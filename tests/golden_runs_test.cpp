// Whole runs of redere6-cli over the synthetic targets of tests/support/GoldenTargets.h: every
// file of each output folder, and the list of files, byte for byte against tests/data/golden/
// (scripts/rebase-golden rewrites them). The target is named by a relative path from its own
// folder, so nothing of the machine's paths reaches the output, and SOURCE_DATE_EPOCH fixes the
// day that the scripts' headers name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/PlantedEntries.h"
#include "tests/support/GoldenTargets.h"

namespace {

using namespace testplant;

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Every regular file below the folder: path below it -> bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = ReadFile(entry.path().string());
    return files;
}

std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    return names;
}

// Where two texts first differ: the line number and both lines (CR shown as <CR>).
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const std::size_t at = static_cast<std::size_t>(mismatch.first - expected.begin());
    const std::size_t line = static_cast<std::size_t>(std::count(expected.begin(), mismatch.first, '\n')) + 1;
    const auto lineAt = [at](const std::string& text) {
        const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
        std::string shown = text.substr(from, text.find('\n', at) - from);
        for (std::size_t cr; (cr = shown.find('\r')) != std::string::npos;) shown.replace(cr, 1, "<CR>");
        return shown;
    };
    return "byte " + std::to_string(at) + ", line " + std::to_string(line) + "\n expected: " + lineAt(expected) +
           "\n actual:   " + lineAt(actual);
}

void CompareRun(const testsupport::GoldenTarget& golden) {
    SCOPED_TRACE(golden.caseName);
    TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    golden.target.Save(temp.Path() + "/" + golden.fileName);

    std::string command = "cd " + Quoted(temp.Path()) + " && SOURCE_DATE_EPOCH=" + testsupport::kGoldenDateEpoch + " " +
                          Quoted(REDERE6_CLI_PATH) + " --app-folder app";
    for (const std::string& option : golden.options) command += " " + Quoted(option);
    command += " -- " + Quoted(golden.fileName) + " >/dev/null 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command;

    const std::string stem = fs::path(golden.fileName).stem().string();
    auto actual = FilesBelow(fs::path(temp.Path()) / "app" / "Extract" / stem);
    // The tool's own state files (its lock file, its record of the files written) are no output.
    std::erase_if(actual, [](const auto& file) { return file.first.starts_with('.'); });
    const auto expected = FilesBelow(fs::path(REDERE6_TEST_DATA_DIR) / "golden" / golden.caseName);
    ASSERT_FALSE(expected.empty()) << "no golden folder: run scripts/rebase-golden";
    EXPECT_EQ(Names(actual), Names(expected));
    for (const auto& [name, bytes] : expected) {
        const auto written = actual.find(name);
        if (written != actual.end()) {
            EXPECT_TRUE(written->second == bytes) << name << " differs at " << FirstDifference(bytes, written->second);
        }
    }
}

TEST(GoldenRuns, EveryOutputFileIsByteExact) {
    for (const testsupport::GoldenTarget& golden : testsupport::GoldenTargets()) CompareRun(golden);
}

}  // namespace
