// The built window answers --help, --version and a usage error before Qt starts, and without a display, or
// with one it cannot open, ends with one line that says so: never an abort, nor Qt's own lines but
// their list of the platforms Qt has, where it was given one Qt does not have.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/model/WindowArguments.h"

namespace guitest {
namespace {

struct WindowRun {
    int Exit = -1;  // -1 when it ended by a signal
    std::string Out;
    std::string Err;
};

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the window through env (its arguments first: "-u NAME", "NAME=value"), standard error to a file.
WindowRun RunWindow(const std::string& env, const std::string& args, const std::string& errFile) {
    const std::string command =
        "env " + env + " " + Quoted(REDERE6_WINDOW_PATH) + " " + args + " 2>" + Quoted(errFile) + " </dev/null";
    WindowRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile, std::ios::binary);
    std::ostringstream text;
    text << err.rdbuf();
    run.Err = text.str();
    return run;
}

constexpr const char* kWithoutDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u REDERE6_APP_FOLDER";

TEST(WindowWithoutDisplay, AnswersHelpAndUsageErrorsAndSaysItNeedsADisplay) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::string err = temp.filePath("stderr.txt").toStdString();
    const std::string file = temp.filePath("plain").toStdString();
    std::ofstream(file) << "x";

    for (const char* help : {"--help", "-h", "--app-folder=/tmp/x --help"}) {
        const WindowRun run = RunWindow(kWithoutDisplay, help, err);
        EXPECT_EQ(run.Exit, 0) << help;
        EXPECT_EQ(run.Out, redere6::WindowUsage()) << help;
        EXPECT_EQ(run.Err, "") << help;
    }

    const WindowRun version = RunWindow(kWithoutDisplay, "--version", err);
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Out, redere6::WindowVersionLine());
    EXPECT_EQ(version.Err, "");

    const WindowRun bare = RunWindow(kWithoutDisplay, "", err);
    EXPECT_EQ(bare.Exit, 1);
    EXPECT_EQ(bare.Out, "");
    EXPECT_EQ(bare.Err,
              "redere6: the window needs a display (DISPLAY or WAYLAND_DISPLAY), and none is set; redere6-cli runs "
              "without one\n");

    const std::pair<std::string, std::string> refused[] = {
        {"--app-folder", "--app-folder needs a value"},
        {"--composite=4", "unknown option --composite=4"},
        {"--app-folder=", "--app-folder needs a folder, not an empty value"},
        {"--app-folder " + Quoted(file), "--app-folder names " + file + ", which is not a folder"},
    };
    for (const auto& [args, error] : refused) {
        const WindowRun run = RunWindow(kWithoutDisplay, args, err);
        EXPECT_EQ(run.Exit, 2) << args;
        EXPECT_EQ(run.Out, "") << args;
        EXPECT_EQ(run.Err, redere6::WindowUsageErrorLines(error)) << args;
    }
    const WindowRun variable =
        RunWindow(std::string(kWithoutDisplay) + " " + Quoted("REDERE6_APP_FOLDER=" + file), "", err);
    EXPECT_EQ(variable.Exit, 2);
    EXPECT_EQ(variable.Err,
              redere6::WindowUsageErrorLines("REDERE6_APP_FOLDER names " + file + ", which is not a folder"));
}

// A display named that cannot be opened ends the start with the window's one line, in place of Qt's
// lines and its abort.
TEST(WindowWithoutDisplay, ADisplayThatCannotBeOpenedEndsWithOneLine) {
    if (std::filesystem::exists("/tmp/.X11-unix/X59")) GTEST_SKIP() << "an X server answers on display :59";
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::string err = temp.filePath("stderr.txt").toStdString();
    const WindowRun run = RunWindow(
        std::string(kWithoutDisplay) + " DISPLAY=:59 " + Quoted("XDG_RUNTIME_DIR=" + temp.path().toStdString()),
        "--app-folder " + Quoted(temp.filePath("app").toStdString()), err);
    EXPECT_EQ(run.Exit, 1) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "redere6: the window could not open its display; redere6-cli runs without one\n");
}

// A platform Qt does not have is named with what gave it (-platform over the variable, as Qt takes
// them), and Qt's own line of the platforms it has follows, in place of the display's line.
TEST(WindowWithoutDisplay, APlatformQtDoesNotHaveIsNamedWithThoseItHas) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::string err = temp.filePath("stderr.txt").toStdString();
    const std::string appFolder = "--app-folder " + Quoted(temp.filePath("app").toStdString());
    struct PlatformCase {
        std::string Env;
        std::string Args;
        std::string Line;
    };
    const PlatformCase cases[] = {
        {"QT_QPA_PLATFORM=offscren", "", "redere6: QT_QPA_PLATFORM names offscren, a platform Qt does not have\n"},
        {"", "-platform nosuch", "redere6: -platform names nosuch, a platform Qt does not have\n"},
        {"", "-platform=nosuch", "redere6: -platform names nosuch, a platform Qt does not have\n"},
        {"QT_QPA_PLATFORM=offscreen", "-platform nosuch",
         "redere6: -platform names nosuch, a platform Qt does not have\n"},
        {"DISPLAY=:59 QT_QPA_PLATFORM=offscren", "",
         "redere6: QT_QPA_PLATFORM names offscren, a platform Qt does not have\n"},
    };
    for (const PlatformCase& c : cases) {
        const WindowRun run = RunWindow(std::string(kWithoutDisplay) + " " + c.Env, appFolder + " " + c.Args, err);
        SCOPED_TRACE(c.Env + " " + c.Args);
        EXPECT_EQ(run.Exit, 1);
        EXPECT_EQ(run.Out, "");
        ASSERT_TRUE(run.Err.starts_with(c.Line)) << run.Err;
        const std::string available = run.Err.substr(c.Line.size());
        EXPECT_TRUE(available.starts_with("Available platform plugins are: ")) << available;
        EXPECT_NE(available.find("offscreen"), std::string::npos) << available;
        EXPECT_TRUE(available.ends_with(".\n")) << available;
        EXPECT_EQ(std::count(available.begin(), available.end(), '\n'), 1) << available;
    }
}

// A REDERE6_CODEPAGE the window does not take is told first, in the command line's words for
// --codepage under the variable's name, whatever follows; one it takes, or none, says nothing.
TEST(WindowWithoutDisplay, ACodePageVariableItDoesNotTakeIsToldFirst) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::string err = temp.filePath("stderr.txt").toStdString();
    const std::string noDisplay =
        "redere6: the window needs a display (DISPLAY or WAYLAND_DISPLAY), and none is set; redere6-cli runs "
        "without one\n";
    const auto ignored = [](const std::string& value) {
        return "redere6: REDERE6_CODEPAGE takes a code page this system can convert, such as 1252, 1251 or 936, not "
               "\"" +
               value + "\"; it is ignored, and the code page is chosen from the target\n";
    };
    const std::pair<std::string, std::string> cases[] = {
        {"abc", ignored("abc") + noDisplay},
        {"65001", ignored("65001") + noDisplay},
        {"12S1", ignored("12S1") + noDisplay},
        {"1251", noDisplay},
        {"", noDisplay},
    };
    for (const auto& [value, expected] : cases) {
        const WindowRun run = RunWindow(std::string(kWithoutDisplay) + " " + Quoted("REDERE6_CODEPAGE=" + value),
                                        "--app-folder " + Quoted(temp.filePath("app").toStdString()), err);
        EXPECT_EQ(run.Exit, 1) << value;
        EXPECT_EQ(run.Err, expected) << value;
    }
}

}  // namespace
}  // namespace guitest
