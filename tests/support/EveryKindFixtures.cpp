/*
 * Builds a form holding one control of every kind these fixtures cover plus a two-menu bar, and a
 * target that starts on that form. The Control helper fills a ControlSpec with designated
 * initializers; EveryKindControls and EveryKindMenus append the suffix to every name, so sets
 * built with different suffixes have distinct names, and EveryKindForm puts both lists into one
 * form stream.
 */
#include "tests/support/EveryKindFixtures.h"

#include "tests/support/PictureFiles.h"

namespace testsupport {
namespace {

using namespace prop;

ControlSpec Control(std::string name, uint8_t kind, std::vector<PropertyItem> properties,
                    std::vector<ControlSpec> children = {}) {
    // Fields left out, such as arrayIndex, keep their ControlSpec defaults.
    return {
        .name = std::move(name), .kind = kind, .properties = std::move(properties), .children = std::move(children)};
}

// Each kind's ids, ascending as the stream holds them.
ControlSpec OptionButton(const std::string& suffix, uint16_t index) {
    // Index 1 gives the caption "Choice 1", a top of 900 and a Word 18 value of 3.
    ControlSpec option =
        Control("optChoice" + suffix, controlkind::OptionButton,
                {Text(1, "Choice " + std::to_string(index)), ControlPosition(5, {120, 600 + 300 * index, 1500, 255}),
                 Word(18, static_cast<uint16_t>(2 + index))});
    if (index == 0) option.properties.push_back(Flag(19));  // Value: the first choice is selected
    // Both buttons share one name and differ only by arrayIndex, forming a control array.
    option.arrayIndex = index;
    return option;
}

}  // namespace

std::vector<ControlSpec> EveryKindControls(const std::string& suffix) {
    std::vector<ControlSpec> controls;
    // The shape and the line sit in the picture box's children list rather than among the form's
    // top-level controls.
    controls.push_back(Control(
        "picCanvas" + suffix, controlkind::PictureBox,
        {Dword(1, 0x00FFFFFF), Picture(3, TinyBitmap()), ControlPosition(5, {120, 120, 2400, 1800}), Word(18, 0)},
        {Control("shpMark" + suffix, controlkind::Shape,
                 {Dword(2, 0x0000FF00), Dword(3, 0x00FF0000), ControlPosition(4, {60, 60, 600, 600}), Byte(11, 3),
                  Word(14, 2), Byte(17, 0)}),
         Control("linDivider" + suffix, controlkind::Line,
                 {Dword(2, 0x000000FF), Dword(3, 60), Dword(4, 900), Dword(5, 2300), Dword(6, 900), Word(12, 2)})}));
    controls.push_back(Control("lblTitle" + suffix, controlkind::Label,
                               {Text(1, "Every kind"), ControlPosition(5, {2640, 120, 1800, 255})}));
    // Each property list stays in ascending id order, so a new property goes where its id falls.
    controls.push_back(
        Control("txtNotes" + suffix, controlkind::TextBox,
                {ControlPosition(4, {2640, 480, 2400, 900}), Text(11, "Notes"), Word(18, 1), Flag(23), Byte(24, 2)}));
    // The frame contains the check box and both option buttons, so the control array lives inside
    // a container.
    controls.push_back(
        Control("fraChoices" + suffix, controlkind::Frame,
                {Text(1, "Choices"), ControlPosition(5, {120, 2040, 2400, 1500}), Word(18, 2)},
                {Control("chkAgree" + suffix, controlkind::CheckBox,
                         {Text(1, "Agree"), ControlPosition(5, {120, 240, 1500, 255}), Word(18, 0), Byte(19, 1)}),
                 OptionButton(suffix, 0), OptionButton(suffix, 1)}));
    controls.push_back(Control("cmdOk" + suffix, controlkind::CommandButton,
                               {Text(1, "&OK"), ControlPosition(4, {5160, 120, 1200, 375}), Word(17, 3), Flag(41)}));
    // The two lists have the same length, three entries each.
    controls.push_back(Control("cboColour" + suffix, controlkind::ComboBox,
                               {Byte(1, 0), ControlPosition(5, {2640, 1500, 2400, 315}), Text(12, "Red"), Word(19, 4),
                                List(22, {"Red", "Green", "Blue"}), List(33, {"0", "1", "2"})}));
    controls.push_back(Control(
        "lstItems" + suffix, controlkind::ListBox,
        {ControlPosition(4, {2640, 1920, 2400, 900}), Word(17, 5), List(20, {"One", "Two"}), Flag(21), Byte(51, 1)}));
    controls.push_back(
        Control("hsbLevel" + suffix, controlkind::HScrollBar,
                {ControlPosition(2, {120, 3660, 2400, 255}), Word(9, 6), Word(10, 0), Word(11, 100), Word(14, 50)}));
    controls.push_back(
        Control("vsbLevel" + suffix, controlkind::VScrollBar,
                {ControlPosition(2, {5160, 600, 255, 1800}), Word(9, 7), Word(10, 10), Word(11, 20), Word(14, 15)}));
    // Apart from the line, the timer is the only control here without a ControlPosition.
    controls.push_back(
        Control("tmrTick" + suffix, controlkind::Timer, {Dword(3, 1000), Dword(7, 5520), Dword(8, 600)}));
    controls.push_back(Control("drvDisk" + suffix, controlkind::DriveListBox,
                               {ControlPosition(4, {120, 4020, 2400, 315}), Word(11, 8)}));
    controls.push_back(Control("dirFolder" + suffix, controlkind::DirListBox,
                               {ControlPosition(4, {120, 4440, 2400, 900}), Word(11, 9)}));
    controls.push_back(Control("filFiles" + suffix, controlkind::FileListBox,
                               {ControlPosition(4, {2640, 4020, 2400, 1320}), Word(11, 10), Text(13, "*.txt")}));
    // The image takes an icon, while the picture box above takes a bitmap.
    controls.push_back(Control("imgLogo" + suffix, controlkind::Image,
                               {Picture(2, TinyIcon()), ControlPosition(3, {5160, 2520, 480, 480}), Flag(10)}));
    // The Data control mixes WideText for ids 18, 19 and 24 with plain Text for id 25.
    controls.push_back(Control("datCustomers" + suffix, controlkind::Data,
                               {ControlPosition(2, {120, 5460, 2400, 345}), WideText(18, "Access"),
                                WideText(19, "C:\\Data\\Shop.mdb"), WideText(24, "Customers"), Text(25, "Customers")}));
    controls.push_back(Control("oleSheet" + suffix, controlkind::Ole,
                               {Dword(2, 0x00FFFFFF), ControlPosition(3, {2640, 5460, 2400, 1200}), Word(15, 11),
                                Text(17, "Excel.Sheet.8"), Text(19, "Book.xls"), Byte(23, 1)}));
    // Sixteen top-level controls, with five more nested in the picture box and the frame.
    return controls;
}

std::vector<ControlSpec> EveryKindMenus(const std::string& suffix) {
    // The value stored as id 8 of the Open item.
    constexpr uint16_t kCtrlO = 15;
    // Two top-level menus, File with three items and Help with one; the separator item is an
    // ordinary menu whose caption is "-".
    return {Control("mnuFile" + suffix, controlkind::Menu, {Text(3, "&File")},
                    {Control("mnuOpen" + suffix, controlkind::Menu, {Text(3, "&Open..."), Word(8, kCtrlO)}),
                     Control("mnuSeparator" + suffix, controlkind::Menu, {Text(3, "-")}),
                     Control("mnuExit" + suffix, controlkind::Menu, {Text(3, "E&xit")})}),
            Control("mnuHelp" + suffix, controlkind::Menu, {Text(3, "&Help")},
                    {Control("mnuAbout" + suffix, controlkind::Menu, {Text(3, "&About"), Flag(4)})})};
}

FormSpec EveryKindForm() {
    // EveryKindControls and EveryKindMenus are called here without a suffix argument.
    FormStreamSpec stream{.properties = {Text(1, "Every kind"), FormPosition(53, {0, 0, 6600, 7200})},
                          .controls = EveryKindControls(),
                          .menus = EveryKindMenus()};
    return {.name = "frmEveryKind", .stream = std::move(stream)};
}

TargetSpec EveryKindTargetSpec() {
    TargetSpec spec;
    spec.exeName = "EveryKind";
    spec.title = "Every Kind";
    spec.projectName = "EveryKindProject";
    // A single object, flagged as a form, named like the GUI form and the startup form.
    spec.objects.push_back({.name = "frmEveryKind", .typeFlags = objecttype::Form});
    spec.guiForms.push_back(EveryKindForm());
    spec.startup = StartupSpec::Form("frmEveryKind");
    return spec;
}

}  // namespace testsupport
