#pragma once

#include <string>

namespace redere6 {

// The system's text for an error number ("Permission denied").
std::string SystemReason(int error);

}  // namespace redere6
