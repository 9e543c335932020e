#pragma once

#include "target/run/RunContext.h"

namespace redere6 {

// One extraction of the open target, from its DOS header to the Done dialog or the error report.
void RunExtraction(RunContext& ctx);

// The fifteen project texts, the start-up text and the code type, cleared.
void ResetProjectStrings(RunContext& ctx);

// The name of the output folder and of the report, script and project file of a target file title:
// the title without its extension, made a file name as every name from the target is (only
// [A-Za-z0-9_] kept, never empty, at most 64 bytes, never a device name of Windows).
std::string TargetBaseNameOf(const std::string& fileTitle);

// The Done dialog's text.
std::string DoneText();
// The caption of the Done dialog: the form and module counts of the run.
std::string DoneCaption(const RunContext& ctx);

}  // namespace redere6
