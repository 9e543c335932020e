#pragma once

#include "formdata/ControlKindTable.h"
#include "formdata/FormDataSink.h"
#include "formdata/FormState.h"
#include "formdata/PropertyRows.h"
#include "target/model/Cursor.h"
#include "target/model/RunError.h"

namespace redere6 {

// How one object's property stream is read: its rows and its error codes.
struct StreamRules {
    RowTable Rows;
    RunError OrderError = RunError::None;   // an id below the previous one, or an id without a row
    RunError ReadFailure = RunError::None;  // a value that leaves the file or overflows its field
    // The form kinds let the window catch up before each id; the controls after each property.
    bool YieldBeforeEachId = false;
};

// Reads a property stream at the cursor: each id's value into the place's record, handed to the
// sink, up to the end code 255 and the signature byte behind it. The block marker is then in
// state.LastReadValue.
[[nodiscard]] RunError ReadPropertyStream(Cursor& at, const StreamRules& rules, FormState& state, StreamPlace& place,
                                          FormDataSink& sink);

// Reads the stream of a control of a kind with rows: its record reset, its Index from the block
// header, its Name shown, then its stream.
[[nodiscard]] RunError ReadControlStream(Cursor& at, const ControlKindInfo& kind, std::string_view name, int depth,
                                         FormState& state, FormDataSink& sink);

}  // namespace redere6
