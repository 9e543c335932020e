#pragma once

#include <cstdint>

namespace redere6 {

// The kind byte of a control block header.
enum class ControlKind : std::uint8_t {
    PictureBox = 0,
    Label = 1,
    TextBox = 2,
    Frame = 3,
    CommandButton = 4,
    CheckBox = 5,
    OptionButton = 6,
    ComboBox = 7,
    ListBox = 8,
    HScrollBar = 9,
    VScrollBar = 10,
    Timer = 11,
    DriveListBox = 16,
    DirListBox = 17,
    FileListBox = 18,
    Menu = 19,
    Shape = 22,
    Line = 23,
    Image = 24,
    Data = 37,
    Ole = 38,
    External = 255,
};

}  // namespace redere6
