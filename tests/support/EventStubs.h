#pragma once

// The event table of an object with optional info and the P-code event stubs its slots name.

#include "tests/support/BuildContext.h"

namespace testsupport {

// The class event count written after a class's method table.
uint16_t ClassEventCount(const ObjectSpec& object);

// The table's entries and six dwords, all 0, then the stub slots (at least two, as for a
// class's Initialize and Terminate), then the stubs.
void WriteEventTable(BuildContext& ctx, size_t objectIndex);

}  // namespace testsupport
