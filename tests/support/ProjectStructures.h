#pragma once

// The project-level structures: the entry stub, the COM registration data, the VB header
// with its texts, ProjectInfo, the object table and the external component table.

#include "tests/support/BuildContext.h"

namespace testsupport {

void WriteEntryStub(BuildContext& ctx);
void WriteComRegistration(BuildContext& ctx);
void WriteVbHeader(BuildContext& ctx);
void WriteProjectInfo(BuildContext& ctx);
void WriteObjectTable(BuildContext& ctx);
void WriteComponentTable(BuildContext& ctx);

inline constexpr uint32_t kVbHeaderTextsOffset = 120;
inline constexpr uint32_t kProjectInfoDataSizeOffset = 20;

}  // namespace testsupport
