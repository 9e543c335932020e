#include "describers/DescriberFrame.h"

#include <exception>

#include "pcode/CompositeLine.h"
#include "pcode/ExitInstructions.h"
#include "pcode/InvalidCodeFlow.h"
#include "pcode/NumberText.h"
#include "pcode/OpcodeTables.h"
#include "target/output/Report.h"

namespace redere6 {

namespace {

void AppendHexByte(std::string& text, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
}

// Four blanks, "'", the lead byte and a blank for a lead-byte instruction, the opcode, the
// mnemonic and each operand byte, all joined by ", ". A lead byte without its opcode byte stands
// alone.
std::string OpcodeLine(const DecodedInstruction& instruction) {
    std::string line = "    '";
    if (instruction.Lead != 0) {
        AppendHexByte(line, instruction.Lead);
        if (!instruction.Row) return line;
        line += ' ';
    }
    AppendHexByte(line, instruction.Opcode);
    line += ", ";
    line += instruction.Mnemonic();
    for (std::uint8_t byte : instruction.OperandBytes) {
        line += ", ";
        AppendHexByte(line, byte);
    }
    return line;
}

void SetUnassignedLines(OpcodeDescription& d) {
    d.SetLine(1, "'Unused/Unassigned opcode.");
    d.SetLine(2, "'This opcode is unused.");
    d.SetLine(3, "'This opcode should never occur in normal operation.");
    d.SetLine(4, "'This opcode will generate an <Error 51 Internal Error> error message dialog box.");
    d.SetLine(5, "'Program operation will terminate.");
}

void SetExitFlags(PcodeState& state, const DecodedInstruction& instruction) {
    switch (ExitKindOf(instruction.Lead, instruction.Opcode)) {
        case ExitKind::ValueExit:
            state.ProcedureIsFunction = true;
            [[fallthrough]];
        case ExitKind::Exit:
            state.ProcedureEndSeen = true;
            break;
        case ExitKind::None:
            break;
    }
}

// The row whose description is line 1 of the instruction.
const OpcodeEntry& LineOneRowOf(const OpcodeDescription& d, const Describer& describer) {
    for (const LineOneRow& alias : describer.LineOneRows)
        if (alias.Opcode == d.Instruction.Opcode)
            return OpcodeRows(static_cast<OpcodeTable>(describer.Lead == 0 ? 0 : describer.Lead - 0xFA))[alias.Row];
    return d.Row;
}

// The label and the description of the opcode; false when the description failed.
bool DescribeOpcode(OpcodeDescription& d, const Describer& describer) {
    RunContext& ctx = d.Ctx;
    const DecodedInstruction& instruction = d.Instruction;
    ctx.Pcode.OpcodeLabel = OpcodeLabelOf(instruction.Offset);
    if (!instruction.Whole) return false;  // its bytes run past the procedure or the file
    ctx.Reader.ClearOverrun();             // so that every read of the details is checked here
    try {
        if (describer.Unassigned.Contains(instruction.Opcode)) {
            SetUnassignedLines(d);
            return true;
        }
        d.Lines[1].assign("    '").append(LineOneRowOf(d, describer).Description);
        if (describer.Details) describer.Details(d);
        if (ctx.Reader.Overran()) return false;
        SetExitFlags(ctx.Pcode, instruction);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ReplaceFailedDescription(OpcodeDescription& d, const Describer& describer) {
    RunContext& ctx = d.Ctx;
    ctx.ErrorStatus = kInvalidCodeFlowStatus;
    SetInvalidCodeFlow(d.Lines);
    d.SetDatum(describer.FailureSentence);
    ctx.Reader.ClearOverrun();
    ctx.ErrorStatus = 0;
}

void AddObjectDetails(RunContext& ctx, const OpcodeDescription& d, std::string opcodeLine, bool leadByte) {
    const int option = ctx.Options().ObjectDetailsOption;
    if (option < 1 || option > 3) return;
    OutputList& details = ctx.Out.ObjectDetails;
    details.Add(ctx.Pcode.OpcodeLabel);
    details.Add(std::move(opcodeLine));
    if (option == 1) return;
    for (const std::string& line : d.Lines)
        if (!line.empty()) details.Add(line);
    if (option == 3 && leadByte) details.Add("");
}

}  // namespace

void DescribeInstruction(RunContext& ctx, const Describer& describer) {
    DecodedInstruction& instruction = ctx.Pcode.CurrentOpcode;
    // A lead byte cut off from its opcode byte has no row; it is never described past its label.
    static constexpr OpcodeEntry kNoRow{1, "", ""};
    const OpcodeEntry& row = instruction.Row ? *instruction.Row : kNoRow;
    ScriptWriter script(ctx);
    OpcodeDescription description{ctx, instruction, row, script, {}, {}};
    std::string opcodeLine = OpcodeLine(instruction);
    PositionGuard position(ctx.Reader);
    if (instruction.Row) script.AnnotateOpcode(row.Mnemonic, row.Description);
    if (!DescribeOpcode(description, describer)) ReplaceFailedDescription(description, describer);
    AddObjectDetails(ctx, description, std::move(opcodeLine), describer.Lead != 0);
    script.AnnotateOpcodeDescription(ctx.Pcode.OpcodeLabel, description.Lines);
    SpillObjectDetails(ctx);
    ctx.Out.ObjectDetails.SelectLast();
    if (ctx.Options().CompositeOption == 4 && !description.Datum.empty())
        AddCompositeLine(ctx, EscapeLineBreaks(description.Datum));
    instruction.Offset += instruction.Length;
}

}  // namespace redere6
