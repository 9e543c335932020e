#pragma once

// What a procedure's descriptor and code say of its return value where its exits cannot tell: a
// standard module's Function ends with the same plain EndProc as a Sub. Each read is checked
// against the file; a descriptor outside it, or one whose fields disagree, says nothing.

#include <cstdint>

#include "target/model/Offsets.h"
#include "target/model/TargetView.h"

namespace redere6 {

// Frame offsets of the return slot: locals begin right below -0x84, so a returned value takes the
// first slot, 4 bytes (a Long, String, object or array) or 16 (a Variant).
inline constexpr std::int16_t kReturnSlot = -0x88;
inline constexpr std::int16_t kVariantReturnSlot = -0x94;

// True when the descriptor's flags hand the first local of its clean-up table back to the caller
// and that local is a return slot: a String, object or array at -0x88, a Variant at -0x94.
bool DescriptorHandsBackItsFirstLocal(const TargetView& file, FileOffset descriptor);

// True when the procedure has a frame of at least 4 bytes and every instruction that names frame
// offset -0x88 stores a 4-byte value there (FStR4), at least one doing so: a Long function whose
// value nobody reads. A heuristic for standard modules only: elsewhere a Sub whose first local is
// a Long that is only assigned has the same bytes. `decodeAllowance` counts down the bytes this
// may still decode; a procedure longer than what is left says nothing.
bool ReturnSlotOnlyStored(const TargetView& file, FileOffset descriptor, std::uint64_t& decodeAllowance);

}  // namespace redere6
