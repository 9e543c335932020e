#pragma once

#include <initializer_list>
#include <string>

#include "target/model/ProjectModel.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// The text report of a run and the services that keep the output lists bounded.
void WriteReportHeader(OutputContext& ctx, const ProjectModel& model);
void WriteObjectDetails(OutputContext& ctx);
void WriteExternalList(OutputContext& ctx, const PeModel& pe);
// Appends a source list to its file, clears it and restarts it with the overflow banner.
void FlushOutputList(OutputContext& ctx, int index);
// Spills the Object Details list into the report once it holds more than the threshold.
void SpillObjectDetails(OutputContext& ctx);
// Spills the current source list into its file once it holds more than the threshold, unless
// lines still wait to go in at the lists' heads.
void SpillCurrentSourceList(OutputContext& ctx);
// Appends lines to Object Details, selects the last and spills the list when it has grown past
// the threshold.
void AddObjectDetails(OutputContext& ctx, std::initializer_list<std::string> lines);
// Why the code page was not guessed from the target's texts when it had to be ("the charset
// detector could not be loaded: REASON"); empty otherwise.
std::string CodePageNotGuessedText(const ProjectModel& model);
// The offset line of a property, when offsets are shown.
void AddOffsetLine(OutputContext& ctx, std::uint64_t offset);
// "(Offset d/h: " decimal "/" hex ")".
std::string OffsetText(std::uint64_t offset);

inline constexpr std::size_t kSpillThreshold = 25000;

}  // namespace redere6
