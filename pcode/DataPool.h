#pragma once

#include <cstdint>
#include <string>

#include "pcode/PcodeContext.h"

namespace redere6 {

// The constant area of the object being walked, and strings at image addresses. A read that
// leaves the file (an address below ImageBase among them) marks the context's ReadOutside and
// yields 0 or "".

// The image address of the data pool: offset 0x34 of the ObjectInfo being walked.
std::uint32_t ReadDataPoolAddress(PcodeContext& pcode);

// The 32-bit value at the data-pool address plus byteOffset. The pool address is read afresh from
// offset 0x34 of the ObjectInfo being walked. Leaves the value in LastReadValue.
std::uint32_t ReadDataPoolSlot(PcodeContext& pcode, std::uint32_t byteOffset);

// ReadDataPoolSlot minus ImageBase, or 0 when the slot holds 0. Leaves the result in LastReadValue.
std::int64_t DataPoolSlotFileOffset(PcodeContext& pcode, std::uint32_t byteOffset);

// The zero-terminated UTF-16 string at an image address, in the target's code page, read as
// ReadTargetName reads it: it ends at the file's end and at 64 KiB.
std::string ReadUnicodeStringAt(PcodeContext& pcode, std::uint32_t address);

}  // namespace redere6
