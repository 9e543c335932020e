#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "describers/DescriptionSink.h"
#include "pcode/DescriptionLines.h"
#include "platform/FileStore.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// The IDC script items of the P-code walk and its procedures, written into the run's script
// file. The items exist only while IDCOption is 1 or 2 (the description block only while it is
// 2); the script writer of the IDC subsystem fills these calls, and until then every call writes
// nothing.
class ScriptWriter final : public DescriptionSink {
public:
    // The script file (null while none is open) and the IDC option it is written under.
    ScriptWriter(TextFile* script, int idcOption) : script_(script), idcOption_(idcOption) {}
    explicit ScriptWriter(const OutputContext& out) : ScriptWriter(out.Script.get(), out.Options().IDCOption) {}

    // The script's opening lines, right after it was opened, and its closing lines, at the end of
    // a run before it is closed.
    void WriteHeader();
    void WriteFooter();

    // The items of one description: its lead-byte mark, its annotation and its description block.
    void Take(const Description& description) override;

    // Marks the lead byte and the opcode byte at an image address as one item of `count` bytes.
    void AnnotateLeadBytes(std::uint64_t address, int count);
    // Names the instruction at an image address by its mnemonic and comments it with its description.
    void AnnotateOpcode(std::uint64_t address, std::string_view mnemonic, std::string_view description);
    // Marks the operand items of the instruction at an image address: they start behind its opcode
    // byte, and behind its lead byte too when leadBytes is not 0.
    void AnnotateOperands(std::uint64_t address, int leadBytes, const ScriptOperands& operands,
                          std::uint32_t listLength);
    // Adds the instruction's label and description lines at an image address.
    void AnnotateOpcodeDescription(std::uint64_t address, const std::string& label, const DescriptionLines& lines);

    // The banners around a walked procedure: its start, and its end by name, or by the event
    // name with its owner for an event handler.
    void WriteProcedureBegin(std::uint32_t codeStart, std::uint32_t length, const std::string& name);
    void WriteProcedureEnd(const std::string& name);
    void WriteProcedureEndWithOwner(const std::string& name);

private:
    [[maybe_unused]] TextFile* script_;
    [[maybe_unused]] int idcOption_;
};

}  // namespace redere6
