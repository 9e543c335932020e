#pragma once

#include <string>

#include "shell/model/WindowModel.h"

namespace redere6 {

// Clears the window for a new target (File > Open).
void ResetMainWindow(WindowModel& window);
// The window while a run goes on (Extract).
void EnterRunningState(WindowModel& window);
// The window after a run, ended by Done or by an error.
void PutWindowToRest(WindowModel& window);
// The Image Pool scroll bar on the last picture, when there is more than one (after Done or Abort).
void ShowLastPicture(WindowModel& window);

}  // namespace redere6
