#pragma once

#include "target/run/RunContext.h"

namespace redere6 {

// After Pass #1: the project file's Reference= lines, right after its Type= line. Every project
// refers to OLE Automation, as the IDE gives each new project; a designer and a DataFormat block
// need the type library the IDE adds with them, or the rebuilt project does not load or compile.
// Each is decided from what was read (the object table's designers, a DataFormat block the form
// data held), never from the lists, which a spill may have emptied.
void WriteReferenceLines(RunContext& ctx);

}  // namespace redere6
