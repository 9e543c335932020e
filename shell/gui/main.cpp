// redere6: the window of the analyser.

#include <QApplication>

#include "platform/AccessCode.h"
#include "platform/FileStore.h"
#include "platform/ProgramFolder.h"
#include "shell/gui/MainWindow.h"
#include "shell/gui/QtFileChooser.h"
#include "shell/gui/SystemBeeper.h"
#include "shell/model/Session.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // One look on every desktop, the one the window was laid out and tested with.
    QApplication::setStyle("Fusion");

    redere6::DiskFileStore files;
    const auto beeper = redere6::MakeSystemBeeper();
    redere6::Session session(files, *beeper);
    redere6::QtFileChooser chooser(nullptr);
    redere6::MainWindow window(session, *beeper, chooser, redere6::HiddenModeAccessCode());
    window.StartUp(redere6::ProgramFolder());
    return QApplication::exec();
}
