#pragma once

#include <string>

#include "target/run/RunContext.h"

namespace redere6 {

// The steps that read what VB6 adds to the PE: header, version texts, project data.
void CheckVBSignature(RunContext& ctx);
void FindVersionResource(RunContext& ctx);
// One block of the VS_VERSIONINFO tree: where it ends, its key, and where its value begins.
struct VersionBlock {
    std::uint64_t End = 0;
    std::uint64_t ValueStart = 0;
    std::uint16_t ValueLength = 0;
    std::u16string Key;
};

// Walks the version resource by its keys (StringFileInfo and VarFileInfo in either order) and keeps
// its String entries and its translation; 210 for a key outside the known ones in the string table
// or a block that does not fit in its parent.
void ReadVersionResource(RunContext& ctx);
void ReadVersionEntry(RunContext& ctx, const VersionBlock& entry);
// The target's code page, once per run: as given, else by the VB header's language, the
// translation's language, or the first code page that holds every version text.
void ChooseCodePage(RunContext& ctx);
// Stores the version texts in the target's code page, then reads the four texts after the VB header.
void ReadVersionStrings(RunContext& ctx);
void StoreVersionString(RunContext& ctx, const std::string& key, const std::string& value);
void ReadProjectDescription(RunContext& ctx);
void ReadLibraryName(RunContext& ctx);
void ReadProjectInfo(RunContext& ctx);
void FindStartupModule(RunContext& ctx);
void ReadVBHeader(RunContext& ctx);

}  // namespace redere6
