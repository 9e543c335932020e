#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QTextDocument>

#include "shell/gui/QtFileChooser.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace guitest {
namespace {

class OpenDialogFolder : public WindowTest {
protected:
    // The sample target written into a folder of its own under the test folder.
    std::string SampleIn(const QString& subFolder) {
        EXPECT_TRUE(QDir(folder.path()).mkpath(subFolder));
        const std::string path = folder.filePath(subFolder + "/sample.exe").toStdString();
        testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).Save(path);
        return path;
    }
    std::string Folder(const QString& subFolder) const { return folder.filePath(subFolder).toStdString(); }
};

TEST_F(OpenDialogFolder, StartsInTheProgramFolderThenInTheFolderOfTheLastTargetOpened) {
    StartWindow();
    OpenTarget(SampleIn("first"));
    OpenTarget(SampleIn("second"));
    // Neither a file that is not there nor a cancel moves it.
    chooser.Choose(folder.filePath("third/missing.exe").toStdString());
    Action("mnuFileOpen")->trigger();
    chooser.Cancel();
    Action("mnuFileOpen")->trigger();
    Action("mnuFileOpen")->trigger();

    const std::vector<std::string> expected{folder.path().toStdString(), Folder("first"), Folder("second"),
                                            Folder("second"), Folder("second")};
    EXPECT_EQ(chooser.StartFolders, expected);
}

TEST_F(OpenDialogFolder, TheFileDialogOpensInTheFolderItIsGiven) {
    StartWindow();
    SampleIn("targets");
    redere6::QtFileChooser fileDialog(window.get());
    QString shown;
    dialogActions.push_back([&](QWidget* dialog) {
        auto* fileDialogWidget = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(fileDialogWidget, nullptr);
        shown = fileDialogWidget->directory().absolutePath();
        fileDialogWidget->reject();
    });

    EXPECT_FALSE(fileDialog.ChooseTarget(Folder("targets")).has_value());
    EXPECT_EQ(shown.toStdString(), Folder("targets"));
}

using TargetFileBox = WindowTest;

// The text a tool tip shows: Qt reads one that may be rich text as rich text.
QString ShownTip(const QString& tip) {
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    return shown.toPlainText();
}

TEST_F(TargetFileBox, ShowsTheEndOfALongPathAndAllOfItAsATip) {
    StartWindow();
    const QString deep = "a folder with a long name/another folder with a long name/and a third one, long too";
    ASSERT_TRUE(QDir(folder.path()).mkpath(deep));
    const std::string path = folder.filePath(deep + "/the target of a user.exe").toStdString();
    testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).Save(path);
    OpenTarget(path);

    auto* box = Find<QLineEdit>("txtFileName");
    const QString text = QString::fromStdString(path);
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(ShownTip(box->toolTip()), text);
    ASSERT_GT(box->fontMetrics().horizontalAdvance(text), box->width());
    for (const char* scale : {"mnuScale800", "mnuScale1280"}) {
        Action(scale)->trigger();
        // Painted as the user sees it: the end of the text, where the file name stands, is in view.
        box->grab();
        EXPECT_EQ(box->cursorPosition(), text.size()) << scale;
        const QPoint end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        EXPECT_TRUE(box->rect().contains(end)) << scale;
        EXPECT_GT(end.x(), box->width() / 2) << scale;
    }
}

// A target's name is shown as it stands, however much it looks like markup, in the box and its tip.
TEST_F(TargetFileBox, ShowsANameLikeMarkupAsPlainText) {
    StartWindow();
    for (const char* name : {"<b>x.exe", "a &amp; b.exe", "<img src=x>.exe"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.filePath(name).toStdString();
        testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).Save(path);
        OpenTarget(path);
        auto* box = Find<QLineEdit>("txtFileName");
        const QString text = QString::fromStdString(path);
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(ShownTip(box->toolTip()), text);
    }
}

}  // namespace
}  // namespace guitest
