// The readers of the TextBox, CheckBox, OptionButton, CommandButton and Frame over whole runs:
// every id of each kind from its stream bytes to its Object Details and form-file lines and its
// exported pictures, the numbered error of each kind, the Verbose listings and the kinds' own
// value texts and their fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/MemoryFileStore.h"
#include "tests/CompanionEntries.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/corpus/FormFile.h"
#include "tests/corpus/FrxEntries.h"
#include "tests/support/ButtonFixtures.h"
#include "tests/support/PictureFiles.h"

using namespace testsupport;
using Lines = std::vector<std::string>;

namespace {

// Builds synthetic executables holding a form of TextBox, CheckBox, OptionButton, CommandButton
// and Frame controls, runs the whole extraction on each and checks what comes out. RunButtons
// builds and extracts a form from control specs, setting Verbose first; Report and FormFile split
// the two text outputs into lines; DetailsOf and PropertyLinesOf cut one control's slice out of
// each. The tests compare those slices with expected tables and match each exported picture
// against the companion-file entry its form line names. They also expect a kind's error number for
// bad streams and check value fallbacks and the Verbose default listings.
testrun::ExtractionResult RunButtons(std::vector<ControlSpec> controls, bool verbose = false) {
    // The callback handed to Extract sets the session window's Verbose option and leaves the file
    // store untouched.
    return testrun::Extract(
        BuildTarget(ButtonFormTarget(std::move(controls))).bytes, "Buttons.exe",
        [&](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options.Verbose = verbose; });
}

// at throws std::out_of_range when the run wrote no Buttons.txt, so the test fails with an
// exception rather than a line mismatch.
Lines Report(const testrun::ExtractionResult& run) { return TextLines(run.Files.at("Buttons.txt")); }
// The same for the form file of frmButtons.
Lines FormFile(const testrun::ExtractionResult& run) { return TextLines(run.Files.at("frmButtons.frm")); }

// The Object Details lines of a control: its Name line up to its block's end or its first child.
Lines DetailsOf(const Lines& report, const std::string& name) {
    // The match is on the whole line, so a name never matches a longer name that begins with it;
    // when nothing matches, from is the end and the slice is empty.
    const auto from = std::find(report.begin(), report.end(), "Name: " + name);
    // The slice stops at the first line after the Name line that is a single blank or begins with
    // ten dashes, and that stopping line is left out.
    const auto to = std::find_if(from, report.end(),
                                 [](const std::string& line) { return line == " " || line.starts_with("----------"); });
    return {from, to};
}

// The property lines of a control in the form file: those after its Begin line up to its End or
// its first child.
Lines PropertyLinesOf(const Lines& frm, const std::string& begin) {
    // Takes the first line that ends with begin; a caller may pass the full Begin text or only a
    // blank and the name, which finds the Begin line of any kind, and untrimmed trailing blanks on
    // a line would defeat the match.
    const auto at =
        std::find_if(frm.begin(), frm.end(), [&](const std::string& line) { return line.ends_with(begin); });
    // An empty slice when no line ends with begin.
    if (at == frm.end()) return {};
    // The indent is whatever stands before begin: for "        Begin VB.CheckBox chkInside"
    // searched with that whole Begin text it is eight blanks, and both stops below are measured
    // from it.
    const std::string indent(at->size() - begin.size(), ' ');
    const auto to = std::find_if(at + 1, frm.end(), [&](const std::string& line) {
        // A line equal to the indent plus End closes the control, and a Begin four blanks deeper
        // opens a child, so nested controls' lines stay out; an End inside a nested block is
        // deeper and never matches.
        return line == indent + "End" || line.starts_with(indent + "    Begin ");
    });
    // Neither the Begin line nor the stopping line is kept; with no stop the slice runs to the end
    // of the file.
    return {at + 1, to};
}

// Copies each byte into a char so a fixture picture compares directly with file contents held as
// strings.
std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// True only for an exact whole-line match.
bool Holds(const Lines& lines, const std::string& line) { return std::ranges::find(lines, line) != lines.end(); }

ControlSpec Control(std::string name, uint8_t kind, std::vector<PropertyItem> properties) {
    // Fields not named here keep their defaults.
    return {.name = std::move(name), .kind = kind, .properties = std::move(properties)};
}

// Misspellings and odd blanks that belong to the texts: "ToolTipcheck", "Dragmode", a
// Strikethrough label without its colon, a lower-case "off", three blanks after some "=".
TEST(ButtonControls, EveryIdOfEachKindFromItsBytesToItsDetailsAndFormLines) {
    // Uses the fixture target that sets every property id of each kind, with no setup callback.
    const auto run = testrun::Extract(EveryButtonIdTarget(), "Buttons.exe");
    // A nonzero status is the error number of the kind that failed, as the error test checks, and
    // the window's error text is printed alongside.
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const Lines report = Report(run);
    const Lines frm = FormFile(run);
    const struct {
        // Begin is the control's Begin text in the form file, also the trace label for the case.
        std::string Begin;
        // The fixture spec whose name finds the control's Details.
        ControlSpec Control;
        // Details keep the kind's own order, not name order: the TextBox shows Index right after
        // Name and Text before TabIndex. Values appear as the report writes them: colors as &H
        // without padding, booleans as True or False, pictures by kind in parentheses, Font as a
        // name with indented parts and Bold for the weight, DataFormat as a Type line, and a line
        // break in Text as <CR><LF>.
        Lines Details;
        // Form lines run in name order with DataFormat and Font as nested blocks. Colors take
        // eight hex digits and a trailing &, True is -1 and False 0, Bold True becomes Weight 700
        // and False 400, Italic True -1, and the help id &H2A is written as 42. DataFormat Type
        // Number is 1 and Checkbox 4, and pictures and the TextBox's Text, which holds a line
        // break, point into frmButtons.frx.
        Lines FormLines;
    } cases[] = {
        {"Begin VB.TextBox txtEvery", EveryIdTextBox(),
         Lines{"Name: txtEvery",
               "Index: 4",
               "BackColor: &HFFFFC0",
               "ForeColor: &HFF",
               "Left: 120",
               "Top: 240",
               "Height: 315",
               "Width: 2400",
               "Enabled: False",
               "Visible: False",
               "MousePointer: 3 - I-Beam",
               "Text: Say \"hi\"<CR><LF>there",
               "TabIndex: 5",
               "BorderStyle: 0 - None",
               "LinkTopic: Server|Topic",
               "LinkItem: R2C2",
               "LinkMode: 1 - Automatic",
               "MultiLine: True",
               "ScrollBars: 2 - Vertical",
               "DragMode: 1 - Automatic",
               "DragIcon: (CURSOR)",
               "LinkTimeout: 75",
               "TabStop: False",
               "Tag: tb",
               "PasswordChar: *",
               "HideSelection: False",
               "Alignment: 2 - Center",
               "MaxLength: 255",
               "HelpContextID: 1001",
               "IMEMode: off",
               "DataSource: datOrders",
               "DataField: Total",
               "MouseIcon: (ICON)",
               "Locked: True",
               "Font: Courier New",
               "   Italic: True",
               "   Underline: False",
               "   Strikethrough True",
               "   Size: 10",
               "   Bold: False",
               "   CharacterSet: 0",
               "WhatsThisHelpID: &H2A",
               "Appearance: 0 - Flat",
               "RightToLeft: True",
               "ToolTipText: Type here",
               "OLEDragMode: 1 - Automatic",
               "OLEDropMode: 2 - Automatic",
               "CausesValidation: False",
               "DataMember: cmdOrders",
               "DataFormat, Type: Number",
               "   DataFormat, Format: 0.00"},
         Lines{"        Alignment       =  2   'Center",
               "        Appearance      =  0  'Flat",
               "        BackColor       =  &H00FFFFC0&",
               "        BorderStyle     =  0  'None",
               "        CausesValidation=  0   'False",
               "        DataField       =  \"Total\"",
               "        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} ",
               "            Type            =  1",
               "            Format          =  \"0.00\"",
               "            HaveTrueFalseNull= 0",
               "            FirstDayOfWeek  =   0",
               "            FirstWeekOfYear =   0",
               "            LCID            =  1033",
               "            SubFormatType   =  1",
               "        EndProperty",
               "        DataMember      =  \"cmdOrders\"",
               "        DataSource      =  \"datOrders\"",
               "        DragIcon        =  \"frmButtons.frx\":@",
               "        DragMode        =  1  'Automatic",
               "        Enabled         =  0   'False",
               "        BeginProperty Font",
               "           Name             =  \"Courier New\"",
               "           Size             =  10",
               "           CharSet          =  0",
               "           Weight           =  400",
               "           Underline        =  0    'False",
               "           Italic           =  -1   'True",
               "           Strikethrough    =  -1   'True",
               "        EndProperty",
               "        ForeColor       =  &H000000FF&",
               "        Height          =  315",
               "        HelpContextID   =  1001",
               "        HideSelection   =  0   'False",
               "        IMEMode         =  2  'Off",
               "        Index           =  4",
               "        Left            =  120",
               "        LinkItem        =  \"R2C2\"",
               "        LinkMode        =  1   'Automatic",
               "        LinkTimeout     =  75",
               "        LinkTopic       =  \"Server|Topic\"",
               "        Locked          =  -1  'True",
               "        MaxLength       =  255",
               "        MouseIcon       =  \"frmButtons.frx\":@",
               "        MousePointer    =  3   'I-Beam",
               "        MultiLine       =  -1  'True",
               "        OLEDragMode     =  1   'Automatic",
               "        OLEDropMode     =  2  'Automatic",
               "        PasswordChar    =  \"*\"",
               "        RightToLeft     =  -1  'True",
               "        ScrollBars      =  2  'Vertical",
               "        TabIndex        =  5",
               "        TabStop         =  0   'False",
               "        Tag             =  \"tb\"",
               "        Text            =  \"frmButtons.frx\":@",
               "        ToolTipText     =  \"Type here\"",
               "        Top             =  240",
               "        Visible         =  0   'False",
               "        WhatsThisHelpID =  42",
               "        Width           =  2400"}},
        {"Begin VB.CheckBox chkEvery", EveryIdCheckBox(),
         Lines{"Name: chkEvery",
               "Caption: &Remember me",
               "Index: 0",
               "BackColor: &HC0C0C0",
               "ForeColor: &HFF0000",
               "Left: -10",
               "Top: 32768",
               "Height: 255",
               "Width: 1800",
               "Enabled: False",
               "Visible: False",
               "MousePointer: 99 - Custom",
               "TabIndex: 1",
               "Value: Grayed",
               "DragMode: 1 - Automatic",
               "DragIcon: (ICON)",
               "TabStop: False",
               "Tag: chk",
               "Alignment: 1 - Right Justify",
               "HelpContextID: 77",
               "DataSource: datUsers",
               "DataField: Remember",
               "MouseIcon: (CURSOR)",
               "Font: Arial",
               "   Italic: False",
               "   Underline: True",
               "   Strikethrough False",
               "   Size: 9.75",
               "   Bold: True",
               "   CharacterSet: 0",
               "WhatsThisHelpID: &H100",
               "Appearance: 0 - Flat",
               "RightToLeft: True",
               "ToolTipcheck: Keep me signed in",
               "Picture: (BITMAP)",
               "DisabledPicture: (GIF)",
               "DownPicture: (JPG)",
               "Style: 1 - Graphical",
               "OLEDropMode: 1 - Manual",
               "MaskColor: &HFF00FF",
               "UseMaskColor: True",
               "CausesValidation: False",
               "DataMember: Users",
               "DataFormat, Type: Checkbox"},
         Lines{"        Alignment       =  1  'Align Right",
               "        Appearance      =  0  'Flat",
               "        BackColor       =  &H00C0C0C0&",
               "        Caption         =  \"&Remember me\"",
               "        CausesValidation=  0   'False",
               "        DataField       =  \"Remember\"",
               "        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} ",
               "            Type            =  4",
               "            Format          =  \"\"",
               "            HaveTrueFalseNull= 0",
               "            FirstDayOfWeek  =   2",
               "            FirstWeekOfYear =   1",
               "            LCID            =  1033",
               "            SubFormatType   =  8",
               "        EndProperty",
               "        DataMember      =  \"Users\"",
               "        DataSource      =  \"datUsers\"",
               "        DisabledPicture =  \"frmButtons.frx\":@",
               "        DownPicture     =  \"frmButtons.frx\":@",
               "        DragIcon        =  \"frmButtons.frx\":@",
               "        DragMode        =  1  'Automatic",
               "        Enabled         =  0   'False",
               "        BeginProperty Font",
               "           Name             =  \"Arial\"",
               "           Size             =  9.75",
               "           CharSet          =  0",
               "           Weight           =  700",
               "           Underline        =  -1   'True",
               "           Italic           =  0    'False",
               "           Strikethrough    =  0    'False",
               "        EndProperty",
               "        ForeColor       =  &H00FF0000&",
               "        Height          =  255",
               "        HelpContextID   =  77",
               "        Index           =  0",
               "        Left            =  -10",
               "        MaskColor       =  &H00FF00FF&",
               "        MouseIcon       =  \"frmButtons.frx\":@",
               "        MousePointer    =  99   'Custom",
               "        OLEDropMode     =  1   'Manual",
               "        Picture         =  \"frmButtons.frx\":@",
               "        RightToLeft     =  -1  'True",
               "        Style           =  1   'Graphical",
               "        TabIndex        =  1",
               "        TabStop         =  0   'False",
               "        Tag             =  \"chk\"",
               "        ToolTipText     =  \"Keep me signed in\"",
               "        Top             =  32768",
               "        UseMaskColor    =  -1  'True",
               "        Value           =  2   'Grayed",
               "        Visible         =  0   'False",
               "        WhatsThisHelpID =  256",
               "        Width           =  1800"}},
        {"Begin VB.OptionButton optEvery", EveryIdOptionButton(),
         Lines{"Name: optEvery",
               "Caption: Option &A",
               "Index: 1",
               "BackColor: &HFFFFFF",
               "ForeColor: &H8000",
               "Left: 60",
               "Top: 30",
               "Height: 255",
               "Width: 1500",
               "Enabled: False",
               "Visible: False",
               "MousePointer: 1 - Arrow",
               "TabIndex: 2",
               "Value: True",
               "Dragmode: 1 - Automatic",
               "DragIcon: (CURSOR)",
               "TabStop: False",
               "Tag: opt",
               "Alignment: 1 - Right Justify",
               "HelpContextID: 5",
               "MouseIcon: (ICON)",
               "Font: Tahoma",
               "   Italic: False",
               "   Underline: False",
               "   Strikethrough False",
               "   Size: 8",
               "   Bold: False",
               "   CharacterSet: 204",
               "WhatsThisHelp: &HFF",
               "Appearance: 0 - Flat",
               "RightToLeft: True",
               "ToolTipText: Pick A",
               "Picture: (EMF)",
               "DisabledPicture: (WMF)",
               "DownPicture: (ICON)",
               "Style: 1 - Graphical",
               "OLEDropMode: 1 - Manual",
               "MaskColor: &HFF00",
               "UseMaskColor: True",
               "CausesValidation: False"},
         Lines{"        Alignment       =  1  'Align Right",
               "        Appearance      =  0  'Flat",
               "        BackColor       =  &H00FFFFFF&",
               "        Caption         =  \"Option &A\"",
               "        CausesValidation=  0   'False",
               "        DisabledPicture =  \"frmButtons.frx\":@",
               "        DownPicture     =  \"frmButtons.frx\":@",
               "        DragIcon        =  \"frmButtons.frx\":@",
               "        DragMode        =  1  'Automatic",
               "        Enabled         =  0   'False",
               "        BeginProperty Font",
               "           Name             =  \"Tahoma\"",
               "           Size             =  8",
               "           CharSet          =  204",
               "           Weight           =  400",
               "           Underline        =  0    'False",
               "           Italic           =  0    'False",
               "           Strikethrough    =  0    'False",
               "        EndProperty",
               "        ForeColor       =  &H00008000&",
               "        Height          =  255",
               "        HelpContextID   =  5",
               "        Index           =  1",
               "        Left            =  60",
               "        MaskColor       =  &H0000FF00&",
               "        MouseIcon       =  \"frmButtons.frx\":@",
               "        MousePointer    =  1   'Arrow",
               "        OLEDropMode     =  1   'Manual",
               "        Picture         =  \"frmButtons.frx\":@",
               "        RightToLeft     =  -1  'True",
               "        Style           =  1   'Graphical",
               "        TabIndex        =  2",
               "        TabStop         =  0   'False",
               "        Tag             =  \"opt\"",
               "        ToolTipText     =  \"Pick A\"",
               "        Top             =  30",
               "        UseMaskColor    =  -1  'True",
               "        Value           =  -1  'True",
               "        Visible         =  0   'False",
               "        WhatsThisHelpID =  255",
               "        Width           =  1500"}},
        {"Begin VB.CommandButton cmdEvery", EveryIdCommandButton(),
         Lines{"Name: cmdEvery",
               "Caption: &OK",
               "Index: 3",
               "BackColor: &HE0E0E0",
               "Left: 100",
               "Top: 200",
               "Height: 375",
               "Width: 1215",
               "Enabled: False",
               "Visible: False",
               "MousePointer: 11 - Hourglass",
               "TabIndex: 4",
               "Default: True",
               "Cancel: True",
               "DragMode: 1 - Automatic",
               "DragIcon: (UNKNOWN)",
               "TabStop: False",
               "Tag: cmd",
               "HelpContextID: 9",
               "MouseIcon: (CURSOR)",
               "Font: Verdana",
               "   Italic: False",
               "   Underline: False",
               "   Strikethrough False",
               "   Size: 12",
               "   Bold: True",
               "   CharacterSet: 0",
               "WhatsThisHelpID: 255",
               "Appearance: 0 - Flat",
               "RightToLeft: True",
               "Picture: (BITMAP)",
               "DisabledPicture: (JPG)",
               "DownPicture: (GIF)",
               "ToolTipText: Accept",
               "OLEDropMode: 1 - Manual",
               "MaskColor: &HC0C0C0",
               "UseMaskColor: True",
               "Style: 1 - Graphical",
               "CausesValidation: False"},
         Lines{"        Appearance      =  0  'Flat",
               "        BackColor       =  &H00E0E0E0&",
               "        Cancel          =  -1  'True",
               "        Caption         =  \"&OK\"",
               "        CausesValidation=  0   'False",
               "        Default         =  -1  'True",
               "        DisabledPicture =   \"frmButtons.frx\":@",
               "        DownPicture     =   \"frmButtons.frx\":@",
               "        DragIcon        =  \"frmButtons.frx\":@",
               "        DragMode        =  1   'Automatic",
               "        Enabled         =  0   'False",
               "        BeginProperty Font",
               "           Name             =  \"Verdana\"",
               "           Size             =  12",
               "           CharSet          =  0",
               "           Weight           =  700",
               "           Underline        =  0    'False",
               "           Italic           =  0    'False",
               "           Strikethrough    =  0    'False",
               "        EndProperty",
               "        Height          =  375",
               "        HelpContextID   =  9",
               "        Index           =  3",
               "        Left            =  100",
               "        MaskColor       =  &H00C0C0C0&",
               "        MouseIcon       =  \"frmButtons.frx\":@",
               "        MousePointer    =  11   'Hourglass",
               "        OLEDropMode     =  1   'Manual",
               "        Picture         =  \"frmButtons.frx\":@",
               "        RightToLeft     =  -1  'True",
               "        Style           =  1   'Graphical",
               "        TabIndex        =  4",
               "        TabStop         =  0   'False",
               "        Tag             =  \"cmd\"",
               "        ToolTipText     =  \"Accept\"",
               "        Top             =  200",
               "        UseMaskColor    =   -1  'True",
               "        Visible         =  0   'False",
               "        WhatsThisHelpID =  255",
               "        Width           =  1215"}},
        {"Begin VB.Frame fraEvery", EveryIdFrame(),
         Lines{"Name: fraEvery",
               "Caption: Options",
               "Index: 5",
               "BackColor: &HF0F0F0",
               "ForeColor: &H800000",
               "Left: 120",
               "Top: 120",
               "Height: 2000",
               "Width: 4000",
               "Enabled: False",
               "Visible: False",
               "MousePointer: 2 - Cross",
               "TabIndex: 0",
               "Dragmode: 1 - Automatic",
               "DragIcon: (ICON)",
               "Tag: fra",
               "ClipControls: False",
               "HelpContextID: 3",
               "MouseIcon: (CURSOR)",
               "Font: Arial",
               "   Italic: False",
               "   Underline: False",
               "   Strikethrough False",
               "   Size: 8",
               "   Bold: True",
               "   CharacterSet: 0",
               "WhatsThisHelp: &H1000",
               "Appearance: 0 - Flat",
               "RightToLeft: True",
               "ToolTipText: Group",
               "OLEDropMode: 1 - Manual",
               "BorderStyle: 0 - None"},
         Lines{"        Appearance      =  0  'Flat",
               "        BackColor       =  &H00F0F0F0&",
               "        BorderStyle     =  0  'None",
               "        Caption         =  \"Options\"",
               "        ClipControls    =   False",
               "        DragIcon        =  \"frmButtons.frx\":@",
               "        DragMode        =  1   'Automatic",
               "        Enabled         =  0   'False",
               "        BeginProperty Font",
               "           Name             =  \"Arial\"",
               "           Size             =  8",
               "           CharSet          =  0",
               "           Weight           =  700",
               "           Underline        =  0    'False",
               "           Italic           =  0    'False",
               "           Strikethrough    =  0    'False",
               "        EndProperty",
               "        ForeColor       =  &H00800000&",
               "        Height          =  2000",
               "        HelpContextID   =  3",
               "        Index           =  5",
               "        Left            =  120",
               "        MouseIcon       =  \"frmButtons.frx\":@",
               "        MousePointer    =  2   'Cross",
               "        OLEDropMode     =  1   'Manual",
               "        RightToLeft     =  -1  'True",
               "        TabIndex        =  0",
               "        Tag             =  \"fra\"",
               "        ToolTipText     =  \"Group\"",
               "        Top             =  120",
               "        Visible         =  0   'False",
               "        WhatsThisHelpID =  4096",
               "        Width           =  4000"}},
    };
    for (const auto& c : cases) {
        // Labels every failure below with the control's Begin text.
        SCOPED_TRACE(c.Begin);
        // The whole slice must match, so a missing, extra or reordered line fails the case.
        EXPECT_EQ(DetailsOf(report, c.Control.name), c.Details);
        // The actual lines pass through WithoutEntryOffsets, while the expected ones name
        // frmButtons.frx followed only by a colon and @.
        EXPECT_EQ(WithoutEntryOffsets(PropertyLinesOf(frm, c.Begin)), c.FormLines);
    }
    // The Frame's child follows its lines, one level deeper, and its block ends inside the Frame's.
    EXPECT_EQ(PropertyLinesOf(frm, "Begin VB.CheckBox chkInside"),
              (Lines{"            Caption         =  \"Inside\"", "            Height          =  255",
                     "            Left            =  120", "            Top             =  240",
                     "            Width           =  1500"}));
    // The child's Details start at its own Name line; the assertion keeps the search below from
    // starting at the end.
    const auto child = std::ranges::find(report, "Name: chkInside");
    ASSERT_NE(child, report.end());
    // The first dashed line after the child's name must be its CHECKBOX end line, so no end line
    // of the Frame comes between.
    EXPECT_EQ(*std::find_if(child, report.end(), [](const std::string& l) { return l.starts_with("----------"); }),
              "----------End CHECKBOX---------");
}

// Each picture is exported byte for byte, and its own line names the companion-file entry that
// holds the same bytes behind the picture entry's header; a picture of no kind the property takes
// is not exported, yet its entry holds it as the target does.
TEST(ButtonControls, EachPictureIsExportedByteForByteAndNamedByItsOwnLine) {
    // The same fixture target as the Details test, extracted again on its own.
    const auto run = testrun::Extract(EveryButtonIdTarget(), "Buttons.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    // The companion file's bytes held as a string; FrxPicture reads a picture out of it at an
    // entry's offset.
    const std::string& frx = run.Files.at("frmButtons.frx");
    // The picture an entry named by the control's line of the property holds.
    const auto entryPicture = [&](const std::string& begin, const std::string& property) -> std::string {
        for (const std::string& line : PropertyLinesOf(FormFile(run), begin)) {
            // The name runs from the first non-blank to the blank before the first " =": "
            // DragIcon        =  ..." yields "DragIcon" followed by blanks, and the cut at the
            // first blank below leaves "DragIcon".
            const std::string name =
                line.substr(line.find_first_not_of(' '), line.find(" =") - line.find_first_not_of(' '));
            // Names are compared without case, so "DRAGICON" from the export table finds
            // "DragIcon"; lines of other properties are skipped.
            if (!testcorpus::SameWithoutCase(name.substr(0, name.find(' ')), property)) continue;
            // EntryOf reads the entry the line names; a line naming none returns the note with
            // that line in it.
            const auto entry = EntryOf(line);
            if (!entry) return "(no entry named: " + line + ")";
            // Reads the picture behind the entry's header at the entry's offset; when none is
            // found the note "(no picture entry)" is returned.
            return std::string(testcorpus::FrxPicture(frx, entry->Offset).value_or("(no picture entry)"));
        }
        // No line of that property among the control's form lines.
        return "(no line)";
    };
    // File is the exported name: form and control joined by an underscore, then the property in
    // capitals with the control's Index in brackets, and an extension after the picture's kind,
    // .cur for the cursor and .ico for the icon, then .bmp, .gif, .jpg, .emf and .wmf.
    const struct {
        const char* File;
        // The control's full Begin text, handed to entryPicture to find its form lines.
        const char* Begin;
        const char* Property;
        // The fixture picture that both the exported file and the entry must hold byte for byte.
        std::vector<uint8_t> Picture;
    } exports[] = {
        {"frmButtons_txtEvery[DRAGICON(4)].cur", "Begin VB.TextBox txtEvery", "DRAGICON", TinyCursor()},
        {"frmButtons_txtEvery[MOUSEICON(4)].ico", "Begin VB.TextBox txtEvery", "MOUSEICON", TinyIcon()},
        {"frmButtons_chkEvery[DRAGICON(0)].ico", "Begin VB.CheckBox chkEvery", "DRAGICON", TinyIcon()},
        {"frmButtons_chkEvery[MOUSEICON(0)].cur", "Begin VB.CheckBox chkEvery", "MOUSEICON", TinyCursor()},
        {"frmButtons_chkEvery[PICTURE(0)].bmp", "Begin VB.CheckBox chkEvery", "PICTURE", TinyBitmap()},
        {"frmButtons_chkEvery[DISABLEDPICTURE(0)].gif", "Begin VB.CheckBox chkEvery", "DISABLEDPICTURE", TinyGif()},
        {"frmButtons_chkEvery[DOWNPICTURE(0)].jpg", "Begin VB.CheckBox chkEvery", "DOWNPICTURE", TinyJpeg()},
        {"frmButtons_optEvery[DRAGICON(1)].cur", "Begin VB.OptionButton optEvery", "DRAGICON", TinyCursor()},
        {"frmButtons_optEvery[MOUSEICON(1)].ico", "Begin VB.OptionButton optEvery", "MOUSEICON", TinyIcon()},
        {"frmButtons_optEvery[PICTURE(1)].emf", "Begin VB.OptionButton optEvery", "PICTURE", TinyEnhancedMetafile()},
        {"frmButtons_optEvery[DISABLEDPICTURE(1)].wmf", "Begin VB.OptionButton optEvery", "DISABLEDPICTURE",
         TinyMetafile()},
        {"frmButtons_optEvery[DOWNPICTURE(1)].ico", "Begin VB.OptionButton optEvery", "DOWNPICTURE", TinyIcon()},
        {"frmButtons_cmdEvery[MOUSEICON(3)].cur", "Begin VB.CommandButton cmdEvery", "MOUSEICON", TinyCursor()},
        {"frmButtons_cmdEvery[PICTURE(3)].bmp", "Begin VB.CommandButton cmdEvery", "PICTURE", TinyBitmap()},
        {"frmButtons_cmdEvery[DISABLEDPICTURE(3)].jpg", "Begin VB.CommandButton cmdEvery", "DISABLEDPICTURE",
         TinyJpeg()},
        {"frmButtons_cmdEvery[DOWNPICTURE(3)].gif", "Begin VB.CommandButton cmdEvery", "DOWNPICTURE", TinyGif()},
        {"frmButtons_fraEvery[DRAGICON(5)].ico", "Begin VB.Frame fraEvery", "DRAGICON", TinyIcon()},
        {"frmButtons_fraEvery[MOUSEICON(5)].cur", "Begin VB.Frame fraEvery", "MOUSEICON", TinyCursor()},
    };
    // Counts every output file whose name holds '[', the shape of each picture export's name.
    std::size_t pictures = 0;
    for (const auto& [name, bytes] : run.Files)
        if (name.find('[') != std::string::npos) ++pictures;
    for (const auto& expected : exports) {
        SCOPED_TRACE(expected.File);
        const auto file = run.Files.find(expected.File);
        // A missing export stops the test before file is dereferenced.
        ASSERT_NE(file, run.Files.end());
        // The exported file's contents must equal the fixture's bytes exactly.
        EXPECT_TRUE(file->second == Bytes(expected.Picture));
        // The entry named by the control's line of the property must hold the same bytes as the
        // export.
        EXPECT_TRUE(entryPicture(expected.Begin, expected.Property) == Bytes(expected.Picture));
    }
    // The CommandButton's bitmap drag icon is no icon or cursor: shown (UNKNOWN) and not exported,
    // but kept in its entry.
    EXPECT_EQ(pictures, std::size(exports));
    EXPECT_TRUE(Holds(DetailsOf(Report(run), "cmdEvery"), "DragIcon: (UNKNOWN)"));
    // Its entry still holds the bitmap fixture; the mixed-case "DragIcon" finds the line because
    // names are compared without case.
    EXPECT_TRUE(entryPicture("Begin VB.CommandButton cmdEvery", "DragIcon") == Bytes(TinyBitmap()));
}

TEST(ButtonControls, AnIdWithoutACaseOrOutOfOrderEndsTheRunWithTheKindsError) {
    using namespace prop;
    // Each case builds one control named ctl of Kind with only Properties in its stream; Error is
    // the status the run must end with.
    const struct {
        const char* Name;
        uint8_t Kind;
        std::vector<PropertyItem> Properties;
        // Each kind's errors share a thousand: TextBox 3000s, Frame 4000s, CommandButton 5000s,
        // CheckBox 6000s, OptionButton 7000s. An id the kind has no case for, or one that follows
        // a higher id, gives the kind's first number, for example 3013 for TextBox id 5 or for id
        // 8 after 9. Where the table has a second number ending in 093, it comes from a word above
        // 32767 or from a value the case labels as running past the file.
        int Error;
    } cases[] = {
        {"TextBox id 5", controlkind::TextBox, {Byte(5, 0)}, 3013},
        {"TextBox id 25", controlkind::TextBox, {Byte(25, 0)}, 3013},
        {"TextBox id 39", controlkind::TextBox, {Byte(39, 0)}, 3013},
        {"TextBox id 57", controlkind::TextBox, {Byte(57, 0)}, 3013},
        {"TextBox 8 after 9", controlkind::TextBox, {Flag(9), Flag(8)}, 3013},
        {"TextBox TabIndex above 32767", controlkind::TextBox, {Word(18, 32768)}, 3093},
        {"TextBox Tag past the file", controlkind::TextBox, {WideText(33, "x", 0xFFFF)}, 3093},
        {"CheckBox id 6", controlkind::CheckBox, {Byte(6, 0)}, 6018},
        {"CheckBox id 27", controlkind::CheckBox, {Byte(27, 0)}, 6018},
        {"CheckBox id 48", controlkind::CheckBox, {Byte(48, 0)}, 6018},
        {"CheckBox 4 after 5", controlkind::CheckBox, {ControlPosition(5, {}), Dword(4, 0)}, 6018},
        {"CheckBox picture past the file", controlkind::CheckBox, {Picture(38, TinyBitmap(), 0xFFFFFF00)}, 6093},
        {"OptionButton id 20", controlkind::OptionButton, {Byte(20, 0)}, 7017},
        {"OptionButton id 32", controlkind::OptionButton, {Byte(32, 0)}, 7017},
        {"OptionButton id 43", controlkind::OptionButton, {Byte(43, 0)}, 7017},
        {"OptionButton 1 after 2", controlkind::OptionButton, {Word(2, 0), Text(1, "a")}, 7017},
        {"CommandButton id 5", controlkind::CommandButton, {Byte(5, 0)}, 5015},
        {"CommandButton id 18", controlkind::CommandButton, {Byte(18, 0)}, 5015},
        {"CommandButton id 26", controlkind::CommandButton, {Byte(26, 0)}, 5015},
        {"CommandButton id 43", controlkind::CommandButton, {Byte(43, 0)}, 5015},
        {"CommandButton Index above 32767", controlkind::CommandButton, {Word(2, 40000)}, 5093},
        {"Frame id 19", controlkind::Frame, {Byte(19, 0)}, 4014},
        {"Frame id 30", controlkind::Frame, {Byte(30, 0)}, 4014},
        {"Frame id 35", controlkind::Frame, {Byte(35, 0)}, 4014},
        {"Frame 20 after 24", controlkind::Frame, {Flag(24), Flag(20)}, 4014},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own run, so one error never masks another.
        const auto run = RunButtons({Control("ctl", c.Kind, c.Properties)});
        // The status carries the number; on a mismatch the error text is printed.
        EXPECT_EQ(run.Status, c.Error) << run.Window.Error.Text;
        // The error caption must read "Error #" followed by the same number.
        EXPECT_EQ(run.Window.Error.Caption, "Error #" + std::to_string(c.Error));
    }
}

// Values outside a kind's named ones fall back to each text's own fallback, which the display
// and the form file choose apart; presence flags ignore the byte behind them.
TEST(ButtonControls, EachValueTextAndItsFallback) {
    using namespace prop;
    const struct {
        // Worked cases: a CheckBox Value byte of 3 shows Unchecked in the report but keeps 3
        // 'Grayed in the form, a MousePointer of 16 shows 0 - Default but 16 'Custom, and an
        // IMEMode of 11 becomes 3 Disable in both. A ScrollBars byte of 0 or 4 shows 0 - None
        // while the form writes 3 'Both, and a TextBox OLEDropMode of 0 shows 0 - None against the
        // form's 2 'Automatic.
        uint8_t Kind;
        // A single property item, so each control's stream holds only that id.
        PropertyItem Property;
        // The report line that must appear among the control's Details. An empty PasswordChar
        // shows a blank, and "\"x" keeps only its first character, which the form doubles inside
        // quotes. The short position bytes 01 80 read 0x8001, 32769, and show as -32767, that is
        // 32769 minus 65536, while 00 80, 0x8000, stays 32768.
        std::string Detail;
        std::string FormLine;  // after the control's indent
    } cases[] = {
        {controlkind::CheckBox, Byte(19, 0), "Value: Unchecked", "Value           =  0   'Unchecked"},
        {controlkind::CheckBox, Byte(19, 1), "Value: Checked", "Value           =  1   'Checked"},
        {controlkind::CheckBox, Byte(19, 3), "Value: Unchecked", "Value           =  3   'Grayed"},
        {controlkind::CheckBox, Byte(25, 2), "Alignment: 0 - Left Justify", "Alignment       =  0  'Align Left"},
        {controlkind::CheckBox, Byte(11, 16), "MousePointer: 0 - Default", "MousePointer    =  16   'Custom"},
        {controlkind::OptionButton, Flag(19, 0), "Value: True", "Value           =  -1  'True"},
        {controlkind::OptionButton, Flag(25, 0), "Alignment: 1 - Right Justify", "Alignment       =  1  'Align Right"},
        {controlkind::TextBox, Byte(40, 0), "IMEMode: No control", "IMEMode         =  0  'No control"},
        {controlkind::TextBox, Byte(40, 3), "IMEMode: Disable", "IMEMode         =  3  'Disable"},
        {controlkind::TextBox, Byte(40, 11), "IMEMode: Disable", "IMEMode         =  3  'Disable"},
        {controlkind::TextBox, Byte(40, 10), "IMEMode: Half Hangul", "IMEMode         =  10  'Half Hangul"},
        {controlkind::TextBox, Byte(24, 0), "ScrollBars: 0 - None", "ScrollBars      =  3  'Both"},
        {controlkind::TextBox, Byte(24, 3), "ScrollBars: 3 - Both", "ScrollBars      =  3  'Both"},
        {controlkind::TextBox, Byte(24, 4), "ScrollBars: 0 - None", "ScrollBars      =  3  'Both"},
        {controlkind::TextBox, Byte(53, 0), "OLEDropMode: 0 - None", "OLEDropMode     =  2  'Automatic"},
        {controlkind::TextBox, Byte(53, 1), "OLEDropMode: 1 - Manual", "OLEDropMode     =  1  'Manual"},
        {controlkind::TextBox, Byte(22, 0), "LinkMode: 0 - None", "LinkMode        =  3   'Notify"},
        {controlkind::TextBox, Byte(22, 2), "LinkMode: 2 - Manual", "LinkMode        =  2   'Manual"},
        {controlkind::TextBox, Byte(36, 1), "Alignment: 1 - Right Justify", "Alignment       =  1   'Align Right"},
        {controlkind::TextBox, Byte(36, 5), "Alignment: 0 - Left Justify", "Alignment       =  0   'Align Left"},
        {controlkind::TextBox, Text(34, ""), "PasswordChar:  ", "PasswordChar    =  \" \""},
        {controlkind::TextBox, Text(34, "\"x"), "PasswordChar: \"", "PasswordChar    =  \"\"\"\""},
        {controlkind::TextBox, Flag(52), "OLEDragMode: 1 - Automatic", "OLEDragMode     =  1   'Automatic"},
        {controlkind::CommandButton, Dword(30, 255), "WhatsThisHelpID: 255", "WhatsThisHelpID =  255"},
        {controlkind::Frame, Flag(24, 1), "ClipControls: False", "ClipControls    =   False"},
        {controlkind::Frame, Flag(34), "BorderStyle: 0 - None", "BorderStyle     =  0  'None"},
        // The short position's words above 32768 are negative; 32768 itself stays.
        {controlkind::Frame, Raw(5, {0x01, 0x80, 0x00, 0x80, 0x10, 0x00, 0x20, 0x00}), "Left: -32767",
         "Left            =  -32767"},
        {controlkind::Frame, Raw(5, {0x01, 0x80, 0x00, 0x80, 0x10, 0x00, 0x20, 0x00}), "Top: 32768",
         "Top             =  32768"},
    };
    // One control per case, named c0, c1 and so on by its index, so controls[i] pairs with
    // cases[i].
    std::vector<ControlSpec> controls;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        controls.push_back(Control("c" + std::to_string(i), cases[i].Kind, {cases[i].Property}));
    // A single run holds all 28 controls, and its status must be 0, so none of these values may
    // raise a kind's error.
    const auto run = RunButtons(controls);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const Lines report = Report(run);
    const Lines frm = FormFile(run);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ControlSpec& control = controls[i];
        SCOPED_TRACE(cases[i].Detail);
        EXPECT_TRUE(Holds(DetailsOf(report, control.name), cases[i].Detail));
        // The blank before the name makes the suffix match cover the whole name: the Begin line
        // must end with a blank and then exactly the name.
        const std::string begin = " " + control.name;
        const auto lines = PropertyLinesOf(frm, begin);
        // The property lines of these top-level controls carry eight blanks; on failure the
        // slice's first line is printed, or nothing when the slice is empty.
        EXPECT_TRUE(Holds(lines, "        " + cases[i].FormLine)) << (lines.empty() ? "" : lines.front());
    }
}

// Each kind's listing follows the property names' order, the position at Height's place; a
// control whose stream holds only its end code lists its kind's defaults ("DataField: 0", a
// TextBox's "DragIcon: (NONE)"), and no line stands before the listing.
TEST(ButtonControls, VerboseListsEachKindsValuesInItsOwnOrder) {
    // Five controls, one per kind, each with an empty property list so its stream holds only its
    // end code, and Verbose switched on.
    const auto run = RunButtons(
        {Control("txtDefaults", controlkind::TextBox, {}), Control("chkDefaults", controlkind::CheckBox, {}),
         Control("optDefaults", controlkind::OptionButton, {}), Control("cmdDefaults", controlkind::CommandButton, {}),
         Control("fraDefaults", controlkind::Frame, {})},
        true);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const Lines report = Report(run);
    const struct {
        // The control whose listing is cut from the report.
        const char* Name;
        // The whole expected Verbose slice. Defaults differ by kind: BackColor &H80000005 for the
        // TextBox against &H8000000F for the others, and ForeColor &H80000008 against &H80000012,
        // with no ForeColor line for the CommandButton. The Captions are Check1, Option1, Command1
        // and Frame1 and the TextBox Text is Text1; the CommandButton's help id is written in
        // decimal, and empty texts keep the blank after their colon.
        Lines Listing;
    } cases[] = {
        {"txtDefaults", Lines{"Name: txtDefaults",
                              "Alignment: 0 - Left Justify",
                              "Appearance: 1 - 3D",
                              "BackColor: &H80000005",
                              "BorderStyle: 1 - Fixed Single",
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
                              "HelpContextID: 0",
                              "HideSelection: True",
                              "IMEMode: Disable",
                              "Index: ",
                              "LinkItem: ",
                              "LinkMode: 0 - None",
                              "LinkTimeout: 50",
                              "LinkTopic: ",
                              "Locked: False",
                              "MaxLength: 0",
                              "MouseIcon: (None)",
                              "MousePointer: 0 - Default",
                              "MultiLine: False",
                              "OLEDragMode: 0 - Manual",
                              "OLEDropMode: 0 - None",
                              "PasswordChar:  ",
                              "RightToLeft: False",
                              "ScrollBars: 0 - None",
                              "TabIndex: 0",
                              "TabStop: True",
                              "Tag: ",
                              "Text: Text1",
                              "ToolTipText: ",
                              "Visible: True",
                              "WhatsThisHelpID: &H0"}},
        {"chkDefaults", Lines{"Name: chkDefaults",
                              "Alignment: 0 - Left Justify",
                              "Appearance: 1 - 3D",
                              "BackColor: &H8000000F",
                              "Caption: Check1",
                              "CausesValidation: True",
                              "DataField: 0",
                              "DataFormat, Type: General",
                              "DataMember: ",
                              "DataSource: ",
                              "DisabledPicture: (None)",
                              "DownPicture: (None)",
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
                              "ForeColor: &H80000012",
                              "Left: 0",
                              "Top: 0",
                              "Height: 0",
                              "Width: 0",
                              "HelpContextID: 0",
                              "Index: ",
                              "MaskColor: &HC0C0C0",
                              "MouseIcon: (None)",
                              "MousePointer: 0 - Default",
                              "OLEDropMode: 0 - None",
                              "Picture: (None)",
                              "RightToLeft: False",
                              "Style: 0 - Standard",
                              "TabIndex: 0",
                              "TabStop: True",
                              "Tag: ",
                              "ToolTipcheck: ",
                              "UseMaskColor: False",
                              "Value: Unchecked",
                              "Visible: True",
                              "WhatsThisHelpID: &H0"}},
        {"optDefaults", Lines{"Name: optDefaults",
                              "Alignment: 0 - Left Justify",
                              "Appearance: 1 - 3D",
                              "BackColor: &H8000000F",
                              "Caption: Option1",
                              "CausesValidation: True",
                              "DisabledPicture: (None)",
                              "DownPicture: (None)",
                              "DragIcon: (None)",
                              "Dragmode: 0 - Manual",
                              "Enabled: True",
                              "Font: MS Sans Serif",
                              "   Italic: False",
                              "   Underline: False",
                              "   Strikethrough False",
                              "   Size: 8",
                              "   Bold: False",
                              "   CharacterSet: -1",
                              "ForeColor: &H80000012",
                              "Left: 0",
                              "Top: 0",
                              "Height: 0",
                              "Width: 0",
                              "HelpContextID: 0",
                              "Index: ",
                              "MaskColor: &HC0C0C0",
                              "MouseIcon: (None)",
                              "MousePointer: 0 - Default",
                              "OLEDropMode: 0 - None",
                              "Picture: (None)",
                              "RightToLeft: False",
                              "Style: 0 - Standard",
                              "TabIndex: 0",
                              "TabStop: True",
                              "Tag: ",
                              "ToolTipText: ",
                              "UseMaskColor: False",
                              "Value: False",
                              "Visible: True",
                              "WhatsThisHelp: &H0"}},
        {"cmdDefaults", Lines{"Name: cmdDefaults",
                              "Appearance: 1 - 3D",
                              "BackColor: &H8000000F",
                              "Cancel: False",
                              "Caption: Command1",
                              "CausesValidation: True",
                              "Default: False",
                              "DisabledPicture: (None)",
                              "DownPicture: (None)",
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
                              "Left: 0",
                              "Top: 0",
                              "Height: 0",
                              "Width: 0",
                              "HelpContextID: 0",
                              "Index: ",
                              "MaskColor: &HC0C0C0",
                              "MouseIcon: (None)",
                              "MousePointer: 0 - Default",
                              "OLEDropMode: 0 - None",
                              "Picture: (None)",
                              "RightToLeft: False",
                              "Style: 0 - Standard",
                              "TabIndex: 0",
                              "TabStop: True",
                              "Tag: ",
                              "ToolTipText: ",
                              "UseMaskColor: False",
                              "Visible: True",
                              "WhatsThisHelpID: 0"}},
        {"fraDefaults", Lines{"Name: fraDefaults",
                              "Appearance: 1 - 3D",
                              "BackColor: &H8000000F",
                              "BorderStyle: 1 - Fixed Single",
                              "Caption: Frame1",
                              "ClipControls: True",
                              "DragIcon: (None)",
                              "Dragmode: 0 - Manual",
                              "Enabled: True",
                              "Font: MS Sans Serif",
                              "   Italic: False",
                              "   Underline: False",
                              "   Strikethrough False",
                              "   Size: 8",
                              "   Bold: False",
                              "   CharacterSet: -1",
                              "ForeColor: &H80000012",
                              "Left: 0",
                              "Top: 0",
                              "Height: 0",
                              "Width: 0",
                              "HelpContextID: 0",
                              "Index: ",
                              "MouseIcon: (None)",
                              "MousePointer: 0 - Default",
                              "OLEDropMode: 0 - None",
                              "RightToLeft: False",
                              "TabIndex: 0",
                              "Tag: ",
                              "ToolTipText: ",
                              "Visible: True",
                              "WhatsThisHelp: &H0"}},
    };
    for (const auto& c : cases) {
        // Labels each failure with the control's name.
        SCOPED_TRACE(c.Name);
        // Whole-slice equality, so every default line and its place in the order are checked.
        EXPECT_EQ(DetailsOf(report, c.Name), c.Listing);
    }
}

}  // namespace
