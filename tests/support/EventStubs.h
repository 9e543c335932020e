#pragma once

// The event table of an object with optional info and the P-code event stubs its slots name.

#include "tests/support/BuildContext.h"

namespace testsupport {

// The class event count written after a class's method table.
uint16_t ClassEventCount(const ObjectSpec& object);

// The table's entries and six dwords, all 0, then the stub slots (at least two, as for a
// class's Initialize and Terminate), then the stubs.
void WriteEventTable(BuildContext& ctx, size_t objectIndex);

// A form object's control records, then its event-sink table (eventCount non-zero dwords, one
// record per sink, a record with info address 0), then the stubs its handler slots point to.
void WriteSinkTable(BuildContext& ctx, size_t objectIndex);

// True when the handler's slot points to a stub that the builder writes.
bool HasStub(const HandlerSpec& handler);

// The address a handler slot of kind OutsideFile holds: past the end of any file built here.
inline constexpr uint32_t kAddressOutsideFile = 0x10000000;

}  // namespace testsupport
