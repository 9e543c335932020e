// The Done dialog says where the files went: it opens on the output folder named from the root (a
// window started with --app-folder too), then on each file kept aside by its name in that folder,
// one a line; the folder line is in view without scrolling at every scale, however many files were
// kept under however long a folder; the dialog's own text follows as it is.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "shell/gui/DoneDialog.h"
#include "shell/gui/ScaleFactors.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/Session.h"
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

TEST_F(DoneText, OpensOnTheFolderFromTheRootThenTheKeptFilesByNameThenItsOwnText) {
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

    // Three files fixed by hand since: each is kept aside, by its name in the folder.
    for (const char* name : {"modMain.bas", "frmMain.frm", "clsCounter.cls"}) {
        std::ofstream edited(output + name, std::ios::app | std::ios::binary);
        edited << "' fixed by hand\r\n";
    }
    // The largest layout, whose text box holds the most lines.
    Action("mnuScale1280")->trigger();
    const QString kept = QString::fromUtf8(
        "clsCounter.cls \u2192 clsCounter.cls.edited\nfrmMain.frm \u2192 frmMain.frm.edited\nmodMain.bas \u2192 "
        "modMain.bas.edited");
    bool secondInView = false;
    dialogActions.push_back([&](QWidget* dialog) {
        secondInView = ShownWithoutScrolling(dialog, where);
        qobject_cast<QDialog*>(dialog)->accept();
    });
    OpenTarget(target);
    Extract();
    ASSERT_EQ(dialogs.back().Name, "frmKoruDone");
    EXPECT_EQ(dialogs.back().Text.toStdString(), (where + "\n\n" + kept + "\n\n" + ownText).toStdString());
    EXPECT_TRUE(secondInView);
    // The command line and the report keep each kept file's whole path.
    const std::vector<std::string> notices = session->NoticesToTell();
    EXPECT_NE(std::find(notices.begin(), notices.end(),
                        output + "modMain.bas was edited since it was written: it is kept as modMain.bas.edited"),
              notices.end());
    EXPECT_TRUE(QDir(QString::fromStdString(output)).exists());
}

// However many files were kept aside under a long app folder, the folder line is in view as the
// dialog opens at every scale, and each kept file is a line of its own after it.
TEST_F(DoneText, TheFolderLineIsInViewWhateverWasKept) {
    const std::string output =
        "/home/somebody/.local/share/redere6/with/a/rather/long/app/folder/Extract/"
        "DriversInstaller/";
    const std::string where = "174 files written to " + output;
    for (const int count : {1, 3, 20}) {
        std::vector<redere6::KeptEdit> kept;
        for (int i = 1; i <= count; ++i) {
            const std::string name = "frmDriverSettings" + std::to_string(i) + ".frm";
            kept.push_back({name, name + ".edited", redere6::KeptEdit::Why::Edited, ""});
        }
        const std::string text = redere6::DoneDialogText(where, kept);
        for (const redere6::ScaleItem item : {redere6::ScaleItem::Scale800, redere6::ScaleItem::Scale1024,
                                              redere6::ScaleItem::Scale1152, redere6::ScaleItem::Scale1280}) {
            SCOPED_TRACE(std::to_string(count) + " kept, scale item " + std::to_string(static_cast<int>(item)));
            redere6::DoneDialog dialog(nullptr, {"Extraction Complete1_6", text}, redere6::FactorsOf(item));
            dialog.show();
            QApplication::processEvents();
            EXPECT_TRUE(ShownWithoutScrolling(&dialog, QString::fromStdString(where)));
            // The folder line, then each kept file on a line of its own, then the dialog's own text.
            const QString shown = dialog.findChild<QTextEdit*>("txtKoruDone")->toPlainText();
            const QStringList lines = shown.split('\n');
            ASSERT_GT(lines.size(), count + 3);
            EXPECT_EQ(lines[0], QString::fromStdString(where));
            EXPECT_EQ(lines[1], "");
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(lines[2 + i], QString::fromStdString(kept[static_cast<std::size_t>(i)].Name) +
                                            QString::fromUtf8(" \u2192 ") +
                                            QString::fromStdString(kept[static_cast<std::size_t>(i)].KeptAs));
            EXPECT_EQ(lines[2 + count], "");
            EXPECT_EQ(lines[3 + count], "Control Extraction completed.");
        }
    }
}

}  // namespace
}  // namespace guitest
