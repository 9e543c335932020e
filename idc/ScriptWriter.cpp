#include "idc/ScriptWriter.h"

namespace redere6 {

void ScriptWriter::WriteHeader() {}

void ScriptWriter::WriteFooter() {}

void ScriptWriter::AnnotateLeadBytes(int) {}

void ScriptWriter::AnnotateOpcode(std::string_view, std::string_view) {}

void ScriptWriter::AnnotateOpcodeDescription(const std::string&, DescriptionLines&) {}

void ScriptWriter::WriteProcedureBegin(std::uint32_t, std::uint32_t, const std::string&) {}

void ScriptWriter::WriteProcedureEnd(const std::string&) {}

void ScriptWriter::WriteProcedureEndWithOwner(const std::string&) {}

}  // namespace redere6
