// redere6-render-window: runs the window on one target and writes PNG pictures of it.
//
//   redere6-render-window TARGET PREFIX [SCALE [APP_FOLDER]]
//
// PREFIX-main.png is the main window after the run, PREFIX-dialog.png the Done or Error dialog
// that ended it and PREFIX-under-dialog.png the main window while that dialog is up. A run that
// waits for a library program is drawn as PREFIX-waiting.png once it has waited three seconds,
// and then aborted. SCALE is
// 800 (default), 1024, 1152 or 1280. Output of the run goes to APP_FOLDER, where it stays for a
// rerun, else to a temporary program folder.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Beeper.h"
#include "platform/FileChooser.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "shell/gui/MainWindow.h"
#include "shell/gui/ModalDialogDriver.h"
#include "shell/model/Session.h"

using namespace redere6;

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: redere6-render-window TARGET PREFIX [800|1024|1152|1280 [APP_FOLDER]]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const QString scale = argc >= 4 ? QString::fromLatin1(argv[3]) : QString("800");

    QTemporaryDir programFolder;
    DiskFileStore files;
    SilentBeeper beeper;
    Session session(files, beeper);
    ScriptedFileChooser chooser;
    chooser.Choose(argv[1]);
    MainWindow window(session, beeper, chooser, "");

    bool dialogSaved = false;
    ModalDialogDriver driver([&](QWidget* dialog) {
        const QString name = dialog->objectName();
        if (name == "frmKoruDone" || name == "frmKoruError")
            dialogSaved =
                dialog->grab().save(prefix + "-dialog.png") && window.grab().save(prefix + "-under-dialog.png");
        if (auto* modal = qobject_cast<QDialog*>(dialog)) modal->accept();
    });

    window.StartUp(argc == 5 ? std::string(argv[4]) : programFolder.path().toStdString());
    if (auto* item = window.findChild<QAction*>("mnuScale" + scale)) item->trigger();
    window.findChild<QAction*>("mnuFileOpen")->trigger();
    auto* extract = window.findChild<QPushButton*>("cmdExtract");
    if (!extract->isEnabled()) {
        std::fprintf(stderr, "redere6-render-window: cannot open %s\n", argv[1]);
        return 1;
    }
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto* waiting = window.findChild<QLabel*>("lblLibraryWait");
        // The label breaks its line to fit.
        if (!waiting || !waiting->isVisible() || !waiting->text().simplified().contains(": 3 of ")) return;
        watch.stop();
        if (!window.grab().save(prefix + "-waiting.png"))
            std::fprintf(stderr, "redere6-render-window: cannot write %s-waiting.png\n", argv[2]);
        window.findChild<QPushButton*>("cmdAbort")->click();
    });
    watch.start(100);
    extract->click();
    QApplication::processEvents();
    if (!window.grab().save(prefix + "-main.png") || !dialogSaved) {
        std::fprintf(stderr, "redere6-render-window: cannot write %s-*.png\n", argv[2]);
        return 1;
    }
    return 0;
}
