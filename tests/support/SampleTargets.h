#pragma once

// Ready-made target descriptions: the bundled sample and large synthetic projects.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

// A P-code procedure body: `statements` times "LitI2_Byte n; FStI2 local", then EndProc.
std::vector<uint8_t> PcodeBody(size_t statements);

// A P-code standard EXE with a version resource, two forms, a standard module holding
// Sub Main and two Declares, and a class.
TargetSpec MakeSampleTargetSpec();

struct LargeTargetShape {
    size_t forms = 100;
    size_t modules = 200;
    size_t classes = 100;
    size_t methodsPerObject = 20;
    size_t declaresPerModule = 10;
    size_t statementsPerMethod = 8;
};

// A project of many objects, methods and Declares, for benchmarks. Sub Main is the first
// method of the first module, or the first form starts the program when there is no module.
TargetSpec MakeLargeTargetSpec(const LargeTargetShape& shape);

}  // namespace testsupport
