// Where the window keeps Library/ and Extract/: the option, the variable, its own folder when the
// user may write it, else the user's data folder by the XDG rule, told once; and the arguments
// that say so, an empty folder refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/model/AppFolderChoice.h"

namespace {

using namespace redere6;

const std::string kProgram = "/opt/redere6";

std::string FallbackNotice(const std::string& folder) {
    return "Library/ and Extract/ are kept in " + folder + ", since the program's folder " + kProgram +
           " cannot be written (--app-folder DIR or REDERE6_APP_FOLDER chooses another).";
}

TEST(AppFolderChoice, TheOptionThenTheVariableThenAWritableProgramFolderThenTheUsersDataFolder) {
    struct Case {
        const char* Name;
        AppFolderSources Sources;
        std::string Folder;
        bool Told;
    };
    const auto sources = [](std::optional<std::string> option, std::optional<std::string> environment, bool writable,
                            std::optional<std::string> xdg, std::optional<std::string> home) {
        return AppFolderSources{std::move(option), std::move(environment), kProgram,
                                writable,          std::move(xdg),         std::move(home)};
    };
    const Case cases[] = {
        {"the option before all", sources("/o", "/e", false, "/x", "/h"), "/o", false},
        {"a relative option as given", sources(".", std::nullopt, false, "/x", "/h"), ".", false},
        {"the variable without the option", sources(std::nullopt, "/e", false, "/x", "/h"), "/e", false},
        {"an empty variable is none", sources(std::nullopt, "", true, "/x", "/h"), kProgram, false},
        {"a program folder the user may write", sources(std::nullopt, std::nullopt, true, "/x", "/h"), kProgram, false},
        {"XDG_DATA_HOME", sources(std::nullopt, std::nullopt, false, "/x/data/", "/h"), "/x/data/redere6", true},
        {"a relative XDG_DATA_HOME is ignored", sources(std::nullopt, std::nullopt, false, "data", "/home/u"),
         "/home/u/.local/share/redere6", true},
        {"an empty XDG_DATA_HOME is ignored", sources(std::nullopt, "", false, "", "/home/u/"),
         "/home/u/.local/share/redere6", true},
        {"no home to go to", sources(std::nullopt, std::nullopt, false, std::nullopt, ""), kProgram, false},
    };
    for (const Case& c : cases) {
        const AppFolderChoice choice = ChooseAppFolder(c.Sources);
        EXPECT_EQ(choice.Folder, c.Folder) << c.Name;
        EXPECT_EQ(choice.Notice, c.Told ? FallbackNotice(c.Folder) : "") << c.Name;
    }
}

TEST(WindowArguments, TakeTheAppFolderAndRefuseAnEmptyOneOrAnythingElse) {
    using Args = std::vector<std::string>;
    struct Case {
        Args Given;
        std::optional<std::string> Folder;
        std::string Error;
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--app-folder", "/srv/r6"}, "/srv/r6", ""},
        {{"--app-folder=/srv/r6"}, "/srv/r6", ""},
        {{"--app-folder", "-odd name"}, "-odd name", ""},
        {{"--app-folder", ""}, "", "--app-folder needs a folder, and an empty name is none"},
        {{"--app-folder="}, "", "--app-folder needs a folder, and an empty name is none"},
        {{"--app-folder"}, std::nullopt, "--app-folder needs a value"},
        {{"--codepage", "1251"}, std::nullopt, "unknown option --codepage"},
        {{"prog.exe"}, std::nullopt, "unexpected argument prog.exe"},
    };
    for (const Case& c : cases) {
        const WindowArguments parsed = ParseWindowArguments(c.Given);
        const std::string given = ::testing::PrintToString(c.Given);
        EXPECT_EQ(parsed.Error, c.Error) << given;
        EXPECT_EQ(parsed.AppFolder, c.Folder) << given;
        EXPECT_FALSE(parsed.Help) << given;
    }
    EXPECT_TRUE(ParseWindowArguments({"--help"}).Help);
}

}  // namespace
