#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "shell/model/RunObserver.h"

namespace redere6 {

// Shows a run's progress (on stderr by default): a live line on a terminal, a line per pass
// otherwise. Names from the target are shown without their control bytes.
class TerminalProgress final : public RunObserver {
public:
    explicit TerminalProgress(bool live, std::FILE* out = stderr) : live_(live), out_(out) {}
    void OnYield(const WindowModel& window) override;
    void Finish();

private:
    bool live_;
    std::FILE* out_;
    std::string lastPass_;
    std::chrono::steady_clock::time_point lastDraw_{};
    bool drawn_ = false;
};

}  // namespace redere6
