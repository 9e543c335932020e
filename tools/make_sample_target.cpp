// Writes the bundled sample target: a small P-code standard EXE built by the target builder. Given a
// class, its main form also holds an external control of that class, tabMain, which a library
// program of that class decodes.

#include <exception>
#include <iostream>

#include "tests/support/FormStream.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make-sample-target OUTPUT.exe [EXTERNAL_CLASS]\n";
        return 2;
    }
    try {
        testsupport::TargetSpec spec = testsupport::MakeSampleTargetSpec();
        if (argc == 3)
            spec.guiForms[0].stream->controls.push_back({.name = "tabMain",
                                                         .kind = testsupport::controlkind::External,
                                                         .externalClass = argv[2],
                                                         .externalData = {0x08, 0x00, 0x00, 0x00, 0x5A}});
        testsupport::BuildTarget(spec).Save(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make-sample-target: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
