// The list kinds (ComboBox, ListBox, DriveListBox, DirListBox, FileListBox) through whole runs:
// every id's Object Details lines and form-file lines, their numbered errors, the item lists, the
// ComboBox's Text in a dropdown list, the Verbose listings and a form carrying every id of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "formdata/ControlKindTable.h"
#include "platform/store/MemoryFileStore.h"
#include "sourcefiles/PropertyLines.h"
#include "target/output/DisplayRows.h"
#include "tests/CompanionEntries.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/ListFixtures.h"
#include "tests/support/PictureFiles.h"

using namespace testsupport;
using namespace testsupport::prop;

namespace {

using Lines = std::vector<std::string>;

// Copies a byte vector into a string, so picture bytes can be compared with run.Files, whose
// entries are strings.
std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The texts that locate one list kind's output. DetailsOf takes the nesting word and SourceOf
// takes the class to cut out one control's lines.
struct KindTexts {
    // The kind byte that ControlSpec and IdCase carry, and that TextsOf searches for.
    std::uint8_t Kind;
    std::string SourceClass;  // of the Begin line
    std::string Nesting;      // of the Object Details End line
};

// One entry per list kind. The per-id test walks these in this order and builds one form for each.
const KindTexts kKinds[] = {{controlkind::ComboBox, "VB.ComboBox", "COMBOBOX"},
                            {controlkind::ListBox, "VB.ListBox", "LISTBOX"},
                            {controlkind::DriveListBox, "VB.DriveListBox", "DRIVELISTBOX"},
                            {controlkind::DirListBox, "VB.DirListBox", "DIRECTORYLISTBOX"},
                            {controlkind::FileListBox, "VB.FileListBox", "FILELISTBOX"}};

// Returns the kKinds entry for a kind byte. The kind must be one of the five listed there, as it
// is for every caller here.
const KindTexts& TextsOf(std::uint8_t kind) {
    return *std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindTexts& k) { return k.Kind == kind; });
}

testrun::ExtractionResult RunForm(std::vector<ControlSpec> controls, bool verbose = false) {
    return testrun::Extract(
        BuildTarget(ListFormTargetSpec(std::move(controls))).bytes, "ListKinds.exe",
        [&](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options.Verbose = verbose; });
}

// The Object Details lines of a control after its Name line, up to its End line.
Lines DetailsOf(const testrun::ExtractionResult& run, const std::string& name, const std::string& nesting) {
    // at() throws if the run wrote no ListKinds.txt, which fails the test that asked for it.
    const Lines lines = TextLines(run.Files.at("ListKinds.txt"));
    // Matches whole lines, so "Name: c1" never matches "Name: c10".
    const auto from = std::find(lines.begin(), lines.end(), "Name: " + name);
    // The first End line of this nesting after the Name line closes this control, since each
    // control of the kind ends with its own.
    const auto to = std::find(from, lines.end(), "----------End " + nesting + "---------");
    // A missing Name or End line yields a single marker line, so EXPECT_EQ fails with a readable
    // diff naming the control.
    if (from == lines.end() || to == lines.end()) return {"(no details of " + name + ")"};
    // Neither the Name line nor the End line is included.
    return {from + 1, to};
}

// The form-file lines between a control's Begin line and its End line.
Lines SourceOf(const testrun::ExtractionResult& run, const std::string& name, const std::string& sourceClass) {
    const Lines lines = TextLines(run.Files.at("frmLists.frm"));
    // ends_with ignores the leading spaces, which vary with how deep the control sits; the
    // ComboBox inside the Frame is indented further.
    const auto begin = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.ends_with("Begin " + sourceClass + " " + name);
    });
    if (begin == lines.end()) return {"(no Begin line of " + name + ")"};
    // The closing line is "End" at the Begin line's own indentation. For "        Begin
    // VB.ComboBox cboEvery" that is eight spaces then End, so a deeper End of a nested control is
    // passed over.
    const std::string end = begin->substr(0, begin->find_first_not_of(' ')) + "End";
    // Runs from the line after Begin up to, but not including, that End. Without a matching End
    // the slice runs to the end of the file and the comparison fails.
    return {begin + 1, std::find(begin, lines.end(), end)};
}

// One expectation for a single control of one kind carrying the given property items: its Details
// lines and its form-file lines.
struct IdCase {
    std::uint8_t Kind;
    // The property items of the control's stream, written in this order.
    std::vector<PropertyItem> Items;
    // The lines expected between the Name line and the End line. An empty vector means the items
    // add no details line.
    Lines Details;
    Lines Source;  // NAME stands for the control's name in a picture file's name
};

// Puts the control's name in place of the first NAME in a line. A line without NAME comes back
// unchanged.
std::string Named(std::string line, const std::string& name) {
    if (const auto at = line.find("NAME"); at != std::string::npos) line.replace(at, 4, name);
    return line;
}

