#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>

#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

using Closing = WindowTest;

const std::vector<std::pair<int, int>> kRefusedCloseTune{{400, 300}, {200, 300}, {400, 300}, {200, 300}};

// What the close box, the system menu and Alt+F4 send.
bool CloseFromTheWindowManager(QWidget* window) {
    QCloseEvent close;
    QApplication::sendEvent(window, &close);
    return close.isAccepted();
}

TEST_F(Closing, TheCloseBoxIsRefusedWithItsTune) {
    StartWindow();
    beeper.Tones.clear();

    EXPECT_FALSE(CloseFromTheWindowManager(window.get()));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(beeper.Tones, kRefusedCloseTune);
}

TEST_F(Closing, TheCloseBoxIsRefusedDuringARunToo) {
    StartWindow();
    OpenTarget(WriteSampleTarget());
    bool accepted = true;
    QTimer::singleShot(0, window.get(), [&] {
        beeper.Tones.clear();
        accepted = CloseFromTheWindowManager(window.get());
        EXPECT_EQ(beeper.Tones, kRefusedCloseTune);
    });
    Extract();

    EXPECT_FALSE(accepted);
    EXPECT_EQ(dialogs.back().Name, "frmKoruDone");
}

// A machine without an audio output: the refused close is seen instead, the window flashing with
// the high tones of the tune.
TEST_F(Closing, WithoutAudioTheRefusalIsSeen) {
    StartWindow();
    beeper.HasOutput = false;
    beeper.Tones.clear();
    auto* bell = Find<QWidget>("VisualBell");
    ASSERT_FALSE(bell->isVisible());

    EXPECT_FALSE(CloseFromTheWindowManager(window.get()));
    EXPECT_EQ(beeper.Tones, kRefusedCloseTune);
    EXPECT_TRUE(bell->isVisible());
    EXPECT_EQ(bell->geometry(), window->centralWidget()->rect());
    // Dark between the two high tones, lit again for the second, then gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bell->isVisible(); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bell->isVisible(); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bell->isVisible(); }, 1000));
    QTest::qWait(400);
    EXPECT_FALSE(bell->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Closing, WithAudioTheTuneAloneIsTheRefusal) {
    StartWindow();
    EXPECT_FALSE(CloseFromTheWindowManager(window.get()));
    EXPECT_FALSE(Find<QWidget>("VisualBell")->isVisible());
}

TEST_F(Closing, FileExitEndsTheProgram) {
    StartWindow();
    beeper.Tones.clear();
    Action("mnuFileExit")->trigger();

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(beeper.Tones.empty());
}

}  // namespace
}  // namespace guitest
