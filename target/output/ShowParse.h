#pragma once

#include <string>
#include <string_view>

#include "sourcefiles/SafeFileNames.h"
#include "target/model/ProjectModel.h"
#include "target/output/OutputContext.h"
#include "target/output/RunOutputs.h"

namespace redere6 {

// What the parse chain shows of the model it reads: the lists, the panel and the project file's
// first lines.

// The imported libraries and the exported names, into the Externals Pool.
void ShowImportedLibraries(RunOutputs& out, const PeModel& pe);
void ShowExportedNames(RunOutputs& out, const PeModel& pe);
// The code page the window decodes the target's texts with.
void ShowCodePage(RunOutputs& out, const ProjectModel& model);
// Why a code page the window was given is not taken, in Object Details; nothing when it was taken.
void ShowCodePageIgnored(OutputContext& ctx, const std::string& ignored);
// A code page that had to be guessed from the target's texts and could not be: said once, in the
// run's notices (the command line prints them) and in Object Details (the window shows it).
void ShowCodePageNotGuessed(OutputContext& ctx, const ProjectModel& model);
// Without a version resource the project file keeps its name.
void ShowProjectFileName(OutputContext& ctx);
// The project texts in the panel, and the project file's first lines.
void ShowProjectTexts(OutputContext& ctx, const ProjectModel& model);
// The compilation type, once the project information has told it.
void ShowCodeType(RunOutputs& out, const ProjectModel& model);
// The project file's Startup line, once the start-up object is named.
void ShowStartupLine(RunOutputs& out, const ProjectModel& model);
// The start-up form's Startup line once its source file is begun: the VB name that file gives it,
// which tells it from another form whose name differs only in letter case.
void ShowStartupForm(RunOutputs& out, std::string_view vbName);
void ShowStartupModule(RunOutputs& out, const ProjectModel& model);
// A declared routine of the external table.
void ShowDeclaredRoutine(RunOutputs& out, const std::string& text);
// An object in the Object Pool as its name is read, and the details caption that names it.
void ShowObjectNamed(RunOutputs& out, const ObjectRecord& object);
void ShowObjectCaption(RunOutputs& out, const ObjectRecord& object);
// The Object Pool's closing lines once the whole object table has been read.
void ShowObjectTableEnd(RunOutputs& out, std::uint16_t count);
// The project-file line of an object of a canonical type, its name read in the run's code page;
// empty for an unknown type.
std::string ProjectObjectLine(SafeFileNames& files, std::uint32_t canonicalType, const std::string& name, int codePage);

}  // namespace redere6
