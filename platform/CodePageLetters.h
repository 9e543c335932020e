#pragma once

namespace redere6 {

// Whether a byte above 127, standing alone in the code page, is a letter there or part of one (a
// letter, a combining mark, a half-width katakana): read through the code page's converter and
// kept only when the converter gives the byte back. A lead byte of a double-byte code page is no
// letter alone. In a code page this system cannot convert, the bytes 0xC0-0xFF other than 0xD7 and
// 0xF7 (the letters of the Latin code pages) count as letters.
bool IsCodePageLetterByte(unsigned char byte, int codePage);

}  // namespace redere6
