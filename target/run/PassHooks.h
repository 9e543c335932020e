#pragma once

#include "target/run/RunContext.h"

// The per-object work of Pass #1 that the form and vocabulary readers do. The driver calls each
// at its place on the road; each reports failures through ErrorStatus.
namespace redere6 {

// Per form, before its header is read: every control reader back to its defaults.
void ResetControlModules(RunContext& ctx);
// Per form: the control blocks behind the form's own properties.
void WalkControlTree(RunContext& ctx);
// Per form-kind object of a P-code target: the event handlers of the form and its controls.
void WalkEventSinks(RunContext& ctx);

}  // namespace redere6
