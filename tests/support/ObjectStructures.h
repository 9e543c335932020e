#pragma once

// The per-object structures: ObjectInfo with its optional info, method table and constant
// pool; the object descriptors with their method-name tables and names; the procedures.

#include "tests/support/BuildContext.h"

namespace testsupport {

void WriteObjectInfos(BuildContext& ctx);
void WriteObjectDescriptors(BuildContext& ctx);
void WriteProcedures(BuildContext& ctx);

}  // namespace testsupport
