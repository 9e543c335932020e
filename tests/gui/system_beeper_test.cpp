#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "shell/gui/SystemBeeper.h"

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

}  // namespace
