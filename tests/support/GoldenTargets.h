#pragma once

// The synthetic targets whose whole runs tests/data/golden/ keeps file by file: each is run by
// redere6-cli with its options, and every file of its output folder is kept.

#include <string>
#include <vector>

#include "tests/support/TargetBuilder.h"

namespace testsupport {

struct GoldenTarget {
    std::string caseName;              // the folder below tests/data/golden
    std::string fileName;              // the target's file name; its output folder is named without the extension
    std::vector<std::string> options;  // redere6-cli options before the target
    BuiltTarget target;
};

std::vector<GoldenTarget> GoldenTargets();

}  // namespace testsupport
