// Where both front ends keep Library/ and Extract/: the option in either spelling, the variable,
// their own folder when the user may write it, else the user's data folder by the XDG rule, told;
// a value that is empty or no folder refused with where it came from. And the window's arguments.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RunEndLines.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/OptionArguments.h"
#include "shell/model/WindowArguments.h"
#include "tests/ExtractionRun.h"
#include "tests/PlantedEntries.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testplant;
using namespace testsupport;

// This is the program folder handed to ChooseAppFolder in most cases, and it is repeated inside
// the expected notices and errors.
const std::string kProgram = "/opt/redere6";

// Builds the notice expected when the choice falls back to the user's data folder. With
// "/x/data/redere6" it reads "Library/ and Extract/ are kept in /x/data/redere6, since the
// program's folder /opt/redere6 cannot be written (…)".
std::string FallbackNotice(const std::string& folder) {
    return "Library/ and Extract/ are kept in " + folder + ", since the program's folder " + kProgram +
           " cannot be written (--app-folder DIR or REDERE6_APP_FOLDER chooses another).";
}

TEST(AppFolderChoice, TheOptionThenTheVariableThenAWritableProgramFolderThenTheUsersDataFolder) {
    // A real folder and a real plain file are needed, since the cases expect an existing folder to
    // be accepted and a file to be refused as "not a folder". The not-yet-made path must still be
    // accepted.
    TempFolder temp;
    const std::string file = temp.Path() + "/plain";
    WriteFile(file, "x");
    const std::string folder = temp.Path();
    const std::string unmade = temp.Path() + "/not/yet";

    using Args = std::vector<std::string>;
    // Writable says whether the program folder may be written. Xdg and Home default to "/x" and
    // "/h". An empty Error means success. Told expects FallbackNotice(Folder). Source defaults to
    // the option.
    struct Case {
        const char* Name;
        Args Given;  // the window's arguments; the command line's are these and a target
        std::optional<std::string> Environment;
        bool Writable = true;
        std::optional<std::string> Xdg = "/x", Home = "/h";
        std::string Folder;
        std::string Error;
        bool Told = false;
        AppFolderSource Source = AppFolderSource::Option;
        std::string Notice;  // when not the fallback's
    };
    // Builds the notice for a read-only program folder kept anyway for want of a home, with the
    // reason spliced into the middle.
    const auto noHome = [](const std::string& why) {
        return "There is no data folder of yours to keep Library/ and Extract/ in, since " + why +
               ", and the program's folder " + kProgram +
               " cannot be written (--app-folder DIR or REDERE6_APP_FOLDER chooses another).";
    };
    const auto variable = AppFolderSource::Variable;
    const auto program = AppFolderSource::ProgramFolder;
    const auto homeless = AppFolderSource::ProgramFolderWithoutHome;
    const auto user = AppFolderSource::UserDataFolder;
    // For example, "a relative XDG_DATA_HOME is ignored": "data" is not absolute, so HOME
    // "/home/u" plus "/.local/share/redere6" is chosen. An empty option is an error even with the
    // variable "/e" set, so it does not fall through. An option also wins over a variable that
    // names a file, so that variable is never refused.
    const Case cases[] = {
        {.Name = "the option before all", .Given = {"--app-folder", folder}, .Environment = "/e", .Folder = folder},
        {.Name = "the option after =", .Given = {"--app-folder=" + folder}, .Writable = false, .Folder = folder},
        {.Name = "a relative option as given", .Given = {"--app-folder", "."}, .Folder = "."},
        {.Name = "a folder the first run makes", .Given = {"--app-folder=" + unmade}, .Folder = unmade},
        {.Name = "the option over a variable that is a file",
         .Given = {"--app-folder", folder},
         .Environment = file,
         .Folder = folder},
        {.Name = "the variable without the option",
         .Environment = "/e",
         .Writable = false,
         .Folder = "/e",
         .Source = variable},
        {.Name = "a program folder the user may write", .Folder = kProgram, .Source = program},
        {.Name = "a read-only program folder: XDG_DATA_HOME",
         .Writable = false,
         .Xdg = "/x/data/",
         .Folder = "/x/data/redere6",
         .Told = true,
         .Source = user},
        {.Name = "a relative XDG_DATA_HOME is ignored",
         .Writable = false,
         .Xdg = "data",
         .Home = "/home/u",
         .Folder = "/home/u/.local/share/redere6",
         .Told = true,
         .Source = user},
        {.Name = "an empty XDG_DATA_HOME is ignored",
         .Writable = false,
         .Xdg = "",
         .Home = "/home/u/",
         .Folder = "/home/u/.local/share/redere6",
         .Told = true,
         .Source = user},
        {.Name = "a home at the root, without a doubled slash",
         .Writable = false,
         .Xdg = std::nullopt,
         .Home = "/",
         .Folder = "/.local/share/redere6",
         .Told = true,
         .Source = user},
        {.Name = "an XDG_DATA_HOME of doubled slashes",
         .Writable = false,
         .Xdg = "//x//data//",
         .Folder = "/x/data/redere6",
         .Told = true,
         .Source = user},
        {.Name = "no home: HOME not set",
         .Writable = false,
         .Xdg = std::nullopt,
         .Home = std::nullopt,
         .Folder = kProgram,
         .Source = homeless,
         .Notice = noHome("HOME is not set and XDG_DATA_HOME is not set")},
        {.Name = "no home: HOME empty",
         .Writable = false,
         .Xdg = std::nullopt,
         .Home = "",
         .Folder = kProgram,
         .Source = homeless,
         .Notice = noHome("HOME is empty and XDG_DATA_HOME is not set")},
        {.Name = "no home: XDG_DATA_HOME relative",
         .Writable = false,
         .Xdg = "data",
         .Home = std::nullopt,
         .Folder = kProgram,
         .Source = homeless,
         .Notice = noHome("HOME is not set and XDG_DATA_HOME is not an absolute path")},
        {.Name = "no home needed: the program's folder may be written",
         .Xdg = std::nullopt,
         .Home = std::nullopt,
         .Folder = kProgram,
         .Source = program},
        {.Name = "an empty option",
         .Given = {"--app-folder", ""},
         .Environment = "/e",
         .Error = "--app-folder needs a folder, not an empty value"},
        {.Name = "an empty option after =",
         .Given = {"--app-folder="},
         .Error = "--app-folder needs a folder, not an empty value"},
        {.Name = "an empty variable",
         .Environment = "",
         .Error = "REDERE6_APP_FOLDER needs a folder, not an empty value",
         .Source = variable},
        {.Name = "a file as the option",
         .Given = {"--app-folder=" + file},
         .Error = "--app-folder names " + file + ", which is not a folder"},
        {.Name = "a file as the variable",
         .Environment = file,
         .Error = "REDERE6_APP_FOLDER names " + file + ", which is not a folder",
         .Source = variable},
    };
    for (const Case& c : cases) {
        // Every Given list here must parse cleanly as window arguments, so the ASSERT only guards
        // the table itself.
        const WindowArguments window = ParseWindowArguments(c.Given);
        ASSERT_EQ(window.Error, "") << c.Name;
        // The command line gets the same arguments plus a target, "t.exe", and must read the same
        // app folder as the window, so both front ends agree on the option's two spellings.
        Args cliArgs = c.Given;
        cliArgs.push_back("t.exe");
        std::string error;
        const auto cli = ParseCliOptions(cliArgs, error);
        ASSERT_TRUE(cli) << c.Name << ": " << error;
        EXPECT_EQ(cli->AppFolder, window.AppFolder) << c.Name;

        // The sources are given in this order: option, variable, program folder, whether it is
        // writable, XDG_DATA_HOME, HOME.
        const AppFolderChoice choice =
            ChooseAppFolder(AppFolderSources{window.AppFolder, c.Environment, kProgram, c.Writable, c.Xdg, c.Home});
        EXPECT_EQ(choice.Folder, c.Folder) << c.Name;
        EXPECT_EQ(choice.Error, c.Error) << c.Name;
        // Only the told cases expect the fallback notice. The rest expect c.Notice, which stays
        // empty except in the three homeless cases.
        EXPECT_EQ(choice.Notice, c.Told ? FallbackNotice(c.Folder) : c.Notice) << c.Name;
        EXPECT_EQ(choice.Source, c.Source) << c.Name;
    }
}

