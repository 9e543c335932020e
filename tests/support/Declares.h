#pragma once

// Declared DLL routines (names, records, call stubs) and the external table that lists them.

#include "tests/support/BuildContext.h"

namespace testsupport {

void WriteDeclares(BuildContext& ctx);
void WriteExternalTable(BuildContext& ctx);

}  // namespace testsupport
