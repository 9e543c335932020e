#include "idc/ScriptWriter.h"

namespace redere6 {

void ScriptWriter::WriteHeader() {}

void ScriptWriter::WriteFooter() {}

void ScriptWriter::Take(const Description& description) {
    const ScriptItems& items = description.Script;
    if (items.LeadBytes != 0) AnnotateLeadBytes(items.Address, items.LeadBytes);
    if (items.Named) AnnotateOpcode(items.Address, items.Name, items.Comment);
    if (items.Operands.Count != 0 || items.Operands.List)
        AnnotateOperands(items.Address, items.LeadBytes, items.Operands, items.ListLength);
    AnnotateOpcodeDescription(items.Address, description.Label, description.Lines);
}

void ScriptWriter::AnnotateLeadBytes(std::uint64_t, int) {}

void ScriptWriter::AnnotateOpcode(std::uint64_t, std::string_view, std::string_view) {}

void ScriptWriter::AnnotateOperands(std::uint64_t, int, const ScriptOperands&, std::uint32_t) {}

void ScriptWriter::AnnotateOpcodeDescription(std::uint64_t, const std::string&, const DescriptionLines&) {}

void ScriptWriter::WriteProcedureBegin(std::uint32_t, std::uint32_t, const std::string&) {}

void ScriptWriter::WriteProcedureEnd(const std::string&) {}

void ScriptWriter::WriteProcedureEndWithOwner(const std::string&) {}

}  // namespace redere6
