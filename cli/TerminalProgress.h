#pragma once

#include <chrono>

#include "shell/model/RunObserver.h"

namespace redere6 {

// Shows a run's progress on stderr: a live line on a terminal, a line per pass otherwise.
class TerminalProgress final : public RunObserver {
public:
    explicit TerminalProgress(bool live) : live_(live) {}
    void OnYield(const WindowModel& window) override;
    void Finish();

private:
    bool live_;
    std::string lastPass_;
    std::chrono::steady_clock::time_point lastDraw_{};
    bool drawn_ = false;
};

}  // namespace redere6
