#pragma once

#include <chrono>

#include "shell/model/RunObserver.h"

namespace redere6 {

class MainWindow;

// Drives the window while the core runs on the window's own thread: at a yield it shows the
// model and lets the window handle its events (Abort among them), at most every few hundredths
// of a second since a run yields after every item; it shows the Done and Error dialogs.
class WindowRunObserver final : public RunObserver {
public:
    explicit WindowRunObserver(MainWindow& window) : window_(window) {}

    void OnYield(const WindowModel& window) override;
    void ShowDone(const WindowModel& window) override;
    void ShowError(const WindowModel& window) override;

    static constexpr std::chrono::milliseconds kRefreshInterval{40};

private:
    MainWindow& window_;
    std::chrono::steady_clock::time_point nextRefresh_{};
};

}  // namespace redere6
