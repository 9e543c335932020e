#pragma once

#include <cstdint>
#include <string>

#include "pcode/PcodeContext.h"

namespace redere6 {

// The zero-terminated UTF-16 name (a member name, a string literal) at an image address, in the
// target's code page. The name ends at its terminator, at the end of the file or after
// Cursor::kMaxTextLength characters, whichever comes first: a name that runs to the end of the
// file is cut there, not lost. An address outside the file (below ImageBase among them) marks
// the context's ReadOutside and yields "".
std::string ReadNameAtAddress(PcodeContext& pcode, std::uint32_t address);

}  // namespace redere6
