#pragma once

// Builds an opcode table from the keyed rows of its pcode/tables/*.def file:
//
//   constexpr KeyedOpcode kKeyed[] = {
//   #include "pcode/tables/OneByte.def"
//   };
//   static_assert(FirstKeyOutOfPlace(kKeyed) == 256);
//   constexpr auto kRows = RowsOf(kKeyed);

#include <array>
#include <cstddef>

#include "pcode/OpcodeTables.h"

namespace redere6 {

// An opcode row with the opcode byte it stands for.
struct KeyedOpcode {
    int Key;
    OpcodeEntry Row;
};

#define REDERE6_OPCODE(key, length, mnemonic, description) KeyedOpcode{key, {length, mnemonic, description}},
#define REDERE6_UNUSED(key) KeyedOpcode{key, kUnusedOpcode},

// The first index whose row is not keyed by that index, or that lies past 255; 256 when the rows
// are keyed 0 to 255 in order, each once.
template <std::size_t N>
constexpr std::size_t FirstKeyOutOfPlace(const KeyedOpcode (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (i >= 256 || rows[i].Key != static_cast<int>(i)) return i;
    return N;
}

template <std::size_t N>
constexpr std::array<OpcodeEntry, 256> RowsOf(const KeyedOpcode (&rows)[N]) {
    static_assert(N == 256, "an opcode table has a row for every byte");
    std::array<OpcodeEntry, 256> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = rows[i].Row;
    return out;
}

}  // namespace redere6
