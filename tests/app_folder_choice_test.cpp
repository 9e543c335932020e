// Where both front ends keep Library/ and Extract/: the option in either spelling, the variable,
// their own folder when the user may write it, else the user's data folder by the XDG rule, told;
// a value that is empty or no folder refused with where it came from. And the window's arguments.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/WindowArguments.h"
#include "tests/PlantedEntries.h"

namespace {

using namespace redere6;
using namespace testplant;

const std::string kProgram = "/opt/redere6";

std::string FallbackNotice(const std::string& folder) {
    return "Library/ and Extract/ are kept in " + folder + ", since the program's folder " + kProgram +
           " cannot be written (--app-folder DIR or REDERE6_APP_FOLDER chooses another).";
}

TEST(AppFolderChoice, TheOptionThenTheVariableThenAWritableProgramFolderThenTheUsersDataFolder) {
    TempFolder temp;
    const std::string file = temp.Path() + "/plain";
    WriteFile(file, "x");
    const std::string folder = temp.Path();
    const std::string unmade = temp.Path() + "/not/yet";

    using Args = std::vector<std::string>;
    struct Case {
        const char* Name;
        Args Given;  // the window's arguments; the command line's are these and a target
        std::optional<std::string> Environment;
        bool Writable = true;
        std::optional<std::string> Xdg = "/x", Home = "/h";
        std::string Folder;
        std::string Error;
        bool Told = false;
    };
    const Case cases[] = {
        {.Name = "the option before all", .Given = {"--app-folder", folder}, .Environment = "/e", .Folder = folder},
        {.Name = "the option after =", .Given = {"--app-folder=" + folder}, .Writable = false, .Folder = folder},
        {.Name = "a relative option as given", .Given = {"--app-folder", "."}, .Folder = "."},
        {.Name = "a folder the first run makes", .Given = {"--app-folder=" + unmade}, .Folder = unmade},
        {.Name = "the option over a variable that is a file",
         .Given = {"--app-folder", folder},
         .Environment = file,
         .Folder = folder},
        {.Name = "the variable without the option", .Environment = "/e", .Writable = false, .Folder = "/e"},
        {.Name = "a program folder the user may write", .Folder = kProgram},
        {.Name = "a read-only program folder: XDG_DATA_HOME",
         .Writable = false,
         .Xdg = "/x/data/",
         .Folder = "/x/data/redere6",
         .Told = true},
        {.Name = "a relative XDG_DATA_HOME is ignored",
         .Writable = false,
         .Xdg = "data",
         .Home = "/home/u",
         .Folder = "/home/u/.local/share/redere6",
         .Told = true},
        {.Name = "an empty XDG_DATA_HOME is ignored",
         .Writable = false,
         .Xdg = "",
         .Home = "/home/u/",
         .Folder = "/home/u/.local/share/redere6",
         .Told = true},
        {.Name = "no home to go to", .Writable = false, .Xdg = std::nullopt, .Home = "", .Folder = kProgram},
        {.Name = "an empty option",
         .Given = {"--app-folder", ""},
         .Environment = "/e",
         .Error = "--app-folder needs a folder, not an empty value"},
        {.Name = "an empty option after =",
         .Given = {"--app-folder="},
         .Error = "--app-folder needs a folder, not an empty value"},
        {.Name = "an empty variable",
         .Environment = "",
         .Error = "REDERE6_APP_FOLDER needs a folder, not an empty value"},
        {.Name = "a file as the option",
         .Given = {"--app-folder=" + file},
         .Error = "--app-folder names " + file + ", which is not a folder"},
        {.Name = "a file as the variable",
         .Environment = file,
         .Error = "REDERE6_APP_FOLDER names " + file + ", which is not a folder"},
    };
    for (const Case& c : cases) {
        const WindowArguments window = ParseWindowArguments(c.Given);
        ASSERT_EQ(window.Error, "") << c.Name;
        Args cliArgs = c.Given;
        cliArgs.push_back("t.exe");
        std::string error;
        const auto cli = ParseCliOptions(cliArgs, error);
        ASSERT_TRUE(cli) << c.Name << ": " << error;
        EXPECT_EQ(cli->AppFolder, window.AppFolder) << c.Name;

        const AppFolderChoice choice =
            ChooseAppFolder(AppFolderSources{window.AppFolder, c.Environment, kProgram, c.Writable, c.Xdg, c.Home});
        EXPECT_EQ(choice.Folder, c.Folder) << c.Name;
        EXPECT_EQ(choice.Error, c.Error) << c.Name;
        EXPECT_EQ(choice.Notice, c.Told ? FallbackNotice(c.Folder) : "") << c.Name;
    }
}

TEST(WindowArguments, TakeTheAppFolderAndQtsOwnOptionsAndRefuseAnythingElse) {
    using Args = std::vector<std::string>;
    struct Case {
        Args Given;
        std::optional<std::string> Folder;
        std::string Error;
        bool Display = false;
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--app-folder", "/srv/r6"}, "/srv/r6", ""},
        {{"--app-folder=/srv/r6"}, "/srv/r6", ""},
        {{"--app-folder=a=b"}, "a=b", ""},
        {{"--app-folder", "-odd name"}, "-odd name", ""},
        {{"--app-folder", "--help"}, "--help", ""},
        {{"--app-folder"}, std::nullopt, "--app-folder needs a value"},
        {{"-style", "Fusion", "--app-folder", "/a", "-reverse"}, "/a", ""},
        {{"-style=Fusion", "--stylesheet", "x.qss"}, std::nullopt, ""},
        {{"-display", ":1"}, std::nullopt, "", true},
        {{"-platform", "offscreen"}, std::nullopt, "", true},
        {{"--platform", "xcb", "--app-folder=/a"}, "/a", "", true},
        {{"-platform"}, std::nullopt, "-platform needs a value", true},
        {{"--help=yes"}, std::nullopt, "--help takes no value"},
        {{"--codepage", "1251"}, std::nullopt, "unknown option --codepage"},
        {{"--composite=4"}, std::nullopt, "unknown option --composite=4"},
        {{"prog.exe"}, std::nullopt, "unexpected argument prog.exe"},
    };
    for (const Case& c : cases) {
        const WindowArguments parsed = ParseWindowArguments(c.Given);
        const std::string given = ::testing::PrintToString(c.Given);
        EXPECT_EQ(parsed.Error, c.Error) << given;
        EXPECT_EQ(parsed.AppFolder, c.Folder) << given;
        EXPECT_EQ(parsed.DisplayGiven, c.Display) << given;
        EXPECT_FALSE(parsed.Help) << given;
    }
    EXPECT_TRUE(ParseWindowArguments({"--help"}).Help);
    EXPECT_TRUE(ParseWindowArguments({"-h"}).Help);
    EXPECT_EQ(WindowUsageErrorLines("unknown option --x"),
              "redere6: unknown option --x\nUsage: redere6 [--app-folder DIR]\n"
              "Try 'redere6 --help' for more information.\n");
}

// Both front ends say the option and its two spellings in the same words, on 80 columns.
TEST(WindowArguments, TheUsageSaysWhatTheCommandLinesSays) {
    const std::string usage = WindowUsage();
    for (const char* shared :
         {kAppFolderOptionHelp, "An option's value follows it, as the next argument or after \"=\""}) {
        EXPECT_NE(usage.find(shared), std::string::npos) << shared;
        EXPECT_NE(CliUsage().find(shared), std::string::npos) << shared;
    }
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
}

}  // namespace
