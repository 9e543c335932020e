#pragma once

// An optional export directory, as ActiveX DLLs have, with one stub per export.

#include "tests/support/BuildContext.h"

namespace testsupport {

void WriteExports(BuildContext& ctx);

}  // namespace testsupport
