#pragma once

#include "target/RunContext.h"

namespace redere6 {

// Reports the run status: error block into the current source list, target and report closed,
// Error dialog, window back to rest.
void ReportError(RunContext& ctx);

// The text of the Error dialog for a message.
std::string ErrorDialogText(const std::string& message);

}  // namespace redere6
