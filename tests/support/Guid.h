#pragma once

#include <string_view>

#include "tests/support/TargetDescription.h"

namespace testsupport {

// A GUID that depends only on the seed, so that builds are reproducible.
Guid DeterministicGuid(std::string_view seed);

}  // namespace testsupport
