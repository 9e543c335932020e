/*
 * Maps each control kind byte to what the form reader needs: its source class, nesting text,
 * banner, order-error reason, record layout and property rows. The table is a function-local
 * static, so the record layouts and row tables it points at are taken from their own statics when
 * the table is first used. ControlKinds exposes the whole table, and ControlKindOf picks one entry
 * by its kind byte.
 */
#include "formdata/ControlKindTable.h"

#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Built on first use: the records and rows it names are other files' statics.
std::span<const ControlKindInfo> KindTable() {
    // There are 22 entries in ascending kind-byte order. An entry's error code is (kind + 1) x
    // 1000 + reason, so Label (1, reason 12) gives 2012 and Menu (19, reason 32) gives 20032. The
    // External entry leaves Record null and Rows empty, and its OrderReason is 0.
    static const ControlKindInfo kinds[] = {
        {ControlKind::PictureBox, "VB.PictureBox", "PICTUREBOX", "----------Begin PICTUREBOX----------", 16,
         &PictureBoxRecordFields(), PictureBoxRows()},
        {ControlKind::Label, "VB.Label", "LABEL", "----------Begin LABEL----------", 12, &LabelRecordFields(),
         LabelRows()},
        {ControlKind::TextBox, "VB.TextBox", "TEXTBOX", "----------Begin TEXTBOX----------", 13, &TextBoxRecordFields(),
         TextBoxRows()},
        {ControlKind::Frame, "VB.Frame", "FRAME", "----------Begin FRAME----------", 14, &FrameRecordFields(),
         FrameRows()},
        {ControlKind::CommandButton, "VB.CommandButton", "COMMANDBUTTON", "----------Begin COMMAND BUTTON----------",
         15, &CommandButtonRecordFields(), CommandButtonRows()},
        {ControlKind::CheckBox, "VB.CheckBox", "CHECKBOX", "----------Begin CHECKBOX----------", 18,
         &CheckBoxRecordFields(), CheckBoxRows()},
        {ControlKind::OptionButton, "VB.OptionButton", "OPTIONBUTTON", "----------Begin OPTION BUTTON----------", 17,
         &OptionButtonRecordFields(), OptionButtonRows()},
        {ControlKind::ComboBox, "VB.ComboBox", "COMBOBOX", "----------Begin COMBO BOX----------", 19,
         &ComboBoxRecordFields(), ComboBoxRows()},
        {ControlKind::ListBox, "VB.ListBox", "LISTBOX", "----------Begin LIST BOX----------", 20,
         &ListBoxRecordFields(), ListBoxRows()},
        {ControlKind::HScrollBar, "VB.HScrollBar", "HORIZONTAL SCROLL",
         "----------Begin HORIZONTAL SCROLL BAR----------", 21, &HScrollBarRecordFields(), HScrollBarRows()},
        {ControlKind::VScrollBar, "VB.VScrollBar", "VERTICAL SCROLL", "----------Begin VERTICAL SCROLL BAR----------",
         22, &VScrollBarRecordFields(), VScrollBarRows()},
        {ControlKind::Timer, "VB.Timer", "TIMER", "----------Begin TIMER----------", 23, &TimerRecordFields(),
         TimerRows()},
        {ControlKind::DriveListBox, "VB.DriveListBox", "DRIVELISTBOX", "----------Begin DRIVE LIST BOX----------", 24,
         &DriveListBoxRecordFields(), DriveListBoxRows()},
        {ControlKind::DirListBox, "VB.DirListBox", "DIRECTORYLISTBOX", "----------Begin DIRECTORY LIST BOX----------",
         25, &DirListBoxRecordFields(), DirListBoxRows()},
        {ControlKind::FileListBox, "VB.FileListBox", "FILELISTBOX", "----------Begin FILE LIST BOX----------", 26,
         &FileListBoxRecordFields(), FileListBoxRows()},
        {ControlKind::Menu, "VB.Menu", "FORM MENU", "----------Begin FORM MENU ----------", 32, &MenuRecordFields(),
         MenuRows()},
        {ControlKind::Shape, "VB.Shape", "SHAPE", "----------Begin SHAPE----------", 27, &ShapeRecordFields(),
         ShapeRows()},
        {ControlKind::Line, "VB.Line", "LINE", "----------Begin LINE----------", 28, &LineRecordFields(), LineRows()},
        {ControlKind::Image, "VB.Image", "IMAGE", "----------Begin IMAGE----------", 29, &ImageRecordFields(),
         ImageRows()},
        {ControlKind::Data, "VB.Data", "DATA", "----------Begin DATA----------", 30, &DataRecordFields(), DataRows()},
        {ControlKind::Ole, "VB.OLE", "OLE", "----------Begin OLE----------", 31, &OleRecordFields(), OleRows()},
        {ControlKind::External, "", "EXTERNAL CONTROL", "----------Begin EXTERNAL CONTROL----------", 0},
    };
    // The static array converts to a span over all 22 entries, and the span stays valid after the
    // call.
    return kinds;
}

}  // namespace

// This gives the same span on every call, in kind-byte order.
std::span<const ControlKindInfo> ControlKinds() { return KindTable(); }

// A linear search, so bytes between the listed kinds, such as 12 to 15 or 20, return null.
// DispatchControl reports that null as UnknownControlKind.
const ControlKindInfo* ControlKindOf(std::uint8_t kind) {
    for (const ControlKindInfo& info : KindTable())
        if (static_cast<std::uint8_t>(info.Kind) == kind) return &info;
    return nullptr;
}

}  // namespace redere6
