#include "idc/ScriptWriter.h"

namespace redere6 {

void ScriptWriter::AnnotateLeadBytes(int) {}

void ScriptWriter::AnnotateOpcode(std::string_view, std::string_view) {}

void ScriptWriter::AnnotateOpcodeDescription(const std::string&, DescriptionLines&) {}

}  // namespace redere6
