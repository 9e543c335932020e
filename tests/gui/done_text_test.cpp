// The Done dialog says where the files went: a run of a window started with --app-folder opens the
// dialog on each file kept aside, with its folder, then on the output folder named from the root,
// both in view without scrolling at every scale; the dialog's own text follows as it is.
#include <QDialog>
#include <QDir>
#include <QScrollBar>
#include <QString>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "shell/model/AppFolderChoice.h"
#include "shell/model/WindowArguments.h"
#include "target/run/RunExtraction.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

namespace fs = std::filesystem;

using DoneText = WindowTest;

// Whether the text box shows the line whole as the dialog opens: its first and last character lie
// inside the box's visible part, neither scroll bar moved.
bool ShownWithoutScrolling(QWidget* dialog, const QString& line) {
    auto* box = dialog->findChild<QTextEdit*>("txtKoruDone");
    if (box == nullptr) return false;
    const QTextCursor found = box->document()->find(line);
    if (found.isNull()) return false;
    const QRect view = box->viewport()->rect();
    for (const int position : {found.selectionStart(), found.selectionEnd()}) {
        QTextCursor at(box->document());
        at.setPosition(position);
        const QRect character = box->cursorRect(at);
        if (!view.contains(character.topLeft()) || !view.contains(character.bottomLeft())) return false;
    }
    return box->verticalScrollBar()->value() == 0 && box->horizontalScrollBar()->value() == 0;
}

TEST_F(DoneText, OpensOnTheKeptEditsAndTheFolderFromTheRootBeforeItsOwnText) {
    // Given as main() takes it, relative to the working folder.
    const fs::path app = fs::path(folder.path().toStdString()) / "app";
    const redere6::WindowArguments args =
        redere6::ParseWindowArguments({"--app-folder=" + fs::relative(app, fs::current_path()).string()});
    ASSERT_EQ(args.Error, "");
    const redere6::AppFolderChoice choice = redere6::ChooseAppFolder(redere6::ProcessAppFolderSources(args.AppFolder));
    ASSERT_EQ(choice.Error, "");
    window->StartUp(choice.Folder, choice.Notice);
    const std::string target = WriteSampleTarget();
    const std::string output = fs::weakly_canonical(app).string() + "/Extract/sample/";
    const QString where = QString::fromStdString("10 files written to " + output);
    QString ownText = QString::fromStdString(redere6::DoneText());
    ownText.replace("\r\n", "\n");

    bool firstInView = false;
    dialogActions.push_back([&](QWidget* dialog) {
        firstInView = ShownWithoutScrolling(dialog, where);
        qobject_cast<QDialog*>(dialog)->accept();
    });
    OpenTarget(target);
    Extract();
    ASSERT_EQ(dialogs.back().Name, "frmKoruDone");
    const QString firstDone = dialogs.back().Text;
    EXPECT_EQ(firstDone, where + "\n\n" + ownText);
    EXPECT_TRUE(firstInView);

    {
        std::ofstream module(output + "modMain.bas", std::ios::app | std::ios::binary);
        module << "' fixed by hand\r\n";
    }
    // The largest layout, whose text box holds the most lines.
    Action("mnuScale1280")->trigger();
    const QString kept = QString::fromStdString(
        output + "modMain.bas was edited since it was written: it is kept as modMain.bas.edited");
    bool keptInView = false;
    bool secondInView = false;
    dialogActions.push_back([&](QWidget* dialog) {
        keptInView = ShownWithoutScrolling(dialog, kept);
        secondInView = ShownWithoutScrolling(dialog, where);
        qobject_cast<QDialog*>(dialog)->accept();
    });
    OpenTarget(target);
    Extract();
    ASSERT_EQ(dialogs.back().Name, "frmKoruDone");
    EXPECT_EQ(dialogs.back().Text, kept + "\n\n" + firstDone);
    EXPECT_TRUE(keptInView);
    EXPECT_TRUE(secondInView);
    EXPECT_TRUE(QDir(QString::fromStdString(output)).exists());
}

}  // namespace
}  // namespace guitest
