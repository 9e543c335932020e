#pragma once

#include "target/run/RunContext.h"

// After Pass #1: the external components and the Object= lines that name them.
namespace redere6 {

// Reads the component table, completes the run's external controls with their component and
// writes the project file's Object= lines and the Externals Pool's file names; Object Details names
// each control library the IDE will not find. Reports no failure.
void ReadComponents(RunContext& ctx);
// Writes each form file's Object= lines: one per component its external controls use.
void WriteObjectLines(RunContext& ctx);

}  // namespace redere6
