#pragma once

#include "target/run/RunContext.h"

namespace redere6 {

// Ends a run on its status: the error block into the current source list, the target and the
// report closed, the script ended by its closing brace and closed, the message and the read
// position kept for the front end.
void ReportError(RunContext& ctx);

// The driver's check after a step: a status is reported, and the run ends (true).
bool ReportIfFailed(RunContext& ctx);

// The text of the Error dialog for a message.
std::string ErrorDialogText(const std::string& message);

}  // namespace redere6
