#pragma once

#include "target/model/Cursor.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

// Ends a step that refuses what it read with `code`, whether or not its cursor's reads failed.
[[nodiscard]] inline RunError Refuse(Cursor& cursor, RunError code) {
    static_cast<void>(cursor.Finish(code));
    return code;
}

// True when the step's reads went well so far; else `error` takes the step's code.
inline bool Finished(Cursor& cursor, RunError code, RunError& error) {
    error = cursor.Finish(code);
    return error == RunError::None;
}

}  // namespace redere6
