#include "target/PassHooks.h"

// Until their readers exist, the passes list objects and write file headers only.
namespace redere6 {

void WalkControlTree(RunContext&) {}
void WalkEventSinks(RunContext&) {}
void ListFormProcedures(RunContext&) {}
void ReadComponents(RunContext&) {}
void WriteObjectLines(RunContext&) {}
void ListModuleProcedures(RunContext&) {}
void ReadClassEvents(RunContext&) {}
void ListClassProcedures(RunContext&) {}

}  // namespace redere6
