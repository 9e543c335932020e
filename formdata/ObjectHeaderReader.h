#pragma once

#include "formdata/FormDataSink.h"
#include "formdata/FormState.h"
#include "target/model/Cursor.h"
#include "target/model/RunError.h"

namespace redere6 {

// Reads the form object whose data begins at `block`: its header into the control table's first
// entry, its banner and source file through the sink, then its own property stream (a designer's
// data is passed over to its end marker). The cursor is left after the stream's signature byte,
// the block marker in state.LastReadValue. Errors: 207 for a header outside the file, 133 for a
// kind byte of no form kind, 111 for a stream out of order, 193 for a value that leaves the file
// and for a designer that does not end with the end-of-form marker.
[[nodiscard]] RunError ReadObjectHeader(Cursor& at, FileOffset block, FormState& state, FormDataSink& sink);

}  // namespace redere6
