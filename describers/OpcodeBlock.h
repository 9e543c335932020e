#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "describers/ScriptOperands.h"

namespace redere6 {

class BlockWriter;

// The names a sentence template may hold between braces; BlockWriter gives each its value.
inline constexpr std::string_view kTemplateValues[] = {
    "P1",     // hex of operand word 0 (Parameter 1)
    "P2",     // hex of operand word 2 (Parameter 2)
    "W4",     // hex of operand word 4
    "D0",     // hex of operand double word 0
    "D2",     // hex of operand double word 2
    "d1",     // decimal of Parameter 1
    "d2",     // decimal of Parameter 2
    "L1",     // label of Parameter 1 as a code offset ("L00000012")
    "L2",     // label of Parameter 2 as a code offset
    "pool",   // hex of the data pool's address
    "V1",     // hex of the data-pool slot Parameter 1 indexes
    "V2",     // hex of the data-pool slot Parameter 2 indexes
    "S1",     // the string at the address in slot Parameter 1
    "S2",     // the string at the address in slot Parameter 2
    "items",  // decimal of the number of 2-byte items of a variable-length list
    "pops2",  // decimal of Parameter 2 / 4, a count of stack pops
    "dims1",  // decimal of Parameter 1 + 1: an array's dimensions and its descriptor, popped
    "i1",     // decimal of the literal in operand byte 0, a signed byte
    "i2",     // decimal of the literal in operand bytes 0 to 1, a signed 16-bit number
    "i4",     // decimal of the literal in operand bytes 0 to 3, a signed 32-bit number
    "cy",     // the Currency literal in operand bytes 0 to 7 (".0000" for 0)
    "r4",     // decimal of the single in operand bytes 0 to 3, rounded to six decimals
    "r8",     // decimal of the double in operand bytes 0 to 7; infinity and NaN fail
    "W6",     // hex of operand word 6
    "L3",     // label of Parameter 3 (operand word 4) as a code offset
    "redim",  // decimal of Parameter 1 x 2 + 1: a ReDim's pops, two bounds a dimension and the array
    "dims2",  // decimal of Parameter 2 + 1: an array's dimensions and its storage address, popped
    "vars4",  // decimal of 4 x operand word 4: the stack pops of that many 16-byte Variants
    "VA1",    // hex of the image address in the slot Parameter 1 indexes, ImageBase for an empty slot
};

// Description lines as data: sentences separated by '\n', each a line of its own after the lines
// before it. A sentence may hold values by name between braces ("'Offset = &h{P1}."); an empty
// sentence leaves its line number empty. A sentence that is one of these tokens stands for a
// group of lines:
//   @Offset      "'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h{P1}."
//   @Offset2     the same with "'Offset  = &h{P1}." (two blanks)
//   @PoolIndex   "'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h{P1}."
//   @PoolIndex2  the same with "'Index  = &h{P1}." (two blanks)
//   @PoolSlot1   "'Data pool location = &h{pool}.", "'Pointer value at index = &h{V1}."
//   @PoolSlot2   the same for slot Parameter 2
//   @Unknown     the bare text "(unknown)", without blanks or apostrophe
// A template that names an unknown value or token, or leaves a brace open, does not compile.
class Sentences {
public:
    constexpr Sentences() = default;

    consteval Sentences(const char* text) : text_(text) { Check(text_); }

    constexpr std::string_view Text() const { return text_; }
    constexpr bool Empty() const { return text_.empty(); }

    // Throws std::invalid_argument for a malformed template (at compile time for a literal).
    static constexpr void Check(std::string_view text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            CheckSentence(text.substr(start, end - start));
            start = end + 1;
        }
    }

private:
    static constexpr bool IsToken(std::string_view sentence) {
        constexpr std::string_view tokens[] = {"@Offset",    "@Offset2",   "@PoolIndex", "@PoolIndex2",
                                               "@PoolSlot1", "@PoolSlot2", "@Unknown"};
        for (std::string_view token : tokens)
            if (sentence == token) return true;
        return false;
    }

    static constexpr bool IsValueName(std::string_view name) {
        for (std::string_view known : kTemplateValues)
            if (name == known) return true;
        return false;
    }

    static constexpr void CheckSentence(std::string_view sentence) {
        if (!sentence.empty() && sentence.front() == '@') {
            if (!IsToken(sentence)) throw std::invalid_argument("unknown line group");
            return;
        }
        std::size_t at = 0;
        while ((at = sentence.find('{', at)) != std::string_view::npos) {
            const std::size_t close = sentence.find('}', at);
            if (close == std::string_view::npos) throw std::invalid_argument("unclosed value name");
            if (!IsValueName(sentence.substr(at + 1, close - at - 1)))
                throw std::invalid_argument("unknown value name");
            at = close + 1;
        }
    }

    std::string_view text_;
};

// Code for what a table cannot say: run after the block's lines, it adds lines, sets the datum or
// the decoding state, or replaces what the block wrote.
using BlockBody = void (*)(BlockWriter&);

// One opcode's description: its script operand items, its lines after line 1 (groups of
// sentences in order, so that lines a family shares are a group of their own and the opcode's own
// another), its datum and, where logic decides the text, a body.
struct OpcodeBlock {
    std::uint8_t Opcode = 0;
    ScriptOperands Script;
    std::array<Sentences, 4> Lines{};
    Sentences Datum;
    BlockBody Body = nullptr;
};

using BlockTable = std::span<const OpcodeBlock>;

}  // namespace redere6
