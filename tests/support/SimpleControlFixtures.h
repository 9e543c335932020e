#pragma once

// Form data of the small intrinsic controls: a scroll bar of each direction, a Timer, a Shape and
// a Line, each carrying every id of its kind, and one-form targets that hold given controls.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

// The property ids of the kinds, as their readers name them.
namespace scrollid {
inline constexpr uint8_t Index = 1, Position = 2, Enabled = 6, Visible = 7, MousePointer = 8, TabIndex = 9, Min = 10,
                         Max = 11, SmallChange = 12, LargeChange = 13, Value = 14, DragMode = 16, DragIcon = 17,
                         TabStop = 18, Tag = 19, HelpContextId = 21, MouseIcon = 22, WhatsThisHelpId = 23,
                         RightToLeft = 25, CausesValidation = 26;
}  // namespace scrollid
namespace timerid {
inline constexpr uint8_t Index = 1, Enabled = 2, Interval = 3, Tag = 5, Left = 7, Top = 8;
}  // namespace timerid
namespace shapeid {
inline constexpr uint8_t Index = 1, BackColor = 2, BorderColor = 3, Position = 4, Visible = 8, Tag = 10, Shape = 11,
                         DrawMode = 12, BorderStyle = 13, BorderWidth = 14, FillColor = 15, BackStyle = 16,
                         FillStyle = 17;
}  // namespace shapeid
namespace lineid {
inline constexpr uint8_t Index = 1, BorderColor = 2, X1 = 3, Y1 = 4, X2 = 5, Y2 = 6, Visible = 7, Tag = 9,
                         DrawMode = 10, BorderStyle = 11, BorderWidth = 12;
}  // namespace lineid

// Each carries every id of its kind. The HScrollBar, Timer and Shape are control-array members.
ControlSpec EveryIdHScrollBar();
ControlSpec EveryIdVScrollBar();
ControlSpec EveryIdTimer();
ControlSpec EveryIdShape();
ControlSpec EveryIdLine();

// A target "<exeName>.exe" whose one Form "frmOne" holds the controls and menus, started by Sub Main.
TargetSpec OneFormTarget(const std::string& exeName, std::vector<ControlSpec> controls,
                         std::vector<ControlSpec> menus = {});

// frmOne holding the five every-id controls.
TargetSpec SimpleControlsTargetSpec();

}  // namespace testsupport
