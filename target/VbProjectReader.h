#pragma once

#include <string>

#include "target/RunContext.h"

namespace redere6 {

// The steps that read what VB6 adds to the PE: header, version texts, project data.
void CheckVBSignature(RunContext& ctx);
void FindVersionResource(RunContext& ctx);
void ReadVersionStrings(RunContext& ctx);
void ReadVersionEntry(RunContext& ctx, const std::string& key);
void StoreVersionString(RunContext& ctx, const std::string& key, const std::string& value);
void ReadProjectDescription(RunContext& ctx);
void ReadLibraryName(RunContext& ctx);
void ReadProjectInfo(RunContext& ctx);
void FindStartupModule(RunContext& ctx);
void ReadVBHeader(RunContext& ctx);

}  // namespace redere6
