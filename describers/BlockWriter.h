#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "describers/OpcodeBlock.h"
#include "describers/OpcodeDescription.h"
#include "describers/TemplatePlan.h"

namespace redere6 {

// Writes an instruction's lines after line 1 and its datum from sentence templates (see
// Sentences), numbering the lines from 2 on, and gives bodies the values the templates name.
// Values read from the target (data-pool slots, strings) are read once per instruction. Every
// template is written by the steps of its plan: a block's were planned once, with its index.
class BlockWriter {
public:
    explicit BlockWriter(OpcodeDescription& description) : d_(description) {}

    OpcodeDescription& Description() { return d_; }
    PcodeContext& Pcode() { return d_.Pcode; }
    const DecodedInstruction& Instruction() const { return d_.Instruction; }

    // Each sentence of the templates as the next line; a group token as its lines.
    void Lines(std::string_view templates);
    // One sentence template as the next line.
    void Line(std::string_view sentence);
    // A text as the next line, without the four blanks.
    void BareLine(std::string_view text);
    // A finished sentence as the next line, after the four blanks: for text from the target,
    // which is never read as a template. The sentence's pieces are joined in the line itself.
    template <typename... Pieces>
    void TextLine(const Pieces&... pieces) {
        std::string& line = d_.Out.Lines[next_];
        ++next_;
        line.assign(kLineBlanks);
        (line.append(std::string_view(pieces)), ...);
    }
    // A finished sentence as the datum, after the four blanks, joined as TextLine joins a line.
    template <typename... Pieces>
    void TextDatum(const Pieces&... pieces) {
        d_.Out.Datum.assign(kLineBlanks);
        (d_.Out.Datum.append(std::string_view(pieces)), ...);
    }
    // Leaves the next line number empty.
    void SkipLine() { ++next_; }
    // The number the next line gets.
    int NextLine() const { return next_; }
    void SetNextLine(int number) { next_ = number; }

    void Datum(std::string_view sentence);
    // The template with its values filled in.
    std::string Render(std::string_view sentence);
    // The block's lines and datum; its templates were checked when they compiled.
    void Block(const OpcodeBlock& block);
    // Lines, then a datum when `datum` is not null, by steps already planned.
    void Planned(const TemplatePlan& lines, const TemplatePlan* datum);

    std::uint16_t P1() const { return d_.Instruction.OperandWord(0); }
    std::uint16_t P2() const { return d_.Instruction.OperandWord(2); }
    // The data-pool slot that Parameter 1 or 2 indexes.
    std::uint32_t Slot1();
    std::uint32_t Slot2();
    // The string at the address in slot Parameter 1 or 2.
    const std::string& String1();
    const std::string& String2();
    // The image address of the data pool being walked.
    std::uint32_t PoolAddress();

private:
    class StepWriter;

    // Walks the steps; texts and values go to `out` until a step starts a line.
    void Write(const TemplatePlan& plan, std::string* out);
    void WriteDatum(const TemplatePlan& plan);
    // Does one step; a step that starts a line points `out` at the line.
    void Step(const TemplateStep& step, std::string*& out);
    // Writes the steps of a template as they are read, for a body's own templates.
    void WriteLines(std::string_view templates);
    void WriteSentence(std::string_view sentence, std::string& out);
    void AppendValue(std::string& out, std::uint8_t value);

    OpcodeDescription& d_;
    int next_ = 2;
    std::optional<std::uint32_t> slot1_, slot2_, pool_;
    std::optional<std::string> string1_, string2_;
};

// A block's lines and datum planned.
struct PlannedBlock {
    TemplatePlan Lines;
    // The line openings the plan of its lines joined.
    std::deque<std::string> Openings;
    TemplatePlan Datum;
    bool HasDatum = false;
};

// The blocks of a table by opcode, so that finding an instruction's block is one look-up; the
// first block of an opcode holds. A block's templates are planned here once, when an instruction
// first asks for them, so that a run plans only the opcodes its code holds; runs of several
// threads share the index.
class BlockIndex {
public:
    explicit BlockIndex(BlockTable table);
    const OpcodeBlock* Find(std::uint8_t opcode) const { return blocks_[opcode]; }
    // The plan of the opcode's block; null without a block.
    const PlannedBlock* FindPlanned(std::uint8_t opcode) const;

private:
    std::array<const OpcodeBlock*, 256> blocks_{};
    mutable std::array<std::unique_ptr<const PlannedBlock>, 256> plans_;
    mutable std::array<std::once_flag, 256> planOnce_;
    // The plans made, for finding one without entering call_once: every instruction asks.
    mutable std::array<std::atomic<const PlannedBlock*>, 256> planned_{};
};

// Describes an instruction by the block of its opcode: the script operand items, the lines and
// datum, then the body. An opcode without a block gets the bare line 1 "(unknown)" in place of
// its row's description.
void DescribeByBlocks(OpcodeDescription& description, const BlockIndex& blocks);
inline void DescribeByBlocks(OpcodeDescription& description, BlockTable table) {
    DescribeByBlocks(description, BlockIndex(table));
}

}  // namespace redere6
