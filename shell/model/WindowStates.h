#pragma once

#include <array>
#include <string>

#include "shell/model/WindowModel.h"

namespace redere6 {

// The application-type names, by project type (entry 8 is empty).
const std::array<std::string, 14>& AppTypeNames();

// Clears the window for a new target (File > Open).
void ResetMainWindow(WindowModel& window);
// The window while a run goes on (Extract).
void EnterRunningState(WindowModel& window);
// The window after a run, ended by Done or by an error.
void PutWindowToRest(WindowModel& window);
// The Image Pool scroll bar on the last picture, when there is more than one (after Done or Abort).
void ShowLastPicture(WindowModel& window);
// The blank line that ends Object Details and the two pools after a run.
void EndPoolsWithBlankLine(WindowModel& window);

}  // namespace redere6
