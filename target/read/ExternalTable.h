#pragma once

#include "target/run/RunContext.h"

namespace redere6 {

// The project's external table: declared routines into the Externals Pool, every entry a record.
void ReadExternalTable(RunContext& ctx);
// Orders the external records by offset; equal offsets keep their order.
void SortExternalRecords(RunContext& ctx);

inline constexpr int kMaxExternalCount = 32767;

}  // namespace redere6
