#pragma once

#include "formdata/ExternalControls.h"
#include "target/run/RunContext.h"

namespace redere6 {

// When the Library folder holds a program for the control's class, hands it the control's data
// and shows what it makes of it: Object Details lines, the control's source lines and pictures.
// A missing or failing program is no error: its lines are missing, and the user is told. A failure
// of the system at the folder's opening or listing or at the exchange's setting up ends the run with the file
// error, as a file that could not be written does.
void ExchangeWithLibrary(RunContext& ctx, const ExternalControl& control);

// Moves what the Library folder has told into the run's notices, each text once, among its library notices.
void TakeLibraryNotices(RunContext& ctx);

}  // namespace redere6
