/*
 * At each yield, a caught stop signal asks the session to abort before the progress shows.
 */
#include "cli/StopOnSignal.h"

#include "platform/StopSignals.h"
#include "shell/model/Session.h"

namespace redere6 {

void StopOnSignal::OnYield(const WindowModel& window) {
    if (CaughtStopSignal() != 0) session_.RequestAbort();
    shown_.OnYield(window);
}

}  // namespace redere6
