#include "tests/soak/SoakSeeds.h"

#include "tests/support/HostileTargets.h"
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

    // Tables that would make a run read, keep or write far more than the file holds.
    seeds.emplace_back("self-pointing import block", SelfPointingImportBlock(2048).bytes);
    seeds.emplace_back("imports naming one long name", ImportsNamingOneName(2000, 255).bytes);
    seeds.emplace_back("exports naming one long name", ExportsNamingOneName(2000, 255).bytes);
    seeds.emplace_back("objects sharing one ObjectInfo", ObjectsSharingOneObjectInfo(100, 580, 100).bytes);
    seeds.emplace_back("declares naming one long name", DeclaresNamingOneLongName(500, 4000, true).bytes);
    return seeds;
}

}  // namespace testsoak
