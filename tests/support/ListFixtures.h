#pragma once

// Controls of the list kinds (ComboBox, ListBox, DriveListBox, DirListBox, FileListBox) whose
// property streams carry every id of their kind, and a target holding them on one form.

#include <cstdint>
#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

// The property ids of each list kind, as its reader names them.
namespace comboid {
inline constexpr uint8_t Style = 1, Index = 2, BackColor = 3, ForeColor = 4, Position = 5, Enabled = 9, Visible = 10,
                         MousePointer = 11, Text = 12, TabIndex = 19, List = 22, Sorted = 23, DragMode = 28,
                         DragIcon = 29, TabStop = 30, Tag = 31, ItemData = 33, HelpContextId = 35, ImeMode = 36,
                         MouseIcon = 37, FontId = 38, DataSource = 39, DataField = 40, WhatsThisHelpId = 42,
                         Appearance = 43, IntegralHeight = 45, RightToLeft = 46, ToolTipText = 47, OleDragMode = 48,
                         OleDropMode = 49, Locked = 50, CausesValidation = 52, DataMember = 53, DataFormatId = 54;
}  // namespace comboid

namespace listboxid {
inline constexpr uint8_t Index = 1, BackColor = 2, ForeColor = 3, Position = 4, Enabled = 8, Visible = 9,
                         MousePointer = 10, TabIndex = 17, List = 20, Sorted = 21, DragMode = 24, DragIcon = 25,
                         TabStop = 26, Tag = 27, Columns = 28, MultiSelect = 29, ItemData = 33, HelpContextId = 35,
                         ImeMode = 37, MouseIcon = 38, FontId = 39, DataSource = 40, DataField = 41,
                         WhatsThisHelpId = 43, Appearance = 44, IntegralHeight = 46, RightToLeft = 47, ToolTipText = 48,
                         OleDragMode = 49, OleDropMode = 50, Style = 51, CausesValidation = 52, DataMember = 53,
                         DataFormatId = 54;
}  // namespace listboxid

// The ids the three file-system lists share, then the FileListBox's others.
namespace filesystemid {
inline constexpr uint8_t Index = 1, BackColor = 2, ForeColor = 3, Position = 4, Enabled = 8, Visible = 9,
                         MousePointer = 10, TabIndex = 11;
}  // namespace filesystemid

namespace fileid {
inline constexpr uint8_t Pattern = 13, Normal = 15, ReadOnly = 16, Archive = 17, Hidden = 18, System = 19,
                         DragMode = 30, DragIcon = 31, TabStop = 32, Tag = 33, HelpContextId = 35, MultiSelect = 36,
                         MouseIcon = 40, FontId = 41, WhatsThisHelpId = 42, Appearance = 43, ToolTipText = 45,
                         OleDragMode = 46, OleDropMode = 47, CausesValidation = 48;
}  // namespace fileid

namespace dirid {
inline constexpr uint8_t DragMode = 23, DragIcon = 24, TabStop = 25, Tag = 26, HelpContextId = 28, MouseIcon = 30,
                         FontId = 31, WhatsThisHelpId = 32, Appearance = 33, ToolTipText = 35, OleDragMode = 36,
                         OleDropMode = 37, CausesValidation = 39;
}  // namespace dirid

namespace driveid {
inline constexpr uint8_t DragMode = 23, DragIcon = 24, TabStop = 25, Tag = 26, HelpContextId = 28, MouseIcon = 29,
                         FontId = 30, WhatsThisHelpId = 31, Appearance = 32, ToolTipText = 34, OleDropMode = 35,
                         CausesValidation = 37;
}  // namespace driveid

// Each carries every id of its kind and is a member of a control array.
ControlSpec EveryIdComboBox();
ControlSpec EveryIdListBox();
ControlSpec EveryIdDriveListBox();
ControlSpec EveryIdDirListBox();
ControlSpec EveryIdFileListBox();

// A target whose one form, frmLists, holds the controls.
TargetSpec ListFormTargetSpec(std::vector<ControlSpec> controls);
// frmLists holding the five controls above, the ComboBox inside a Frame.
TargetSpec ListControlsTargetSpec();

}  // namespace testsupport
