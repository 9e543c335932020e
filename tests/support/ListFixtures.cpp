/*
 * Builds control specs for the five list kinds, each listing the property ids of its kind in
 * ascending id order, and a target that places them on one form. The three file-system lists start
 * from SharedFileSystemItems and append the ids of their own kind. ListControlsTargetSpec nests
 * the ComboBox inside a Frame and passes all five controls to ListFormTargetSpec.
 * ListFormTargetSpec adds a module holding Main and starts the program through Sub Main.
 */
#include "tests/support/ListFixtures.h"

#include "tests/support/PictureFiles.h"

namespace testsupport {

using namespace prop;

namespace {

// The ids 1 to 11 that the three file-system lists share, each set away from its default.
std::vector<PropertyItem> SharedFileSystemItems(uint16_t tabIndex) {
    using namespace filesystemid;
    // Index 0 here matches the arrayIndex 0 that each of the three file-system specs sets, so the
    // stream and the block header agree on the array member.
    return {Word(Index, 0),
            Dword(BackColor, 0x00FFFFC0),
            Dword(ForeColor, 0x00400000),
            ControlPosition(Position, {120, 240, 1800, 1200}),
            Flag(Enabled),
            Flag(Visible),
            Byte(MousePointer, 11),
            Word(TabIndex, tabIndex)};
}

}  // namespace

// Index 1 in the stream and arrayIndex 1 name the same member of the cboEvery control array.
ControlSpec EveryIdComboBox() {
    using namespace comboid;
    // Text and List are qualified because both prop and comboid are in scope and each declares
    // those names, so the unqualified forms would be ambiguous.
    return {.name = "cboEvery",
            .kind = controlkind::ComboBox,
            .properties = {Byte(Style, 1),
                           Word(Index, 1),
                           Dword(BackColor, 0x00C0FFFF),
                           Dword(ForeColor, 0x00800000),
                           ControlPosition(Position, {120, 480, 2400, 315}),
                           Flag(Enabled),
                           Flag(Visible),
                           Byte(MousePointer, 3),
                           prop::Text(comboid::Text, "Pick \"one\""),
                           Word(TabIndex, 4),
                           prop::List(comboid::List, {"Red", "", "Blue \"sky\""}),
                           Flag(Sorted),
                           Flag(DragMode),
                           Picture(DragIcon, TinyIcon()),
                           Flag(TabStop),
                           WideText(Tag, "combo tag"),
                           prop::List(ItemData, {"10", "20", "30"}),
                           Dword(HelpContextId, 77),
                           Dword(ImeMode, 2),
                           Picture(MouseIcon, TinyCursor()),
                           Font(FontId, {.name = "Arial", .size = 97500, .weight = 700, .italic = true}),
                           prop::Text(DataSource, "datColours"),
                           prop::Text(DataField, "Colour"),
                           Dword(WhatsThisHelpId, 0x20),
                           Flag(Appearance),
                           Flag(IntegralHeight),
                           Flag(RightToLeft),
                           prop::Text(ToolTipText, "Choose a colour"),
                           Flag(OleDragMode),
                           Byte(OleDropMode, 1),
                           Flag(Locked),
                           Flag(CausesValidation),
                           prop::Text(DataMember, "Colours"),
                           prop::DataFormat(DataFormatId, {.type = 1, .format = "0.00"})},
            .arrayIndex = 1};
}

// The ListBox follows the same pattern with member 3: Word(Index, 3) and arrayIndex 3 agree. Its
// Style id (51) sits near the end, between OleDropMode and CausesValidation, to keep the ascending
// order.
ControlSpec EveryIdListBox() {
    using namespace listboxid;
    return {.name = "lstEvery",
            .kind = controlkind::ListBox,
            .properties = {Word(Index, 3),
                           Dword(BackColor, 0x00E0E0E0),
                           Dword(ForeColor, 0x00008000),
                           ControlPosition(Position, {3000, 120, 1800, 1425}),
                           Flag(Enabled),
                           Flag(Visible),
                           Byte(MousePointer, 2),
                           Word(TabIndex, 5),
                           prop::List(listboxid::List, {"First", "Second"}),
                           Flag(Sorted),
                           Flag(DragMode),
                           Picture(DragIcon, TinyCursor()),
                           Flag(TabStop),
                           WideText(Tag, "list tag"),
                           Word(Columns, 2),
                           Byte(MultiSelect, 2),
                           prop::List(ItemData, {"1", "2"}),
                           Dword(HelpContextId, 12),
                           Word(ImeMode, 9),
                           Picture(MouseIcon, TinyIcon()),
                           Font(FontId, {.name = "Courier New", .size = 100000, .underline = true}),
                           prop::Text(DataSource, "datNames"),
                           prop::Text(DataField, "Name"),
                           Dword(WhatsThisHelpId, 300),
                           Flag(Appearance),
                           Flag(IntegralHeight),
                           Flag(RightToLeft),
                           prop::Text(ToolTipText, "Pick names"),
                           Flag(OleDragMode),
                           Byte(OleDropMode, 1),
                           Byte(Style, 1),
                           Flag(CausesValidation),
                           prop::Text(DataMember, "Names"),
                           prop::DataFormat(DataFormatId, {.type = 1, .format = "#,##0"})},
            .arrayIndex = 3};
}

// The DriveListBox has no OleDragMode id, so its list goes from ToolTipText straight to
// OleDropMode.
ControlSpec EveryIdDriveListBox() {
    using namespace driveid;
    // The TabIndex values 6, 7 and 8 of the file-system lists follow the ComboBox's 4 and the
    // ListBox's 5, so no two controls on frmLists share a tab index.
    std::vector<PropertyItem> items = SharedFileSystemItems(6);
    items.insert(items.end(),
                 {Flag(DragMode), Picture(DragIcon, TinyIcon()), Flag(TabStop), WideText(Tag, "drive tag"),
                  Dword(HelpContextId, 5), Picture(MouseIcon, TinyCursor()),
                  Font(FontId, {.name = "Tahoma", .size = 80000, .strikethrough = true}), Dword(WhatsThisHelpId, 6),
                  Flag(Appearance), prop::Text(ToolTipText, "Drives"), Flag(OleDropMode), Flag(CausesValidation)});
    // The properties are moved into the spec, since the vector is built locally and not used
    // afterwards.
    return {.name = "drvEvery", .kind = controlkind::DriveListBox, .properties = std::move(items), .arrayIndex = 0};
}

// The DirListBox appends its own ids (23 and up) after the shared ids 1 to 11, keeping the stream
// in ascending order.
ControlSpec EveryIdDirListBox() {
    using namespace dirid;
    std::vector<PropertyItem> items = SharedFileSystemItems(7);
    items.insert(items.end(), {Flag(DragMode), Picture(DragIcon, TinyCursor()), Flag(TabStop), WideText(Tag, "dir tag"),
                               Dword(HelpContextId, 8), Picture(MouseIcon, TinyIcon()),
                               Font(FontId, {.name = "Verdana", .size = 90000, .weight = 700}),
                               Dword(WhatsThisHelpId, 9), Flag(Appearance), prop::Text(ToolTipText, "Folders"),
                               Flag(OleDragMode), Flag(OleDropMode), Flag(CausesValidation)});
    return {.name = "dirEvery", .kind = controlkind::DirListBox, .properties = std::move(items), .arrayIndex = 0};
}

// The FileListBox is the only file-system kind with ids between the shared ones and DragMode:
// Pattern (13) and the attribute flags (15 to 19).
ControlSpec EveryIdFileListBox() {
    using namespace fileid;
    std::vector<PropertyItem> items = SharedFileSystemItems(8);
    // The Pattern text holds two patterns separated by a semicolon, so a reader that keeps the
    // whole string sees "*.txt;*.log" intact.
    items.insert(items.end(), {prop::Text(Pattern, "*.txt;*.log"),
                               Flag(Normal),
                               Flag(ReadOnly),
                               Flag(Archive),
                               Flag(Hidden),
                               Flag(System),
                               Flag(DragMode),
                               Picture(DragIcon, TinyIcon()),
                               Flag(TabStop),
                               WideText(Tag, "file tag"),
                               Dword(HelpContextId, 10),
                               Byte(MultiSelect, 2),
                               Picture(MouseIcon, TinyCursor()),
                               Font(FontId, {.name = "Arial", .size = 120000, .charset = 2}),
                               Dword(WhatsThisHelpId, 11),
                               Flag(Appearance),
                               prop::Text(ToolTipText, "Files"),
                               Flag(OleDragMode),
                               Flag(OleDropMode),
                               Flag(CausesValidation)});
    return {.name = "filEvery", .kind = controlkind::FileListBox, .properties = std::move(items), .arrayIndex = 0};
}

// Builds the single-form target that the list fixtures share, taking the controls by value and
// moving them into the form's stream.
TargetSpec ListFormTargetSpec(std::vector<ControlSpec> controls) {
    TargetSpec spec;
    spec.exeName = "ListKinds";
    spec.title = "List Kinds";
    spec.projectName = "ListKindsProject";
    // The form's own stream carries only property 1 with the text "Lists"; the controls follow it
    // in the same stream.
    FormSpec form{.name = "frmLists",
                  .stream = FormStreamSpec{.properties = {prop::Text(1, "Lists")}, .controls = std::move(controls)}};
    // The object entry reuses form.name, so the object list and guiForms both refer to frmLists by
    // the same name.
    spec.objects.push_back({.name = form.name, .typeFlags = objecttype::Form});
    spec.guiForms.push_back(form);
    // The module is the second object (index 1). It holds one method, Main, which the Sub Main
    // startup runs.
    spec.objects.push_back({.name = "modMain", .typeFlags = objecttype::Module, .methods = {{"Main", {0x14}}}});
    // Startup is found by name, so "modMain" must match the name of the module object pushed
    // above.
    spec.startup = StartupSpec::SubMain("modMain");
    return spec;
}

TargetSpec ListControlsTargetSpec() {
    // The ComboBox is a child of the frame rather than a direct control of the form, so readers
    // have to descend one level to reach it.
    ControlSpec frame{.name = "fraChoice", .kind = controlkind::Frame, .children = {EveryIdComboBox()}};
    // Control order on the form is the frame (holding the ComboBox), then the ListBox,
    // DriveListBox, DirListBox and FileListBox.
    return ListFormTargetSpec(
        {frame, EveryIdListBox(), EveryIdDriveListBox(), EveryIdDirListBox(), EveryIdFileListBox()});
}

}  // namespace testsupport
