#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/PlantedEntries.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace testplant {

// The sample: two forms with pictures, a module and a class, P-code.
inline const std::vector<std::uint8_t>& SampleTarget() {
    static const std::vector<std::uint8_t> bytes = testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).bytes;
    return bytes;
}

// Objects of other names than the sample's, and enough of them, with P-code enough, that two runs
// overlap and a run yields many times in its walk.
inline const std::vector<std::uint8_t>& OtherTarget() {
    static const std::vector<std::uint8_t> bytes =
        testsupport::BuildTarget(testsupport::MakeLargeTargetSpec({.forms = 4,
                                                                   .modules = 8,
                                                                   .classes = 4,
                                                                   .methodsPerObject = 6,
                                                                   .declaresPerModule = 2,
                                                                   .statementsPerMethod = 4}))
            .bytes;
    return bytes;
}

// Writes the target's bytes as the file `path`.
inline void WriteTarget(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace testplant
