// The built command line as a user meets it: its help and version, REDERE6_CODEPAGE taken as the
// window takes it, and a program of the same file name as the last one run told before Done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "platform/Version.h"
#include "tests/CliRun.h"
#include "tests/PlantedEntries.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testplant;
using namespace testsupport;

class CliFrontEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }
    void Save(const std::string& path, const TargetSpec& spec) {
        fs::create_directories(fs::path(path).parent_path());
        const auto bytes = BuildTarget(spec).bytes;
        WriteFile(path, std::string(bytes.begin(), bytes.end()));
    }
    // What the run told on standard error, without its progress lines.
    static std::string Told(const std::string& err) {
        std::string told;
        for (std::size_t start = 0, end; (end = err.find('\n', start)) != std::string::npos; start = end + 1)
            if (err.compare(start, 6, "Pass #") != 0) told += err.substr(start, end + 1 - start);
        return told;
    }
    // The report line that starts with `start`, without its line end; empty when there is none.
    static std::string ReportLine(const std::string& report, const std::string& start) {
        const std::size_t at = report.find("\r\n" + start);
        if (at == std::string::npos) return {};
        return report.substr(at + 2, report.find("\r\n", at + 2) - at - 2);
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string err = temp.Path() + "/stderr.txt";
};

// --help and -h print the help, --version the version, each with status 0 and nothing else; the
// help names the variables the command line reads and its exit statuses.
TEST_F(CliFrontEnd, HelpAndVersionAreAnsweredWithStatusZero) {
    for (const char* help : {"--help", "-h"}) {
        const CliRun run = RunCli(temp.Path(), {help}, err);
        EXPECT_EQ(run.Exit, 0) << help;
        EXPECT_EQ(run.Out, CliUsage()) << help;
        EXPECT_EQ(run.Err, "") << help;
    }
    const std::string usage = CliUsage();
    for (const char* said : {"REDERE6_APP_FOLDER", "TMPDIR", "REDERE6_CODEPAGE", "SOURCE_DATE_EPOCH", "Exit status"})
        EXPECT_NE(usage.find(said), std::string::npos) << said;

    const CliRun version = RunCli(temp.Path(), {"--version"}, err);
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Out, std::string("redere6-cli ") + kVersionText + "\n");
    EXPECT_EQ(version.Err, "");
    EXPECT_EQ(std::string(kVersionText), "1.0.0") << "the project's version, from CMakeLists.txt";
}

// REDERE6_CODEPAGE gives the command line the code page as it gives the window; --codepage wins
// over it, and a variable refused or passed over is said on standard error before the run and in
// its Object Details, in the window's words for a refused one.
TEST_F(CliFrontEnd, TheCodePageVariableMeansWhatItMeansForTheWindow) {
    Save(temp.Path() + "/sample.exe", MakeSampleTargetSpec());
    const std::string report = app + "/Extract/sample/sample.txt";
    const std::string refused =
        "REDERE6_CODEPAGE takes a code page this system can convert, such as 1252, 1251 or 936, not \"12S1\"; it is "
        "ignored, and the code page is chosen from the target";
    struct Case {
        std::vector<std::string> Environment;
        std::vector<std::string> Args;
        std::string CodePage;
        std::string Said;
    };
    const Case cases[] = {
        {{"REDERE6_CODEPAGE=1251"}, {}, "1251", ""},
        {{"REDERE6_CODEPAGE="}, {}, "1252", ""},
        {{"REDERE6_CODEPAGE=12S1"}, {}, "1252", refused},
        {{"REDERE6_CODEPAGE=1251"},
         {"--codepage", "936"},
         "936",
         "REDERE6_CODEPAGE \"1251\" is ignored: --codepage 936 chooses the code page"},
        {{"REDERE6_CODEPAGE=abc"},
         {"--codepage=936"},
         "936",
         "REDERE6_CODEPAGE \"abc\" is ignored: --codepage 936 chooses the code page"},
        {{"REDERE6_CODEPAGE=936"}, {"--codepage", "936"}, "936", ""},
    };
    for (const Case& c : cases) {
        const std::string name = ::testing::PrintToString(c.Environment) + ::testing::PrintToString(c.Args);
        std::vector<std::string> args = {"--app-folder", app};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        args.push_back("sample.exe");
        const CliRun run = RunCli(temp.Path(), args, err, c.Environment);
        ASSERT_EQ(run.Exit, 0) << name << run.Err;
        EXPECT_EQ(Told(run.Err), c.Said.empty() ? "" : "redere6-cli: " + c.Said + "\n") << name;
        const std::string text = ReadFile(report);
        EXPECT_EQ(ReportLine(text, "Code Page: "), "Code Page: " + c.CodePage) << name;
        if (!c.Said.empty()) {
            EXPECT_NE(text.find("\r\n" + c.Said + "\r\n"), std::string::npos) << name << ": Object Details";
        }
    }
}

// Two different programs of one file name, v1/Project1.exe then v2/Project1.exe: the second run
// names the first on standard error before its Done line, and its report says it; a rerun of the
// second says nothing.
TEST_F(CliFrontEnd, ASecondProgramOfTheSameNameNamesTheFirstBeforeDone) {
    Save(temp.Path() + "/v1/Project1.exe", MakeSampleTargetSpec());
    Save(temp.Path() + "/v2/Project1.exe",
         MakeLargeTargetSpec({.forms = 2, .modules = 3, .classes = 1, .methodsPerObject = 2}));
    const std::string v1 = fs::canonical(temp.Path() + "/v1/Project1.exe").string();
    const std::string folder = fs::canonical(temp.Path()).string() + "/app/Extract/Project1/";

    const CliRun first = RunCli(temp.Path(), {"--app-folder", app, "v1/Project1.exe"}, err);
    ASSERT_EQ(first.Exit, 0) << first.Err;
    EXPECT_EQ(Told(first.Err), "");

    const std::string said = "Extract/Project1/ held the output of " + v1 + "; --app-folder keeps both";
    const CliRun second = RunCli(temp.Path(), {"--app-folder", app, "v2/Project1.exe"}, err);
    ASSERT_EQ(second.Exit, 0) << second.Err;
    EXPECT_EQ(Told(second.Err), "redere6-cli: " + said + "\n");
    EXPECT_TRUE(second.Out.starts_with("Done: 2 forms, 3 modules")) << second.Out;
    EXPECT_TRUE(second.Out.ends_with(" files written to " + folder + "\n")) << second.Out;
    EXPECT_EQ(ReportLine(ReadFile(folder + "Project1.txt"), "Output Replaced: "), "Output Replaced: " + said);

    const CliRun rerun = RunCli(temp.Path(), {"--app-folder", app, "./v2/Project1.exe"}, err);
    ASSERT_EQ(rerun.Exit, 0) << rerun.Err;
    EXPECT_EQ(Told(rerun.Err), "");
}

}  // namespace
