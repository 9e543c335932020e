#pragma once

// The fixed synthetic image that the probe describes instructions against: small and laid out by
// hand, so that an operand indexing its data pool reaches each kind of thing a describer follows.
//
//   file offset  what lies there
//   0x000        zeros (a pool slot holding 0 sends a GUID read here)
//   0x100        ObjectInfo of the form frmMain, the object being walked; +0x34 the pool address
//   0x180        ObjectInfo of the module modCalls
//   0x200        a procedure descriptor: modCalls's ObjectInfo, then at +8 its P-code length
//   0x220        a Declare record: the addresses of "user32" (0x240) and "MessageBoxA" (0x250)
//   0x260        an import-address-table entry holding kRuntimeImportValue ("rtcMsgBox")
//   0x270        a vectored call stub: FF 25, the address of that entry
//   0x280        a module procedure stub: BA, the descriptor's address, B9, 4 bytes, FF E1
//   0x290        a Declare stub: A1, 4 bytes, 0B C0 74 02 FF E0 68, the Declare record's address
//   0x2A0        the interface GUID of the Label class
//   0x2C0        UTF-16 "Hello"; 0x2D0 UTF-16 "One", CR LF, "Two"
//   0x300        the data pool: the slots of ProbePoolSlots(), zeros after them
//   0x800        the instruction, followed by 0x800 zeros

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "target/run/RunContext.h"

namespace probe {

inline constexpr std::uint32_t kImageBase = 0x400000;
inline constexpr std::uint32_t kObjectInfoOffset = 0x100;
inline constexpr std::uint32_t kPoolOffset = 0x300;
inline constexpr std::uint32_t kCodeOffset = 0x800;
inline constexpr std::uint32_t kTrailingZeros = 0x800;
// The value the import-address-table entry of the vectored call holds.
inline constexpr std::uint32_t kRuntimeImportValue = 0x6A0C1F3E;

// A slot of the data pool: the value it holds and what lies there.
struct PoolSlot {
    std::uint32_t Value;
    std::string_view What;
};

// Slots 0 to 8 of the data pool, in order.
std::span<const PoolSlot> ProbePoolSlots();

// The image with `code` at kCodeOffset.
std::vector<std::uint8_t> ProbeImage(std::span<const std::uint8_t> code);

// What the run knows of the image: its base, the object being walked, the objects by name and
// the run-time import of the vectored call.
void SetProbeModel(redere6::RunContext& ctx);

}  // namespace probe