// Every id of every list kind, with the enumerations' listed values and their fallbacks. Property
// lines of a control on the form: a ComboBox's at 3 + 4 blanks with 3 after "=", the others' at
// 4 + 4 with 2.
const std::vector<IdCase>& IdCases() {
    // Built once, on the first call. The values derive as the rows show. Font size 97500 shows
    // 9.75 and 100000 shows 10, and weight 700 shows Bold: True. Dword 0xFF shows &HFF in the
    // details and &H000000FF& in the form. ControlPosition takes left, top, width, height, so
    // {-10, 120, 2400, 315} gives Left -10, Top 120, Width 2400, Height 315. An unlisted value may
    // fall back differently in each output: ComboBox Style 5 shows 0 -Dropdown Combo yet writes 2
    // 'Dropdown List, and MousePointer 42 shows 0 - Default yet writes 42 'Custom.
    static const std::vector<IdCase> cases = {
        {controlkind::ComboBox,
         {Byte(1, 1)},
         {"Style: 1 - Simple Combo"},
         {"       Style           =   1   'Simple Combo"}},
        {controlkind::ComboBox,
         {Byte(1, 2)},
         {"Style: 2 -Dropdown List"},
         {"       Style           =   2   'Dropdown List"}},
        {controlkind::ComboBox,
         {Byte(1, 5)},
         {"Style: 0 -Dropdown Combo"},
         {"       Style           =   2   'Dropdown List"}},
        {controlkind::ComboBox,
         {Byte(1, 0)},
         {"Style: 0 -Dropdown Combo"},
         {"       Style           =   0   'Dropdown Combo"}},
        {controlkind::ComboBox, {Word(2, 4)}, {"Index: 4"}, {"       Index           =   4"}},
        {controlkind::ComboBox, {Dword(3, 0xFF)}, {"BackColor: &HFF"}, {"       BackColor       =   &H000000FF&"}},
        {controlkind::ComboBox,
         {Dword(4, 0x80000012)},
         {"ForeColor: &H80000012"},
         {"       ForeColor       =   &H80000012&"}},
        {controlkind::ComboBox,
         {ControlPosition(5, {-10, 120, 2400, 315})},
         {"Left: -10", "Top: 120", "Height: 315", "Width: 2400"},
         {"       Height          =   315", "       Left            =   -10", "       Top             =   120",
          "       Width           =   2400"}},
        {controlkind::ComboBox, {Flag(9)}, {"Enabled: False"}, {"       Enabled         =   0   'False"}},
        {controlkind::ComboBox, {Flag(10)}, {"Visible: False"}, {"       Visible         =   0   'False"}},
        {controlkind::ComboBox,
         {Byte(11, 14)},
         {"MousePointer: 14 - Arrow and Question"},
         {"       MousePointer    =   14   'Arrow and Question"}},
        {controlkind::ComboBox,
         {Byte(11, 42)},
         {"MousePointer: 0 - Default"},
         {"       MousePointer    =   42   'Custom"}},
        {controlkind::ComboBox,
         {Text(12, "say \"hi\"")},
         {"Text: say \"hi\""},
         {"       Text            =   \"say \"\"hi\"\"\""}},
        {controlkind::ComboBox, {Word(19, 9)}, {"TabIndex: 9"}, {"       TabIndex        =   9"}},
        {controlkind::ComboBox,
         {List(22, {"Red", "", "Blue"})},
         {"List: Red", "List: Blue"},
         {"       List            =   \"frmLists.frx\":@"}},
        {controlkind::ComboBox, {List(22, {})}, {}, {"       List            =   \"frmLists.frx\":@"}},
        {controlkind::ComboBox,
         {List(22, {"a \"b\"", "x\ny"})},
         {"List: a \"b\"", "List: x<LF>y"},
         {"       List            =   \"frmLists.frx\":@"}},
        {controlkind::ComboBox, {Flag(23)}, {"Sorted: True"}, {"       Sorted          =   -1  'True"}},
        {controlkind::ComboBox, {Flag(28)}, {"DragMode: 1 - Automatic"}, {"       DragMode        =   1   'Automatic"}},
        {controlkind::ComboBox,
         {Picture(29, TinyIcon())},
         {"DragIcon: (ICON)"},
         {"       DragIcon        =   \"frmLists.frx\":@"}},
        {controlkind::ComboBox,
         {Picture(29, TinyBitmap())},
         {"DragIcon: (UNKNOWN)"},
         {"       DragIcon        =   \"frmLists.frx\":@"}},
        {controlkind::ComboBox, {Flag(30)}, {"TabStop: False"}, {"       TabStop         =   0   'False"}},
        {controlkind::ComboBox, {WideText(31, "a tag")}, {"Tag: a tag"}, {"       Tag             =   \"a tag\""}},
        {controlkind::ComboBox,
         {List(33, {"7", "", "8"})},
         {"ItemData: 7", "ItemData: 8"},
         {"       ItemData        =   \"frmLists.frx\":@"}},
        {controlkind::ComboBox, {Dword(35, 255)}, {"HelpConcomboID: 255"}, {"       HelpContextID   =   255"}},
        {controlkind::ComboBox, {Dword(36, 2)}, {"IMEMode: off"}, {"       IMEMode         =   2  'Off"}},
        {controlkind::ComboBox, {Dword(36, 3)}, {"IMEMode: Disable"}, {"       IMEMode         =   3  'Disable"}},
        {controlkind::ComboBox,
         {Dword(36, 10)},
         {"IMEMode: Half Hangul"},
         {"       IMEMode         =   10  'Half Hangul"}},
        {controlkind::ComboBox, {Dword(36, 11)}, {"IMEMode: Disable"}, {"       IMEMode         =   3  'Disable"}},
        {controlkind::ComboBox,
         {Picture(37, TinyCursor())},
         {"MouseIcon: (CURSOR)"},
         {"       MouseIcon       =   \"frmLists.frx\":@"}},
        {controlkind::ComboBox,
         {Font(38, {.name = "Arial", .size = 97500, .weight = 700, .italic = true})},
         {"Font: Arial", "   Italic: True", "   Underline: False", "   Strikethrough False", "   Size: 9.75",
          "   Bold: True", "   CharacterSet: 0"},
         {"       BeginProperty Font", "          Name             =   \"Arial\"",
          "          Size             =   9.75", "          CharSet          =   0",
          "          Weight           =   700", "          Underline        =   0    'False",
          "          Italic           =   -1   'True", "          Strikethrough    =   0    'False",
          "       EndProperty"}},
        {controlkind::ComboBox,
         {Text(39, "datMain")},
         {"DataSource: datMain"},
         {"       DataSource      =   \"datMain\""}},
        {controlkind::ComboBox, {Text(40, "Amount")}, {"DataField: Amount"}, {"       DataField       =   \"Amount\""}},
        {controlkind::ComboBox, {Dword(42, 255)}, {"WhatsThisHelpID: &HFF"}, {"       WhatsThisHelpID =   255"}},
        {controlkind::ComboBox, {Flag(43)}, {"Appearance: 0 - Flat"}, {"       Appearance      =   0  'Flat"}},
        {controlkind::ComboBox, {Flag(45)}, {"IntegralHeight: False"}, {"       IntegralHeight  =   0   'False"}},
        {controlkind::ComboBox, {Flag(46)}, {"RightToLeft: True"}, {"       RightToLeft     =   -1  'True"}},
        {controlkind::ComboBox,
         {Text(47, "Pick one")},
         {"ToolTipText: Pick one"},
         {"       ToolTipText     =   \"Pick one\""}},
        {controlkind::ComboBox,
         {Flag(48)},
         {"OLEDragMode: 1 - Automatic"},
         {"       OLEDragMode     =   1   'Automatic"}},
        {controlkind::ComboBox, {Byte(49, 1)}, {"OLEDropMode: 1 - Manual"}, {"       OLEDropMode     =   1   'Manual"}},
        {controlkind::ComboBox, {Byte(49, 2)}, {"OLEDropMode: 0 - None"}, {"       OLEDropMode     =   1   'Manual"}},
        {controlkind::ComboBox, {Flag(50)}, {"Locked: True"}, {"       Locked          =   -1  'True"}},
        {controlkind::ComboBox, {Flag(52)}, {"CausesValidation: False"}, {"       CausesValidation=   0   'False"}},
        {controlkind::ComboBox,
         {Text(53, "Orders")},
         {"DataMember: Orders"},
         {"       DataMember      =   \"Orders\""}},
        {controlkind::ListBox, {Word(1, 4)}, {"Index: 4"}, {"        Index           =  4"}},
        {controlkind::ListBox, {Dword(2, 0xFF)}, {"BackColor: &HFF"}, {"        BackColor       =  &H000000FF&"}},
        {controlkind::ListBox,
         {Dword(3, 0x80000008)},
         {"ForeColor: &H80000008"},
         {"        ForeColor       =  &H80000008&"}},
        {controlkind::ListBox,
         {ControlPositionLong(4, {-10, 70000, 2400, 315})},
         {"Left: -10", "Top: 70000", "Height: 315", "Width: 2400"},
         {"        Height          =  315", "        Left            =  -10", "        Top             =  70000",
          "        Width           =  2400"}},
        {controlkind::ListBox, {Flag(8)}, {"Enabled: False"}, {"        Enabled         =  0   'False"}},
        {controlkind::ListBox, {Flag(9)}, {"Visible: False"}, {"        Visible         =  0   'False"}},
        {controlkind::ListBox,
         {Byte(10, 99)},
         {"MousePointer: 99 - Custom"},
         {"        MousePointer    =  99   'Custom"}},
        {controlkind::ListBox, {Word(17, 3)}, {"TabIndex: 3"}, {"        TabIndex        =  3"}},
        {controlkind::ListBox,
         {List(20, {"Red", "", "Blue"})},
         {"List: Red", "List: Blue"},
         {"        List            =  \"frmLists.frx\":@"}},
        {controlkind::ListBox, {List(20, {})}, {}, {"        List            =  \"frmLists.frx\":@"}},
        {controlkind::ListBox, {Flag(21)}, {"Sorted: True"}, {"        Sorted          =  -1   'True"}},
        {controlkind::ListBox, {Flag(24)}, {"DragMode: 1 - Automatic"}, {"        DragMode        =  1   'Automatic"}},
        {controlkind::ListBox,
         {Picture(25, TinyCursor())},
         {"DragIcon: (CURSOR)"},
         {"        DragIcon        =  \"frmLists.frx\":@"}},
        {controlkind::ListBox, {Flag(26)}, {"TabStop: False"}, {"        TabStop         =  0   'False"}},
        {controlkind::ListBox, {WideText(27, "a tag")}, {"Tag: a tag"}, {"        Tag             =  \"a tag\""}},
        {controlkind::ListBox, {Word(28, 3)}, {"Columns: 3"}, {"        Columns         =  3"}},
        {controlkind::ListBox, {Byte(29, 1)}, {"MultiSelect: 1- Simple"}, {"        MultiSelect     =  1  'simple"}},
        {controlkind::ListBox,
         {Byte(29, 2)},
         {"MultiSelect: 2 - Extended"},
         {"        MultiSelect     =  2  'Extended"}},
        {controlkind::ListBox, {Byte(29, 3)}, {"MultiSelect: 0 - None"}, {"        MultiSelect     =  1  'simple"}},
        {controlkind::ListBox,
         {List(33, {"12", "34"})},
         {"ItemData: 12", "ItemData: 34"},
         {"        ItemData        =  \"frmLists.frx\":@"}},
        {controlkind::ListBox, {Dword(35, 255)}, {"HelpContextID: 255"}, {"        HelpContextID   =  255"}},
        {controlkind::ListBox, {Word(37, 1)}, {"IMEMode: On"}, {"        IMEMode         =  1  'On"}},
        {controlkind::ListBox, {Word(37, 3)}, {"IMEMode: Disable"}, {"        IMEMode         =  3  'Disable"}},
        {controlkind::ListBox,
         {Picture(38, TinyIcon())},
         {"MouseIcon: (ICON)"},
         {"        MouseIcon       =  \"frmLists.frx\":@"}},
        {controlkind::ListBox,
         {Font(39, {.name = "Courier New", .size = 100000, .charset = 204, .underline = true, .strikethrough = true})},
         {"Font: Courier New", "   Italic: False", "   Underline: True", "   Strikethrough True", "   Size: 10",
          "   Bold: False", "   CharacterSet: 204"},
         {"        BeginProperty Font", "           Name             =  \"Courier New\"",
          "           Size             =  10", "           CharSet          =  204",
          "           Weight           =  400", "           Underline        =  -1   'True",
          "           Italic           =  0    'False", "           Strikethrough    =  -1   'True",
          "        EndProperty"}},
        {controlkind::ListBox,
         {Text(40, "datMain")},
         {"DataSource: datMain"},
         {"        DataSource      =  \"datMain\""}},
        {controlkind::ListBox, {Text(41, "Amount")}, {"DataField: Amount"}, {"        DataField       =  \"Amount\""}},
        {controlkind::ListBox, {Dword(43, 255)}, {"WhatsThisHelpID: 255"}, {"        WhatsThisHelpID =  255"}},
        {controlkind::ListBox, {Flag(44)}, {"Appearance: 0 - Flat"}, {"        Appearance      =  0  'Flat"}},
        {controlkind::ListBox, {Flag(46)}, {"IntegralHeight: False"}, {"        IntegralHeight  =  0  'False"}},
        {controlkind::ListBox, {Flag(47)}, {"RightToLeft: True"}, {"        RightToLeft     =  -1  'True"}},
        {controlkind::ListBox, {Text(48, "Pick")}, {"ToolTipText: Pick"}, {"        ToolTipText     =  \"Pick\""}},
        {controlkind::ListBox,
         {Flag(49)},
         {"OLEDragMode: 1 - Automatic"},
         {"        OLEDragMode     =  1   'Automatic"}},
        {controlkind::ListBox, {Byte(50, 2)}, {"OLEDropMode: 0 - None"}, {"        OLEDropMode     =  1   'Manual"}},
        {controlkind::ListBox, {Byte(51, 1)}, {"Style: 1 - Checkbox"}, {"        Style           =  1   'Checkbox"}},
        {controlkind::ListBox, {Byte(51, 0)}, {"Style: 0 - Standard"}, {"        Style           =  1   'Checkbox"}},
        {controlkind::ListBox, {Flag(52)}, {"CausesValidation: False"}, {"        CausesValidation=  0   'False"}},
        {controlkind::ListBox, {Text(53, "Orders")}, {"DataMember: Orders"}, {"        DataMember      =  \"Orders\""}},
        {controlkind::DriveListBox, {Word(1, 2)}, {"Index: 2"}, {"        Index           =  2"}},
        {controlkind::DriveListBox,
         {Dword(2, 0xC0C0C0)},
         {"BackColor: &HC0C0C0"},
         {"        BackColor       =  &H00C0C0C0&"}},
        {controlkind::DriveListBox,
         {Dword(3, 0x80000008)},
         {"ForeColor: &H80000008"},
         {"        ForeColor       =  &H80000008&"}},
        {controlkind::DriveListBox,
         {ControlPosition(4, {-10, 120, 2400, 315})},
         {"Left: -10", "Top: 120", "Height: 315", "Width: 2400"},
         {"        Height          =  315", "        Left            =  -10", "        Top             =  120",
          "        Width           =  2400"}},
        {controlkind::DriveListBox, {Flag(8)}, {"Enabled: False"}, {"        Enabled         =  0   'False"}},
        {controlkind::DriveListBox, {Flag(9)}, {"Visible: False"}, {"        Visible         =  0   'False"}},
        {controlkind::DriveListBox,
         {Byte(10, 13)},
         {"MousePointer: 13 - Arrow and Hourglass"},
         {"        MousePointer    =  13   'Arrow and Hourglass"}},
        {controlkind::DriveListBox, {Word(11, 3)}, {"TabIndex: 3"}, {"        TabIndex        =  3"}},
        {controlkind::DirListBox, {Word(1, 2)}, {"Index: 2"}, {"        Index           =  2"}},
        {controlkind::DirListBox,
         {Dword(2, 0xC0C0C0)},
         {"BackColor: &HC0C0C0"},
         {"        BackColor       =  &H00C0C0C0&"}},
        {controlkind::DirListBox,
         {Dword(3, 0x80000008)},
         {"ForeColor: &H80000008"},
         {"        ForeColor       =  &H80000008&"}},
        {controlkind::DirListBox,
         {ControlPosition(4, {-10, 120, 2400, 315})},
         {"Left: -10", "Top: 120", "Height: 315", "Width: 2400"},
         {"        Height          =  315", "              Left      =  -10", "              Top       =  120",
          "              Width     =  2400"}},
        {controlkind::DirListBox, {Flag(8)}, {"Enabled: False"}, {"        Enabled         =  0   'False"}},
        {controlkind::DirListBox, {Flag(9)}, {"Visible: False"}, {"        Visible         =  0   'False"}},
        {controlkind::DirListBox,
         {Byte(10, 13)},
         {"MousePointer: 13 - Arrow and Hourglass"},
         {"        MousePointer    =  13   'Arrow and Hourglass"}},
        {controlkind::DirListBox, {Word(11, 3)}, {"TabIndex: 3"}, {"        TabIndex        =  3"}},
        {controlkind::FileListBox, {Word(1, 2)}, {"Index: 2"}, {"        Index           =  2"}},
        {controlkind::FileListBox,
         {Dword(2, 0xC0C0C0)},
         {"BackColor: &HC0C0C0"},
         {"        BackColor       =  &H00C0C0C0&"}},
        {controlkind::FileListBox,
         {Dword(3, 0x80000008)},
         {"ForeColor: &H80000008"},
         {"        ForeColor       =  &H80000008&"}},
        {controlkind::FileListBox,
         {ControlPosition(4, {-10, 120, 2400, 315})},
         {"Left: -10", "Top: 120", "Height: 315", "Width: 2400"},
         {"        Height          =  315", "        Left            =  -10", "        Top             =  120",
          "        Width           =  2400"}},
        {controlkind::FileListBox, {Flag(8)}, {"Enabled: False"}, {"        Enabled         =  0   'False"}},
        {controlkind::FileListBox, {Flag(9)}, {"Visible: False"}, {"        Visible         =  0   'False"}},
        {controlkind::FileListBox,
         {Byte(10, 13)},
         {"MousePointer: 13 - Arrow and Hourglass"},
         {"        MousePointer    =  13   'Arrow and Hourglass"}},
        {controlkind::FileListBox, {Word(11, 3)}, {"TabIndex: 3"}, {"        TabIndex        =  3"}},
        {controlkind::FileListBox,
         {Text(13, "*.txt;*.log")},
         {"Pattern: *.txt;*.log"},
         {"        Pattern         =   \"*.txt;*.log\""}},
        {controlkind::FileListBox, {Flag(15)}, {"Normal: False"}, {"        Normal          =  0   'False"}},
        {controlkind::FileListBox, {Flag(16)}, {"ReadOnly: False"}, {"        ReadOnly        =   0   'False"}},
        {controlkind::FileListBox, {Flag(17)}, {"Archive: False"}, {"        Archive         =  0   'False"}},
        {controlkind::FileListBox, {Flag(18)}, {"Hidden: True"}, {"        Hidden          =   -1  'True"}},
        {controlkind::FileListBox, {Flag(19)}, {"System: True"}, {"        System          =   -1  'True"}},
        {controlkind::FileListBox,
         {Flag(30)},
         {"DragMode: 1 - Automatic"},
         {"        DragMode        =  1   'Automatic"}},
        {controlkind::FileListBox,
         {Picture(31, TinyIcon())},
         {"DragIcon: (ICON)"},
         {"        DragIcon        =  \"frmLists.frx\":@"}},
        {controlkind::FileListBox, {Flag(32)}, {"TabStop: False"}, {"        TabStop         =  0   'False"}},
        {controlkind::FileListBox, {WideText(33, "files")}, {"Tag: files"}, {"        Tag             =  \"files\""}},
        {controlkind::FileListBox, {Dword(35, 4)}, {"HelpContextID: 4"}, {"        HelpContextID   =  4"}},
        {controlkind::FileListBox,
         {Byte(36, 1)},
         {"MultiSelect: 1 - Simple"},
         {"        MultiSelect     =  1   'Simple"}},
        {controlkind::FileListBox,
         {Byte(36, 2)},
         {"MultiSelect: 2 - Extended"},
         {"        MultiSelect     =  2   'Extended"}},
        {controlkind::FileListBox,
         {Byte(36, 3)},
         {"MultiSelect: 0 - None"},
         {"        MultiSelect     =  1   'Simple"}},
        {controlkind::FileListBox,
         {Picture(40, TinyGif())},
         {"MouseIcon: (UNKNOWN)"},
         {"        MouseIcon       =  \"frmLists.frx\":@"}},
        {controlkind::FileListBox,
         {Font(41, {.name = "Tahoma", .size = 82500, .weight = 700})},
         {"Font: Tahoma", "   Italic: False", "   Underline: False", "   Strikethrough False", "   Size: 8.25",
          "   Bold: True", "   CharacterSet: 0"},
         {"        BeginProperty Font", "           Name             =  \"Tahoma\"",
          "           Size             =  8.25", "           CharSet          =  0",
          "           Weight           =  700", "           Underline        =  0    'False",
          "           Italic           =  0    'False", "           Strikethrough    =  0    'False",
          "        EndProperty"}},
        {controlkind::FileListBox, {Dword(42, 255)}, {"WhatsThisHelpID: 255"}, {"        WhatsThisHelpID =  255"}},
        {controlkind::FileListBox, {Flag(43)}, {"Appearance: 0 - Flat"}, {"        Appearance      =  0  'Flat"}},
        {controlkind::FileListBox, {Text(45, "tip")}, {"ToolTipText: tip"}, {"        ToolTipText     =  \"tip\""}},
        {controlkind::FileListBox,
         {Flag(46)},
         {"OLEDragMode: 1 - Automatic"},
         {"        OLEDragMode     =  1   'Automatic"}},
        {controlkind::FileListBox, {Flag(47)}, {"OLEDropMode: 1 - Manual"}, {"        OLEDropMode     =  1   'Manual"}},
        {controlkind::FileListBox, {Flag(48)}, {"CausesValidation: False"}, {"        CausesValidation=  0   'False"}},
        {controlkind::DirListBox,
         {Flag(23)},
         {"DragMode: 1 - Automatic"},
         {"        DragMode        =  1  'Automatic"}},
        {controlkind::DirListBox,
         {Picture(24, TinyCursor())},
         {"DragIcon: (CURSOR)"},
         {"        DragIcon        =  \"frmLists.frx\":@"}},
        {controlkind::DirListBox, {Flag(25)}, {"TabStop: False"}, {"        TabStop         =  0   'False"}},
        {controlkind::DirListBox, {WideText(26, "dirs")}, {"Tag: dirs"}, {"        Tag             =  \"dirs\""}},
        {controlkind::DirListBox, {Dword(28, 4)}, {"HelpContextID: 4"}, {"        HelpContextID   =  4"}},
        {controlkind::DirListBox,
         {Picture(30, TinyIcon())},
         {"MouseIcon: (ICON)"},
         {"        MouseIcon       =  \"frmLists.frx\":@"}},
        {controlkind::DirListBox,
         {Font(31, {.name = "Arial", .size = 90000, .italic = true})},
         {"Font: Arial", "   Italic: True", "   Underline: False", "   Strikethrough False", "   Size: 9",
          "   Bold: False", "   CharacterSet: 0"},
         {"        BeginProperty Font", "           Name             =  \"Arial\"", "           Size             =  9",
          "           CharSet          =  0", "           Weight           =  400",
          "           Underline        =  0    'False", "           Italic           =  -1   'True",
          "           Strikethrough    =  0    'False", "        EndProperty"}},
        {controlkind::DirListBox, {Dword(32, 1)}, {"WhatsThisHelpID: 1"}, {"        WhatsThisHelpID =  1"}},
        {controlkind::DirListBox, {Flag(33)}, {"Appearance: 0 - Flat"}, {"        Appearance      =  0  'Flat"}},
        {controlkind::DirListBox, {Text(35, "tip")}, {"ToolTipText: tip"}, {"        ToolTipText     =  \"tip\""}},
        {controlkind::DirListBox,
         {Flag(36)},
         {"OLEDragMode: 1 - Automatic"},
         {"        OLEDragMode     =  1   'Automatic"}},
        {controlkind::DirListBox, {Flag(37)}, {"OLEDropMode: 1 - Manual"}, {"        OLEDropMode     =  1   'Manual"}},
        {controlkind::DirListBox, {Flag(39)}, {"CausesValidation: False"}, {"        CausesValidation=  0   'False"}},
        {controlkind::DriveListBox,
         {Flag(23)},
         {"DragMode: 1 - Automatic"},
         {"        DragMode        =  1   'Automatic"}},
        {controlkind::DriveListBox,
         {Picture(24, TinyIcon())},
         {"DragIcon: (ICON)"},
         {"        DragIcon        =  \"frmLists.frx\":@"}},
        {controlkind::DriveListBox, {Flag(25)}, {"TabStop: False"}, {"        TabStop         =  0   'False"}},
        {controlkind::DriveListBox,
         {WideText(26, "drives")},
         {"Tag: drives"},
         {"        Tag             =  \"drives\""}},
        {controlkind::DriveListBox, {Dword(28, 4)}, {"HelpContextID: 4"}, {"        HelpContextID   =  4"}},
        {controlkind::DriveListBox,
         {Picture(29, TinyCursor())},
         {"MouseIcon: (CURSOR)"},
         {"        MouseIcon       =  \"frmLists.frx\":@"}},
        {controlkind::DriveListBox,
         {Font(30, {.name = "Arial", .size = 90000, .strikethrough = true})},
         {"Font: Arial", "   Italic: False", "   Underline: False", "   Strikethrough True", "   Size: 9",
          "   Bold: False", "   CharacterSet: 0"},
         {"        BeginProperty Font", "           Name             =  \"Arial\"", "           Size             =  9",
          "           CharSet          =  0", "           Weight           =  400",
          "           Underline        =  0    'False", "           Italic           =  0    'False",
          "           Strikethrough    =  -1   'True", "        EndProperty"}},
        {controlkind::DriveListBox, {Dword(31, 1)}, {"WhatsThisHelpID: 1"}, {"        WhatsThisHelpID =  1"}},
        {controlkind::DriveListBox, {Flag(32)}, {"Appearance: 0 - Flat"}, {"        Appearance      =  0  'Flat"}},
        {controlkind::DriveListBox, {Text(34, "tip")}, {"ToolTipText: tip"}, {"        ToolTipText     =  \"tip\""}},
        {controlkind::DriveListBox,
         {Flag(35)},
         {"OLEDropMode: 1 - Manual"},
         {"        OLEDropMode     =  1   'Manual"}},
        {controlkind::DriveListBox, {Flag(37)}, {"CausesValidation: False"}, {"        CausesValidation=  0   'False"}},
        {controlkind::ComboBox,
         {DataFormat(54, {.type = 1, .subFormatType = 1, .format = "0.00"})},
         {"DataFormat, Type: Number", "   DataFormat, Format: 0.00"},
         {"       BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} ", "          Type            =   1",
          "          Format          =   \"0.00\"", "          HaveTrueFalseNull=   0",
          "          FirstDayOfWeek  =   0", "          FirstWeekOfYear =   0", "          LCID            =   1033",
          "          SubFormatType   =   1", "       EndProperty"}},
        {controlkind::ListBox,
         {DataFormat(54, {.type = 1, .format = "#,##0", .firstDayOfWeek = 2})},
         {"DataFormat, Type: Custom", "   DataFormat, Format: #,##0"},
         {"        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} ",
          "            Type            =  1", "            Format          =  \"#,##0\"",
          "            HaveTrueFalseNull= 0", "            FirstDayOfWeek  =   2", "            FirstWeekOfYear =   0",
          "            LCID            =  1033", "            SubFormatType   =  0", "        EndProperty"}},
    };
    // A bare Flag id yields the property's non-default value: Enabled, Visible and TabStop become
    // False, Sorted and Locked True. Empty List items are left out of the details, so {"Red", "",
    // "Blue"} lists two items while the form line still refers to frmLists.frx.
    return cases;
}

