#pragma once

#include "target/model/ProjectModel.h"
#include "target/model/TargetView.h"

namespace redere6 {

// Reads the external component table that the VB header names into model.Components. A count,
// an entry or a text that does not fit ends the reading quietly: the entries read before it stay.
void ReadComponentTable(const TargetView& file, ProjectModel& model);

}  // namespace redere6
