#pragma once

#include <string>

namespace redere6 {

// The folder of the running program, without a trailing separator.
std::string ProgramFolder();

}  // namespace redere6
