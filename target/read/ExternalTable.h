#pragma once

#include "target/model/ParseVisitor.h"
#include "target/model/ProjectModel.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

// The project's external table: every entry a record, each declared routine shown as it is read.
[[nodiscard]] RunError ReadExternalTable(const TargetView& file, ProjectModel& model, ParseVisitor& visitor);
// Orders the external records by offset; equal offsets keep their order.
[[nodiscard]] RunError SortExternalRecords(ProjectModel& model);

inline constexpr int kMaxExternalCount = 32767;

}  // namespace redere6
