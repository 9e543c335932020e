// redere6: the window of the analyser.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/AccessCode.h"
#include "platform/CodePage.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "shell/gui/MainWindow.h"
#include "shell/gui/QtFileChooser.h"
#include "shell/gui/StartUpMessages.h"
#include "shell/gui/SystemBeeper.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/Session.h"
#include "shell/model/StartFailureLines.h"
#include "shell/model/WindowArguments.h"

namespace {

constexpr const char* kNoDisplayLine =
    "redere6: the window needs a display (DISPLAY or WAYLAND_DISPLAY), and none is set; redere6-cli runs "
    "without one\n";

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether Qt is given a place to show the window: by the environment, -platform or -display.
bool DisplayNamed(const redere6::WindowArguments& args) {
    return args.DisplayGiven || Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// The program's name and the toolkit's options as Qt takes them, for as long as the application lives.
struct ToolkitArgv {
    std::vector<std::string> Args;
    std::vector<char*> Pointers;
    int Count = 0;

    ToolkitArgv(const char* program, const std::vector<std::string>& options) : Args{program} {
        Args.insert(Args.end(), options.begin(), options.end());
        for (std::string& arg : Args) Pointers.push_back(arg.data());
        Pointers.push_back(nullptr);
        Count = static_cast<int>(Args.size());
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so that neither needs a display.
    const redere6::WindowArguments args =
        redere6::ParseWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (args.Help) {
        std::fputs(redere6::WindowUsage().c_str(), stdout);
        return 0;
    }
    if (args.Version) {
        std::fputs(redere6::WindowVersionLine().c_str(), stdout);
        return 0;
    }
    if (!args.Error.empty()) {
        std::fputs(redere6::WindowUsageErrorLines(args.Error).c_str(), stderr);
        return 2;
    }
    const redere6::AppFolderChoice folder = redere6::ChooseAppFolder(redere6::ProcessAppFolderSources(args.AppFolder));
    if (!folder.Error.empty()) {
        std::fputs(redere6::WindowUsageErrorLines(folder.Error).c_str(), stderr);
        return 2;
    }
    // Told before the display is looked for: it holds whatever window opens or not.
    if (const redere6::EnvironmentCodePage codePage = redere6::CodePageFromEnvironment(); !codePage.Ignored.empty())
        std::fputs(("redere6: " + codePage.Ignored + "\n").c_str(), stderr);
    if (!DisplayNamed(args)) {
        std::fputs(kNoDisplayLine, stderr);
        return 1;
    }

    ToolkitArgv toolkit(argv[0], args.Toolkit);
    const std::string platformGivenBy = redere6::PlatformGivenBy(args.Toolkit, std::getenv("QT_QPA_PLATFORM"));
    redere6::StartUpMessages startUp([&](const std::vector<std::string>& held, const std::string& fatal) {
        return redere6::StartFailureLines(held, fatal, platformGivenBy);
    });
    QApplication app(toolkit.Count, toolkit.Pointers.data());
    startUp.PassOn();
    // One look on every desktop, the one the window was laid out and tested with.
    QApplication::setStyle("Fusion");

    redere6::DiskFileStore files;
    const auto beeper = redere6::MakeSystemBeeper();
    redere6::Session session(files, *beeper);
    redere6::QtFileChooser chooser(nullptr);
    redere6::MainWindow window(session, *beeper, chooser, redere6::HiddenModeAccessCode());
    window.StartUp(folder.Folder, folder.Notice, folder.Source);
    // Set after the start-up, which sets every option to its default, and before a target can be opened.
    if (args.LibraryDeadline) session.Window().Options.LibraryDeadlineSeconds = *args.LibraryDeadline;
    return QApplication::exec();
}
