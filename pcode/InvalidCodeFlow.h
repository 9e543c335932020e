#pragma once

#include "pcode/DescriptionLines.h"

namespace redere6 {

// Replaces a description that could not be completed: empties every line, then fills lines 1 to 4
// with the INVALID CODE FLOW texts (written without leading blanks).
void SetInvalidCodeFlow(DescriptionLines& lines);

}  // namespace redere6
