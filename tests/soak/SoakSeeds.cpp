#include "tests/soak/SoakSeeds.h"

#include "tests/support/EveryKindFixtures.h"
#include "tests/support/FormData.h"
#include "tests/support/FormFixtures.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace testsoak {
namespace {

using namespace testsupport;

SoakSeed Seed(std::string name, const BuiltTarget& target) { return {std::move(name), target.bytes, {}}; }

// A target built from a description, with the places of its forms' data.
SoakSeed FormSeed(std::string name, const TargetSpec& spec) {
    const BuiltTarget target = BuildTarget(spec);
    SoakSeed seed{std::move(name), target.bytes, {}};
    for (std::size_t i = 0; i < spec.guiForms.size(); ++i) {
        const std::size_t length = FormDataBlock(spec.guiForms[i], FormGuid(spec.guiForms[i], i)).size();
        seed.FormData.push_back({target.layout.formData[i], length});
    }
    return seed;
}

}  // namespace

std::vector<SoakSeed> SyntheticSeeds() {
    std::vector<SoakSeed> seeds;
    seeds.push_back(FormSeed("sample", MakeSampleTargetSpec()));

    LargeTargetShape shape;
    shape.forms = 4;
    shape.modules = 6;
    shape.classes = 3;
    shape.methodsPerObject = 5;
    seeds.push_back(FormSeed("small project", MakeLargeTargetSpec(shape)));

    TargetSpec native = MakeSampleTargetSpec();
    native.pcode = false;
    native.version.reset();
    seeds.push_back(FormSeed("native without version", native));

    // Form data of every form kind, every Label property and nested controls and menus.
    seeds.push_back(FormSeed("form kinds", FormKindsTargetSpec()));
    LargeFormsShape forms{.forms = 3,
                          .labels = 6,
                          .frames = 1,
                          .labelsPerFrame = 3,
                          .textBoxes = 2,
                          .buttons = 2,
                          .menus = 2,
                          .itemsPerMenu = 2};
    seeds.push_back(FormSeed("small forms project", MakeLargeFormsTargetSpec(forms)));

    // Tables that would make a run read, keep or write far more than the file holds.
    seeds.push_back(Seed("self-pointing import block", SelfPointingImportBlock(2048)));
    seeds.push_back(Seed("imports naming one long name", ImportsNamingOneName(2000, 255)));
    seeds.push_back(Seed("exports naming one long name", ExportsNamingOneName(2000, 255)));
    seeds.push_back(Seed("objects sharing one ObjectInfo", ObjectsSharingOneObjectInfo(100, 580, 100)));
    seeds.push_back(Seed("declares naming one long name", DeclaresNamingOneLongName(500, 4000, true)));

    // One control of every intrinsic kind and a menu tree (last, so that the seeds before it keep
    // their mutants).
    seeds.push_back(FormSeed("every control kind", EveryKindTargetSpec()));
    return seeds;
}

}  // namespace testsoak
