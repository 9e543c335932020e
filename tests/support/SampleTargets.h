#pragma once

// Ready-made target descriptions: the bundled sample and large synthetic projects.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

// A P-code procedure body: `statements` times "LitI2_Byte n; FStI2 local", then EndProc.
std::vector<uint8_t> PcodeBody(size_t statements);

// A P-code standard EXE with a version resource, two forms (the main one with a picture, an
// icon and a Label; the other named `aboutForm`, as a build that renamed it in case only spells
// it), a standard module holding Sub Main and two Declares, and a class.
TargetSpec MakeSampleTargetSpec(const std::string& aboutForm = "frmAbout");

struct LargeTargetShape {
    size_t forms = 100;
    size_t modules = 200;
    size_t classes = 100;
    size_t methodsPerObject = 20;
    size_t declaresPerModule = 10;
    size_t statementsPerMethod = 8;
};

// A project of many objects, methods and Declares, for benchmarks. Sub Main is the first
// method of the first module, or the first form starts the program when there is no module.
TargetSpec MakeLargeTargetSpec(const LargeTargetShape& shape);

// The controls of each form of a large forms project: 100 by default.
struct LargeFormsShape {
    size_t forms = 200;
    size_t labels = 50;
    size_t frames = 2;
    size_t labelsPerFrame = 8;
    size_t textBoxes = 10;
    size_t buttons = 10;  // members of one control array
    size_t menus = 4;
    size_t itemsPerMenu = 2;
    bool everyKind = true;  // one control of every intrinsic kind besides (EveryKindControls)
};

// A project of many forms, each with an icon, Labels (every fifth with a font), Frames holding
// Labels, TextBoxes, an array of CommandButtons, one control of every intrinsic kind and menus
// with submenus, for benchmarks.
TargetSpec MakeLargeFormsTargetSpec(const LargeFormsShape& shape);

}  // namespace testsupport
