#include "tests/soak/SoakSeeds.h"

#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace testsoak {

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> SyntheticSeeds() {
    using namespace testsupport;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds;
    seeds.emplace_back("sample", BuildTarget(MakeSampleTargetSpec()).bytes);

    LargeTargetShape shape;
    shape.forms = 4;
    shape.modules = 6;
    shape.classes = 3;
    shape.methodsPerObject = 5;
    seeds.emplace_back("small project", BuildTarget(MakeLargeTargetSpec(shape)).bytes);

    TargetSpec native = MakeSampleTargetSpec();
    native.pcode = false;
    native.version.reset();
    seeds.emplace_back("native without version", BuildTarget(native).bytes);
    return seeds;
}

}  // namespace testsoak
