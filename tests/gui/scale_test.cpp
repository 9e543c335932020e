/*
 * Tests the Scale menu, where each item in ScaleItems rescales the window, its controls, fonts and
 * dialogs by the item's X and Y factors. Design sizes are written in twips and turned into pixels
 * by Px with the case's factor. Scaled does this for a whole rectangle, using X for left and width
 * and Y for top and height. The edge tests check rounding at the largest item, that the lists
 * survive a rescale, and that the password dialog keeps its fixed size.
 */
#include <QDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <cmath>

#include "shell/gui/Controls.h"
#include "tests/gui/ScaleCases.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

QRect Scaled(double left, double top, double width, double height, const ScaleCase& s) {
    // Each coordinate is rounded on its own, so the right edge is left plus width as rounded, not
    // a rounded right edge.
    return QRect(Px(left, s.X), Px(top, s.Y), Px(width, s.X), Px(height, s.Y));
}

class ScaleMenu : public WindowTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleMenu, ResizesTheWindowItsControlsAndFonts) {
    const ScaleCase& s = GetParam();
    StartWindow();
    QAction* item = Action(s.Item);
    item->trigger();

    EXPECT_TRUE(item->isChecked());
    // Only the chosen item stays checked; the other three are unchecked.
    for (const char* other : {"mnuScale800", "mnuScale1024", "mnuScale1152", "mnuScale1280"}) {
        if (QString(other) != s.Item) {
            EXPECT_FALSE(Action(other)->isChecked()) << other;
        }
    }
    // The client area is 9480 x 6030 twips at the item's factors.
    EXPECT_EQ(window->centralWidget()->size(), QSize(Px(9480, s.X), Px(6030, s.Y)));
    // Base rectangles: the design ones, or their own where the two differ.
    EXPECT_EQ(Find<QWidget>("lblCompanyName")->geometry(), Scaled(120, 930, 1440, 255, s));
    EXPECT_EQ(Find<QWidget>("lstObjectDetails")->geometry(), Scaled(72, 180, 2712, 5040, s));
    EXPECT_EQ(Find<QWidget>("lblControlPct")->geometry(), Scaled(2900, 5400, 700, 255, s));
    // The negative top of -12 twips is scaled like any other value.
    EXPECT_EQ(Find<QWidget>("fmeHelp")->geometry(), Scaled(108, -12, 9228, 5928, s));
    EXPECT_EQ(Find<QWidget>("lstCompositeFiles")->geometry(), Scaled(3120, 480, 6015, 4905, s));
    // Only widths are checked for these two, and they follow X alone.
    EXPECT_EQ(Find<QWidget>("lblProgress")->width(), Px(12, s.X));
    EXPECT_EQ(Find<QWidget>("lblProcedureProg")->width(), Px(12, s.X));

    // Fonts scale by X only: 7.8 points times X, whatever Y is.
    EXPECT_NEAR(Find<QLineEdit>("txtComments")->font().pointSizeF(), 7.8 * s.X, 1e-5);
    EXPECT_NEAR(Find<QWidget>("lstObjectDetails")->font().pointSizeF(), 7.8 * s.X, 1e-5);
    for (const char* counter : {"lblProcPct", "lblControlPct"})
        EXPECT_NEAR(Find<QWidget>(counter)->font().pointSizeF(), 7.8 * s.X, 1e-5) << counter;
    EXPECT_NEAR(Find<QPlainTextEdit>("txtHelp")->font().pointSizeF(), 9.6 * s.X, 1e-5);
    EXPECT_NEAR(Find<QStackedWidget>("lstCompositeFiles")->font().pointSizeF(), 9 * s.X, 1e-5);
    EXPECT_TRUE(QFontInfo(Find<QStackedWidget>("lstCompositeFiles")->font()).fixedPitch());
    // These two keep 7.8 points at every scale.
    for (const char* kept : {"fmeGraphicView", "picProcedureProg"})
        EXPECT_NEAR(Find<QWidget>(kept)->font().pointSizeF(), 7.8, 1e-5) << kept;
}

