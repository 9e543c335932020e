#pragma once

#include "shell/model/RunObserver.h"

namespace redere6 {

class Session;

// A run's observer that turns a caught stop signal (INT, TERM, HUP) into the window's Abort at the
// run's next yield, so the run ends with "User Abort" and its files closed; everything else goes
// to the observer that shows the run.
class StopOnSignal final : public RunObserver {
public:
    StopOnSignal(Session& session, RunObserver& shown) : session_(session), shown_(shown) {}
    void OnYield(const WindowModel& window) override;
    void ShowDone(const WindowModel& window) override { shown_.ShowDone(window); }
    void ShowError(const WindowModel& window) override { shown_.ShowError(window); }

private:
    Session& session_;
    RunObserver& shown_;
};

}  // namespace redere6
