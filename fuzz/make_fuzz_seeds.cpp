// Writes the synthetic seed targets of the extraction fuzzers into a folder, and beside them
// corpus-exes.txt, the comma-separated paths of the shared corpus's programs (when the corpus is
// present), which the fuzzer reads as further seeds in place: -seed_inputs=@FOLDER/corpus-exes.txt.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/corpus/CorpusPrograms.h"
#include "tests/support/EveryKindFixtures.h"
#include "tests/support/FormFixtures.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

// Lists the corpus programs without copying them: the fuzzer reads them from their own place.
void ListCorpusPrograms(const std::filesystem::path& folder) {
    std::string list;
    for (const auto& program : testcorpus::CorpusPrograms()) {
        if (!std::filesystem::is_regular_file(program.ExePath)) continue;
        list += (list.empty() ? "" : ",") + program.ExePath;
    }
    std::ofstream(folder / "corpus-exes.txt") << list;
    std::fprintf(stderr, "%s\n",
                 list.empty() ? "the shared corpus is absent: corpus-exes.txt is empty"
                              : "corpus-exes.txt lists the shared corpus's programs");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-fuzz-seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    using namespace testsupport;
    BuildTarget(MakeSampleTargetSpec()).Save(folder / "sample.exe");
    LargeTargetShape shape;
    shape.forms = 3;
    shape.modules = 3;
    shape.classes = 2;
    shape.methodsPerObject = 3;
    BuildTarget(MakeLargeTargetSpec(shape)).Save(folder / "small-project.exe");

    // Form data: every form kind and Label property, one control of every intrinsic kind, a small
    // forms project, and each hostile form.
    BuildTarget(FormKindsTargetSpec()).Save(folder / "form-kinds.exe");
    BuildTarget(EveryKindTargetSpec()).Save(folder / "every-kind.exe");
    LargeFormsShape forms{.forms = 2,
                          .labels = 5,
                          .frames = 1,
                          .labelsPerFrame = 2,
                          .textBoxes = 1,
                          .buttons = 2,
                          .menus = 2,
                          .itemsPerMenu = 1};
    BuildTarget(MakeLargeFormsTargetSpec(forms)).Save(folder / "small-forms.exe");
    int n = 0;
    for (const HostileFormFixture& fixture : HostileFormFixtures())
        BuildTarget(fixture.target).Save(folder / ("hostile-form-" + std::to_string(++n) + ".exe"));

    // P-code whose literals all name one long string: every output shows it once per instruction.
    LiteralsNamingOneLongString(200, 4000).Save(folder / "literals-naming-one-string.exe");

    ListCorpusPrograms(folder);
    return 0;
}