TEST_P(ScaleMenu, DialogsOpenAtTheCheckedScale) {
    const ScaleCase& s = GetParam();
    StartWindow();
    Action(s.Item)->trigger();
    QSize options, about;
    // The closures run in the order they were queued: this one for the options dialog, the next
    // one for About; both write into locals that are read after the triggers return.
    dialogActions.push_back([&](QWidget* dialog) {
        options = dialog->size();
        EXPECT_EQ(dialog->findChild<QWidget*>("fmeObjectDetails")->geometry(), Scaled(120, 0, 3600, 1000, s));
        EXPECT_EQ(dialog->findChild<QWidget*>("cmdClose")->geometry(), Scaled(1350, 2000, 1095, 375, s));
        EXPECT_NEAR(dialog->findChild<QWidget*>("optObjectOptionN")->font().pointSizeF(), 7.8 * s.X, 1e-5);
        static_cast<QDialog*>(dialog)->accept();
    });
    Action("mnuOptionsTokens")->trigger();
    dialogActions.push_back([&](QWidget* dialog) {
        about = dialog->size();
        static_cast<QDialog*>(dialog)->accept();
    });
    Action("mnuFileAbout")->trigger();

    // Client areas: 3855 x 4470 twips, the options dialog then 2970 twips high less its caption and border.
    EXPECT_EQ(options, QSize(Px(3855, s.X), Px(2595, s.Y)));
    EXPECT_EQ(about, QSize(Px(3780, s.X), Px(2730, s.Y)));
}

// Each label holds its text and a blank more: another screen's fonts (their hinting, a high-density
// or small screen, where this runs again) may draw a text a little wider than these measure it.
TEST_P(ScaleMenu, ProjectDataLabelsShowTheirWholeTextOnScreen) {
    StartWindow();
    Action(GetParam().Item)->trigger();
    const QList<QLabel*> labels = Find<QWidget>("fmeProjectData")->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
        // Labels hidden inside the window are skipped; only the ones shown are measured.
        if (!label->isVisibleTo(window.get())) continue;
        // The fractional advance, rounded up and including the extra blank, must fit the label's
        // contents width.
        EXPECT_LE(std::ceil(QFontMetricsF(label->font(), label).horizontalAdvance(label->text() + " ")),
                  label->contentsRect().width())
            << label->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ScaleMenu, ScaleItems(), ScaleItemName);

using ScaleMenuEdges = WindowTest;

TEST_F(ScaleMenuEdges, TheLargestItemMakesA255TwipControl435TwipsHigh) {
    StartWindow();
    Action("mnuScale1280")->trigger();
    // 255 x 1024 / 600 = 435.2 twips, 29 pixels; 1440 x 1.6 = 2304 twips, 154 pixels.
    EXPECT_EQ(Find<QWidget>("lblCompanyName")->size(), QSize(154, 29));
}

TEST_F(ScaleMenuEdges, ListsKeepTheirLinesAndTheWritersSelection) {
    StartWindow();
    OpenTarget(WriteSampleTarget());
    Extract();
    const auto lines = ListLines("lstObjectDetails");
    // The rescale comes after extraction, so the filled lists and their selection have to come
    // through unchanged.
    Action("mnuScale1024")->trigger();

    const auto* details = Find<redere6::OutputListView>("lstObjectDetails");
    EXPECT_EQ(ListLines("lstObjectDetails"), lines);
    EXPECT_EQ(details->currentIndex().row(), details->Count() - 1);
}

TEST_F(ScaleMenuEdges, ThePasswordDialogKeepsItsSizeAndScalesItsFont) {
    StartWindow();
    Action("mnuScale1152")->trigger();
    QSize size;
    double points = 0;
    dialogActions.push_back([&](QWidget* dialog) {
        size = dialog->size();
        points = dialog->findChild<QWidget*>("txtPassword")->font().pointSizeF();
        static_cast<QDialog*>(dialog)->reject();
    });
    // A press at (22, 7) inside the project data frame opens the password dialog that the queued
    // closure inspects.
    QTest::mousePress(Find<QWidget>("fmeProjectData"), Qt::LeftButton, {}, QPoint(22, 7));
    // The size is 150 x 80 pixels at this item, while the font follows the item's factor of 1.44.
    EXPECT_EQ(size, QSize(150, 80));
    EXPECT_NEAR(points, 7.8 * 1.44, 1e-5);
}

}  // namespace
}  // namespace guitest