// Each kind gets one form holding one control per IdCase of that kind, so a single run checks all
// of that kind's cases together.
TEST(ListControls, EachIdShowsItsDetailsAndWritesItsFormLines) {
    for (const KindTexts& kind : kKinds) {
        SCOPED_TRACE(kind.SourceClass);
        // controls and shown grow together, so controls[i] carries the items of *shown[i].
        std::vector<ControlSpec> controls;
        std::vector<const IdCase*> shown;
        for (const IdCase& c : IdCases())
            if (c.Kind == kind.Kind) {
                // Named c0, c1 and so on from the count so far, which keeps every name distinct
                // within the form.
                controls.push_back({.name = "c" + std::to_string(shown.size()), .kind = c.Kind, .properties = c.Items});
                shown.push_back(&c);
            }
        // Verbose stays off, so the details list only the ids each stream carries.
        const auto run = RunForm(controls);
        // A non-zero status ends the whole test here, since ASSERT returns from the test body, and
        // prints the window's error text.
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::string name = controls[i].name;
            SCOPED_TRACE(name);
            Lines source;
            // The name is substituted into the expected form lines before they are compared.
            for (const std::string& line : shown[i]->Source) source.push_back(Named(line, name));
            // Each case expects its own lines alone. An empty List gives none, a text holding a
            // line feed such as "x\ny" shows as x<LF>y, and every label and space is matched
            // exactly.
            EXPECT_EQ(DetailsOf(run, name, kind.Nesting), shown[i]->Details);
            // In the form lines a quote in Text is doubled, so say "hi" is written as "say
            // ""hi""". The form lines pass through WithoutEntryOffsets before the comparison.
            EXPECT_EQ(WithoutEntryOffsets(SourceOf(run, name, kind.SourceClass)), source);
        }
    }
}

