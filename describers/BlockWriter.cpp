/*
 * Fills an instruction's description, its numbered lines and its datum, by running template steps.
 * Line steps move the write target to the next line, and text and value steps append to the
 * current one. Values are read through the instruction's operands or through cached data-pool
 * reads, so each value is read once per instruction. BlockIndex plans each opcode's templates the
 * first time that opcode is asked for, and it can be shared by several threads.
 */
#include "describers/BlockWriter.h"

#include "pcode/CurrencyText.h"
#include "pcode/DataPool.h"
#include "pcode/FloatLiterals.h"
#include "target/model/HexText.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// The first `bytes` operand bytes of a literal, least significant first.
std::uint32_t LiteralBits(const DecodedInstruction& instruction, std::size_t bytes) {
    std::uint32_t bits = 0;
    // Byte k-1 goes in first and ends highest. For example, bytes 0x34, 0x12 with a count of 2
    // give 0x1234.
    for (std::size_t k = bytes; k-- > 0;) bits = (bits << 8) | instruction.ValueByte(k);
    return bits;
}

// The byte count N of a variable-length list: Count holds N plus 1 after an opcode byte alone,
// plus 2 after a lead byte and its opcode.
std::uint32_t ListBytes(const DecodedInstruction& instruction) {
    // For example, a Count of 7 with no lead gives 6 list bytes.
    return instruction.Count - (instruction.Lead == 0 ? 1 : 2);
}

}  // namespace

// Does each step of a template as it is read.
class BlockWriter::StepWriter final : public TemplateStepTaker {
public:
    StepWriter(BlockWriter& writer, std::string* out) : writer_(writer), out_(out) {}
    // Step may point out_ at a new line, and because out_ is a member, the text that follows goes
    // to that line.
    void Take(const TemplateStep& step) override { writer_.Step(step, out_); }

private:
    BlockWriter& writer_;
    std::string* out_;
};

void BlockWriter::Lines(std::string_view templates) {
    Sentences::Check(templates);
    WriteLines(templates);
}

void BlockWriter::Line(std::string_view sentence) {
    Sentences::Check(sentence);
    // The line number is used and next_ is advanced before the sentence is written, so the line
    // always gets the blanks, even when the sentence is empty.
    std::string& line = d_.Out.Lines[next_];
    ++next_;
    line.assign(kLineBlanks);
    WriteSentence(sentence, line);
}

void BlockWriter::BareLine(std::string_view text) {
    // The line starts with no blanks, and it does not become the target for any text that follows.
    d_.Out.Lines[next_].assign(text);
    ++next_;
}

void BlockWriter::Datum(std::string_view sentence) {
    Sentences::Check(sentence);
    d_.Out.Datum.assign(kLineBlanks);
    WriteSentence(sentence, d_.Out.Datum);
}

std::string BlockWriter::Render(std::string_view sentence) {
    Sentences::Check(sentence);
    std::string out;
    WriteSentence(sentence, out);
    return out;
}

void BlockWriter::Block(const OpcodeBlock& block) {
    for (const Sentences& group : block.Lines)
        if (!group.Empty()) WriteLines(group.Text());
    if (!block.Datum.Empty()) {
        d_.Out.Datum.assign(kLineBlanks);
        WriteSentence(block.Datum.Text(), d_.Out.Datum);
    }
}

void BlockWriter::Planned(const TemplatePlan& lines, const TemplatePlan* datum) {
    // With no target at first, the plan must begin with a Line step before any Text or Value step.
    Write(lines, nullptr);
    if (datum) WriteDatum(*datum);
}

void BlockWriter::Write(const TemplatePlan& plan, std::string* out) {
    for (const TemplateStep& step : plan) Step(step, out);
}

void BlockWriter::Step(const TemplateStep& step, std::string*& out) {
    switch (step.What) {
        case TemplateStep::Kind::Line:
            // The line's opening text replaces whatever the line held, and every step after it
            // appends to this line.
            out = &d_.Out.Lines[next_];
            ++next_;
            out->assign(step.Text);
            break;
        case TemplateStep::Kind::Text: out->append(step.Text); break;
        case TemplateStep::Kind::Value: AppendValue(*out, step.Value); break;
        // Neither of these moves out, so text that comes after them still goes to the earlier
        // line.
        case TemplateStep::Kind::SkipLine: SkipLine(); break;
        case TemplateStep::Kind::BareLine: BareLine(step.Text); break;
    }
}

void BlockWriter::WriteLines(std::string_view templates) {
    StepWriter writer(*this, nullptr);
    ReadLineSteps(templates, writer);
}

void BlockWriter::WriteSentence(std::string_view sentence, std::string& out) {
    StepWriter writer(*this, &out);
    ReadSentenceSteps(sentence, writer);
}

void BlockWriter::WriteDatum(const TemplatePlan& plan) {
    // The datum is reset to the blanks, so the plan appends after them.
    d_.Out.Datum.assign(kLineBlanks);
    Write(plan, &d_.Out.Datum);
}

