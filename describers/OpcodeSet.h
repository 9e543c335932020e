#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace redere6 {

// A set of opcode bytes, written as in the describers' lists: two-digit hexadecimal opcodes and
// ranges separated by blanks, such as "06 0B 30-3C 3E 3F". A malformed list does not compile.
class OpcodeSet {
public:
    constexpr OpcodeSet() = default;

    consteval explicit OpcodeSet(std::string_view list) {
        std::size_t i = 0;
        while (i < list.size()) {
            if (list[i] == ' ') {
                ++i;
                continue;
            }
            const int first = HexPair(list, i);
            int last = first;
            i += 2;
            if (i < list.size() && list[i] == '-') {
                last = HexPair(list, i + 1);
                i += 3;
            }
            if (last < first) throw std::invalid_argument("descending opcode range");
            for (int opcode = first; opcode <= last; ++opcode) Add(static_cast<std::uint8_t>(opcode));
        }
    }

    constexpr bool Contains(std::uint8_t opcode) const { return (bits_[opcode >> 6] >> (opcode & 63)) & 1; }

private:
    constexpr void Add(std::uint8_t opcode) { bits_[opcode >> 6] |= std::uint64_t{1} << (opcode & 63); }

    static consteval int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("not an upper-case hexadecimal digit");
    }

    static consteval int HexPair(std::string_view list, std::size_t i) {
        if (i + 1 >= list.size()) throw std::invalid_argument("an opcode needs two digits");
        return HexDigit(list[i]) * 16 + HexDigit(list[i + 1]);
    }

    std::array<std::uint64_t, 4> bits_{};
};

}  // namespace redere6