// A run that may not write its output says what the user can change where the app folder came
// from, in the same words on the command line and in the window's Error dialog.
TEST(AppFolderChoice, TheHintAfterAFolderThatCannotBeWrittenNamesWhereItCameFrom) {
    struct Case {
        const char* Name;
        AppFolderSources Sources;
        std::string Refused;  // the file the store refuses, as both front ends name it
        std::string Hint;
    };
    // The hint used when the folder came from the program's own folder or the user's data folder,
    // where there is no option or variable to name.
    const std::string byDefault = "pass --app-folder DIR to keep Library/ and Extract/ in a folder you can write";
    // The refused paths show how the folder is joined. The option "/app//" gives "/app/Extract/…",
    // a program folder of "/" gives "/Extract/…", and an XDG_DATA_HOME of "/" gives
    // "/redere6/Extract/…", each without a doubled slash.
    const Case cases[] = {
        {"the option",
         {"/app//", "/e", kProgram, true, "/x", "/h"},
         "/app/Extract/prog/prog.txt",
         "--app-folder names a folder you cannot write: choose one you can write"},
        {"the variable",
         {std::nullopt, "/app", kProgram, true, "/x", "/h"},
         "/app/Extract/prog/prog.txt",
         "REDERE6_APP_FOLDER names a folder you cannot write: set it to one you can write, or pass --app-folder DIR"},
        {"the program's folder",
         {std::nullopt, std::nullopt, "/app", true, "/x", "/h"},
         "/app/Extract/prog/prog.txt",
         byDefault},
        {"the program's folder at the root",
         {std::nullopt, std::nullopt, "/", true, "/x", "/h"},
         "/Extract/prog/prog.txt",
         byDefault},
        {"the user's data folder",
         {std::nullopt, std::nullopt, kProgram, false, "/", "/h"},
         "/redere6/Extract/prog/prog.txt",
         byDefault},
        {"the program's folder without a home",
         {std::nullopt, std::nullopt, "/app", false, std::nullopt, ""},
         "/app/Extract/prog/prog.txt",
         "choose another app folder (set HOME, or pass --app-folder DIR)"},
    };
    // One sample target is built once and extracted again in every case.
    const auto sample = BuildTarget(MakeSampleTargetSpec()).bytes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const AppFolderChoice choice = ChooseAppFolder(c.Sources);
        // The setup starts the session on the chosen folder and source, then makes the store
        // refuse the one output file, so the run fails writing it.
        const auto run = testrun::Extract(sample, "prog.exe", [&](Session& session, MemoryFileStore& files) {
            session.StartUp(choice.Folder, choice.Source);
            files.Refuse(c.Refused);
        });
        ASSERT_EQ(run.Status, 290);
        // The command line gives two lines, each prefixed "redere6-cli: ": the failed write with
        // its reason, then the hint for where the folder came from.
        EXPECT_EQ(FileFailureLines(run.Window.Summary, choice.Source),
                  "redere6-cli: cannot write " + c.Refused + ": Permission denied\nredere6-cli: " + c.Hint + "\n");
        // The window's Error dialog says it in sentences: a capital first, a full stop last.
        std::string sentence = c.Hint + ".";
        // The cast to unsigned char keeps toupper's argument in its defined range for any byte.
        // Only the first letter is raised, so "pass --app-folder …" becomes "Pass --app-folder
        // ….".
        sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
        // The dialog ends its lines with "\r\n", and only its head is checked, so text after the
        // hint may vary.
        EXPECT_TRUE(run.Window.Error.Text.starts_with("Unknown File Error\r\nCannot write " + c.Refused +
                                                      ": Permission denied.\r\n" + sentence + "\r\n"))
            << run.Window.Error.Text;
    }
}

