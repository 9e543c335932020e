#pragma once

#include "target/model/RunError.h"
#include "target/model/TargetContext.h"

namespace redere6 {

// A step's error becomes the run status unless one is pending (an Abort keeps its number); true
// when the step failed.
inline bool FailKeepingPending(RunState& run, RunError error) {
    if (error == RunError::None) return false;
    if (run.ErrorStatus == 0) run.ErrorStatus = ErrorNumber(error);
    return true;
}

// A step's error replaces whatever status is pending; true when the step failed.
inline bool FailReplacingPending(RunState& run, RunError error) {
    if (error == RunError::None) return false;
    run.ErrorStatus = ErrorNumber(error);
    return true;
}

// The error dialog shows where the run's reader stands: a step that failed leaves it where its
// own reads stopped.
inline RunError LeaveReaderAt(TargetContext& target, RunError error, FileOffset stop) {
    if (error != RunError::None) target.Target.MarkAt(stop);
    return error;
}

}  // namespace redere6
