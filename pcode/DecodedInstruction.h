#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace redere6 {

struct OpcodeEntry;

// One P-code instruction as the decoder split it off: the instruction being described is
// `CurrentOpcode` of the run's P-code state.
struct DecodedInstruction {
    std::uint8_t Lead = 0;    // 0 for a one-byte instruction, else the lead byte FB to FF
    std::uint8_t Opcode = 0;  // for a lead-byte instruction the byte after the lead
    // Null when the code ends right after the lead byte.
    const OpcodeEntry* Row = nullptr;
    // The length figure the describers count with: a fixed row's Length; for a variable-length
    // row the byte count N plus 1 (one-byte) or plus 2 (lead byte).
    std::uint32_t Count = 0;
    // The whole instruction in bytes, lead byte and count word included.
    std::uint32_t Length = 0;
    // False when the instruction's bytes run past the procedure or the file; its missing bytes
    // then count as 0 and OperandBytes holds only those present.
    bool Whole = true;
    // The operand bytes behind the opcode (for a variable-length row the N counted bytes, not
    // the count word); a view into the target image.
    std::span<const std::uint8_t> OperandBytes;
    // The instruction's offset from the procedure's first P-code byte.
    std::uint64_t Offset = 0;

    std::string_view Mnemonic() const;

    // Operand entry k as the describers read it: entries 0 to Count exist, those past the
    // operand bytes read as 0; an entry past Count is a DescriptionFailure.
    std::uint8_t Operand(std::size_t k) const;
    // The little-endian word of entries k and k + 1.
    std::uint16_t OperandWord(std::size_t k) const;
    // The little-endian double word of entries k to k + 3.
    std::uint32_t OperandDWord(std::size_t k) const;
    // Operand byte k of a literal value: a DescriptionFailure unless the instruction holds it.
    std::uint8_t ValueByte(std::size_t k) const;
};

}  // namespace redere6
