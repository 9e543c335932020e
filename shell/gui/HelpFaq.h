#pragma once

#include <string>

namespace redere6 {

// The Help FAQ: thirteen questions with their answers, lines ended by CR LF.
std::string HelpFaqText();

}  // namespace redere6
