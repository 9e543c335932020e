#pragma once

#include <cstdint>
#include <string>

#include "target/RunContext.h"

// The script banners around a walked procedure. They belong to the IDC script, which exists
// only while IDCOption is 1 or 2; until the script writer fills them they write nothing.
namespace basKoruIDC {

void WriteProcedureBegin(redere6::RunContext& ctx, std::uint32_t codeStart, std::uint32_t length, const std::string& name);
void WriteProcedureEnd(redere6::RunContext& ctx, const std::string& name);
void WriteProcedureEndWithOwner(redere6::RunContext& ctx, const std::string& name);

}  // namespace basKoruIDC
