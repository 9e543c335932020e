// The Done dialog says where the files went: it opens on the output folder named from the root (a
// window started with --app-folder too), then on each file kept aside, in the words the command line
// prints; the folder line is in view without scrolling at every scale, however many files were kept
// under however long a folder; the dialog's own text follows as it is. Its lines break at spaces and
// separators only.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScrollBar>
#include <QString>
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

// Whether the text box shows the text whole as the dialog opens, however it broke its lines: its first
// and last character lie inside the box's visible part, neither scroll bar moved.
bool ShownWithoutScrolling(QWidget* dialog, const QString& text) {
    auto* box = dialog->findChild<QTextEdit*>("txtKoruDone");
    if (box == nullptr) return false;
    const auto [start, end] = BrokenSpan(box->toPlainText(), text);
    if (start < 0) return false;
    const QRect view = box->viewport()->rect();
    for (const int position : {start, end}) {
        QTextCursor at(box->document());
        at.setPosition(position);
        const QRect character = box->cursorRect(at);
        if (!view.contains(character.topLeft()) || !view.contains(character.bottomLeft())) return false;
    }
    return box->verticalScrollBar()->value() == 0 && box->horizontalScrollBar()->value() == 0;
}

// Whether the shown text ends with the dialog's own text, after a blank line.
bool EndsWithOwnText(const QString& shown) {
    QString own = QString::fromStdString(redere6::DoneText());
    own.replace("\r\n", "\n");
    const auto [start, end] = BrokenSpan(shown, "\n\n" + own);
    return start >= 0 && end == shown.size();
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

    bool firstInView = false;
    dialogActions.push_back([&](QWidget* dialog) {
        firstInView = ShownWithoutScrolling(dialog, where);
        qobject_cast<QDialog*>(dialog)->accept();
    });
    OpenTarget(target);
    Extract();
    ASSERT_EQ(dialogs.back().Name, "frmKoruDone");
    EXPECT_EQ(Model().Done.Text, where.toStdString() + "\r\n\r\n" + redere6::DoneText());
    const QString firstDone = dialogs.back().Text;
    EXPECT_EQ(BrokenSpan(firstDone, where).first, 0) << firstDone.toStdString();
    EXPECT_TRUE(EndsWithOwnText(firstDone)) << firstDone.toStdString();
    EXPECT_TRUE(firstInView);

    // Three files fixed by hand since: each is kept aside, named as the command line names it.
    for (const char* name : {"modMain.bas", "frmMain.frm", "clsCounter.cls"}) {
        std::ofstream edited(output + name, std::ios::app | std::ios::binary);
        edited << "' fixed by hand\r\n";
    }
    // The largest layout, whose text box holds the most lines.
    Action("mnuScale1280")->trigger();
    bool secondInView = false;
    dialogActions.push_back([&](QWidget* dialog) {
        secondInView = ShownWithoutScrolling(dialog, where);
        qobject_cast<QDialog*>(dialog)->accept();
    });
    OpenTarget(target);
    Extract();
    ASSERT_EQ(dialogs.back().Name, "frmKoruDone");
    const std::vector<std::string> notices = session->NoticesToTell();
    std::string text = where.toStdString() + "\r\n\r\n";
    for (const char* name : {"clsCounter.cls", "frmMain.frm", "modMain.bas"}) {
        const std::string kept = output + name + " was edited since it was written: it is kept as " + name + ".edited";
        EXPECT_NE(std::find(notices.begin(), notices.end(), kept), notices.end()) << kept;
        text += kept + "\r\n\r\n";
    }
    EXPECT_EQ(Model().Done.Text, text + redere6::DoneText());
    // Each part shown whole, one after another.
    const QString shown = dialogs.back().Text;
    int from = 0;
    for (const std::string& part : {where.toStdString(), notices[0], notices[1], notices[2]}) {
        const auto [start, end] = BrokenSpan(shown.mid(from), QString::fromStdString(part));
        ASSERT_GE(start, 0) << part << "\n" << shown.toStdString();
        from += end;
    }
    EXPECT_TRUE(EndsWithOwnText(shown)) << shown.toStdString();
    EXPECT_TRUE(secondInView);
    EXPECT_TRUE(QDir(QString::fromStdString(output)).exists());
}

// However many files were kept aside under a long app folder, the folder line is in view as the
// dialog opens at every scale, and each kept file is a part of its own after it.
TEST_F(DoneText, TheFolderLineIsInViewWhateverWasKept) {
    const std::string output =
        "/home/somebody/.local/share/redere6/with/a/rather/long/app/folder/Extract/"
        "DriversInstaller/";
    redere6::RunSummary summary;
    summary.FilesWritten = 174;
    const QString where = QString::fromStdString("174 files written to " + output);
    for (const int count : {1, 3, 20}) {
        summary.Notices.clear();
        for (int i = 1; i <= count; ++i) {
            const std::string name = "frmDriverSettings" + std::to_string(i) + ".frm";
            summary.Notices.push_back(output + name + " was edited since it was written: it is kept as " + name +
                                      ".edited");
        }
        const std::string text = redere6::DoneDialogText(summary, output);
        for (const redere6::ScaleItem item : {redere6::ScaleItem::Scale800, redere6::ScaleItem::Scale1024,
                                              redere6::ScaleItem::Scale1152, redere6::ScaleItem::Scale1280}) {
            SCOPED_TRACE(std::to_string(count) + " kept, scale item " + std::to_string(static_cast<int>(item)));
            redere6::DoneDialog dialog(nullptr, {"Extraction Complete1_6", text}, redere6::FactorsOf(item));
            dialog.show();
            QApplication::processEvents();
            EXPECT_TRUE(ShownWithoutScrolling(&dialog, where));
            // The folder line, then each kept file, then the dialog's own text.
            const QString shown = dialog.findChild<QTextEdit*>("txtKoruDone")->toPlainText();
            EXPECT_EQ(BrokenSpan(shown, where).first, 0);
            int from = 0;
            for (const std::string& kept : summary.Notices) {
                const auto [start, end] = BrokenSpan(shown.mid(from), QString::fromStdString(kept));
                ASSERT_GT(start, 0) << kept;
                EXPECT_TRUE(shown.mid(from + start - 2, 2) == "\n\n") << "a part of its own: " << kept;
                from += end;
            }
            EXPECT_TRUE(EndsWithOwnText(shown));
        }
    }
}

}  // namespace
}  // namespace guitest
