// The Error dialog grows to show a long remedy whole, as far as the screen has room. Named to run on
// every screen of the ctest entries, at device pixel ratios of 1.5 and 2 too.
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <memory>
#include <string>

#include "shell/gui/ErrorDialog.h"
#include "tests/gui/ScaleCases.h"

namespace guitest {
namespace {

using redere6::DialogText;
using redere6::ErrorDialog;

class ErrorDialogOnScreen : public ::testing::TestWithParam<ScaleCase> {
protected:
    // The dialog shown for the text, at the item's factors; none where the screen is too small for
    // the item's design size (the window shrinks the factors there).
    std::unique_ptr<ErrorDialog> Shown(const std::string& text) {
        const ScaleCase& s = GetParam();
        auto dialog = std::make_unique<ErrorDialog>(nullptr, DialogText{"Error #290", text}, 3000,
                                                    redere6::ScaleFactors{s.X, s.Y});
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        if (Px(4710, s.X) > room.width() || Px(2520, s.Y) > room.height()) return nullptr;
        dialog->show();
        QApplication::processEvents();
        box = dialog->findChild<QTextEdit*>("txtKoruError");
        frame = dialog->findChild<QWidget*>("fmeError");
        ok = dialog->findChild<QPushButton*>("cmdOK");
        return dialog;
    }
    void ExpectInsideTheScreen(const QWidget* dialog) {
        EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
        // OK stays below the frame, inside the dialog.
        EXPECT_GT(ok->y(), frame->geometry().bottom());
        EXPECT_LE(ok->geometry().bottom(), dialog->height());
        EXPECT_LE(box->geometry().bottom(), frame->height());
    }

    QTextEdit* box = nullptr;
    QWidget* frame = nullptr;
    QPushButton* ok = nullptr;
};

const std::string kLongRemedy =
    "Unknown File Error\r\nOutput folder refused for safety (owned by another user): "
    "/home/somebody/.local/share/redere6/with/a/rather/long/app/folder/Extract/sample.\r\n"
    "It belongs to nobody: nobody must give it back (sudo chown -R somebody "
    "/home/somebody/.local/share/redere6/with/a/rather/long/app/folder/Extract/sample).\r\n\r\n"
    "Data currently displayed in \"...Details\" window will not be saved.";

TEST_P(ErrorDialogOnScreen, GrowsToShowALongRemedyWhole) {
    const auto dialog = Shown(kLongRemedy);
    if (!dialog) GTEST_SKIP() << "the item's design size is larger than the screen";
    ExpectInsideTheScreen(dialog.get());
    const QRect room = dialog->screen()->availableGeometry();
    // Where the screen has room for it, every line shows and nothing scrolls.
    if (dialog->frameGeometry().height() < room.height()) {
        EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
        EXPECT_GT(dialog->height(), Px(2520, GetParam().Y));
    }
}

TEST_P(ErrorDialogOnScreen, KeepsAShortTextAtItsDesignSize) {
    const auto dialog = Shown("Unknown File Error\r\nCannot create /tmp/x/Extract/sample: Not a directory.");
    if (!dialog) GTEST_SKIP() << "the item's design size is larger than the screen";
    ExpectInsideTheScreen(dialog.get());
    EXPECT_EQ(dialog->height(), Px(2520, GetParam().Y));
    EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
}

TEST_P(ErrorDialogOnScreen, ScrollsAtTheScreensHeightATextTallerThanTheScreen) {
    std::string tall = "Unknown File Error";
    for (int line = 0; line < 200; ++line) tall += "\r\nline " + std::to_string(line);
    const auto dialog = Shown(tall);
    if (!dialog) GTEST_SKIP() << "the item's design size is larger than the screen";
    ExpectInsideTheScreen(dialog.get());
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, ErrorDialogOnScreen, ScaleItems(), ScaleItemName);

}  // namespace
}  // namespace guitest
