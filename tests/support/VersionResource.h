#pragma once

// The VS_VERSIONINFO block in the VB6 layout: the fixed file information, the VarFileInfo
// block, then the StringFileInfo block, so that the first String entry starts 220 bytes in.

#include <cstdint>
#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

inline constexpr uint32_t kFirstVersionStringOffset = 220;

std::vector<uint8_t> VersionResourceBlock(const VersionInfo& version);

}  // namespace testsupport
