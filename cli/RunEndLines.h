#pragma once

#include <string>

#include "shell/model/RunSummary.h"
#include "shell/model/Session.h"

namespace redere6 {

// What the command line prints when a run has ended, from the run's summary; names from the target
// and paths are shown without their control bytes.

// After Done, on standard output: "Done: 2 forms, 1 module, 1 class; 10 files written to FOLDER", and
// "; the output was cut short" when the output budget cut it.
std::string DoneLine(const RunSummary& summary, const std::string& outputFolder);

// On standard error, when the output budget cut the output short: its notice. Empty otherwise.
std::string OutputCutLine(const RunSummary& summary);

// After a numbered error, on standard error: "Error #290 Unknown File Error"; a message of more
// lines keeps each of them.
std::string ErrorLines(const RunSummary& summary);

// On standard error, when the target cannot be opened: the path and the system's reason, then the
// numbered error.
std::string OpenFailureLines(const std::string& target, const OpenResult& opened);

// On standard error, when a file failed: the run's file failure (FileFailureText, as the window's
// Error dialog tells it), and, when the file store was refused a folder or file the user may not
// write, what the user can change where the app folder came from (FolderHintText). Empty otherwise.
std::string FileFailureLines(const RunSummary& summary, AppFolderSource source);

// On standard error, after a run the user stopped: what it left in the output folder (StoppedRunText,
// as the window's Error dialog tells it). Empty after any other end.
std::string StoppedRunLine(const RunSummary& summary);

// On standard error, when a stop signal came after the run's last look at it, so that the run
// ended as it would have without it: Done with its output published, or its error.
std::string LateStopLine(const RunSummary& summary);

}  // namespace redere6
