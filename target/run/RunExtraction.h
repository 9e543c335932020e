#pragma once

#include "sourcefiles/OutputFolder.h"
#include "target/run/RunContext.h"

namespace redere6 {

// One extraction of the open target, from its DOS header to the Done dialog or the error report.
void RunExtraction(RunContext& ctx);

// The fifteen project texts, the start-up text and the code type, cleared.
void ResetProjectStrings(RunContext& ctx);

// The Done dialog's text.
std::string DoneText();
// The caption of the Done dialog: the form and module counts of the run.
std::string DoneCaption(const RunContext& ctx);

}  // namespace redere6
