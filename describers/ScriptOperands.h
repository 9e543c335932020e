#pragma once

#include <array>
#include <cstdint>

namespace redere6 {

// The operand items an instruction gives the script: up to four operands of 1, 2, 4 or 8 bytes,
// or one list of 2-byte items behind a count word.
struct ScriptOperands {
    std::uint8_t Count = 0;
    std::array<std::uint8_t, 4> Sizes{};
    bool List = false;
};

inline constexpr ScriptOperands kNoOperands{};
inline constexpr ScriptOperands kOperandList{0, {}, true};
constexpr ScriptOperands Operands(std::uint8_t size) { return {1, {size}, false}; }
constexpr ScriptOperands Operands(std::uint8_t first, std::uint8_t second) { return {2, {first, second}, false}; }
constexpr ScriptOperands Operands(std::uint8_t first, std::uint8_t second, std::uint8_t third) {
    return {3, {first, second, third}, false};
}
constexpr ScriptOperands Operands(std::uint8_t first, std::uint8_t second, std::uint8_t third, std::uint8_t fourth) {
    return {4, {first, second, third, fourth}, false};
}

}  // namespace redere6