// One control whose run must end with a given status. Name labels the case in the trace.
struct ErrorCase {
    std::string Name;
    std::uint8_t Kind;
    // The stream's items in the order they are written. Raw gives an id followed by exactly the
    // bytes listed.
    std::vector<PropertyItem> Items;
    // The status the run must end with.
    int Error;
};

// Each kind has one status for an id it does not list and for an id lower than the one before it:
// 8019 for ComboBox, 9020 for ListBox, 17024 for DriveListBox, 18025 for DirListBox and 19026 for
// FileListBox.
TEST(ListControls, AnIdWithoutACaseOrBelowTheOneBeforeEndsWithTheKindsOrderError) {
    // Raw ids with no payload test the id alone. ComboBox ids 6, 13, 21 and 41 fall in gaps
    // between the ids IdCases lists, and 55 and 254 come after its last, 54. FileListBox's
    // MultiSelect id 36 is still refused on a DriveListBox. The "after" cases put a listed id
    // after a higher one, so ascending order is required even when each id is valid.
    const ErrorCase cases[] = {
        {"ComboBox id 6", controlkind::ComboBox, {Raw(6, {})}, 8019},
        {"ComboBox id 13", controlkind::ComboBox, {Raw(13, {})}, 8019},
        {"ComboBox id 21", controlkind::ComboBox, {Raw(21, {})}, 8019},
        {"ComboBox id 41", controlkind::ComboBox, {Raw(41, {})}, 8019},
        {"ComboBox id 55", controlkind::ComboBox, {Raw(55, {})}, 8019},
        {"ComboBox id 254", controlkind::ComboBox, {Raw(254, {})}, 8019},
        {"ComboBox 3 after 5", controlkind::ComboBox, {ControlPosition(5, {}), Dword(3, 0)}, 8019},
        {"ListBox id 5 after the position", controlkind::ListBox, {ControlPosition(4, {}), Raw(5, {})}, 9020},
        {"ListBox id 22", controlkind::ListBox, {Raw(22, {})}, 9020},
        {"ListBox id 36", controlkind::ListBox, {Raw(36, {})}, 9020},
        {"ListBox id 45", controlkind::ListBox, {Raw(45, {})}, 9020},
        {"ListBox 8 after 9", controlkind::ListBox, {Flag(9), Flag(8)}, 9020},
        {"DriveListBox id 36, a FileListBox MultiSelect", controlkind::DriveListBox, {Raw(36, {})}, 17024},
        {"DriveListBox id 33", controlkind::DriveListBox, {Raw(33, {})}, 17024},
        {"DriveListBox id 13", controlkind::DriveListBox, {Raw(13, {})}, 17024},
        {"DirListBox id 29", controlkind::DirListBox, {Raw(29, {})}, 18025},
        {"DirListBox id 38", controlkind::DirListBox, {Raw(38, {})}, 18025},
        {"DirListBox id 12", controlkind::DirListBox, {Raw(12, {})}, 18025},
        {"FileListBox id 12", controlkind::FileListBox, {Raw(12, {})}, 19026},
        {"FileListBox id 14", controlkind::FileListBox, {Raw(14, {})}, 19026},
        {"FileListBox id 20", controlkind::FileListBox, {Raw(20, {})}, 19026},
        {"FileListBox id 44", controlkind::FileListBox, {Raw(44, {})}, 19026},
        {"FileListBox id 49", controlkind::FileListBox, {Raw(49, {})}, 19026},
        {"FileListBox 11 after 13", controlkind::FileListBox, {Text(13, "*.*"), Word(11, 1)}, 19026},
    };
    // Each case runs alone in a fresh form. EXPECT lets the remaining cases run when one fails.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto run = RunForm({{.name = "ctlBad", .kind = c.Kind, .properties = c.Items}});
        EXPECT_EQ(run.Status, c.Error) << run.Window.Error.Text;
    }
}

