#pragma once

// The decoder's answer for one instruction as one line of text, the format of the golden
// tests/data/decoder/*.out files:
//
//   FE 95 02 00 0A: length=6 count=4 lead=FE opcode=95 mnemonic=OnGosub operands=[0A] cut
//
// length: the whole instruction in bytes; count: the describers' length figure; lead: the lead
// byte or --; opcode: the opcode byte or -- (a lead byte without its opcode); mnemonic: the row's,
// or - without a row; operands: the operand bytes present; whole, or cut when the instruction
// runs past the bytes given.

#include <cstdint>
#include <span>
#include <string>

namespace probe {

std::string DecoderLine(std::span<const std::uint8_t> code);

}  // namespace probe
