// The window's Error dialog names a file error as the command line does: an output folder refused
// for safety (with its remedy), one another run holds, one the system would not make.
#include <sys/stat.h>

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <optional>

#include "platform/store/FolderClaim.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

using FileError = WindowTest;

QString WithoutSpaces(QString text) { return text.remove(QRegularExpression("\\s")); }

const QString kRemark = "\n\nData currently displayed in \"...Details\" window will not be saved.";

TEST_F(FileError, TheErrorDialogNamesTheReasonTheCommandLineGives) {
    const std::string app = folder.path().toStdString();
    const QString extract = folder.filePath("Extract");
    std::unique_ptr<redere6::FolderHold> otherRun;
    struct Case {
        const char* Name;
        std::function<void()> Prepare;
        QString Reason;
        std::function<void()> Undo;
    };
    const Case cases[] = {
        {"a file where the output folder goes",
         [&] {
             QFile planted(extract + "/sample");
             ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
         },
         "Cannot create " + extract + "/sample: a file stands in its place.\nMove it away, then run again.",
         [&] { QFile::remove(extract + "/sample"); }},
        {"Extract/ writable by its group (a umask of 002)", [&] { ::chmod(extract.toLocal8Bit().constData(), 0775); },
         "Output folder refused for safety (writable by group or others): " + extract +
             ".\nMake it writable by you alone (chmod go-w " + extract + ").",
         [&] { ::chmod(extract.toLocal8Bit().constData(), 0755); }},
        {"the output folder held by another run",
         [&] {
             otherRun = files.ClaimFolder(app, {"sample", "sample.exe", std::nullopt}).Hold;
         },
         "The output folder Extract/sample/ is in use by another run; this run wrote nothing.",
         [&] { otherRun.reset(); }},
    };
    StartWindow();
    const std::string target = WriteSampleTarget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Prepare();
        dialogs.clear();
        OpenTarget(target);
        Extract();
        c.Undo();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].Name, "frmKoruError");
        EXPECT_EQ(dialogs[0].Frame, "Error #290");
        const QString expected = "Unknown File Error\n" + c.Reason + kRemark;
        EXPECT_EQ(QString::fromStdString(Model().Error.Text).replace("\r\n", "\n"), expected);
        // The dialog breaks the lines to fit its box, at a space or after a '/'.
        EXPECT_EQ(WithoutSpaces(dialogs[0].Text), WithoutSpaces(expected));
    }
}

}  // namespace
}  // namespace guitest