void BlockWriter::AppendValue(std::string& out, std::uint8_t value) {
    const DecodedInstruction& instruction = d_.Instruction;
    switch (value) {
        case TemplateValueIndex("P1"): AppendHex(out, P1()); break;
        case TemplateValueIndex("P2"): AppendHex(out, P2()); break;
        case TemplateValueIndex("W4"): AppendHex(out, instruction.OperandWord(4)); break;
        case TemplateValueIndex("D0"): AppendHex(out, instruction.OperandDWord(0)); break;
        case TemplateValueIndex("D2"): AppendHex(out, instruction.OperandDWord(2)); break;
        case TemplateValueIndex("d1"): AppendDecimal(out, P1()); break;
        case TemplateValueIndex("d2"): AppendDecimal(out, P2()); break;
        case TemplateValueIndex("L1"): AppendLabel(out, P1()); break;
        case TemplateValueIndex("L2"): AppendLabel(out, P2()); break;
        case TemplateValueIndex("pool"): AppendHex(out, PoolAddress()); break;
        case TemplateValueIndex("V1"): AppendHex(out, Slot1()); break;
        case TemplateValueIndex("V2"): AppendHex(out, Slot2()); break;
        case TemplateValueIndex("S1"): out += String1(); break;
        case TemplateValueIndex("S2"): out += String2(); break;
        // This is half the list's byte count. For example, 6 bytes give 3.
        case TemplateValueIndex("items"): out += DecimalOf(static_cast<double>(ListBytes(instruction)) / 2); break;
        // For example, a P2 of 12 gives 3.
        case TemplateValueIndex("pops2"): out += DecimalOf(P2() / 4.0); break;
        case TemplateValueIndex("dims1"): AppendDecimal(out, P1() + 1); break;
        // The literal bytes are read as signed numbers, so a single 0xFF byte gives -1.
        case TemplateValueIndex("i1"): AppendDecimal(out, static_cast<std::int8_t>(LiteralBits(instruction, 1))); break;
        case TemplateValueIndex("i2"):
            AppendDecimal(out, static_cast<std::int16_t>(LiteralBits(instruction, 2)));
            break;
        case TemplateValueIndex("i4"):
            AppendDecimal(out, static_cast<std::int32_t>(LiteralBits(instruction, 4)));
            break;
        case TemplateValueIndex("cy"): out += CurrencyToText(instruction); break;
        case TemplateValueIndex("r4"): out += DecimalOf(DecodeSingle(instruction)); break;
        case TemplateValueIndex("r8"): out += DecimalOf(DoubleFromBytes(instruction)); break;
        case TemplateValueIndex("W6"): AppendHex(out, instruction.OperandWord(6)); break;
        case TemplateValueIndex("L3"): AppendLabel(out, instruction.OperandWord(4)); break;
        // For example, a P1 of 2 gives 5.
        case TemplateValueIndex("redim"): AppendDecimal(out, 2 * P1() + 1); break;
        case TemplateValueIndex("dims2"): AppendDecimal(out, P2() + 1); break;
        case TemplateValueIndex("vars4"): AppendDecimal(out, 4 * instruction.OperandWord(4)); break;
        // A slot of 0 is shown as the image base instead.
        case TemplateValueIndex("VA1"): AppendHex(out, Slot1() == 0 ? d_.Pcode.Model.ImageBase : Slot1()); break;
        // Reaching this means a template names a value index that has no case here.
        default: throw std::logic_error("template value without a writer");
    }
}

std::uint32_t BlockWriter::Slot1() {
    // The read happens on the first use only. It passes 4 times the parameter, so a P1 of 3 gives
    // 12.
    if (!slot1_) slot1_ = ReadDataPoolSlot(d_.Pcode, 4u * P1());
    return *slot1_;
}

std::uint32_t BlockWriter::Slot2() {
    if (!slot2_) slot2_ = ReadDataPoolSlot(d_.Pcode, 4u * P2());
    return *slot2_;
}

const std::string& BlockWriter::String1() {
    // This reads Slot1 first, which may itself read the slot, and then caches the string for later
    // calls.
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
    // When several blocks share an opcode, only the first in the table is indexed.
    for (const OpcodeBlock& block : table)
        if (!blocks_[block.Opcode]) blocks_[block.Opcode] = &block;
}

const PlannedBlock* BlockIndex::FindPlanned(std::uint8_t opcode) const {
    const OpcodeBlock* block = blocks_[opcode];
    if (!block) return nullptr;
    // This is the fast path, taken without call_once. The acquire load pairs with the release
    // store below, so a thread that sees the pointer also sees the finished plan.
    if (const PlannedBlock* made = planned_[opcode].load(std::memory_order_acquire)) return made;
    // Only one thread builds the plan, and the others wait until call_once returns, after which
    // plans_[opcode] is set.
    std::call_once(planOnce_[opcode], [&] {
        auto planned = std::make_unique<PlannedBlock>();
        for (const Sentences& group : block->Lines) {
            if (group.Empty()) continue;
            const TemplatePlan lines = PlanLines(group.Text());
            planned->Lines.insert(planned->Lines.end(), lines.begin(), lines.end());
        }
        // Runs once all the groups' steps have been joined into one plan.
        JoinLineOpenings(planned->Lines, planned->Openings);
        planned->HasDatum = !block->Datum.Empty();
        if (planned->HasDatum) planned->Datum = PlanSentence(block->Datum.Text());
        plans_[opcode] = std::move(planned);
        planned_[opcode].store(plans_[opcode].get(), std::memory_order_release);
    });
    return plans_[opcode].get();
}

void DescribeByBlocks(OpcodeDescription& description, const BlockIndex& blocks) {
    const OpcodeBlock* block = blocks.Find(description.Instruction.Opcode);
    if (!block) {
        description.Out.Lines[1].assign("(unknown)");
        return;
    }
    ScriptItems& script = description.Out.Script;
    script.Operands = block->Script;
    // A list operand's length is the operand byte count.
    if (block->Script.List) script.ListLength = static_cast<std::uint32_t>(description.Instruction.OperandBytes.size());
    // This plan is never null here, because the block was found above.
    const PlannedBlock& planned = *blocks.FindPlanned(description.Instruction.Opcode);
    BlockWriter writer(description);
    writer.Planned(planned.Lines, planned.HasDatum ? &planned.Datum : nullptr);
    // The body runs after the planned lines, so its own lines carry on from the writer's next line
    // number.
    if (block->Body) block->Body(writer);
}

}  // namespace redere6
