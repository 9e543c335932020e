// Writes the synthetic seed targets of the extraction fuzzer into a folder.
#include <cstdio>
#include <filesystem>

#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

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
    return 0;
}
