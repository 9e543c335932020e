/*
 * Reads a decoded instruction's operand entries under two bound rules. Operand allows entries up
 * to Count and reads missing bytes as 0, while ValueByte requires the byte to be present.
 */
#include "pcode/DecodedInstruction.h"

#include "pcode/DescriptionFailure.h"
#include "pcode/OpcodeTables.h"

namespace redere6 {

std::string_view DecodedInstruction::Mnemonic() const { return Row ? Row->Mnemonic : std::string_view(); }

std::uint8_t DecodedInstruction::Operand(std::size_t k) const {
    if (k > Count) throw DescriptionFailure("operand " + std::to_string(k) + " lies past the instruction");
    return k < OperandBytes.size() ? OperandBytes[k] : 0;
}

// A word or double word whose entries the instruction holds is read at once.
std::uint16_t DecodedInstruction::OperandWord(std::size_t k) const {
    // The direct read runs only when both bytes exist and Operand could not throw. Otherwise each
    // byte goes through Operand, so an instruction cut short with Count 2 and the single operand
    // byte x reads word 0 as x.
    if (k + 2 <= OperandBytes.size() && k + 1 <= Count)
        return static_cast<std::uint16_t>(OperandBytes[k] | OperandBytes[k + 1] << 8);
    return static_cast<std::uint16_t>(Operand(k) | (Operand(k + 1) << 8));
}

std::uint32_t DecodedInstruction::OperandDWord(std::size_t k) const {
    if (k + 4 <= OperandBytes.size() && k + 3 <= Count)
        return static_cast<std::uint32_t>(OperandBytes[k]) | static_cast<std::uint32_t>(OperandBytes[k + 1]) << 8 |
               static_cast<std::uint32_t>(OperandBytes[k + 2]) << 16 |
               static_cast<std::uint32_t>(OperandBytes[k + 3]) << 24;
    // Falls back to two words so the same zero fill and bound checks apply.
    return static_cast<std::uint32_t>(OperandWord(k)) | (static_cast<std::uint32_t>(OperandWord(k + 2)) << 16);
}

std::uint8_t DecodedInstruction::ValueByte(std::size_t k) const {
    if (k >= OperandBytes.size()) throw DescriptionFailure("the literal lacks operand byte " + std::to_string(k));
    return OperandBytes[k];
}

}  // namespace redere6
