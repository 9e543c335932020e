#pragma once

// A main window started as main() starts it, over a session with a recording beeper, a scripted
// file chooser and a program folder of its own; its modal dialogs are recorded and answered.

#include <gtest/gtest.h>

#include <QAction>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Beeper.h"
#include "platform/FileChooser.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "shell/gui/MainWindow.h"
#include "shell/gui/ModalDialogDriver.h"
#include "shell/model/Session.h"

namespace guitest {

// What a modal dialog showed when it opened.
struct SeenDialog {
    QString Name;   // objectName, e.g. frmKoruDone
    QString Title;  // window caption
    QString Frame;  // caption of its first frame, if any
    QString Text;   // its text box, or a message box's text
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window's start-up; its About dialog is answered like any other.
    void StartWindow();
    // File > Open answered with this path, then Extract.
    void OpenTarget(const std::string& path);
    void Extract();
    std::string WriteSampleTarget();
    // The sample target cut short inside its PE data: its run ends in the Error dialog.
    std::string WriteBrokenTarget();

    template <class Control>
    Control* Find(const QString& name) const {
        auto* control = window->findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QAction* Action(const QString& name) const { return Find<QAction>(name); }
    QString BoxText(const QString& name) const;
    // The lines of a list box.
    std::vector<QString> ListLines(const QString& name) const;
    const redere6::WindowModel& Model() const { return session->Window(); }

    // Handlers for the next modal dialogs, one each; a dialog without one is accepted.
    std::deque<std::function<void(QWidget*)>> dialogActions;
    std::vector<SeenDialog> dialogs;

    QTemporaryDir folder;
    redere6::RecordingBeeper beeper;
    redere6::ScriptedFileChooser chooser;
    redere6::DiskFileStore files;
    std::unique_ptr<redere6::Session> session;
    std::unique_ptr<redere6::MainWindow> window;

private:
    void Answer(QWidget* dialog);
    std::unique_ptr<redere6::ModalDialogDriver> driver_;
};

SeenDialog Describe(QWidget* dialog);

// Where a dialog's text shows the text whole, as the dialog broke its lines: a line end in place of
// a space, or between two pieces of a word. The first and one past the last position in `shown`;
// {-1, -1} when it is not there.
std::pair<int, int> BrokenSpan(const QString& shown, const QString& text);

}  // namespace guitest
