#pragma once

// The VS_VERSIONINFO block: the fixed file information, then the VarFileInfo and StringFileInfo
// blocks in the order the description gives. In the VB6 layout (VarFileInfo first, an eight-digit
// table key) the first String entry starts 220 bytes in.

#include <cstdint>
#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

std::vector<uint8_t> VersionResourceBlock(const VersionInfo& version);
// Where the first String entry lies in that block.
uint32_t FirstVersionStringOffset(const VersionInfo& version);

}  // namespace testsupport
