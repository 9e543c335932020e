#pragma once

#include <cstdint>
#include <string>

#include "target/run/RunContext.h"

namespace redere6 {

// The constant area of the object being walked, and strings at image addresses. Each service
// reads away from the current position and puts it back; a read that leaves the file (an address
// below ImageBase among them) marks the reader as overrun and yields 0 or "".

// The 32-bit value at the data-pool address plus byteOffset. The pool address is read afresh from
// offset 0x34 of the ObjectInfo at ObjectInfoOffset. Leaves the value in LastReadValue.
std::uint32_t ReadDataPoolSlot(RunContext& ctx, std::uint32_t byteOffset);

// ReadDataPoolSlot minus ImageBase, or 0 when the slot holds 0. Leaves the result in LastReadValue.
std::int64_t DataPoolSlotFileOffset(RunContext& ctx, std::uint32_t byteOffset);

// The zero-terminated UTF-16 string at an image address, in the target's code page.
std::string ReadUnicodeStringAt(RunContext& ctx, std::uint32_t address);

}  // namespace redere6