// A count or length that reaches past the file, and a number too large for its 16-bit field,
// end the run with the kind's run-time error before anything is copied.
TEST(ListControls, ListsPastTheFileAndNumbersPastTheirFieldEndWithTheKinds93) {
    // The List and ItemData payloads declare more than the bytes that follow them carry. The
    // numbers go past a signed 16-bit range: 32768, 40000 and 65535 are above 32767, and 0x10003
    // is 65539. The low 16 bits of 0x10003 are 3, which alone would read as the listed Disable.
    // Each kind's status ends in 093 after the same leading digits as its order error: 8093, 9093,
    // 17093, 18093 and 19093.
    const ErrorCase cases[] = {
        {"ComboBox List item longer than the file",
         controlkind::ComboBox,
         {Raw(22, {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 'a'})},
         8093},
        {"ComboBox ItemData of 65535 items",
         controlkind::ComboBox,
         {Raw(33, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 'a'})},
         8093},
        {"ComboBox IMEMode 32768", controlkind::ComboBox, {Dword(36, 32768)}, 8093},
        {"ComboBox IMEMode 0x10003", controlkind::ComboBox, {Dword(36, 0x10003)}, 8093},
        {"ComboBox TabIndex 40000", controlkind::ComboBox, {Word(19, 40000)}, 8093},
        {"ListBox List item longer than the file",
         controlkind::ListBox,
         {Raw(20, {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 'a', 0x00, 0xF0})},
         9093},
        {"ListBox Columns 32768", controlkind::ListBox, {Word(28, 32768)}, 9093},
        {"ListBox IMEMode 65535", controlkind::ListBox, {Word(37, 65535)}, 9093},
        {"DriveListBox Index 40000", controlkind::DriveListBox, {Word(1, 40000)}, 17093},
        {"DirListBox TabIndex 32768", controlkind::DirListBox, {Word(11, 32768)}, 18093},
        {"FileListBox Index 65535", controlkind::FileListBox, {Word(1, 65535)}, 19093},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A lone control with only the case's items, so nothing else on the form can supply the
        // failing status.
        ControlSpec bad{.name = "ctlBad", .kind = c.Kind, .properties = c.Items};
        const auto run = RunForm({bad});
        EXPECT_EQ(run.Status, c.Error) << run.Window.Error.Text;
    }
}

