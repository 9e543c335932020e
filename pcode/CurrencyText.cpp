/*
 * Formats an instruction's Currency literal as decimal text.
 */
#include "pcode/CurrencyText.h"

#include <cstdint>

namespace redere6 {

std::string CurrencyToText(const DecodedInstruction& instruction, std::size_t first) {
    std::uint64_t value = 0;
    for (std::size_t k = 8; k-- > 0;) value = (value << 8) | instruction.ValueByte(first + k);
    const bool negative = (value >> 63) != 0;
    std::string digits = std::to_string(negative ? ~value + 1 : value);
    // Pads to four digits so the last four are always the decimals. A value of 5 becomes "0005"
    // and prints ".0005".
    if (digits.size() < 4) digits = std::string(4 - digits.size(), '0') + digits;
    std::string text = negative ? "-" : "";
    text.append(digits, 0, digits.size() - 4).append(".").append(digits, digits.size() - 4);
    return text;
}

}  // namespace redere6
