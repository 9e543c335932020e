// What the kinds' display tables share: the enumerations of several kinds, the kind texts and
// the registry of the control kinds' tables.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

// Values 0 to 15 and 99 have their own texts. Any other value, such as 16, shows the fallback "0 -
// Default", the same text that 0 has.
constexpr EnumText kMousePointers[] = {{0, "0 - Default"},
                                       {1, "1 - Arrow"},
                                       {2, "2 - Cross"},
                                       {3, "3 - I-Beam"},
                                       {4, "4 - Icon"},
                                       {5, "5 - Size"},
                                       {6, "6 - Size NE SW"},
                                       {7, "7 - Size N S"},
                                       {8, "8 - Size NW SE"},
                                       {9, "9 - Size W E"},
                                       {10, "10 - Up Arrow"},
                                       {11, "11 - Hourglass"},
                                       {12, "12 - No Drop"},
                                       {13, "13 - Arrow and Hourglass"},
                                       {14, "14 - Arrow and Question"},
                                       {15, "15 - Size All"},
                                       {99, "99 - Custom"}};

// Appearance 0 shows "0 - Flat", and every other value shows "1 - 3D".
constexpr EnumText kFlat[] = {{0, "0 - Flat"}};

// OLEDropMode 1 shows "1 - Manual", and any other value shows "0 - None".
constexpr EnumText kManual[] = {{1, "1 - Manual"}};

constexpr EnumText kAutomatic[] = {{1, "1 - Automatic"}};

// "off" in lower case, as the list kinds show it.
constexpr EnumText kImeModes[] = {{0, "No control"},   {1, "On"},
                                  {2, "off"},          {4, "Hiragana"},
                                  {5, "Katakana"},     {6, "Half Katakana"},
                                  {7, "AlphaNumeric"}, {8, "Half AlphaNumeric"},
                                  {9, "Hangul"},       {10, "Half Hangul"}};

// Pairs a control kind with the function returning its table. The function pointer lets this
// registry reach each table file's file-local constant without seeing its definition.
struct ControlDisplayEntry {
    ControlKind Kind;
    const KindDisplay& (*Display)();
};

// One entry per intrinsic control kind.
constexpr ControlDisplayEntry kControlDisplays[] = {
    {ControlKind::Label, LabelDisplay},
    {ControlKind::Menu, MenuDisplay},
    {ControlKind::PictureBox, PictureBoxDisplay},
    {ControlKind::TextBox, TextBoxDisplay},
    {ControlKind::Frame, FrameDisplay},
    {ControlKind::CommandButton, CommandButtonDisplay},
    {ControlKind::CheckBox, CheckBoxDisplay},
    {ControlKind::OptionButton, OptionButtonDisplay},
    {ControlKind::ComboBox, ComboBoxDisplay},
    {ControlKind::ListBox, ListBoxDisplay},
    {ControlKind::HScrollBar, HScrollBarDisplay},
    {ControlKind::VScrollBar, VScrollBarDisplay},
    {ControlKind::Timer, TimerDisplay},
    {ControlKind::DriveListBox, DriveListBoxDisplay},
    {ControlKind::DirListBox, DirListBoxDisplay},
    {ControlKind::FileListBox, FileListBoxDisplay},
    {ControlKind::Shape, ShapeDisplay},
    {ControlKind::Line, LineDisplay},
    {ControlKind::Image, ImageDisplay},
    {ControlKind::Data, DataDisplay},
    {ControlKind::Ole, OleDisplay},
};

}  // namespace

// Defined here with external linkage to match the extern declarations in DisplayRows.h, so every
// table file shares these objects. The second argument of each is its text for values missing from
// the list.
const Enumeration kMousePointerNames{kMousePointers, "0 - Default"};
const Enumeration kAppearanceNames{kFlat, "1 - 3D"};
const Enumeration kOleDropModeNames{kManual, "0 - None"};
const Enumeration kAutomaticModeNames{kAutomatic, "0 - Manual"};
// IME mode 3 is not listed, so it shows "Disable", like any other unlisted value.
const Enumeration kImeModeNames{kImeModes, "Disable"};

// The comparison is exact and case-sensitive. "sdi", "" or any other text maps to 0, which matches
// the rows that serve any kind text.
std::uint8_t ShownKindBit(std::string_view shownKind) {
    if (shownKind == "SDI") return kShownSdi;
    if (shownKind == "MDI") return kShownMdi;
    if (shownKind == "UC") return kShownUc;
    if (shownKind == "PP") return kShownPp;
    if (shownKind == "AXD") return kShownAxd;
    return kAnyShownKind;
}

// Scans the 21 registry entries in order and calls the first matching entry's function. A kind
// with no entry gets nullptr, and callers must check for it before reading the display.
const KindDisplay* ControlKindDisplay(ControlKind kind) {
    for (const ControlDisplayEntry& entry : kControlDisplays)
        if (entry.Kind == kind) return &entry.Display();
    return nullptr;
}

}  // namespace redere6
