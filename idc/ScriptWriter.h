#pragma once

#include <string>
#include <string_view>

#include "pcode/DescriptionLines.h"
#include "target/RunContext.h"

namespace redere6 {

// The IDC script items of the P-code walk, written into ctx.Script. The items exist only while
// IDCOption is 1 or 2 (the description block only while it is 2); the script writer of the IDC
// subsystem fills these calls, and until then every call writes nothing.
class ScriptWriter {
public:
    explicit ScriptWriter(RunContext& ctx) : ctx_(ctx) {}

    // Marks the lead byte and the opcode byte at OpcodeAddress as one item of `count` bytes.
    void AnnotateLeadBytes(int count);
    // Names the instruction at OpcodeAddress by its mnemonic and comments it with its description.
    void AnnotateOpcode(std::string_view mnemonic, std::string_view description);
    // Adds the instruction's label and description lines at OpcodeAddress.
    void AnnotateOpcodeDescription(const std::string& label, DescriptionLines& lines);

private:
    [[maybe_unused]] RunContext& ctx_;
};

}  // namespace redere6
