#pragma once

// Menus of a form: a menu bar three levels deep holding every menu id, and items that each carry
// one shortcut value.

#include <cstdint>
#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

namespace menuitemid {
inline constexpr uint8_t Index = 1, Visible = 2, Caption = 3, Checked = 4, Enabled = 5, Separator = 6, IndentNext = 7,
                         Shortcut = 8, Unnamed = 10, WindowList = 11, HelpContextId = 12, NegotiatePosition = 13;
}  // namespace menuitemid

// mnuFile > mnuOpenRecent > mnuMore > mnuDeep, with shortcuts, checked, disabled and invisible
// items, a separator, an item holding the unnamed text, a window list, and a control array
// mnuRecent whose member 0 repeats its Index in its stream and member 1 carries it in its
// block header only.
std::vector<ControlSpec> MenuTree();
TargetSpec MenuTreeTargetSpec();

// One top-level item mnuKey<value> per shortcut value.
std::vector<ControlSpec> ShortcutMenus(const std::vector<uint16_t>& values);

}  // namespace testsupport
