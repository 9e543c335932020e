#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <thread>

#include "shell/gui/SystemBeeper.h"

#ifdef REDERE6_TONES
#include <QAudioDevice>
#include <QMediaDevices>
#endif

namespace {

// With or without an audio output: a tune is queued and the window does not wait for it; the
// beeper closes its output even while it plays.
TEST(SystemBeeper, QueuesTheTonesAndReturnsAtOnce) {
    const auto beeper = redere6::MakeSystemBeeper();
    const auto start = std::chrono::steady_clock::now();
    for (int hz : {400, 200, 400, 200}) beeper->Beep(hz, 300);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    // Time for the output to open and start the tune before the beeper goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// The window shows a refusal when the beeper says its tones are not heard: so it says so exactly
// when this machine has no audio output (or the window was built without Qt Multimedia).
TEST(SystemBeeper, TellsWhetherItsTonesAreHeard) {
#ifdef REDERE6_TONES
    // The toolkit finds the audio devices in the background.
    const bool output = QTest::qWaitFor([] { return !QMediaDevices::defaultAudioOutput().isNull(); }, 1000);
#else
    const bool output = false;
#endif
    const auto beeper = redere6::MakeSystemBeeper();
    EXPECT_TRUE(QTest::qWaitFor([&] { return beeper->Audible() == output; }, 2000)) << "audio output: " << output;
    beeper->Beep(400, 50);
    QTest::qWait(200);
    EXPECT_EQ(beeper->Audible(), output);
}

}  // namespace