TEST(WindowArguments, TakeTheAppFolderAndQtsOwnOptionsAsQtTakesThemAndRefuseAnythingElse) {
    using Args = std::vector<std::string>;
    // Display is what DisplayGiven must be. Toolkit is what Qt receives after the program's name,
    // and Deadline is the parsed --library-deadline.
    struct Case {
        Args Given;
        std::optional<std::string> Folder;
        std::string Error;
        bool Display = false;
        Args Toolkit = {};  // what Qt is given after the program's name
        std::optional<int> Deadline = std::nullopt;
    };
    // Qt's options come out with one dash and split from "=". For example, "--platform" "xcb"
    // becomes "-platform" "xcb" with Display set, and "-style=Fusion" becomes "-style" "Fusion".
    // Only -display and -platform set Display, and "-qwindowtitle=" passes an empty title, while
    // an empty -platform or -display is refused.
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--app-folder", "/srv/r6"}, "/srv/r6", ""},
        {{"--app-folder=/srv/r6"}, "/srv/r6", ""},
        {{"--app-folder=a=b"}, "a=b", ""},
        {{"--app-folder", "-odd name"}, "-odd name", ""},
        {{"--app-folder", "--help"}, "--help", ""},
        // A value that looks like Qt's option is the app folder's, never handed to Qt.
        {{"--app-folder", "-platform", "-reverse"}, "-platform", "", false, {"-reverse"}},
        {{"--app-folder"}, std::nullopt, "--app-folder needs a value"},
        {{"-style", "Fusion", "--app-folder", "/a", "-reverse"}, "/a", "", false, {"-style", "Fusion", "-reverse"}},
        {{"-style=Fusion", "--stylesheet", "x.qss"},
         std::nullopt,
         "",
         false,
         {"-style", "Fusion", "-stylesheet", "x.qss"}},
        {{"-display", ":1"}, std::nullopt, "", true, {"-display", ":1"}},
        {{"-platform", "offscreen"}, std::nullopt, "", true, {"-platform", "offscreen"}},
        {{"--platform", "xcb", "--app-folder=/a"}, "/a", "", true, {"-platform", "xcb"}},
        // Qt reads these only as two arguments: after "=" they are split, or Qt would ignore them.
        {{"-platform=offscreen"}, std::nullopt, "", true, {"-platform", "offscreen"}},
        {{"-display=:1"}, std::nullopt, "", true, {"-display", ":1"}},
        {{"--platform=offscreen:fontengine=freetype"},
         std::nullopt,
         "",
         true,
         {"-platform", "offscreen:fontengine=freetype"}},
        {{"-qwindowgeometry=640x480+0+0", "-qwindowtitle=A title", "-session=s1"},
         std::nullopt,
         "",
         false,
         {"-qwindowgeometry", "640x480+0+0", "-qwindowtitle", "A title", "-session", "s1"}},
        {{"-platform="}, std::nullopt, "-platform needs a value"},
        {{"-display", ""}, std::nullopt, "-display needs a value"},
        {{"-qwindowtitle="}, std::nullopt, "", false, {"-qwindowtitle", ""}},
        {{"-platform"}, std::nullopt, "-platform needs a value"},
        {{"-reverse=yes"}, std::nullopt, "-reverse takes no value"},
        {{"--help=yes"}, std::nullopt, "--help takes no value"},
        {{"--codepage", "1251"}, std::nullopt, "unknown option --codepage"},
        {{"--composite=4"}, std::nullopt, "unknown option --composite=4"},
        {{"prog.exe"}, std::nullopt, "unexpected argument prog.exe"},
        // The command line's deadline, in the same spellings and bounds.
        {{"--library-deadline", "120"}, std::nullopt, "", false, {}, 120},
        {{"--library-deadline=1", "--app-folder=/a"}, "/a", "", false, {}, 1},
        {{"--library-deadline=3600"}, std::nullopt, "", false, {}, 3600},
        {{"--library-deadline", "0"}, std::nullopt, "--library-deadline takes 1 to 3600 seconds"},
        {{"--library-deadline=3601"}, std::nullopt, "--library-deadline takes 1 to 3600 seconds"},
        {{"--library-deadline=1.5"}, std::nullopt, "--library-deadline takes 1 to 3600 seconds"},
        {{"--library-deadline"}, std::nullopt, "--library-deadline needs a value"},
    };
    for (const Case& c : cases) {
        const WindowArguments parsed = ParseWindowArguments(c.Given);
        // The given list, printed by GoogleTest, labels each failure.
        const std::string given = ::testing::PrintToString(c.Given);
        EXPECT_EQ(parsed.Error, c.Error) << given;
        EXPECT_EQ(parsed.AppFolder, c.Folder) << given;
        EXPECT_EQ(parsed.DisplayGiven, c.Display) << given;
        // Toolkit and the deadline are checked only when no error is expected.
        if (c.Error.empty()) {
            EXPECT_EQ(parsed.Toolkit, c.Toolkit) << given;
            EXPECT_EQ(parsed.LibraryDeadline, c.Deadline) << given;
        }
        // None of these cases asks for help. Only "--help" and "-h", checked below, set it.
        EXPECT_FALSE(parsed.Help) << given;
    }
    EXPECT_TRUE(ParseWindowArguments({"--help"}).Help);
    EXPECT_TRUE(ParseWindowArguments({"-h"}).Help);
    EXPECT_EQ(WindowUsageErrorLines("unknown option --x"),
              "redere6: unknown option --x\nUsage: redere6 [--app-folder DIR] [--library-deadline SECONDS]\n"
              "Try 'redere6 --help' for more information.\n");
}

// Both front ends say the option and its two spellings in the same words, on 80 columns; the window's
// names each environment variable it reads.
TEST(WindowArguments, TheUsageSaysWhatTheCommandLinesSays) {
    const std::string usage = WindowUsage();
    // Each shared sentence must appear word for word in both the window's usage and the command
    // line's.
    for (const char* shared : {kAppFolderOptionHelp, kLibraryDeadlineOptionHelp,
                               "An option's value follows it, as the next argument or after \"=\""}) {
        EXPECT_NE(usage.find(shared), std::string::npos) << shared;
        EXPECT_NE(CliUsage().find(shared), std::string::npos) << shared;
    }
    // Every variable the window reads.
    for (const char* variable : {"REDERE6_APP_FOLDER", "REDERE6_CODEPAGE", "REDERE6_ACCESS_CODE", "TMPDIR",
                                 "SOURCE_DATE_EPOCH", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        EXPECT_NE(usage.find(variable, usage.find("\nEnvironment:\n")), std::string::npos) << variable;
    // Each line that ends in '\n' is measured without its newline and must fit in 80 columns. A
    // last line with no newline after it is not measured.
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
}

}  // namespace
