#pragma once

#include <cstdint>
#include <span>

#include "pcode/DecodedInstruction.h"

namespace redere6 {

// True for the bytes FB to FF, which select a lead table instead of being an instruction.
constexpr bool IsLeadByte(std::uint8_t byte) { return byte >= 0xFB; }

// Splits off the instruction that begins at code[0]; `code` holds the bytes the procedure has
// left, as far as the file holds them. Fills everything but the Offset. Each instruction's length
// is computed once; when it runs past `code` the instruction is not Whole, its missing bytes count
// as 0 and its operand view holds only the bytes present. An empty `code` gives the byte 0. A lead
// byte that is the last byte of `code` is an instruction of one byte, not Whole, without opcode
// and without row.
void DecodeInstruction(std::span<const std::uint8_t> code, DecodedInstruction& out);

}  // namespace redere6
