#include "describers/BlockWriter.h"

#include "pcode/CurrencyText.h"
#include "pcode/DataPool.h"
#include "pcode/FloatLiterals.h"
#include "target/model/HexText.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// Calls `each` with every '\n'-separated sentence of the text, empty ones included.
template <typename Each>
void ForEachSentence(std::string_view text, Each each) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

// The first `bytes` operand bytes of a literal, least significant first.
std::uint32_t LiteralBits(const DecodedInstruction& instruction, std::size_t bytes) {
    std::uint32_t bits = 0;
    for (std::size_t k = bytes; k-- > 0;) bits = (bits << 8) | instruction.ValueByte(k);
    return bits;
}

// The byte count N of a variable-length list: Count holds N plus 1 after an opcode byte alone,
// plus 2 after a lead byte and its opcode.
std::uint32_t ListBytes(const DecodedInstruction& instruction) {
    return instruction.Count - (instruction.Lead == 0 ? 1 : 2);
}

}  // namespace

void BlockWriter::Lines(std::string_view templates) {
    Sentences::Check(templates);
    WriteLines(templates);
}

void BlockWriter::Line(std::string_view sentence) {
    Sentences::Check(sentence);
    WriteLine(sentence);
}

void BlockWriter::BareLine(std::string_view text) {
    d_.Out.Lines[next_].assign(text);
    ++next_;
}

void BlockWriter::TextLine(std::string_view sentence) {
    d_.Out.Lines[next_].assign("    ").append(sentence);
    ++next_;
}

void BlockWriter::Datum(std::string_view sentence) {
    Sentences::Check(sentence);
    WriteDatum(sentence);
}

std::string BlockWriter::Render(std::string_view sentence) {
    Sentences::Check(sentence);
    std::string out;
    AppendRendered(out, sentence);
    return out;
}

void BlockWriter::Block(const OpcodeBlock& block) {
    for (const Sentences& group : block.Lines)
        if (!group.Empty()) WriteLines(group.Text());
    if (!block.Datum.Empty()) WriteDatum(block.Datum.Text());
}

void BlockWriter::WriteLines(std::string_view templates) {
    ForEachSentence(templates, [this](std::string_view sentence) {
        if (!sentence.empty() && sentence.front() == '@')
            Group(sentence);
        else if (sentence.empty())
            SkipLine();
        else
            WriteLine(sentence);
    });
}

void BlockWriter::WriteLine(std::string_view sentence) {
    std::string& line = d_.Out.Lines[next_];
    line.assign("    ");
    AppendRendered(line, sentence);
    ++next_;
}

void BlockWriter::WriteDatum(std::string_view sentence) {
    d_.Out.Datum.assign("    ");
    AppendRendered(d_.Out.Datum, sentence);
}

void BlockWriter::Group(std::string_view token) {
    if (token == "@Offset" || token == "@Offset2") {
        WriteLine("'Parameter 1 = 2 bytes.");
        WriteLine("'Parameter 1 is offset into memory.");
        WriteLine(token == "@Offset" ? "'Offset = &h{P1}." : "'Offset  = &h{P1}.");
    } else if (token == "@PoolIndex" || token == "@PoolIndex2") {
        WriteLine("'Parameter 1 = 2 bytes.");
        WriteLine("'Parameter 1 is index into data pool.");
        WriteLine(token == "@PoolIndex" ? "'Index = &h{P1}." : "'Index  = &h{P1}.");
    } else if (token == "@PoolSlot1") {
        WriteLine("'Data pool location = &h{pool}.");
        WriteLine("'Pointer value at index = &h{V1}.");
    } else if (token == "@PoolSlot2") {
        WriteLine("'Data pool location = &h{pool}.");
        WriteLine("'Pointer value at index = &h{V2}.");
    } else {  // @Unknown, the only other token Sentences::Check lets through
        BareLine("(unknown)");
    }
}

void BlockWriter::AppendRendered(std::string& out, std::string_view sentence) {
    std::size_t at = 0;
    while (at < sentence.size()) {
        const std::size_t open = sentence.find('{', at);
        if (open == std::string_view::npos) {
            out.append(sentence.substr(at));
            break;
        }
        out.append(sentence.substr(at, open - at));
        const std::size_t close = sentence.find('}', open);
        AppendValue(out, sentence.substr(open + 1, close - open - 1));
        at = close + 1;
    }
}

