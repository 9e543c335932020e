#pragma once

#include <cstdint>
#include <string>

#include "pcode/PcodeContext.h"

namespace redere6 {

// The GUID of the 16 bytes at a file offset in the system's one text form: 8, 4 and 4 upper-case
// hexadecimal digits of the little-endian fields, then the last eight bytes in file order, joined
// by "-" ("33AD4ED1-6699-11CF-B70C00AA0060D393"). Bytes past the end of the file mark the
// context's ReadOutside.
std::string FormatGuid(PcodeContext& pcode, FileOffset at);
// The same text in place of `text`'s, which keeps its storage.
void FormatGuid(PcodeContext& pcode, FileOffset at, std::string& text);

}  // namespace redere6
