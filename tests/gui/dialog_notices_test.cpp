// The Done dialog after a run whose library program could not be started opens on the program's name
// and the reason; the Done and Error dialogs break a long name at its separators, never inside a
// word, an option or between a number and its unit, and the box shows each of their lines as one.
// Named to run on every screen of the ctest entries, at device pixel ratios of 1.5 and 2 too.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <filesystem>
#include <fstream>
#include <memory>

#include "shell/gui/DoneDialog.h"
#include "shell/gui/ErrorDialog.h"
#include "tests/gui/ScaleCases.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/FormStream.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace guitest {
namespace {

using DoneAfterLibrary = WindowTest;

TEST_F(DoneAfterLibrary, OpensOnTheProgramThatCouldNotStartAndWhy) {
    StartWindow();
    // Not a program the system runs: no "#!" line, no executable format.
    const std::string program = folder.filePath("Library/TabDlg.SSTab.qvk").toStdString();
    std::ofstream(program) << "this is not a program\n";
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    testsupport::TargetSpec spec = testsupport::MakeSampleTargetSpec();
    spec.guiForms[0].stream->controls.push_back({.name = "tabMain",
                                                 .kind = testsupport::controlkind::External,
                                                 .externalClass = "TabDlg.SSTab",
                                                 .externalData = {0x08, 0x00, 0x00, 0x00, 0x5A}});
    const std::string target = folder.filePath("tabs.exe").toStdString();
    testsupport::BuildTarget(spec).Save(target);
    OpenTarget(target);
    Extract();

    ASSERT_EQ(dialogs.back().Name, "frmKoruDone");
    const QString shown = dialogs.back().Text;
    // Before where the files went: the program and the reason it could not start.
    const int written = BrokenSpan(shown, " files written to ").first;
    ASSERT_GT(written, 0) << shown.toStdString();
    const int name = BrokenSpan(shown, "TabDlg.SSTab.qvk").first;
    const int reason = BrokenSpan(shown, "Exec format error").first;
    EXPECT_GE(name, 0) << shown.toStdString();
    EXPECT_LT(name, written) << shown.toStdString();
    EXPECT_GE(reason, 0) << shown.toStdString();
    EXPECT_LT(reason, written) << shown.toStdString();
    // Whole, as the command line prints it.
    ASSERT_FALSE(Model().Summary.Notices.empty());
    EXPECT_EQ(BrokenSpan(shown, QString::fromStdString(Model().Summary.Notices.front())).first, 0)
        << shown.toStdString();
}

// Names and remedies as the run tells them, long enough to be broken at every scale.
const QString kKept =
    "/home/somebody/.local/share/redere6/Extract/Project1/FTestSplitter_FTestSplitter[MOUSEICON(-1)].cur was "
    "edited since it was written: it is kept as FTestSplitter_FTestSplitter[MOUSEICON(-1)].cur.edited";
const QString kRemedy =
    "There is no data folder of yours to keep Library/ and Extract/ in: choose another app folder (set HOME, or "
    "pass --app-folder DIR).";
const QString kTimedOut =
    "Library program gave no answer in time and was ended (--library-deadline SECONDS allows longer): "
    "/home/somebody/.local/share/redere6/Library/TabDlg.SSTab.qvk; this run's library exchanges took 600 s";

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber(); }

// Where the dialog broke the text inside a word, an option or between a number and its unit; empty
// when it broke it only at spaces and separators. The text must be shown whole.
QString BadBreak(const QString& shown, const QString& text) {
    const int start = BrokenSpan(shown, text).first;
    if (start < 0) return "not shown whole";
    qsizetype at = start;
    for (qsizetype t = 0; t < text.size(); ++t, ++at) {
        if (shown[at] == text[t]) continue;
        const QString around = text.mid(std::max<qsizetype>(0, t - 12), 24);
        if (text[t] == ' ') {
            // A space the line end stands for: never between a number and its unit.
            if (t > 0 && text[t - 1].isDigit() && text.mid(t + 1, 1) == "s") return "a unit alone: " + around;
            continue;
        }
        // A line end between two pieces of a word: only at a separator.
        const QChar before = text[t - 1];
        const QChar after = text[t];
        if (before == '-' || after == '-') return "inside an option: " + around;
        if (IsWordCharacter(before) && IsWordCharacter(after)) return "inside a word: " + around;
        --t;  // the same character again, past the line end
    }
    return {};
}

class DialogBreaksOnScreen : public ::testing::TestWithParam<ScaleCase> {
protected:
    // Whether the screen holds the dialog's design size (the window shrinks the factors otherwise).
    bool RoomFor(double width, double height) const {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        return Px(width, GetParam().X) <= room.width() && Px(height, GetParam().Y) <= room.height();
    }
    redere6::ScaleFactors Factors() const { return {GetParam().X, GetParam().Y}; }

    // Each text shown whole, broken at separators only, and each line of the box laid out as one.
    static void ExpectBrokenWell(const QTextEdit* box) {
        const QString shown = box->toPlainText();
        for (const QString& text : {kKept, kRemedy, kTimedOut})
            EXPECT_EQ(BadBreak(shown, text), "") << shown.toStdString();
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
            EXPECT_EQ(block.layout()->lineCount(), 1) << "the box broke it again: " << block.text().toStdString();
    }
};

TEST_P(DialogBreaksOnScreen, TheDoneDialog) {
    if (!RoomFor(3255, 4695)) GTEST_SKIP() << "the item's design size is larger than the screen";
    const QString text = kTimedOut +
                         "\r\n\r\n10 files written to /home/somebody/.local/share/redere6/Extract/"
                         "Project1/\r\n\r\n" +
                         kKept + "\r\n\r\n" + kRemedy + "\r\n\r\nControl Extraction completed.\r\n";
    redere6::DoneDialog dialog(nullptr, {"Extraction Complete1_6", text.toStdString()}, Factors());
    dialog.show();
    QApplication::processEvents();
    ExpectBrokenWell(dialog.findChild<QTextEdit*>("txtKoruDone"));
}

TEST_P(DialogBreaksOnScreen, TheErrorDialog) {
    if (!RoomFor(4710, 2520)) GTEST_SKIP() << "the item's design size is larger than the screen";
    const QString text = "Unknown File Error\r\n" + kRemedy + "\r\n\r\n" + kTimedOut + "\r\n\r\n" + kKept +
                         "\r\n\r\nData currently displayed in \"...Details\" window will not be saved.";
    redere6::ErrorDialog dialog(nullptr, {"Error #290", text.toStdString()}, 3000, Factors());
    dialog.show();
    QApplication::processEvents();
    ExpectBrokenWell(dialog.findChild<QTextEdit*>("txtKoruError"));
}

INSTANTIATE_TEST_SUITE_P(ScaleItems, DialogBreaksOnScreen, ScaleItems(), ScaleItemName);

}  // namespace
}  // namespace guitest