// While Style is 2 the byte after id 12 is the next id; any other Style reads a text.
TEST(ListControls, AComboBoxTextHasNoValueInADropdownList) {
    // In the dropdown-list case id 12 carries no bytes, so Word(19, 3) follows it directly and
    // must read as TabIndex 3. With Style 1, id 12 carries the text Chosen. Without a Style the
    // text is read as well, and an empty one still gives a Text line and an empty quoted form
    // value. Form lines are alphabetical, so TabIndex comes before Text.
    const struct {
        std::string Name;
        std::vector<PropertyItem> Items;
        Lines Details;
        Lines Source;
    } cases[] = {
        {"dropdown list",
         {Byte(1, 2), Raw(12, {}), Word(19, 3)},
         {"Style: 2 -Dropdown List", "TabIndex: 3"},
         {"       Style           =   2   'Dropdown List", "       TabIndex        =   3"}},
        {"simple combo",
         {Byte(1, 1), Text(12, "Chosen"), Word(19, 3)},
         {"Style: 1 - Simple Combo", "Text: Chosen", "TabIndex: 3"},
         {"       Style           =   1   'Simple Combo", "       TabIndex        =   3",
          "       Text            =   \"Chosen\""}},
        {"no Style", {Text(12, "")}, {"Text: "}, {"       Text            =   \"\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case is a single ComboBox named cboPick in its own run.
        const auto run = RunForm({{.name = "cboPick", .kind = controlkind::ComboBox, .properties = c.Items}});
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        EXPECT_EQ(DetailsOf(run, "cboPick", "COMBOBOX"), c.Details);
        // Compared without WithoutEntryOffsets, since none of these cases writes a reference into
        // frmLists.frx.
        EXPECT_EQ(SourceOf(run, "cboPick", "VB.ComboBox"), c.Source);
    }
}

// A control whose stream holds only the end code lists every property of its kind at its default,
// alphabetically, the position at the place of Height; empty lists add no line.
TEST(ListControls, TheVerboseListingShowsEveryPropertyOfTheKindInItsOrder) {
    // Each expected listing is alphabetical by label, except that Left, Top, Height and Width
    // stand together at Height's place. It shows the defaults, for example Text: Combo1 and
    // Pattern: *.*. No List or ItemData line appears, since those lists are empty.
    const struct {
        std::uint8_t Kind;
        Lines Listing;
    } cases[] = {
        {controlkind::ComboBox,
         {"Appearance: 1 - 3D",
          "BackColor: &H80000005",
          "CausesValidation: True",
          "DataField: 0",
          "DataFormat, Type: General",
          "DataMember: ",
          "DataSource: ",
          "DragIcon: (NONE)",
          "DragMode: 0 - Manual",
          "Enabled: True",
          "Font: MS Sans Serif",
          "   Italic: False",
          "   Underline: False",
          "   Strikethrough False",
          "   Size: 8",
          "   Bold: False",
          "   CharacterSet: -1",
          "ForeColor: &H80000008",
          "Left: 0",
          "Top: 0",
          "Height: 0",
          "Width: 0",
          "HelpConcomboID: 0",
          "IMEMode: Disable",
          "Index: ",
          "IntegralHeight: True",
          "Locked: False",
          "MouseIcon: (None)",
          "MousePointer: 0 - Default",
          "OLEDragMode: 0 - Manual",
          "OLEDropMode: 0 - None",
          "RightToLeft: False",
          "Sorted: False",
          "Style: 0 -Dropdown Combo",
          "TabIndex: 0",
          "TabStop: True",
          "Tag: ",
          "Text: Combo1",
          "ToolTipText: ",
          "Visible: True",
          "WhatsThisHelpID: &H0"}},
        {controlkind::ListBox,
         {"Appearance: 1 - 3D",
          "BackColor: &H80000005",
          "CausesValidation: True",
          "Columns: 0",
          "DataField: 0",
          "DataFormat, Type: General",
          "DataMember: ",
          "DataSource: ",
          "DragIcon: (NONE)",
          "DragMode: 0 - Manual",
          "Enabled: True",
          "Font: MS Sans Serif",
          "   Italic: False",
          "   Underline: False",
          "   Strikethrough False",
          "   Size: 8",
          "   Bold: False",
          "   CharacterSet: -1",
          "ForeColor: &H80000008",
          "Left: 0",
          "Top: 0",
          "Height: 0",
          "Width: 0",
          "HelpContextID: 0",
          "IMEMode: Disable",
          "Index: ",
          "IntegralHeight: True",
          "MouseIcon: (None)",
          "MousePointer: 0 - Default",
          "MultiSelect: 0 - None",
          "OLEDragMode: 0 - Manual",
          "OLEDropMode: 0 - None",
          "RightToLeft: False",
          "Sorted: False",
          "Style: 0 - Standard",
          "TabIndex: 0",
          "TabStop: True",
          "Tag: ",
          "ToolTipText: ",
          "Visible: True",
          "WhatsThisHelpID: 0"}},
        {controlkind::DriveListBox,
         {"Appearance: 1 - 3D",
          "BackColor: &H80000005",
          "CausesValidation: True",
          "DragIcon: (None)",
          "DragMode: 0 - Manual",
          "Enabled: True",
          "Font: MS Sans Serif",
          "   Italic: False",
          "   Underline: False",
          "   Strikethrough False",
          "   Size: 8",
          "   Bold: False",
          "   CharacterSet: -1",
          "ForeColor: &H80000008",
          "Left: 0",
          "Top: 0",
          "Height: 0",
          "Width: 0",
          "HelpContextID: 0",
          "Index: ",
          "MouseIcon: (None)",
          "MousePointer: 0 - Default",
          "OLEDropMode: 0 - None",
          "TabIndex: 0",
          "TabStop: True",
          "Tag: ",
          "ToolTipText: ",
          "Visible: True",
          "WhatsThisHelpID: 0"}},
        {controlkind::DirListBox,
         {"Appearance: 1 - 3D",
          "BackColor: &H80000005",
          "CausesValidation: True",
          "DragIcon: (None)",
          "DragMode: 0 - Manual",
          "Enabled: True",
          "Font: MS Sans Serif",
          "   Italic: False",
          "   Underline: False",
          "   Strikethrough False",
          "   Size: 8",
          "   Bold: False",
          "   CharacterSet: -1",
          "ForeColor: &H80000008",
          "Left: 0",
          "Top: 0",
          "Height: 0",
          "Width: 0",
          "HelpContextID: 0",
          "Index: ",
          "MouseIcon: (None)",
          "MousePointer: 0 - Default",
          "OLEDragMode: 0 - Manual",
          "OLEDropMode: 0 - None",
          "TabIndex: 0",
          "TabStop: True",
          "Tag: ",
          "ToolTipText: ",
          "Visible: True",
          "WhatsThisHelpID: 0"}},
        {controlkind::FileListBox,
         {"Appearance: 1 - 3D",
          "Archive: True",
          "BackColor: &H80000005",
          "CausesValidation: True",
          "DragIcon: (None)",
          "DragMode: 0 - Manual",
          "Enabled: True",
          "Font: MS Sans Serif",
          "   Italic: False",
          "   Underline: False",
          "   Strikethrough False",
          "   Size: 8",
          "   Bold: False",
          "   CharacterSet: -1",
          "ForeColor: &H80000008",
          "Left: 0",
          "Top: 0",
          "Height: 0",
          "Width: 0",
          "HelpContextID: 0",
          "Hidden: False",
          "Index: ",
          "MouseIcon: (None)",
          "MousePointer: 0 - Default",
          "MultiSelect: 0 - None",
          "Normal: True",
          "OLEDragMode: 0 - Manual",
          "OLEDropMode: 0 - None",
          "Pattern: *.*",
          "ReadOnly: True",
          "System: False",
          "TabIndex: 0",
          "TabStop: True",
          "Tag: ",
          "ToolTipText: ",
          "Visible: True",
          "WhatsThisHelpID: 0"}},
    };
    for (const auto& c : cases) {
        const KindTexts& kind = TextsOf(c.Kind);
        SCOPED_TRACE(kind.SourceClass);
        // Only a name and a kind, so the stream holds just the end code. The true argument turns
        // Verbose on.
        const auto run = RunForm({{.name = "ctlPlain", .kind = c.Kind}}, true);
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        // The verbose details must equal the listing line for line, labels and spacing included.
        EXPECT_EQ(DetailsOf(run, "ctlPlain", kind.Nesting), c.Listing);
        // A control left at every default writes no property lines between its Begin and its End.
        EXPECT_EQ(SourceOf(run, "ctlPlain", kind.SourceClass), Lines{});
    }
}
// Each kind's tables agree: ids ascending, every id shown, listed once and written, every field
// they name in the kind's record, and every slot the writer takes filled by some id.
TEST(ListControls, EachKindsRowsDisplayAndLinesNameTheSameIdsAndFields) {
    using redere6::ControlKind;
    // Expected row count and first and last id for each kind. The ranges match those IdCases
    // covers: ComboBox and ListBox 1 to 54, DriveListBox 1 to 37, DirListBox 1 to 39 and
    // FileListBox 1 to 48.
    const struct {
        ControlKind Kind;
        std::size_t Rows;
        std::uint8_t First, Last;
    } cases[] = {{ControlKind::ComboBox, 34, 1, 54},
                 {ControlKind::ListBox, 34, 1, 54},
                 {ControlKind::DriveListBox, 20, 1, 37},
                 {ControlKind::DirListBox, 21, 1, 39},
                 {ControlKind::FileListBox, 28, 1, 48}};
    for (const auto& c : cases) {
        // The kind's property rows, display table and form-line table, each looked up from the
        // same kind. Every lookup is dereferenced, so the kind must have all three.
        const redere6::ControlKindInfo& info = *redere6::ControlKindOf(static_cast<std::uint8_t>(c.Kind));
        SCOPED_TRACE(info.SourceClass);
        const redere6::KindDisplay& display = *redere6::ControlKindDisplay(c.Kind);
        const redere6::LineTable& lines = redere6::LineTableOf(*redere6::LineKindOf(c.Kind));
        // Stops before front() and back() are taken on a table of another size, an empty one
        // included.
        ASSERT_EQ(info.Rows.size(), c.Rows);
        EXPECT_EQ(info.Rows.front().Id, c.First);
        EXPECT_EQ(info.Rows.back().Id, c.Last);
        // The listing order has one entry more than there are rows. Each row id must appear in it
        // exactly once, so that extra entry is never a second copy of a row id.
        EXPECT_EQ(display.ListingOrder.size(), c.Rows + 1);
        for (std::size_t i = 0; i < info.Rows.size(); ++i) {
            const redere6::PropertyRow& row = info.Rows[i];
            SCOPED_TRACE(static_cast<int>(row.Id));
            // Ids must be strictly ascending, the same order the order-error cases require of a
            // stream.
            if (i > 0) {
                EXPECT_LT(info.Rows[i - 1].Id, row.Id);
            }
            // A row with an empty Field names no record field and is not looked up. Any named
            // field must give a non-negative Find result.
            if (!row.Field.empty()) {
                EXPECT_GE(info.Record->Find(row.Field), 0);
            }
            // Every row must have a display row with its id, appear once in the listing order and
            // have a form-line row.
            EXPECT_TRUE(std::ranges::any_of(display.Rows, [&](const auto& shown) { return shown.Id == row.Id; }));
            EXPECT_EQ(std::ranges::count(display.ListingOrder, row.Id), 1);
            EXPECT_NE(lines.RowOf(row.Id), nullptr);
        }
        // Fields are checked from the other side as well: each field a display row names must
        // exist in the kind's record.
        for (const redere6::DisplayRow& shown : display.Rows) {
            if (!shown.Field.empty()) {
                EXPECT_GE(info.Record->Find(shown.Field), 0) << shown.Label;
            }
        }
        // The same holds for each field a slot fill of a form-line row names.
        for (const redere6::LineRow& row : lines.Rows) {
            for (const redere6::SlotFill& fill : row.Fills) {
                if (!fill.Field.empty()) {
                    EXPECT_GE(info.Record->Find(fill.Field), 0) << fill.Slot;
                }
            }
        }
        // Every slot a write step takes must be one of the table's slots, which SlotIndex shows by
        // a non-negative result.
        for (const redere6::WriteStep& step : lines.Order) EXPECT_GE(lines.SlotIndex(step.Slot), 0) << step.Slot;
    }
}

// A form holding one control of each list kind carrying every id of its kind, the ComboBox in a
// Frame: its whole form file, the ComboBox's details and every icon and cursor byte for byte.
TEST(ListControls, AFormOfEveryListKindWithEveryIdComesBackWhole) {
    // A prepared spec with one control of each list kind carrying every id, the ComboBox inside
    // the Frame fraChoice. It is extracted without changing any option.
    const auto run = testrun::Extract(ListControlsTargetSpec(), "ListKinds.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    // The whole form file from its Begin line to its closing End. The ComboBox's property lines
    // are indented three spaces more than in IdCases because of the Frame, and the Frame's End
    // follows the ComboBox's. The other kinds keep their IdCases indentation.
    const Lines form = {"Begin VB.Form frmLists",
                        "    Caption         =   \"Lists\"",
                        "    Icon            =   \"frmLists.frx\":@",
                        "    Begin VB.Frame fraChoice",
                        "        Begin VB.ComboBox cboEvery",
                        "          Appearance      =   0  'Flat",
                        "          BackColor       =   &H00C0FFFF&",
                        "          CausesValidation=   0   'False",
                        "          DataField       =   \"Colour\"",
                        "          BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} ",
                        "                Type            =   1",
                        "                Format          =   \"0.00\"",
                        "                HaveTrueFalseNull=   0",
                        "                FirstDayOfWeek  =   0",
                        "                FirstWeekOfYear =   0",
                        "                LCID            =   1033",
                        "                SubFormatType   =   0",
                        "          EndProperty",
                        "          DataMember      =   \"Colours\"",
                        "          DataSource      =   \"datColours\"",
                        "          DragIcon        =   \"frmLists.frx\":@",
                        "          DragMode        =   1   'Automatic",
                        "          Enabled         =   0   'False",
                        "          BeginProperty Font",
                        "             Name             =   \"Arial\"",
                        "             Size             =   9.75",
                        "             CharSet          =   0",
                        "             Weight           =   700",
                        "             Underline        =   0    'False",
                        "             Italic           =   -1   'True",
                        "             Strikethrough    =   0    'False",
                        "          EndProperty",
                        "          ForeColor       =   &H00800000&",
                        "          Height          =   315",
                        "          HelpContextID   =   77",
                        "          IMEMode         =   2  'Off",
                        "          Index           =   1",
                        "          IntegralHeight  =   0   'False",
                        "          ItemData        =   \"frmLists.frx\":@",
                        "          Left            =   120",
                        "          List            =   \"frmLists.frx\":@",
                        "          Locked          =   -1  'True",
                        "          MouseIcon       =   \"frmLists.frx\":@",
                        "          MousePointer    =   3   'I-Beam",
                        "          OLEDragMode     =   1   'Automatic",
                        "          OLEDropMode     =   1   'Manual",
                        "          RightToLeft     =   -1  'True",
                        "          Sorted          =   -1  'True",
                        "          Style           =   1   'Simple Combo",
                        "          TabIndex        =   4",
                        "          TabStop         =   0   'False",
                        "          Tag             =   \"combo tag\"",
                        "          Text            =   \"Pick \"\"one\"\"\"",
                        "          ToolTipText     =   \"Choose a colour\"",
                        "          Top             =   480",
                        "          Visible         =   0   'False",
                        "          WhatsThisHelpID =   32",
                        "          Width           =   2400",
                        "        End",
                        "    End",
                        "    Begin VB.ListBox lstEvery",
                        "        Appearance      =  0  'Flat",
                        "        BackColor       =  &H00E0E0E0&",
                        "        CausesValidation=  0   'False",
                        "        Columns         =  2",
                        "        DataField       =  \"Name\"",
                        "        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} ",
                        "            Type            =  1",
                        "            Format          =  \"#,##0\"",
                        "            HaveTrueFalseNull= 0",
                        "            FirstDayOfWeek  =   0",
                        "            FirstWeekOfYear =   0",
                        "            LCID            =  1033",
                        "            SubFormatType   =  0",
                        "        EndProperty",
                        "        DataMember      =  \"Names\"",
                        "        DataSource      =  \"datNames\"",
                        "        DragIcon        =  \"frmLists.frx\":@",
                        "        DragMode        =  1   'Automatic",
                        "        Enabled         =  0   'False",
                        "        BeginProperty Font",
                        "           Name             =  \"Courier New\"",
                        "           Size             =  10",
                        "           CharSet          =  0",
                        "           Weight           =  400",
                        "           Underline        =  -1   'True",
                        "           Italic           =  0    'False",
                        "           Strikethrough    =  0    'False",
                        "        EndProperty",
                        "        ForeColor       =  &H00008000&",
                        "        Height          =  1425",
                        "        HelpContextID   =  12",
                        "        IMEMode         =  9  'Hangul",
                        "        Index           =  3",
                        "        IntegralHeight  =  0  'False",
                        "        ItemData        =  \"frmLists.frx\":@",
                        "        Left            =  3000",
                        "        List            =  \"frmLists.frx\":@",
                        "        MouseIcon       =  \"frmLists.frx\":@",
                        "        MousePointer    =  2   'Cross",
                        "        MultiSelect     =  2  'Extended",
                        "        OLEDragMode     =  1   'Automatic",
                        "        OLEDropMode     =  1   'Manual",
                        "        RightToLeft     =  -1  'True",
                        "        Sorted          =  -1   'True",
                        "        Style           =  1   'Checkbox",
                        "        TabIndex        =  5",
                        "        TabStop         =  0   'False",
                        "        Tag             =  \"list tag\"",
                        "        ToolTipText     =  \"Pick names\"",
                        "        Top             =  120",
                        "        Visible         =  0   'False",
                        "        WhatsThisHelpID =  300",
                        "        Width           =  1800",
                        "    End",
                        "    Begin VB.DriveListBox drvEvery",
                        "        Appearance      =  0  'Flat",
                        "        BackColor       =  &H00FFFFC0&",
                        "        CausesValidation=  0   'False",
                        "        DragIcon        =  \"frmLists.frx\":@",
                        "        DragMode        =  1   'Automatic",
                        "        Enabled         =  0   'False",
                        "        BeginProperty Font",
                        "           Name             =  \"Tahoma\"",
                        "           Size             =  8",
                        "           CharSet          =  0",
                        "           Weight           =  400",
                        "           Underline        =  0    'False",
                        "           Italic           =  0    'False",
                        "           Strikethrough    =  -1   'True",
                        "        EndProperty",
                        "        ForeColor       =  &H00400000&",
                        "        Height          =  1200",
                        "        HelpContextID   =  5",
                        "        Index           =  0",
                        "        Left            =  120",
                        "        MouseIcon       =  \"frmLists.frx\":@",
                        "        MousePointer    =  11   'Hourglass",
                        "        OLEDropMode     =  1   'Manual",
                        "        TabIndex        =  6",
                        "        TabStop         =  0   'False",
                        "        Tag             =  \"drive tag\"",
                        "        ToolTipText     =  \"Drives\"",
                        "        Top             =  240",
                        "        Visible         =  0   'False",
                        "        WhatsThisHelpID =  6",
                        "        Width           =  1800",
                        "    End",
                        "    Begin VB.DirListBox dirEvery",
                        "        Appearance      =  0  'Flat",
                        "        BackColor       =  &H00FFFFC0&",
                        "        CausesValidation=  0   'False",
                        "        DragIcon        =  \"frmLists.frx\":@",
                        "        DragMode        =  1  'Automatic",
                        "        Enabled         =  0   'False",
                        "        BeginProperty Font",
                        "           Name             =  \"Verdana\"",
                        "           Size             =  9",
                        "           CharSet          =  0",
                        "           Weight           =  700",
                        "           Underline        =  0    'False",
                        "           Italic           =  0    'False",
                        "           Strikethrough    =  0    'False",
                        "        EndProperty",
                        "        ForeColor       =  &H00400000&",
                        "        Height          =  1200",
                        "        HelpContextID   =  8",
                        "        Index           =  0",
                        "              Left      =  120",
                        "        MouseIcon       =  \"frmLists.frx\":@",
                        "        MousePointer    =  11   'Hourglass",
                        "        OLEDragMode     =  1   'Automatic",
                        "        OLEDropMode     =  1   'Manual",
                        "        TabIndex        =  7",
                        "        TabStop         =  0   'False",
                        "        Tag             =  \"dir tag\"",
                        "        ToolTipText     =  \"Folders\"",
                        "              Top       =  240",
                        "        Visible         =  0   'False",
                        "        WhatsThisHelpID =  9",
                        "              Width     =  1800",
                        "    End",
                        "    Begin VB.FileListBox filEvery",
                        "        Appearance      =  0  'Flat",
                        "        Archive         =  0   'False",
                        "        BackColor       =  &H00FFFFC0&",
                        "        CausesValidation=  0   'False",
                        "        DragIcon        =  \"frmLists.frx\":@",
                        "        DragMode        =  1   'Automatic",
                        "        Enabled         =  0   'False",
                        "        BeginProperty Font",
                        "           Name             =  \"Arial\"",
                        "           Size             =  12",
                        "           CharSet          =  2",
                        "           Weight           =  400",
                        "           Underline        =  0    'False",
                        "           Italic           =  0    'False",
                        "           Strikethrough    =  0    'False",
                        "        EndProperty",
                        "        ForeColor       =  &H00400000&",
                        "        Height          =  1200",
                        "        HelpContextID   =  10",
                        "        Hidden          =   -1  'True",
                        "        Index           =  0",
                        "        Left            =  120",
                        "        MouseIcon       =  \"frmLists.frx\":@",
                        "        MousePointer    =  11   'Hourglass",
                        "        MultiSelect     =  2   'Extended",
                        "        Normal          =  0   'False",
                        "        OLEDragMode     =  1   'Automatic",
                        "        OLEDropMode     =  1   'Manual",
                        "        Pattern         =   \"*.txt;*.log\"",
                        "        ReadOnly        =   0   'False",
                        "        System          =   -1  'True",
                        "        TabIndex        =  8",
                        "        TabStop         =  0   'False",
                        "        Tag             =  \"file tag\"",
                        "        ToolTipText     =  \"Files\"",
                        "        Top             =  240",
                        "        Visible         =  0   'False",
                        "        WhatsThisHelpID =  11",
                        "        Width           =  1800",
                        "    End",
                        "End"};
    const Lines file = TextLines(run.Files.at("frmLists.frm"));
    // The form's own Begin line marks where the comparison starts.
    const auto begin = std::find(file.begin(), file.end(), form.front());
    // The first line that is exactly End after it. Nested controls end with indented End lines, so
    // only the form's own closing line matches.
    const auto end = std::find(begin, file.end(), "End");
    // end + 1 keeps that End as the last line. If no End exists the slice runs to the end of the
    // file and the comparison fails.
    EXPECT_EQ(WithoutEntryOffsets(Lines(begin, end == file.end() ? end : end + 1)), form);
    // The details follow the stream's id order, not the form's alphabetical order: Style, Index,
    // the colours and the position, through to DataFormat. WhatsThisHelpID 32 shows as &H20.
    // IMEMode 2 shows off. DataFormat Type 1 with SubFormatType 0 shows Custom, where IdCases'
    // SubFormatType 1 shows Number.
    const Lines details = {"Style: 1 - Simple Combo",
                           "Index: 1",
                           "BackColor: &HC0FFFF",
                           "ForeColor: &H800000",
                           "Left: 120",
                           "Top: 480",
                           "Height: 315",
                           "Width: 2400",
                           "Enabled: False",
                           "Visible: False",
                           "MousePointer: 3 - I-Beam",
                           "Text: Pick \"one\"",
                           "TabIndex: 4",
                           "List: Red",
                           "List: Blue \"sky\"",
                           "Sorted: True",
                           "DragMode: 1 - Automatic",
                           "DragIcon: (ICON)",
                           "TabStop: False",
                           "Tag: combo tag",
                           "ItemData: 10",
                           "ItemData: 20",
                           "ItemData: 30",
                           "HelpConcomboID: 77",
                           "IMEMode: off",
                           "MouseIcon: (CURSOR)",
                           "Font: Arial",
                           "   Italic: True",
                           "   Underline: False",
                           "   Strikethrough False",
                           "   Size: 9.75",
                           "   Bold: True",
                           "   CharacterSet: 0",
                           "DataSource: datColours",
                           "DataField: Colour",
                           "WhatsThisHelpID: &H20",
                           "Appearance: 0 - Flat",
                           "IntegralHeight: False",
                           "RightToLeft: True",
                           "ToolTipText: Choose a colour",
                           "OLEDragMode: 1 - Automatic",
                           "OLEDropMode: 1 - Manual",
                           "Locked: True",
                           "CausesValidation: False",
                           "DataMember: Colours",
                           "DataFormat, Type: Custom",
                           "   DataFormat, Format: 0.00"};
    EXPECT_EQ(DetailsOf(run, "cboEvery", "COMBOBOX"), details);
    // Each DragIcon and MouseIcon goes to its own file named form_control[PROPERTY(index)]. The
    // index is the control's Index: 1 for cboEvery, 3 for lstEvery and 0 for the others. The
    // extension follows the picture, .ico for an icon and .cur for a cursor.
    const std::string icon = Bytes(TinyIcon());
    const std::string cursor = Bytes(TinyCursor());
    const std::map<std::string, std::string> pictures = {
        {"frmLists_cboEvery[DRAGICON(1)].ico", icon},   {"frmLists_cboEvery[MOUSEICON(1)].cur", cursor},
        {"frmLists_lstEvery[DRAGICON(3)].cur", cursor}, {"frmLists_lstEvery[MOUSEICON(3)].ico", icon},
        {"frmLists_drvEvery[DRAGICON(0)].ico", icon},   {"frmLists_drvEvery[MOUSEICON(0)].cur", cursor},
        {"frmLists_dirEvery[DRAGICON(0)].cur", cursor}, {"frmLists_dirEvery[MOUSEICON(0)].ico", icon},
        {"frmLists_filEvery[DRAGICON(0)].ico", icon},   {"frmLists_filEvery[MOUSEICON(0)].cur", cursor}};
    std::map<std::string, std::string> written;
    // Every written name containing "[" is collected, so the comparison also fails if any other
    // picture file was written or any byte differs.
    for (const auto& [name, bytes] : run.Files)
        if (name.find('[') != std::string::npos) written[name] = bytes;
    // EXPECT_TRUE reports only that the maps differ, not which entry.
    EXPECT_TRUE(written == pictures);
}

}  // namespace
