#pragma once

#include <cstdint>
#include <string>

#include "pcode/PcodeContext.h"

namespace redere6 {

// The most bytes of text a name read at a target address takes: 32768 UTF-16 units.
inline constexpr std::uint32_t kMaxTargetNameBytes = 0x10000;

// The UTF-16 name at an image address (a member name a data-pool slot points to), in the
// target's code page. The name ends at its terminator, at the file's end (a last odd byte is
// dropped) or after kMaxTargetNameBytes bytes, whichever comes first: none of these is a failure.
// An address below ImageBase, or one at or past the file's end, marks ReadOutside and yields "".
std::string ReadTargetName(PcodeContext& pcode, std::uint32_t address);

}  // namespace redere6
