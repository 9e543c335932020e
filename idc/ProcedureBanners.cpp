/*
 * Defines the three banner calls with empty bodies: each takes its arguments and writes nothing.
 */
#include "idc/ProcedureBanners.h"

namespace basKoruIDC {

void WriteProcedureBegin(redere6::RunContext&, std::uint32_t, std::uint32_t, const std::string&) {}
void WriteProcedureEnd(redere6::RunContext&, const std::string&) {}
void WriteProcedureEndWithOwner(redere6::RunContext&, const std::string&) {}

}  // namespace basKoruIDC
