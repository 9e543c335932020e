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

// The moment (SOURCE_DATE_EPOCH, 2026-12-15) whose day the golden runs' scripts are dated with;
// scripts/rebase-golden sets the same.
inline constexpr const char* kGoldenDateEpoch = "1797292800";

// A P-code EXE of one form, one module and one class with these names: the form's button runs a
// Click handler and the form its own Load handler, the module has one procedure and the class one
// public method.
TargetSpec HandlersAndProceduresSpec(const std::string& form = "frmMain", const std::string& control = "cmdGo",
                                     const std::string& className = "clsThing", const std::string& method = "DoIt");

}  // namespace testsupport
