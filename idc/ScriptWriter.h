#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pcode/DescriptionLines.h"
#include "target/run/RunContext.h"

namespace redere6 {

// The IDC script items of the P-code walk and its procedures, written into ctx.Script. The items exist only while
// IDCOption is 1 or 2 (the description block only while it is 2); the script writer of the IDC
// subsystem fills these calls, and until then every call writes nothing.
class ScriptWriter {
public:
    explicit ScriptWriter(RunContext& ctx) : ctx_(ctx) {}

    // The script's opening lines, right after it was opened, and its closing lines, at the end of
    // a run before it is closed.
    void WriteHeader();
    void WriteFooter();

    // Marks the lead byte and the opcode byte at OpcodeAddress as one item of `count` bytes.
    void AnnotateLeadBytes(int count);
    // Names the instruction at OpcodeAddress by its mnemonic and comments it with its description.
    void AnnotateOpcode(std::string_view mnemonic, std::string_view description);
    // Adds the instruction's label and description lines at OpcodeAddress.
    void AnnotateOpcodeDescription(const std::string& label, DescriptionLines& lines);

    // The banners around a walked procedure: its start, and its end by name, or by the event
    // name with its owner for an event handler.
    void WriteProcedureBegin(std::uint32_t codeStart, std::uint32_t length, const std::string& name);
    void WriteProcedureEnd(const std::string& name);
    void WriteProcedureEndWithOwner(const std::string& name);

private:
    [[maybe_unused]] RunContext& ctx_;
};

}  // namespace redere6
