#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace redere6 {

// The inside of an IDC string literal that reads back as the text's bytes: a double quote and a
// backslash get a backslash before them; a carriage return becomes "\n" and a line feed "\r" (the
// script's long-standing pairing, which the disassembler shows as one line break either way);
// NUL and every other byte below 32 become "\x" and two hexadecimal digits, and a hexadecimal
// digit right behind such an escape is escaped too, so that no reader takes it into the escape.
// Bytes of 127 and above stay as they are.
std::string EscapeText(std::string_view text);

// EscapeText of a target's text that goes into the format of a Message call, which reads it as
// printf does: a percent sign is doubled, so that it is shown and never taken as a conversion.
std::string EscapeFormatText(std::string_view text);

// The text as an IDC string literal: a double quote, EscapeText of the text, a double quote.
std::string IdcString(std::string_view text);

// "0x00" and the address in upper-case hexadecimal without leading zeros: the address of a
// P-code instruction or operand.
std::string PcodeAddress(std::uint64_t address);

// "0x" and the address in upper-case hexadecimal without leading zeros: every other address of
// a script call.
std::string ScriptAddress(std::uint64_t address);

}  // namespace redere6
