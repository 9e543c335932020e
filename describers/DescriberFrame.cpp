#include "describers/DescriberFrame.h"

#include "pcode/DescriptionFailure.h"
#include "pcode/InvalidCodeFlow.h"
#include "pcode/OpcodeTables.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

char* PutHexByte(char* at, std::uint8_t byte) {
    at[0] = kHexDigits[byte >> 4];
    at[1] = kHexDigits[byte & 0xF];
    return at + 2;
}

// Four blanks, "'", the lead byte and a blank for a lead-byte instruction, the opcode, the
// mnemonic and each operand byte, all joined by ", ". A lead byte without its opcode byte stands
// alone. The line is sized once and filled in place: its storage serves instruction after
// instruction.
void FormOpcodeLine(const DecodedInstruction& instruction, std::string& line) {
    constexpr std::string_view kOpening = "    '";
    const bool leadAlone = instruction.Lead != 0 && !instruction.Row;
    const std::string_view mnemonic = leadAlone ? std::string_view() : instruction.Mnemonic();
    std::size_t length = kOpening.size();
    if (instruction.Lead != 0) length += leadAlone ? 2 : 3;
    if (!leadAlone) length += 4 + mnemonic.size() + 4 * instruction.OperandBytes.size();
    line.resize(length);
    char* at = kOpening.copy(line.data(), kOpening.size()) + line.data();
    if (instruction.Lead != 0) {
        at = PutHexByte(at, instruction.Lead);
        if (leadAlone) return;
        *at++ = ' ';
    }
    at = PutHexByte(at, instruction.Opcode);
    *at++ = ',';
    *at++ = ' ';
    at += mnemonic.copy(at, mnemonic.size());
    for (std::uint8_t byte : instruction.OperandBytes) {
        *at++ = ',';
        *at++ = ' ';
        at = PutHexByte(at, byte);
    }
}

void SetUnassignedLines(OpcodeDescription& d) {
    d.SetLine(1, "'Unused/Unassigned opcode.");
    d.SetLine(2, "'This opcode is unused.");
    d.SetLine(3, "'This opcode should never occur in normal operation.");
    d.SetLine(4, "'This opcode will generate an <Error 51 Internal Error> error message dialog box.");
    d.SetLine(5, "'Program operation will terminate.");
}

// The row whose description is line 1 of the instruction.
const OpcodeEntry& LineOneRowOf(const OpcodeDescription& d, const Describer& describer) {
    for (const LineOneRow& alias : describer.LineOneRows)
        if (alias.Opcode == d.Instruction.Opcode)
            return OpcodeRows(static_cast<OpcodeTable>(describer.Lead == 0 ? 0 : describer.Lead - 0xFA))[alias.Row];
    return d.Row;
}

// The description of the opcode; false when it failed.
bool DescribeOpcode(OpcodeDescription& d, const Describer& describer) {
    const DecodedInstruction& instruction = d.Instruction;
    if (!instruction.Whole) return false;  // its bytes run past the procedure or the file
    d.Pcode.ReadOutside = false;           // so that every read of the details is checked here
    try {
        if (describer.Unassigned.Contains(instruction.Opcode)) {
            SetUnassignedLines(d);
            return true;
        }
        d.Out.Lines[1].assign("    '").append(LineOneRowOf(d, describer).Description);
        if (describer.Details) describer.Details(d);
        if (d.Pcode.ReadOutside) return false;
        d.Out.Exit = ExitKindOf(instruction.Lead, instruction.Opcode);
        return true;
    } catch (const DescriptionFailure&) {
        return false;
    }
}

void ReplaceFailedDescription(OpcodeDescription& d, const Describer& describer) {
    SetInvalidCodeFlow(d.Out.Lines);
    d.SetDatum(describer.FailureSentence);
    // An exit cut off by the procedure's end still ends it; a block that failed sets no state.
    const DecodedInstruction& instruction = d.Instruction;
    d.Out.Exit =
        !instruction.Whole && instruction.Row ? ExitKindOf(instruction.Lead, instruction.Opcode) : ExitKind::None;
    d.Out.Failed = true;
    d.Pcode.ReadOutside = false;
}

}  // namespace

void DescribeInstruction(PcodeContext& pcode, const DecodedInstruction& instruction, const Describer& describer,
                         Description& out) {
    // A lead byte cut off from its opcode byte has no row; it is never described past its label.
    static constexpr OpcodeEntry kNoRow{1, "", ""};
    const OpcodeEntry& row = instruction.Row ? *instruction.Row : kNoRow;
    out.Clear();
    AppendLabel(out.Label, instruction.Offset);
    out.Label += ": ";
    FormOpcodeLine(instruction, out.HeadLine);
    out.SetApart = describer.Lead != 0;
    out.Script.Address = pcode.State.OpcodeAddress;
    if (instruction.Lead != 0) out.Script.LeadBytes = instruction.Row ? 2 : 1;
    if (instruction.Row) {
        out.Script.Named = true;
        out.Script.Name = row.Mnemonic;
        out.Script.Comment = row.Description;
    }
    OpcodeDescription description{pcode, instruction, row, out};
    if (!DescribeOpcode(description, describer)) ReplaceFailedDescription(description, describer);
}

}  // namespace redere6
