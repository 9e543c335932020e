#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "shell/model/RunObserver.h"

namespace redere6 {

// Shows a run's progress (on stderr by default): a live line on a terminal, a line per pass
// otherwise, and a library program waited for (each wait once in a log). Names from the target are
// shown without their control bytes.
class TerminalProgress final : public RunObserver {
public:
    explicit TerminalProgress(bool live, std::FILE* out = stderr) : live_(live), out_(out) {}
    void OnYield(const WindowModel& window) override;
    void Finish();

private:
    bool live_;
    std::FILE* out_;
    std::string lastPass_;
    std::string lastWaiting_;  // the wait's text last drawn, empty for none
    int lastWait_ = 0;         // the number of the wait last told in a log
    std::chrono::steady_clock::time_point lastDraw_{};
    bool drawn_ = false;
};

}  // namespace redere6
