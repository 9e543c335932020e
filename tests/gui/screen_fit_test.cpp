#include <QDialog>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "tests/gui/ScaleCases.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

QRect Room(const QWidget* window) { return window->screen()->availableGeometry(); }

// Run on any screen; the ctest entries add screens too small for the larger items, at device
// pixel ratios of 1.5 and 2.
class OnScreen : public WindowTest, public ::testing::WithParamInterface<ScaleCase> {
protected:
    // The window, with its caption and menus, lies inside the screen less its panels.
    void ExpectInside(const QWidget* w, const char* what) {
        EXPECT_TRUE(Room(w).contains(w->frameGeometry()))
            << what << ": " << w->objectName().toStdString() << " at " << Describe(w->frameGeometry()) << " in "
            << Describe(Room(w));
    }
    static std::string Describe(const QRect& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }
};

TEST_P(OnScreen, TheWindowKeepsItsCaptionAndMenusOnTheScreen) {
    const ScaleCase& s = GetParam();
    StartWindow();
    ExpectInside(window.get(), "start-up");
    Action(s.Item)->trigger();
    ExpectInside(window.get(), s.Item);
    const QRect menus(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size());
    EXPECT_TRUE(Room(window.get()).contains(menus));

    // As large as the screen lets it be: the item's own size, or both factors shrunk by one ratio
    // until the window fills the room in one direction.
    const QSize full(Px(9480, s.X), Px(6030, s.Y));
    const QSize client = window->centralWidget()->size();
    if (client != full) {
        const QSize frame = window->frameGeometry().size();
        const QSize room = Room(window.get()).size();
        EXPECT_TRUE(frame.width() >= room.width() - 1 || frame.height() >= room.height() - 1)
            << Describe(window->frameGeometry());
        EXPECT_NEAR(static_cast<double>(client.width()) / client.height(),
                    static_cast<double>(full.width()) / full.height(), 0.01);
    }
}

TEST_P(OnScreen, DialogsOpenInsideTheScreen) {
    const ScaleCase& s = GetParam();
    StartWindow();
    Action(s.Item)->trigger();
    const auto inside = [this](QWidget* dialog) {
        ExpectInside(dialog, "dialog");
        static_cast<QDialog*>(dialog)->reject();
    };
    for (const char* menuItem : {"mnuFileAbout", "mnuOptionsTokens"}) {
        dialogActions.push_back(inside);
        Action(menuItem)->trigger();
    }
    dialogActions.push_back(inside);
    QTest::mousePress(Find<QWidget>("fmeProjectData"), Qt::LeftButton, {}, QPoint(22, 7));
    OpenTarget(WriteSampleTarget());
    dialogActions.push_back(inside);
    Extract();

    ASSERT_EQ(dialogs.size(), 5u);
    EXPECT_EQ(dialogs.back().Name, "frmKoruDone");
}

INSTANTIATE_TEST_SUITE_P(Items, OnScreen, ScaleItems(), ScaleItemName);

}  // namespace
}  // namespace guitest
