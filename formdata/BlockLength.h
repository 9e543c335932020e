#pragma once

#include <cstdint>

namespace redere6 {

// The length dword of a control block header: bit 31 marks a control-array member, whose header
// carries its Index; the low 31 bits count the block's bytes from the length's first byte up to
// and including the 255 that ends its property stream. Real programs set bit 31 on exactly the
// members of control arrays.
inline constexpr std::uint32_t kArrayMemberBit = 0x80000000u;

constexpr bool IsArrayMember(std::uint32_t length) { return (length & kArrayMemberBit) != 0; }
constexpr std::uint32_t BlockBytes(std::uint32_t length) { return length & ~kArrayMemberBit; }

}  // namespace redere6
