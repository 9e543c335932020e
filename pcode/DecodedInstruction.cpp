#include "pcode/DecodedInstruction.h"

#include "pcode/DescriptionFailure.h"
#include "pcode/OpcodeTables.h"

namespace redere6 {

std::string_view DecodedInstruction::Mnemonic() const { return Row ? Row->Mnemonic : std::string_view(); }

std::uint8_t DecodedInstruction::Operand(std::size_t k) const {
    if (k > Count) throw DescriptionFailure("operand " + std::to_string(k) + " lies past the instruction");
    return k < OperandBytes.size() ? OperandBytes[k] : 0;
}

std::uint16_t DecodedInstruction::OperandWord(std::size_t k) const {
    return static_cast<std::uint16_t>(Operand(k) | (Operand(k + 1) << 8));
}

std::uint32_t DecodedInstruction::OperandDWord(std::size_t k) const {
    return static_cast<std::uint32_t>(OperandWord(k)) | (static_cast<std::uint32_t>(OperandWord(k + 2)) << 16);
}

std::uint8_t DecodedInstruction::ValueByte(std::size_t k) const {
    if (k >= OperandBytes.size()) throw DescriptionFailure("the literal lacks operand byte " + std::to_string(k));
    return OperandBytes[k];
}

}  // namespace redere6
