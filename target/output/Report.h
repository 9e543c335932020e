#pragma once

#include <initializer_list>
#include <string>

#include "target/run/RunContext.h"

namespace redere6 {

// The text report of a run and the services that keep the output lists bounded.
void WriteReportHeader(RunContext& ctx);
void WriteObjectDetails(RunContext& ctx);
void WriteExternalList(RunContext& ctx);
// Appends a source list to its file, clears it and restarts it with the overflow banner.
void FlushOutputList(RunContext& ctx, int index);
// Spills the Object Details list into the report once it holds more than the threshold.
void SpillObjectDetails(RunContext& ctx);
// Spills the current source list into its file once it holds more than the threshold.
void SpillCurrentSourceList(RunContext& ctx);
// Appends lines to Object Details, selects the last and spills the list when it has grown past
// the threshold.
void AddObjectDetails(RunContext& ctx, std::initializer_list<std::string> lines);
// The offset line of PropertyOffset, when offsets are shown.
void AddOffsetLine(RunContext& ctx);
// "(Offset d/h: " decimal "/" hex ")".
std::string OffsetText(std::uint64_t offset);

inline constexpr std::size_t kSpillThreshold = 25000;

}  // namespace redere6
