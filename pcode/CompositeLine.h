#pragma once

#include <string>
#include <string_view>

#include "target/run/RunContext.h"

namespace redere6 {

// The text with every CR written as "<CR>" and every LF as "<LF>", so that a datum stays on one
// source line.
std::string EscapeLineBreaks(std::string_view text);

// Appends an instruction's datum to the current source list, behind four blanks, the
// instruction's OpcodeLabel and one blank.
void AddCompositeLine(RunContext& ctx, std::string_view datum);

}  // namespace redere6
