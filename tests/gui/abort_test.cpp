#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

using Abort = WindowTest;

TEST_F(Abort, EndsTheRunAtItsNextItemWithError492) {
    StartWindow();
    OpenTarget(WriteSampleTarget());
    beeper.Tones.clear();
    // Pressed at the first moment the running window handles events.
    QTimer::singleShot(0, window.get(), [&] { QTest::mouseClick(Find<QPushButton>("cmdAbort"), Qt::LeftButton); });

    Extract();

    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].Name, "frmKoruError");
    EXPECT_EQ(dialogs[1].Title, "Error Report");
    EXPECT_EQ(dialogs[1].Frame, "Error #492");
    const QString text =
        "User Abort\nNo output was written; the output folder holds what it held.\n\nData currently displayed "
        "in \"...Details\" window will not be saved.";
    EXPECT_EQ(QString::fromStdString(Model().Error.Text).replace("\r\n", "\n"), text);
    // The dialog breaks the lines at spaces to fit its box.
    EXPECT_EQ(dialogs[1].Text.simplified(), QString(text).simplified());
    EXPECT_EQ(beeper.Tones, (std::vector<std::pair<int, int>>{{400, 300}, {200, 300}}));
    EXPECT_EQ(Model().Error.Caption, "Error #492");

    for (const char* menu : {"mnuFile", "mnuOptions", "mnuScale"}) EXPECT_TRUE(Find<QMenu>(menu)->isEnabled()) << menu;
    EXPECT_FALSE(Find<QPushButton>("cmdAbort")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("cmdExtract")->isEnabled());
    EXPECT_TRUE(Action("mnuOptionsFiles")->isVisible());
}

// The dialog that ends a run: Done, or Error for a target cut short.
class AbortUnderTheEndDialog : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AbortUnderTheEndDialog, IsDisabledAndDrawnSo) {
    const QString dialogName = GetParam();
    StartWindow();
    OpenTarget(dialogName == "frmKoruError" ? WriteBrokenTarget() : WriteSampleTarget());
    auto* abort = Find<QPushButton>("cmdAbort");
    bool enabledUnderDialog = true;
    QImage drawnUnderDialog;
    dialogActions.push_back([&](QWidget* dialog) {
        enabledUnderDialog = abort->isEnabled();
        drawnUnderDialog = abort->grab().toImage();
        static_cast<QDialog*>(dialog)->accept();
    });

    Extract();

    ASSERT_EQ(dialogs.back().Name, dialogName);
    EXPECT_FALSE(enabledUnderDialog);
    // After the dialog the window is at rest, Abort disabled: it looked the same under the dialog.
    ASSERT_FALSE(abort->isEnabled());
    EXPECT_EQ(drawnUnderDialog, abort->grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, AbortUnderTheEndDialog, ::testing::Values("frmKoruDone", "frmKoruError"),
                         [](const auto& instance) { return std::string(instance.param).substr(7); });

}  // namespace
}  // namespace guitest
