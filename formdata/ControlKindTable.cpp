#include "formdata/ControlKindTable.h"

#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Built on first use: the records and rows it names are other files' statics.
std::span<const ControlKindInfo> KindTable() {
    static const ControlKindInfo kinds[] = {
        {ControlKind::PictureBox, "VB.PictureBox", "PICTUREBOX", "----------Begin PICTUREBOX----------", 16},
        {ControlKind::Label, "VB.Label", "LABEL", "----------Begin LABEL----------", 12, &LabelRecordFields(),
         LabelRows()},
        {ControlKind::TextBox, "VB.TextBox", "TEXTBOX", "----------Begin TEXTBOX----------", 13},
        {ControlKind::Frame, "VB.Frame", "FRAME", "----------Begin FRAME----------", 14},
        {ControlKind::CommandButton, "VB.CommandButton", "COMMANDBUTTON", "----------Begin COMMAND BUTTON----------",
         15},
        {ControlKind::CheckBox, "VB.CheckBox", "CHECKBOX", "----------Begin CHECKBOX----------", 18},
        {ControlKind::OptionButton, "VB.OptionButton", "OPTIONBUTTON", "----------Begin OPTION BUTTON----------", 17},
        {ControlKind::ComboBox, "VB.ComboBox", "COMBOBOX", "----------Begin COMBO BOX----------", 19},
        {ControlKind::ListBox, "VB.ListBox", "LISTBOX", "----------Begin LIST BOX----------", 20},
        {ControlKind::HScrollBar, "VB.HScrollBar", "HORIZONTAL SCROLL",
         "----------Begin HORIZONTAL SCROLL BAR----------", 21},
        {ControlKind::VScrollBar, "VB.VScrollBar", "VERTICAL SCROLL", "----------Begin VERTICAL SCROLL BAR----------",
         22},
        {ControlKind::Timer, "VB.Timer", "TIMER", "----------Begin TIMER----------", 23},
        {ControlKind::DriveListBox, "VB.DriveListBox", "DRIVELISTBOX", "----------Begin DRIVE LIST BOX----------", 24},
        {ControlKind::DirListBox, "VB.DirListBox", "DIRECTORYLISTBOX", "----------Begin DIRECTORY LIST BOX----------",
         25},
        {ControlKind::FileListBox, "VB.FileListBox", "FILELISTBOX", "----------Begin FILE LIST BOX----------", 26},
        {ControlKind::Menu, "VB.Menu", "FORM MENU", "----------Begin FORM MENU ----------", 32, &MenuRecordFields(),
         MenuRows()},
        {ControlKind::Shape, "VB.Shape", "SHAPE", "----------Begin SHAPE----------", 27},
        {ControlKind::Line, "VB.Line", "LINE", "----------Begin LINE----------", 28},
        {ControlKind::Image, "VB.Image", "IMAGE", "----------Begin IMAGE----------", 29},
        {ControlKind::Data, "VB.Data", "DATA", "----------Begin DATA----------", 30},
        {ControlKind::Ole, "VB.OLE", "OLE", "----------Begin OLE----------", 31},
        {ControlKind::External, "", "EXTERNAL CONTROL", "----------Begin EXTERNAL CONTROL----------", 0},
    };
    return kinds;
}

}  // namespace

std::span<const ControlKindInfo> ControlKinds() { return KindTable(); }

const ControlKindInfo* ControlKindOf(std::uint8_t kind) {
    for (const ControlKindInfo& info : KindTable())
        if (static_cast<std::uint8_t>(info.Kind) == kind) return &info;
    return nullptr;
}

}  // namespace redere6
