#pragma once

// The resource section: the three-level resource tree (type, name, language), the names of
// named types, then the data, the version resource first.

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

struct ResourceSectionImage {
    std::vector<uint8_t> bytes;
    std::optional<uint32_t> versionOffset;  // from the section's start
};

ResourceSectionImage BuildResourceSection(const TargetSpec& spec, uint32_t sectionRva);

}  // namespace testsupport