void BlockWriter::AppendValue(std::string& out, std::string_view name) {
    const DecodedInstruction& instruction = d_.Instruction;
    if (name == "P1")
        out += Hex(P1());
    else if (name == "P2")
        out += Hex(P2());
    else if (name == "W4")
        out += Hex(instruction.OperandWord(4));
    else if (name == "D0")
        out += Hex(instruction.OperandDWord(0));
    else if (name == "D2")
        out += Hex(instruction.OperandDWord(2));
    else if (name == "d1")
        out += DecimalOf(P1());
    else if (name == "d2")
        out += DecimalOf(P2());
    else if (name == "L1")
        out += LabelOf(P1());
    else if (name == "L2")
        out += LabelOf(P2());
    else if (name == "pool")
        out += Hex(PoolAddress());
    else if (name == "V1")
        out += Hex(Slot1());
    else if (name == "V2")
        out += Hex(Slot2());
    else if (name == "S1")
        out += String1();
    else if (name == "S2")
        out += String2();
    else if (name == "items")
        out += DecimalOf(static_cast<double>(ListBytes(instruction)) / 2);
    else if (name == "pops2")
        out += DecimalOf(P2() / 4.0);
    else if (name == "dims1")
        out += DecimalOf(P1() + 1.0);
    else if (name == "i1")
        out += DecimalOf(static_cast<std::int8_t>(LiteralBits(instruction, 1)));
    else if (name == "i2")
        out += DecimalOf(static_cast<std::int16_t>(LiteralBits(instruction, 2)));
    else if (name == "i4")
        out += DecimalOf(static_cast<std::int32_t>(LiteralBits(instruction, 4)));
    else if (name == "cy")
        out += CurrencyToText(instruction);
    else if (name == "r4")
        out += DecimalOf(DecodeSingle(instruction));
    else if (name == "r8")
        out += DecimalOf(DoubleFromBytes(instruction));
    else if (name == "W6")
        out += Hex(instruction.OperandWord(6));
    else if (name == "L3")
        out += LabelOf(instruction.OperandWord(4));
    else if (name == "redim")
        out += DecimalOf(2.0 * P1() + 1);
    else if (name == "dims2")
        out += DecimalOf(P2() + 1.0);
    else if (name == "vars4")
        out += DecimalOf(4.0 * instruction.OperandWord(4));
    else if (name == "VA1")
        out += Hex(Slot1() == 0 ? d_.Pcode.Model.ImageBase : Slot1());
    else
        throw std::logic_error("template value without a writer");
}

std::uint32_t BlockWriter::Slot1() {
    if (!slot1_) slot1_ = ReadDataPoolSlot(d_.Pcode, 4u * P1());
    return *slot1_;
}

std::uint32_t BlockWriter::Slot2() {
    if (!slot2_) slot2_ = ReadDataPoolSlot(d_.Pcode, 4u * P2());
    return *slot2_;
}

const std::string& BlockWriter::String1() {
    if (!string1_) string1_ = ReadUnicodeStringAt(d_.Pcode, Slot1());
    return *string1_;
}

const std::string& BlockWriter::String2() {
    if (!string2_) string2_ = ReadUnicodeStringAt(d_.Pcode, Slot2());
    return *string2_;
}

std::uint32_t BlockWriter::PoolAddress() {
    if (!pool_) pool_ = ReadDataPoolAddress(d_.Pcode);
    return *pool_;
}

BlockIndex::BlockIndex(BlockTable table) {
    for (const OpcodeBlock& block : table)
        if (!blocks_[block.Opcode]) blocks_[block.Opcode] = &block;
}

void DescribeByBlocks(OpcodeDescription& description, const BlockIndex& blocks) {
    const OpcodeBlock* block = blocks.Find(description.Instruction.Opcode);
    if (!block) {
        description.Out.Lines[1].assign("(unknown)");
        return;
    }
    ScriptItems& script = description.Out.Script;
    script.Operands = block->Script;
    if (block->Script.List) script.ListLength = static_cast<std::uint32_t>(description.Instruction.OperandBytes.size());
    BlockWriter writer(description);
    writer.Block(*block);
    if (block->Body) block->Body(writer);
}

}  // namespace redere6
