// Writes the bundled sample target: a small P-code standard EXE built by the target builder. Given a
// class, its main form also holds an external control of that class, tabMain, which a library
// program of that class decodes. Given --about-form NAME, its second form is named NAME (FRMABOUT:
// a build that renamed frmAbout in case only).

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/FormStream.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string aboutForm = "frmAbout";
    for (auto at = arguments.begin(); at != arguments.end(); ++at)
        if (*at == "--about-form" && at + 1 != arguments.end()) {
            aboutForm = *(at + 1);
            arguments.erase(at, at + 2);
            break;
        }
    if (arguments.empty() || arguments.size() > 2) {
        std::cerr << "usage: make-sample-target [--about-form NAME] OUTPUT.exe [EXTERNAL_CLASS]\n";
        return 2;
    }
    try {
        testsupport::TargetSpec spec = testsupport::MakeSampleTargetSpec(aboutForm);
        if (arguments.size() == 2)
            spec.guiForms[0].stream->controls.push_back({.name = "tabMain",
                                                         .kind = testsupport::controlkind::External,
                                                         .externalClass = arguments[1],
                                                         .externalData = {0x08, 0x00, 0x00, 0x00, 0x5A}});
        testsupport::BuildTarget(spec).Save(arguments[0]);
    } catch (const std::exception& e) {
        std::cerr << "make-sample-target: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
