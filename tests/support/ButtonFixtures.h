#pragma once

// Form data for the readers of the TextBox, CheckBox, OptionButton, CommandButton and Frame: one
// control of each kind carrying every id of its kind, and a one-form target to run them in.

#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

// Each a member of a control array, with every id of its kind and pictures the kind accepts.
ControlSpec EveryIdTextBox();
ControlSpec EveryIdCheckBox();
ControlSpec EveryIdOptionButton();
ControlSpec EveryIdCommandButton();  // its DragIcon a bitmap, which a drag icon does not take
ControlSpec EveryIdFrame();          // holding a CheckBox

// A target whose only form, frmButtons, holds the controls; it starts from Sub Main.
TargetSpec ButtonFormTarget(std::vector<ControlSpec> controls);

// The five controls above on one form.
TargetSpec EveryButtonIdTarget();

}  // namespace testsupport
