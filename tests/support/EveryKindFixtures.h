#pragma once

// A form holding one control of every intrinsic kind, each with a few typical properties, and a
// menu tree: a seed that takes a run through the reader of every kind, for the fuzzer, the soak
// and the forms benchmark.

#include <vector>

#include "tests/support/FormStream.h"
#include "tests/support/TargetDescription.h"

namespace testsupport {

// One control of every intrinsic kind, containers holding some of them: a Frame holds a CheckBox
// and an array of two OptionButtons, a PictureBox holds a Shape and a Line. Names end with
// `suffix`.
std::vector<ControlSpec> EveryKindControls(const std::string& suffix = "");

// File (Open with its shortcut, a separator, Exit) and Help (a checked About).
std::vector<ControlSpec> EveryKindMenus(const std::string& suffix = "");

// A Form holding EveryKindControls and EveryKindMenus.
FormSpec EveryKindForm();

// A Standard EXE whose one form is EveryKindForm.
TargetSpec EveryKindTargetSpec();

}  // namespace testsupport
