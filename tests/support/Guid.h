#pragma once

#include <string_view>

#include "tests/support/TargetDescription.h"

namespace testsupport {

// A GUID that depends only on the seed, so that builds are reproducible.
Guid DeterministicGuid(std::string_view seed);

// The 16 bytes a GUID text stands for, in the text form the analyser writes
// ("33AD4ED1-6699-11CF-B70C00AA0060D393": three little-endian fields, then eight bytes in order).
Guid GuidOfText(std::string_view text);

}  // namespace testsupport
