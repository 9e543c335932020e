// redere6: the window of the analyser.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "platform/AccessCode.h"
#include "platform/DiskFileStore.h"
#include "platform/FileStore.h"
#include "shell/gui/MainWindow.h"
#include "shell/gui/QtFileChooser.h"
#include "shell/gui/SystemBeeper.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/Session.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // One look on every desktop, the one the window was laid out and tested with.
    QApplication::setStyle("Fusion");

    // Qt has taken its own options out of argv.
    const redere6::WindowArguments args =
        redere6::ParseWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (args.Help) {
        std::fputs(redere6::WindowUsage().c_str(), stdout);
        return 0;
    }
    if (!args.Error.empty()) {
        // Told on the terminal and on the desktop, where a launcher started it.
        const std::string message = "redere6: " + args.Error + "\n" + redere6::WindowUsage();
        std::fputs(message.c_str(), stderr);
        QMessageBox box(QMessageBox::Critical, "REDERE6", QString::fromStdString(message), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 2;
    }
    const redere6::AppFolderChoice folder = redere6::ChooseAppFolder(redere6::ProcessAppFolderSources(args.AppFolder));

    redere6::DiskFileStore files;
    const auto beeper = redere6::MakeSystemBeeper();
    redere6::Session session(files, *beeper);
    redere6::QtFileChooser chooser(nullptr);
    redere6::MainWindow window(session, *beeper, chooser, redere6::HiddenModeAccessCode());
    window.StartUp(folder.Folder, folder.Notice);
    return QApplication::exec();
}
