// redere6: the window of the analyser.

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/AccessCode.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "shell/gui/MainWindow.h"
#include "shell/gui/QtFileChooser.h"
#include "shell/gui/SystemBeeper.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/Session.h"
#include "shell/model/WindowArguments.h"

namespace {

constexpr const char* kNoDisplayLine =
    "redere6: the window needs a display (DISPLAY or WAYLAND_DISPLAY), and none is set; redere6-cli runs "
    "without one\n";
constexpr const char* kDisplayRefusedLine =
    "redere6: the window could not open its display; redere6-cli runs without one\n";

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether Qt is given a place to show the window: by the environment, -platform or -display.
bool DisplayNamed(const redere6::WindowArguments& args) {
    return args.DisplayGiven || Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

QtMessageHandler toolkitMessages = nullptr;

// While Qt starts, a fatal message is a display it could not open (its own words advise
// reinstalling): the window ends with one line, not an abort.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (toolkitMessages) toolkitMessages(type, context, message);
        return;
    }
    std::fputs(kDisplayRefusedLine, stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so that neither needs a display.
    const redere6::WindowArguments args =
        redere6::ParseWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (args.Help) {
        std::fputs(redere6::WindowUsage().c_str(), stdout);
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
    if (!DisplayNamed(args)) {
        std::fputs(kNoDisplayLine, stderr);
        return 1;
    }

    toolkitMessages = qInstallMessageHandler(EndWithoutDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(toolkitMessages);
    // One look on every desktop, the one the window was laid out and tested with.
    QApplication::setStyle("Fusion");

    redere6::DiskFileStore files;
    const auto beeper = redere6::MakeSystemBeeper();
    redere6::Session session(files, *beeper);
    redere6::QtFileChooser chooser(nullptr);
    redere6::MainWindow window(session, *beeper, chooser, redere6::HiddenModeAccessCode());
    window.StartUp(folder.Folder, folder.Notice);
    return QApplication::exec();
}
