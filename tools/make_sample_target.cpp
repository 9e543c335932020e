// Writes the bundled sample target: a small P-code standard EXE built by the target builder.

#include <exception>
#include <iostream>

#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-sample-target OUTPUT.exe\n";
        return 2;
    }
    try {
        testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).Save(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make-sample-target: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
