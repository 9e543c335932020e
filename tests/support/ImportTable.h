#pragma once

// The import address table with its jump thunks (at the start of the code section) and the
// import directory with its lookup tables and names (at its end), as VB6 places them.

#include "tests/support/BuildContext.h"

namespace testsupport {

void WriteImportAddressTable(BuildContext& ctx);
void WriteImportDirectory(BuildContext& ctx);
uint32_t ImportDirectorySize(const BuildContext& ctx);

}  // namespace testsupport
