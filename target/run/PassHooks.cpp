#include "target/run/PassHooks.h"

#include "formdata/ControlTreeWalk.h"
#include "target/run/ShownFormData.h"
#include "target/run/StepStatus.h"

// Until their readers exist, the event sinks and components are not walked.
namespace redere6 {

void ResetControlModules(RunContext& ctx) { ctx.Form.ResetRecords(); }

void WalkControlTree(RunContext& ctx) {
    ShownFormData sink(ctx);
    Cursor at(ctx.Target.View(), ctx.Form.NextBlock);
    const RunError walked = WalkControlTree(at, ctx.Form, sink);
    // The error dialog shows where the walk stopped.
    FailKeepingPending(ctx, LeaveReaderAt(ctx, walked, at.Offset()));
}

void WalkEventSinks(RunContext&) {}
void ReadComponents(RunContext&) {}
void WriteObjectLines(RunContext&) {}

}  // namespace redere6
