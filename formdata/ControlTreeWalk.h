#pragma once

#include "formdata/FormDataSink.h"
#include "formdata/FormState.h"
#include "target/model/Cursor.h"
#include "target/model/RunError.h"

namespace redere6 {

// Follows the block markers behind the form object's own properties, from the marker in
// state.LastReadValue: every control block, its children and the menu levels, until the
// end-of-form marker. External controls are passed over by their block length.
[[nodiscard]] RunError WalkControlTree(Cursor& at, FormState& state, FormDataSink& sink);

// Reads the control block header at the cursor into the control table and reads or passes over
// the control's data.
[[nodiscard]] RunError DispatchControl(Cursor& at, FormState& state, FormDataSink& sink);

}  // namespace redere6
