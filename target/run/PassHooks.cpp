#include "target/run/PassHooks.h"

// Until their readers exist, the passes list objects and write file headers only.
namespace redere6 {

void ResetControlModules(RunContext&) {}
void WalkControlTree(RunContext&) {}
void WalkEventSinks(RunContext&) {}
void ReadComponents(RunContext&) {}
void WriteObjectLines(RunContext&) {}

}  // namespace redere6
