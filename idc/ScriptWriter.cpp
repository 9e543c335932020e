/*
 * Writes the run's IDC script from start to end. WriteHeader opens it with a comment block, the
 * "static main(void)" function and its introduction messages. WriteProcedureBegin and the end
 * banners frame each procedure, Take annotates each instruction, and WriteFooter ends with
 * messages and main's closing brace, so the header must come first and the footer last. All output
 * goes through lines_, which drops lines while no script is written; the early returns only save
 * building text. heading_ supplies the base name and today's date, and cutNotice_ adds one comment
 * before the brace.
 */
#include "idc/ScriptWriter.h"

#include <span>

#include "idc/IdcText.h"
#include "target/model/HexText.h"

namespace redere6 {

namespace {

// Four blanks, 50 slashes and one blank.
constexpr std::string_view kSeparator = "    ////////////////////////////////////////////////// ";
// Four blanks and 68 slashes.
constexpr std::string_view kSlashes = "    ////////////////////////////////////////////////////////////////////";

// Plain writes the text as it is; the other kinds wrap it in a Message or Warning call.
enum class HeaderLine { Plain, Message, IndentedMessage, Warning };

struct HeaderRow {
    HeaderLine Kind;
    std::string_view Text;  // a message's or warning's literal inside
};

// Written both as a message and as a warning before the script calls Wait().
constexpr std::string_view kWaiting =
    "The REDERE6(tm) script is waiting for the autoanalysis to finish before executing.\\n";
constexpr std::string_view kFinished =
    "The REDERE6(tm) script has finished executing.  Note that large programs may require additional autoanalysis "
    "at this time.\\n";

// Lines 2 to 21 of the header, behind its file name line; its date line follows them.
constexpr HeaderRow kHeaderHead[] = {
    {HeaderLine::Plain, "//"},
    {HeaderLine::Plain,
     "//This file is intended for use with the IDA(tm) and IDAPRO(tm) series disassembler/debuggers."},
    {HeaderLine::Plain, "//IDA(tm) and IDAPRO(tm) are trademarks of their respective owners."},
    {HeaderLine::Plain, "//The disassembler is not part of REDERE6(tm) and is obtained separately."},
    {HeaderLine::Plain, "//"},
    {HeaderLine::Plain, "//This file is used to analyze a VB6 PseudoCode compiled file."},
    {HeaderLine::Plain, "//"},
    {HeaderLine::Plain, "//"},
    {HeaderLine::Plain, "#include <idc.idc>"},
    {HeaderLine::Plain, " "},
    {HeaderLine::Plain, "static main(void)"},
    {HeaderLine::Plain, "{"},
    {HeaderLine::Plain, " "},
    {HeaderLine::Plain, "    auto MemAddress;       //Currently active IDC address"},
    {HeaderLine::Plain, " "},
    {HeaderLine::Plain, kSlashes},
    {HeaderLine::Plain, "    //Introduction"},
    {HeaderLine::Plain, kSlashes},
    {HeaderLine::Message, "\\n"},
    {HeaderLine::Message, "REDERE6(tm) IDC - for VB6 and IDA(tm) and IDAPRO(tm)\\n"},
};

// Lines 23 to 50 of the header, behind its date line.
constexpr HeaderRow kHeaderTail[] = {
    {HeaderLine::Message, "Made by REDERE6(tm) from the P-Code of the analysed program\\n"},
    {HeaderLine::Message, "\\n"},
    {HeaderLine::Message, "This IDC script file is created by REDERE6(tm) specifically for the IDA(tm)\\n"},
    {HeaderLine::Message, "and IDAPRO(tm) series disassembler/debuggers.  When applied to a VB6 P-Coded\\n"},
    {HeaderLine::Message, "application, it will format the disassembled output into an easy to read\\n"},
    {HeaderLine::Message, "block-by-block analysis of each individual P-Code opcode. Using the OPTION\\n"},
    {HeaderLine::Message, "menu selection of REDERE6(tm), various levels of formatting can be chosen.\\n"},
    {HeaderLine::Message, "\\n"},
    {HeaderLine::Message, "\\n"},
    {HeaderLine::Message, "This script was written and tested on IDAPRO(tm) version 4.8.\\n"},
    {HeaderLine::Message, "No guarantee is made for other versions.\\n"},
    {HeaderLine::Message, "\\n"},
    {HeaderLine::Message, "Suggested color scheme:\\n"},
    {HeaderLine::IndentedMessage, "RegularDataName = RED\\n"},
    {HeaderLine::IndentedMessage, "ExtraLine = BROWN\\n"},
    {HeaderLine::IndentedMessage, "RegularComment = ORANGE\\n"},
    {HeaderLine::IndentedMessage, "RegularUnexploredName = BLUE\\n"},
    {HeaderLine::IndentedMessage, "Opcode Bytes = BLACK\\n"},
    {HeaderLine::IndentedMessage, "\\n"},
    {HeaderLine::Plain, " "},
    {HeaderLine::Message, kWaiting},
    {HeaderLine::Warning, kWaiting},
    {HeaderLine::Plain, " "},
    {HeaderLine::Plain, "    Wait();"},
    {HeaderLine::Plain, "    Indent(35);"},
    {HeaderLine::Plain, " "},
    {HeaderLine::Message, "\\n"},
    {HeaderLine::Message, "Beginning REDERE6(tm) script...\\n"},
};

// Rows are written in table order, one script line each.
void WriteRows(const ScriptLines& lines, std::span<const HeaderRow> rows) {
    for (const HeaderRow& row : rows) {
        switch (row.Kind) {
            case HeaderLine::Plain: lines.Line(row.Text); break;
            case HeaderLine::Message: lines.Message(row.Text); break;
            // The blanks stand between the bracket and the string: the code is indented, not the text.
            case HeaderLine::IndentedMessage: lines.Line("    Message(    \"" + std::string(row.Text) + "\");"); break;
            case HeaderLine::Warning: lines.Warning(row.Text); break;
        }
    }
}

// An owner equal to the object is left out: object "Form1", owner "Form1" and procedure "Load"
// give "Form1::Load".
std::string_view ShownOwner(BannerNames names) {
    return names.Owner == names.Object ? std::string_view() : names.Owner;
}

// The loop over the procedure's bytes and the one after them that gives each the call.
void WriteByteLoop(const ScriptLines& lines, std::uint64_t start, std::uint64_t end, std::string_view call) {
    // The bound is inclusive: start 0x1000 and end 0x1010 cover 17 bytes, the end byte included.
    lines.Line("    for (MemAddress = " + ScriptAddress(start) + "; MemAddress <= " + ScriptAddress(end) +
               "; MemAddress++)");
    lines.Line("    {");
    lines.Line("        " + std::string(call));
    lines.Line("    }");
}

// Only blanks are trimmed; tabs stay. An all-blank text gives an empty string.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

// Delegates with the script file, the IDC option and a heading of base name and dates, then takes
// the budget's cut notice; a null notice writes no comment line.
ScriptWriter::ScriptWriter(const OutputContext& out)
    : ScriptWriter(out.Script.get(), out.Options().IDCOption, {out.Paths.TargetBaseName, out.Dates}) {
    cutNotice_ = out.Budget.CutNotice();
}

void ScriptWriter::WriteHeader() {
    if (!lines_.Written()) return;
    // The file name line comes before the kHeaderHead rows.
    lines_.Line("//Filename: " + std::string(heading_.BaseName) + ".idc");
    WriteRows(lines_, kHeaderHead);
    // The date line sits between the head and tail rows: "Version 1.0 (PCode only) - " followed by
    // today's date as IsoDateText gives it.
    lines_.Message("Version 1.0 (PCode only) - " + IsoDateText(heading_.Dates->Today()) + "\\n");
    WriteRows(lines_, kHeaderTail);
}

void ScriptWriter::WriteFooter() {
    // No Written check is needed here: every call ends in Line, which writes nothing without a
    // script.
    lines_.Message(kFinished);
    lines_.Warning(kFinished);
    WriteClosingBrace();
}

void ScriptWriter::WriteClosingBrace() {
    // The notice becomes a comment inside main, just before its closing brace.
    if (cutNotice_) lines_.Line("    // " + std::string(cutNotice_));
    lines_.Line("}");
}

void ScriptWriter::Take(const Description& description) {
    // Every instruction passes here: without a script, build none of its lines.
    if (!lines_.Written()) return;
    const ScriptItems& items = description.Script;
    // For each instruction the steps run in this order: lead bytes, opcode name and comment,
    // operands, then the description lines, which only option 2 writes.
    if (items.LeadBytes != 0) AnnotateLeadBytes(items.Address, items.LeadBytes);
    if (items.Named) AnnotateOpcode(items.Address, items.Name, items.Comment);
    // A list operand is annotated even with a count of zero.
    if (items.Operands.Count != 0 || items.Operands.List)
        AnnotateOperands(items.Address, items.LeadBytes, items.Operands, items.ListLength);
    AnnotateOpcodeDescription(items.Address, description.Label, description.Lines);
}

void ScriptWriter::AnnotateLeadBytes(std::uint64_t address, int count) {
    // The lead bytes form one array at the instruction's own address.
    lines_.Line("    MakeArray(" + PcodeAddress(address) + "," + std::to_string(count) + ");");
}

void ScriptWriter::AnnotateOpcode(std::uint64_t address, std::string_view mnemonic, std::string_view description) {
    if (!lines_.Written()) return;
    const std::string at = PcodeAddress(address);
    // An instruction at 0x1A2C gets the name "___1A2C:" followed by its mnemonic, so each address
    // has its own name.
    lines_.Line("    MakeName(" + at + "," + IdcString("___" + Hex(address) + ":" + std::string(mnemonic)) + ");");
    lines_.Line("    MakeComm(" + at + "," + IdcString(description) + ");");
}

void ScriptWriter::AnnotateOperands(std::uint64_t address, int leadBytes, const ScriptOperands& operands,
                                    std::uint32_t listLength) {
    if (!lines_.Written()) return;
    // Operands start one byte behind the opcode, or two bytes when the instruction has lead bytes,
    // whatever their count.
    const std::uint64_t first = address + (leadBytes != 0 ? 2 : 1);
    if (operands.List)
        OperandList(first, listLength);
    else
        FixedOperands(first, operands);
}

void ScriptWriter::FixedOperands(std::uint64_t first, const ScriptOperands& operands) {
    std::uint64_t at = first;
    // Stops at the smaller of Count and the number of sizes. Example: sizes 2 and 4 starting at
    // 0x1001 give Param1 at 0x1001 and Param2 at 0x1003.
    for (std::size_t i = 0; i < operands.Count && i < operands.Sizes.size(); ++i) {
        const std::string address = PcodeAddress(at);
        lines_.Line("    MakeArray(" + address + "," + std::to_string(operands.Sizes[i]) + ");");
        lines_.Line("    MakeComm(" + address + ",\"Param" + std::to_string(i + 1) + "\");");
        at += operands.Sizes[i];
    }
}

void ScriptWriter::OperandList(std::uint64_t countWord, std::uint32_t listLength) {
    lines_.Line("    MakeArray(" + PcodeAddress(countWord) + ",2);");
    lines_.Line("    MakeComm(" + PcodeAddress(countWord) + ",\"Parameter byte count\");");
    std::uint32_t n = 1;
    // Each entry is a word. With the count word at 0x1001 and listLength 4, j takes 1 and 3,
    // giving Param1 at 0x1003 and Param2 at 0x1005. An odd length rounds up, so 5 gives three
    // entries; listLength 0 writes only the count word.
    for (std::uint64_t j = 1; j <= listLength; j += 2, ++n) {
        const std::string address = PcodeAddress(countWord + 1 + j);
        lines_.Line("    MakeArray(" + address + ",2);");
        lines_.Line("    MakeComm(" + address + ",\"Param" + std::to_string(n) + "\");");
    }
}

void ScriptWriter::AnnotateOpcodeDescription(std::uint64_t address, const std::string& label,
                                             const DescriptionLines& lines) {
    // Needs option 2; with option 1 no description line is written.
    if (!lines_.Described()) return;
    // The first instruction's address also carries the begin banner's line 0.
    const bool first = label == "L00000000: ";
    const std::string at = PcodeAddress(address);
    // A blank line and the offset line go above the instruction. "Description:" and the numbered
    // lines go below it, and empty lines are skipped, so the numbers can have gaps.
    lines_.Line("    ExtLinA(" + at + "," + (first ? "1" : "0") + ",\" \");");
    lines_.Line("    ExtLinA(" + at + "," + (first ? "2" : "1") + "," + IdcString("Procedure Offset " + label) + ");");
    lines_.Line("    ExtLinB(" + at + ",0,\"Description:\");");
    // lines is read at indexes 1 through kCount inclusive; index 0 is never written.
    for (int i = 1; i <= DescriptionLines::kCount; ++i) {
        if (lines[i].empty()) continue;
        lines_.Line("    ExtLinB(" + at + "," + std::to_string(i) + "," + IdcString(Trimmed(lines[i])) + ");");
    }
}

void ScriptWriter::WriteProcedureBegin(std::uint64_t start, std::uint32_t length, std::string_view name,
                                       BannerNames names) {
    if (!lines_.Written()) return;
    // One leading underscore is dropped: "_Main" shows as "Main".
    if (!name.empty() && name.front() == '_') name.remove_prefix(1);
    const std::string path = std::string(names.Object) + ":" + std::string(ShownOwner(names)) + ":" + std::string(name);
    lines_.Line(kSeparator);
    lines_.Line("    ExtLinA(" + PcodeAddress(start) + ",0," + IdcString("---Begin " + path + "---") + ");");
    lines_.Message("Found " + EscapeFormatText(path) + " at " + ScriptAddress(start) + "\\n");
    // end is start + length, and the loops' bound is inclusive, so the byte at end is covered too.
    const std::uint64_t end = start + length;
    // The first loop undefines every byte; the second makes each one a single byte item.
    WriteByteLoop(lines_, start, end, "MakeUnkn(MemAddress,0);");
    WriteByteLoop(lines_, start, end, "MakeByte(MemAddress);");
}

void ScriptWriter::WriteProcedureEnd(std::uint64_t address, std::string_view name, BannerNames names) {
    // The plain end banner leaves the owner out: "Form1:Load".
    EndBanner(address, std::string(names.Object) + ":" + std::string(name));
}

void ScriptWriter::WriteProcedureEndWithOwner(std::uint64_t address, std::string_view name, BannerNames names) {
    // Keeps the three-part path of the begin banner, with the owner blank when it equals the
    // object.
    EndBanner(address, std::string(names.Object) + ":" + std::string(ShownOwner(names)) + ":" + std::string(name));
}

void ScriptWriter::EndBanner(std::uint64_t address, const std::string& path) {
    lines_.Line("    ExtLinA(" + PcodeAddress(address) + ",0," + IdcString("---End " + path + "---") + ");");
    lines_.Line(kSeparator);
    lines_.Line(" ");
}

}  // namespace redere6
