#pragma once

#include <cstdint>
#include <string>

#include "pcode/PcodeState.h"
#include "target/model/PeStructures.h"

namespace redere6 {

// Indexes the routines of every import record by the image address of their import-address-table
// entry, once per run after the import walk: a call stub jumps through that entry, so a call is
// named whichever record holds its library and whether the entry holds a name reference or, in a
// bound image, the routine's address. Naming a call then costs one look-up however many imports
// the target has. When several imports share one entry, the last one read that has a name gives
// it. The run time's routines are named by their own names (views into the names kept with the
// model or into the run-time library's export table); the other libraries' names are kept once
// per record.
void IndexImportSlots(PcodeState& state, const PeModel& pe);

// The name of the routine imported through the import-address-table entry at this image address:
// a run-time routine by its name, or by the run-time library's export of its ordinal; a routine of
// another library as a Declare call is named, the library in lower case without ".dll", "_", the
// routine ("user32_CallWindowProcA", "oleaut32_#2" for an import by ordinal). "" when no import
// uses the entry, or the run time exports no routine of that ordinal.
std::string ImportSlotName(const PcodeState& state, std::uint32_t slotAddress);

}  // namespace redere6
