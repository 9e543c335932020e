#pragma once

#include <string>
#include <string_view>

#include "target/model/ProjectModel.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

// The steps that read what VB6 adds to the PE: header, version texts, project data. Each reads the
// file into the model and ends with its code.
[[nodiscard]] RunError CheckVBSignature(const TargetView& file, ProjectModel& model);
// Where the version resource lies, when the resource section holds one (VersionResourceOffset 0
// when not).
[[nodiscard]] RunError FindVersionResource(const TargetView& file, ProjectModel& model);
// Walks the version resource by its keys (StringFileInfo and VarFileInfo in either order) and keeps
// its String entries and its translation; VersionResourceData for a key outside the known ones in
// the string table or a block that does not fit in its parent.
[[nodiscard]] RunError ReadVersionResource(const TargetView& file, ProjectModel& model);
// The target's code page, once per run, and what chose it: as given (when not 0), else by the VB
// header's language, the translation's language, the first code page that holds every version
// text, or what a charset detector names for the forms' texts; else 1252.
[[nodiscard]] RunError ChooseCodePage(const TargetView& file, ProjectModel& model, int givenCodePage);
// Without a version resource, every project text says so.
void MarkProjectTextsMissing(ProjectStrings& strings);
// What the four texts after the VB header say when they are none.
inline constexpr std::string_view kInvalidHeaderText = "(INVALID)";
// Stores the version texts in the target's code page, then reads the four texts after the VB header.
[[nodiscard]] RunError ReadVersionStrings(const TargetView& file, ProjectModel& model);
[[nodiscard]] RunError ReadProjectDescription(const TargetView& file, ProjectModel& model);
[[nodiscard]] RunError ReadLibraryName(const TargetView& file, ProjectModel& model);
// The project information: where it lies and the code type.
[[nodiscard]] RunError ReadProjectInfo(const TargetView& file, ProjectModel& model);
// The start-up object: a form, Sub Main or none.
[[nodiscard]] RunError FindStartupModule(const TargetView& file, ProjectModel& model);
[[nodiscard]] RunError ReadVBHeader(const TargetView& file, ProjectModel& model);

}  // namespace redere6
