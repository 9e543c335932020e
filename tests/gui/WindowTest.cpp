/*
 * Provides the fixture behind the GUI tests. SetUp builds a session over a disk store and a
 * recording beeper, then a main window over that session, then a modal-dialog driver that routes
 * each dialog to Answer. Answer records what the dialog showed and either runs the next queued
 * handler or accepts the dialog. Tests call StartWindow before OpenTarget and Extract. The helpers
 * find controls by object name and read their text.
 */
#include "tests/gui/WindowTest.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "platform/AccessCode.h"
#include "shell/gui/Controls.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace guitest {

// Frame takes the title of the first group box found. Text comes from a message box's own text, or
// else from the first text edit.
SeenDialog Describe(QWidget* dialog) {
    SeenDialog seen{dialog->objectName(), dialog->windowTitle(), {}, {}};
    if (auto* frame = dialog->findChild<QGroupBox*>()) seen.Frame = frame->title();
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        seen.Text = box->text();
    else if (auto* text = dialog->findChild<QTextEdit*>())
        seen.Text = text->toPlainText();
    return seen;
}

// Every start position in `shown` is tried. A line end in `shown` matches a space in `text`, or is
// stepped over between two characters once at least one character has matched, so a span never
// starts on a line end. For example, shown "ab\ncd" and text "abcd" give {0, 5}, and text "ab cd"
// also gives {0, 5}.
std::pair<int, int> BrokenSpan(const QString& shown, const QString& text) {
    for (qsizetype start = 0; start < shown.size(); ++start) {
        qsizetype at = start;
        qsizetype matched = 0;
        while (matched < text.size() && at < shown.size()) {
            if (shown[at] == text[matched] || (shown[at] == '\n' && text[matched] == ' ')) {
                ++matched;
                ++at;
            } else if (shown[at] == '\n' && matched > 0) {
                ++at;
            } else {
                break;
            }
        }
        // Only a match of the whole text counts. A start whose match runs off the end of `shown`
        // moves on to the next start.
        if (matched == text.size()) return {static_cast<int>(start), static_cast<int>(at)};
    }
    return {-1, -1};
}

void WindowTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    // The session is built first because the window keeps a reference to it.
    session = std::make_unique<redere6::Session>(files, beeper);
    window = std::make_unique<redere6::MainWindow>(*session, beeper, chooser, redere6::HiddenModeAccessCode());
    driver_ = std::make_unique<redere6::ModalDialogDriver>([this](QWidget* dialog) { Answer(dialog); });
}

void WindowTest::TearDown() {
    // The driver goes first because its callback reaches into this fixture. Then the window goes,
    // before the session it refers to is destroyed with the fixture.
    driver_.reset();
    window.reset();
}

void WindowTest::Answer(QWidget* dialog) {
    dialogs.push_back(Describe(dialog));
    if (!dialogActions.empty()) {
        // The handler is moved out and popped before it runs. A dialog it opens then takes the
        // next handler, not the same one.
        auto action = std::move(dialogActions.front());
        dialogActions.pop_front();
        action(dialog);
        return;
    }
    // A widget that is not a QDialog is recorded but left open.
    if (auto* modal = qobject_cast<QDialog*>(dialog)) modal->accept();
}

void WindowTest::StartWindow() {
    window->StartUp(folder.path().toStdString());
    // The window has the keyboard, as it has for a user who started it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void WindowTest::OpenTarget(const std::string& path) {
    chooser.Choose(path);
    Action("mnuFileOpen")->trigger();
}

void WindowTest::Extract() { Find<QPushButton>("cmdExtract")->click(); }

std::string WindowTest::WriteSampleTarget() {
    const std::string path = folder.filePath("sample.exe").toStdString();
    testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).Save(path);
    return path;
}

std::string WindowTest::WriteBrokenTarget() {
    testsupport::BuiltTarget target = testsupport::BuildTarget(testsupport::MakeSampleTargetSpec());
    // Cutting the built target to 3000 bytes ends it inside its PE data, so a run ends in the
    // Error dialog.
    target.bytes.resize(3000);
    const std::string path = folder.filePath("broken.exe").toStdString();
    target.Save(path);
    return path;
}

QString WindowTest::BoxText(const QString& name) const { return Find<QLineEdit>(name)->text(); }

std::vector<QString> WindowTest::ListLines(const QString& name) const {
    const auto* list = Find<redere6::OutputListView>(name);
    std::vector<QString> lines;
    for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Line(i));
    return lines;
}

}  // namespace guitest
