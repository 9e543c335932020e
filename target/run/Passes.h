#pragma once

#include "target/run/RunContext.h"

namespace redere6 {

// Before the passes: the budget's reserve for the structure of every file the project names, paid
// before any content.
void ReserveStructure(RunContext& ctx);
// Pass #1: every form's data, its controls and, in a P-code target, its procedures.
bool PassOne(RunContext& ctx);
// After Pass #1: the components, the object lines, and the blank line that ends the form lists.
void AfterPassOne(RunContext& ctx);
// Pass #2 of a P-code target: every module and class with its procedures.
bool PassTwo(RunContext& ctx);
// In place of Pass #2 in a native-code target: a file for every module and class the project names.
void WriteEmptyCodeFiles(RunContext& ctx);
// The end of a run: the report's lists, the script's end, every source file saved.
void FinishRun(RunContext& ctx);

}  // namespace redere6
