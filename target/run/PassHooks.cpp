#include "target/run/PassHooks.h"

#include "formdata/ControlTreeWalk.h"
#include "target/run/ShownEventSinks.h"
#include "target/run/ShownFormData.h"
#include "target/run/StepStatus.h"
#include "vocabulary/EventSinkWalk.h"

namespace redere6 {

void ResetControlModules(RunContext& ctx) { ctx.Form.ResetRecords(); }

void WalkControlTree(RunContext& ctx) {
    ShownFormData sink(ctx);
    Cursor at(ctx.Target.View(), ctx.Form.NextBlock);
    const RunError walked = WalkControlTree(at, ctx.Form, sink);
    if (walked == RunError::None) sink.CloseOpenBlocks();
    // The error dialog shows where the walk stopped.
    FailKeepingPending(ctx, LeaveReaderAt(ctx, walked, at.Offset()));
}

void WalkEventSinks(RunContext& ctx) {
    ShownEventSinks sink(ctx);
    // Made at the first walk: the front end names the run's Library folder after the context is made.
    if (!ctx.LibraryEvents) ctx.LibraryEvents.emplace(*ctx.Library);
    const SinkWalkPlace place{ctx.Target.View(), ctx.Model.ImageBase, FileOffset(ctx.ObjectInfoOffset),
                              *ctx.LibraryEvents};
    FailKeepingPending(ctx, WalkEventSinks(place, ctx.Form, sink));
}

}  // namespace redere6
