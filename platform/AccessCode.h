#pragma once

#include <string>

namespace redere6 {

// The access code of the hidden mode: REDERE6_ACCESS_CODE when set, else the program's own code.
std::string HiddenModeAccessCode();

}  // namespace redere6
