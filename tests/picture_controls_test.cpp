// The picture kinds of controls (PictureBox, Image, Data, OLE container) read from whole runs:
// their Object Details lines, Verbose listings and rebuilt form lines, their pictures and the OLE
// object data as files, and their numbered errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/CompanionEntries.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/CorpusPrograms.h"
#include "tests/support/PictureControlFixtures.h"
#include "tests/support/PictureFiles.h"

using namespace testsupport;

namespace {

using Lines = std::vector<std::string>;

// Splits text at each CRLF and keeps only pieces that a CRLF ends, so text after the last CRLF is
// not returned and empty text gives no lines. For example, "a\r\n\r\nb" gives {"a", ""}.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    // Each search starts at `start`, and `end - start` is the piece's length. Setting `start` to
    // `end + 2` steps over both bytes of the separator, so empty lines between two CRLFs are kept
    // as empty strings.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Returns the bytes of the first file, in the iteration order of run.Files, whose name ends with
// `ending`. If no name matches it returns an empty string, so the callers below get no lines
// rather than an error.
std::string FileEnding(const testrun::ExtractionResult& run, std::string_view ending) {
    for (const auto& [name, bytes] : run.Files)
        if (name.ends_with(ending)) return bytes;
    return {};
}

// The Object Details lines of the control named `name`, from its Name line up to the next banner.
Lines DetailsOf(const testrun::ExtractionResult& run, const std::string& name) {
    // The report is the first written file whose name ends in ".txt". If no such file exists, the
    // block comes back empty and the comparison in the test fails instead of crashing.
    const Lines report = SplitLines(FileEnding(run, ".txt"));
    Lines block;
    bool inside = false;
    for (const std::string& line : report) {
        // The Name line both opens the block and is pushed into it, because the push below runs
        // after `inside` is set. A line starting with ten dashes, or a line holding a single
        // space, closes the block and is not itself included.
        if (line == "Name: " + name)
            inside = true;
        else if (inside && (line.starts_with("----------") || line == " "))
            break;
        // Lines before the control's Name line are skipped, so other controls' details never enter
        // the block.
        if (inside) block.push_back(line);
    }
    return block;
}

// The property lines of the control named `name` in the rebuilt form, between its Begin line and
// its first nested Begin or its End.
Lines FormLinesOf(const testrun::ExtractionResult& run, const std::string& name) {
    // The form file is the first output whose name ends with "frmOne.frm", which is the one form
    // every target in this test builds.
    const Lines frm = SplitLines(FileEnding(run, "frmOne.frm"));
    Lines block;
    bool inside = false;
    for (const std::string& line : frm) {
        // Leading spaces are cut so that Begin/End lines match at any nesting depth. A line of
        // only spaces has no non-space character, so substr(0) keeps it whole.
        const std::string trimmed =
            line.substr(line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '));
        // The stop check runs before the start check, so the control's own Begin line neither ends
        // the block nor enters it. BeginProperty and EndProperty lines match neither "Begin VB."
        // nor "End", so Font and DataFormat groups stay in the block.
        if (inside && (trimmed.starts_with("Begin VB.") || trimmed == "End")) break;
        // Lines keep their original indentation, which is why the expected constants carry eight
        // or twelve leading spaces.
        if (inside) block.push_back(line);
        // The space in front of the name makes the match exact on the last word: "Begin
        // VB.PictureBox picEvery" matches "picEvery", but a control named "xpicEvery" would not.
        if (trimmed.starts_with("Begin VB.") && trimmed.ends_with(" " + name)) inside = true;
    }
    return block;
}

// Builds the executable bytes from the spec and extracts them under the name "Pictures.exe". The
// callback copies the options, with only Verbose set, onto the session's window before extraction.
testrun::ExtractionResult RunTarget(const TargetSpec& spec, bool verbose = false) {
    // The lambda below captures `options` by reference, so it must only be called while RunTarget
    // is still running.
    redere6::RunOptions options;
    options.Verbose = verbose;
    return testrun::Extract(
        testsupport::BuildTarget(spec).bytes, "Pictures.exe",
        [&](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options = options; });
}

// The lines each control of PictureControlsTargetSpec() carries, every id of its kind present.
// picEvery
const Lines kpicEveryDetails = {"Name: picEvery",
                                "BackColor: &HFFFFFF",
                                "Picture: (BITMAP)",
                                "ForeColor: &HFF",
                                "Left: 120",
                                "Top: 240",
                                "Height: 2415",
                                "Width: 3615",
                                "Enabled: False",
                                "Visible: False",
                                "MousePointer: 99 - Custom",
                                "TabIndex: 3",
                                "ScaleMode: 3 - Pixel",
                                "AutoRedraw: True",
                                "FontTransparent: True",
                                "DrawStyle: Inside Solid",
                                "DrawWidth: 2",
                                "FillStyle: 0 - Solid",
                                "FillColor: &HFF00",
                                "DrawMode: 6 - Invert",
                                "CausesValidation: False",
                                "AutoSize: True",
                                "BorderStyle: 0 - None",
                                "LinkTopic: Server|Topic",
                                "LinkItem: R1C1",
                                "LinkMode: 2 - Manual",
                                "Dragmode: 1 - Automatic",
                                "DragIcon: (ICON)",
                                "LinkTimeout: 40000",
                                "TabStop: False",
                                "Tag: box",
                                "ClipControls: False",
                                "HelpContextID: 77",
                                "Alignment: 3 - Align Left",
                                "DataSource: datPrimary",
                                "DataField: Logo",
                                "MouseIcon: (CURSOR)",
                                "Negotiate: True",
                                "Font: Arial",
                                "   Italic: True",
                                "   Underline: False",
                                "   Strikethrough False",
                                "   Size: 12",
                                "   Bold: True",
                                "   CharacterSet: 0",
                                "WhatsThisHelpID: 9",
                                "Appearance: 0 - Flat",
                                "RightToLeft: True",
                                "ToolTipText: The logo",
                                "OLEDragMode: 1 - Automatic",
                                "OLEDropMode: 1 - Manual",
                                "DataMember: Logos",
                                "DataFormat, Type: Custom",
                                "   DataFormat, Format: #,##0",
                                "HasDC: False"};
// Rebuilt form lines are listed in property-name order regardless of case (Align, Appearance,
// AutoRedraw, …), while the details above follow their own order. The test passes the rebuilt
// lines through WithoutEntryOffsets before comparing, so every frx reference here ends at "@".
// ScaleHeight and ScaleWidth follow the size in pixels at 15 twips each, with no border taken off:
// 2415 / 15 = 161 and 3615 / 15 = 241.
const Lines kpicEveryLines = {"        Align           =  3  'Align Left",
                              "        Appearance      =  0  'Flat",
                              "        AutoRedraw      =  -1  'True",
                              "        AutoSize        =  -1  'True",
                              "        BackColor       =  &H00FFFFFF&",
                              "        BorderStyle     =  0  'None",
                              "        CausesValidation=  0  'False",
                              "        ClipControls    =  0  'False",
                              "        DataField       =  \"Logo\"",
                              "        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} ",
                              "            Type            =  1",
                              "            Format          =  \"#,##0\"",
                              "            HaveTrueFalseNull= 0",
                              "            FirstDayOfWeek  =   0",
                              "            FirstWeekOfYear =   0",
                              "            LCID            =  1033",
                              "            SubFormatType   =  0",
                              "        EndProperty",
                              "        DataMember      =  \"Logos\"",
                              "        DataSource      =  \"datPrimary\"",
                              "        DragIcon        =  \"frmOne.frx\":@",
                              "        DragMode        =  1  'Automatic",
                              "        DrawMode        =  6  'Invert",
                              "        DrawStyle       =  6  'Inside Solid",
                              "        DrawWidth       =  2",
                              "        Enabled         =  0  'False",
                              "        FillColor       =  &H0000FF00&",
                              "        FillStyle       =  0  'Solid",
                              "        BeginProperty Font",
                              "           Name             =  \"Arial\"",
                              "           Size             =  12",
                              "           CharSet          =  0",
                              "           Weight           =  700",
                              "           Underline        =  0  'False",
                              "           Italic           =  -1  'True",
                              "           Strikethrough    =  0  'False",
                              "        EndProperty",
                              "        ForeColor       =  &H000000FF&",
                              "        HasDC           =  0  'False",
                              "        Height          =  2415",
                              "        HelpContextID   =  77",
                              "        Left            =  120",
                              "        LinkItem        =  \"R1C1\"",
                              "        LinkMode        =  2  'Manual",
                              "        LinkTimeout     =  40000",
                              "        LinkTopic       =  \"Server|Topic\"",
                              "        MouseIcon       =  \"frmOne.frx\":@",
                              "        MousePointer    =  99  'Custom",
                              "        Negotiate       =  -1  'True",
                              "        OLEDragMode     =  1  'Automatic",
                              "        OLEDropMode     =  2  'Automatic",
                              "        Picture         =  \"frmOne.frx\":@",
                              "        RightToLeft     =  -1  'True",
                              "        ScaleHeight     =  161.000",
                              "        ScaleMode       =  3   'Pixel",
                              "        ScaleWidth      =  241.000",
                              "        TabIndex        =  3",
                              "        TabStop         =  0  'False",
                              "        Tag             =  \"box\"",
                              "        ToolTipText     =  \"The logo\"",
                              "        Top             =  240",
                              "        Visible         =  0  'False",
                              "        WhatsThisHelpID =  9",
                              "        Width           =  3615"};
// imgEvery
const Lines kimgEveryDetails = {"Name: imgEvery",
                                "Index: 4",
                                "Picture: (GIF)",
                                "Left: 60",
                                "Top: 90",
                                "Height: 360",
                                "Width: 480",
                                "Enabled: False",
                                "Visible: False",
                                "MousePointer: 2 - Cross",
                                "Stretch: True",
                                "Dragmode: 1 - Automatic",
                                "DragIcon: (CURSOR)",
                                "Tag: an \"image\"",
                                "BorderStyle: 1 - Fixed Single",
                                "DataSource: datPrimary",
                                "DataField: Photo",
                                "MouseIcon: (UNKNOWN)",
                                "WhatsThisHelpID: 12",
                                "Appearance: 0 - Flat",
                                "ToolTipText: The photo",
                                "OLEDragMode: 1 - Automatic",
                                "OLEDropMode: 1 - Manual",
                                "DataMember: Pictures",
                                "DataFormat, Type: Custom",
                                "   DataFormat, Format: 0.00"};
// imgEvery sits one level deeper in the form than the other three controls, so its lines carry
// twelve spaces and its DataFormat entries twenty. A quote inside a text is doubled on the form
// line: the Tag "an "image"" becomes "an ""image""", wrapped in quotes.
const Lines kimgEveryLines = {"            Appearance      =  0  'Flat",
                              "            BorderStyle     =  1  'Fixed Single",
                              "            DataField       =  \"Photo\"",
                              "            BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} ",
                              "                    Type            =  1",
                              "                    Format          =  \"0.00\"",
                              "                    HaveTrueFalseNull= 0",
                              "                    FirstDayOfWeek  =   0",
                              "                    FirstWeekOfYear =   0",
                              "                    LCID            =  1033",
                              "                    SubFormatType   =  0",
                              "            EndProperty",
                              "            DataMember      =  \"Pictures\"",
                              "            DataSource      =  \"datPrimary\"",
                              "            DragIcon        =  \"frmOne.frx\":@",
                              "            DragMode        =  1   'Automatic",
                              "            Enabled         =  0   'False",
                              "            Height          =  360",
                              "            Index           =  4",
                              "            Left            =  60",
                              "            MouseIcon       =  \"frmOne.frx\":@",
                              "            MousePointer    =  2   'Cross",
                              "            OLEDragMode     =  1  'Automatic",
                              "            OLEDropMode     =  1  'Manual",
                              "            Picture         =  \"frmOne.frx\":@",
                              "            Stretch         =  -1  'True",
                              "            Tag             =  \"an \"\"image\"\"\"",
                              "            ToolTipText     =  \"The photo\"",
                              "            Top             =  90",
                              "            Visible         =  0   'False",
                              "            WhatsThisHelpID =  12",
                              "            Width           =  480"};
// datEvery
const Lines kdatEveryDetails = {"Name: datEvery",
                                "Left: 0",
                                "Top: 3000",
                                "Height: 360",
                                "Width: 4800",
                                "Enabled: False",
                                "Visible: False",
                                "MousePointer: 11 - Hourglass",
                                "Tag: data",
                                "Connect: Access",
                                "DatabaseName: C:\\db\\biblio.mdb",
                                "Exclusive: True",
                                "ReadOnly: False",
                                "RecordSource: SELECT * FROM \"Titles\"",
                                "Caption: Titles",
                                "Options: 64",
                                "BackColor: &HC0C0C0",
                                "ForeColor: &H80000008",
                                "Dragmode: 1 - Automatic",
                                "DragIcon: (ICON)",
                                "MouseIcon: (UNKNOWN)",
                                "Font: Tahoma",
                                "   Italic: False",
                                "   Underline: True",
                                "   Strikethrough False",
                                "   Size: 8.25",
                                "   Bold: False",
                                "   CharacterSet: 0",
                                "Alignment: 2 - Align Bottom",
                                "BOFAction: 1 - BOF",
                                "EOFAction: 0 - Move Last",
                                "RecordsetType: 1 - Dynaset",
                                "WhatsThisHelpID: 3",
                                "Appearance: 0 - Flat",
                                "Negotiate: True",
                                "RightToLeft: True",
                                "OLEDropMode: 1 - Manual",
                                "ToolTipText: Browse titles",
                                "DefaultType: 1 - UseODBC",
                                "DefaultCursorType: 2 - ServerSideCursor"};
// The details text and the form line for one id are written separately and need not show the same
// value. Here EOFAction shows 0 - Move Last beside 2 'Add New, and RecordsetType shows 1 - Dynaset
// beside 2 'Snapshot. RecordSource doubles its inner quotes the same way Tag does.
const Lines kdatEveryLines = {"        Align           =  2  'Align Bottom",
                              "        Appearance      =  0  'Flat",
                              "        BackColor       =  &H00C0C0C0&",
                              "        BOFAction       =  1  'BOF",
                              "        Caption         =  \"Titles\"",
                              "        Connect         =  \"Access\"",
                              "        DatabaseName    =  \"C:\\db\\biblio.mdb\"",
                              "        DefaultCursorType= 2  'ServerSideCursor",
                              "        DefaultType     =  1  'UseODBC",
                              "        DragIcon        =  \"frmOne.frx\":@",
                              "        DragMode        =  1   'Automatic",
                              "        Enabled         =  0   'False",
                              "        EOFAction       =  2  'Add New",
                              "        Exclusive       =  -1  'True",
                              "        BeginProperty Font",
                              "           Name             =  \"Tahoma\"",
                              "           Size             =  8.25",
                              "           CharSet          =  0",
                              "           Weight           =  400",
                              "           Underline        =  -1   'True",
                              "           Italic           =  0    'False",
                              "           Strikethrough    =  0    'False",
                              "        EndProperty",
                              "        ForeColor       =  &H80000008&",
                              "        Height          =  360",
                              "        Left            =  0",
                              "        MouseIcon       =  \"frmOne.frx\":@",
                              "        MousePointer    =  11   'Hourglass",
                              "        Negotiate       =   -1  'True",
                              "        OLEDropMode     =  1   'Manual",
                              "        Options         =  64",
                              "        ReadOnly        =   0   'False",
                              "        RecordsetType   =  2   'Snapshot",
                              "        RecordSource    =  \"SELECT * FROM \"\"Titles\"\"\"",
                              "        RightToLeft     =  -1  'True",
                              "        Tag             =  \"data\"",
                              "        ToolTipText     =  \"Browse titles\"",
                              "        Top             =  3000",
                              "        Visible         =  0   'False",
                              "        WhatsThisHelpID =  3",
                              "        Width           =  4800"};
// oleEvery
const Lines koleEveryDetails = {"Name: oleEvery",
                                "Index: 0",
                                "BackColor: &H8000000F",
                                "Left: 100",
                                "Top: 3600",
                                "Height: 1500",
                                "Width: 2000",
                                "Visible: False",
                                "Dragmode: 1 - Automatic",
                                "DragIcon: (CURSOR)",
                                "Tag: ole",
                                "BorderStyle: 0 - None",
                                "Enabled: False",
                                "TabStop: False",
                                "TabIndex: 40000",
                                "MousePointer: 3 - I-Beam",
                                "Class: Paint.Picture",
                                "SourceDoc: C:\\pic.bmp",
                                "SourceItem: ",
                                "UpdateOptions: 1 - Frozen",
                                "HostName: Host",
                                "SizeMode:  2 - AutoSize",
                                "AutoActivate: 3 - Automatic",
                                "AutoVerbMenu: False",
                                "OLETypeAllowed: 1 - Embedded",
                                "Verb: &H1F",
                                "MiscFlags: &H2",
                                "OLEObjectBlob:  frmOne_oleEvery[0].blb",
                                "CausesValidation: False",
                                "HelpContextID: 5",
                                "DisplayType: 1 - Icon",
                                "BackStyle: 0 - Transparent",
                                "MouseIcon: (ICON)",
                                "DataField: Picture",
                                "DataSource: datEvery",
                                "OLEDropAllowed: True",
                                "WhatsThisHelpID: 8",
                                "Appearance: 0 - Flat"};
// Numbers that the details print in hexadecimal appear in decimal on the form line: Verb &H1F
// becomes 31 and MiscFlags &H2 becomes 2. OleObjectBlob is spelled in mixed case here but still
// sorts between OLEDropAllowed and OLETypeAllowed, since the order ignores case.
const Lines koleEveryLines = {"        Appearance      =  0  'Flat",
                              "        AutoActivate    =  3  'Automatic",
                              "        AutoVerbMenu    =  0   'False",
                              "        BackColor       =  &H8000000F&",
                              "        BackStyle       =  0  'Transparent",
                              "        BorderStyle     =  0  'None",
                              "        CausesValidation=  0   'False",
                              "        Class           =  \"Paint.Picture\"",
                              "        DataField       =  \"Picture\"",
                              "        DataSource      =  \"datEvery\"",
                              "        DisplayType     =  1  'Icon",
                              "        DragIcon        =  \"frmOne.frx\":@",
                              "        DragMode        =  1  'Automatic",
                              "        Enabled         =  0   'False",
                              "        Height          =  1500",
                              "        HelpContextID   =  5",
                              "        HostName        =  \"Host\"",
                              "        Index           =  0",
                              "        Left            =  100",
                              "        MiscFlags       =  2",
                              "        MouseIcon       =  \"frmOne.frx\":@",
                              "        MousePointer    =  3   'I-Beam",
                              "        OLEDropAllowed  =  -1  'True",
                              "        OleObjectBlob   =  \"frmOne.frx\":@",
                              "        OLETypeAllowed  =  1  'Embedded",
                              "        SizeMode        =  2  'AutoSize",
                              "        SourceDoc       =  \"C:\\pic.bmp\"",
                              "        SourceItem      =  \"\"",
                              "        TabIndex        =  40000",
                              "        TabStop         =  0   'False",
                              "        Tag             =  \"ole\"",
                              "        Top             =  3600",
                              "        UpdateOptions   =  1  'Frozen",
                              "        Verb            =  31",
                              "        Visible         =  0   'False",
                              "        WhatsThisHelpID =  8",
                              "        Width           =  2000"};

// A control of one kind with the given stream, alone on the form.
ControlSpec Control(uint8_t kind, std::vector<PropertyItem> properties, std::string name = "ctlOne") {
    // The default name "ctlOne" is the name that the single-control tests below look up in the
    // report and the form.
    return {.name = std::move(name), .kind = kind, .properties = std::move(properties)};
}

// Runs the full fixture once and checks, for each of the four controls that carry every id of
// their kind, both its Object Details block and its rebuilt form lines.
TEST(PictureControls, EveryIdShowsItsObjectDetailsAndItsFormLines) {
    const auto run = RunTarget(PictureControlsTargetSpec());
    // ASSERT stops the test when the run fails, so empty reports are never compared. The window's
    // error text is printed to show why the run failed.
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    // The struct holds references to the namespace-level constants, which live for the whole
    // program, so the references stay valid in the loop.
    const struct {
        const char* name;
        const Lines& details;
        const Lines& lines;
    } kCases[] = {
        {"picEvery", kpicEveryDetails, kpicEveryLines},
        {"imgEvery", kimgEveryDetails, kimgEveryLines},
        {"datEvery", kdatEveryDetails, kdatEveryLines},
        {"oleEvery", koleEveryDetails, koleEveryLines},
    };
    // SCOPED_TRACE tags each failure with the control's name, because all four cases share the
    // same two assertions.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // DetailsOf includes the Name line, and each details constant starts with it.
        EXPECT_EQ(DetailsOf(run, c.name), c.details);
        // Only the form lines pass through WithoutEntryOffsets; the details lines have no frx
        // references to strip.
        EXPECT_EQ(WithoutEntryOffsets(FormLinesOf(run, c.name)), c.lines);
    }
}

// Each picture and the OLE object data must reach its own output file with exactly the bytes that
// the fixture put into the stream.
TEST(PictureControls, PicturesAndTheOleObjectAreWrittenByteForByte) {
    const auto run = RunTarget(PictureControlsTargetSpec());
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    // The run's files hold their contents as strings, so the fixture's byte vectors are converted
    // before comparing.
    const auto bytes = [](const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); };
    const struct {
        const char* file;
        // A file name joins the form, the control, the picture's id name and an index, and its
        // extension follows the picture's kind. The index is −1 for picEvery and datEvery, which
        // have no Index, 4 for imgEvery (Index: 4) and 0 for oleEvery (Index: 0). The object data
        // file takes no id name, only "[0]".
        std::vector<uint8_t> bytes;
    } kFiles[] = {
        {"frmOne_picEvery[PICTURE(-1)].bmp", TinyBitmap()},   {"frmOne_picEvery[DRAGICON(-1)].ico", TinyIcon()},
        {"frmOne_picEvery[MOUSEICON(-1)].cur", TinyCursor()}, {"frmOne_imgEvery[PICTURE(4)].gif", TinyGif()},
        {"frmOne_imgEvery[DRAGICON(4)].cur", TinyCursor()},   {"frmOne_datEvery[DRAGICON(-1)].ico", TinyIcon()},
        {"frmOne_oleEvery[DRAGICON(0)].cur", TinyCursor()},   {"frmOne_oleEvery[MOUSEICON(0)].ico", TinyIcon()},
        {"frmOne_oleEvery[0].blb", EveryIdOleObject()},
    };
    // ASSERT_NE inside the loop ends the whole test at the first missing file, because the
    // comparison after it would read past the map's end.
    for (const auto& expected : kFiles) {
        // The lookup is by exact name, so a wrong extension or index counts as a missing file.
        const auto file = run.Files.find(expected.file);
        ASSERT_NE(file, run.Files.end()) << expected.file;
        // EXPECT_TRUE on == reports only the file name on a mismatch, not the binary contents.
        EXPECT_TRUE(file->second == bytes(expected.bytes)) << expected.file;
    }
    // The Image's bitmap MouseIcon and the Data control's GIF MouseIcon are not icons: no file.
    for (const auto& [name, content] : run.Files)
        EXPECT_TRUE(name.find("MOUSEICON") == std::string::npos || name.starts_with("frmOne_picEvery") ||
                    name.starts_with("frmOne_oleEvery"))
            << name;
}

// Checks the shape of each kind's row table: its row count, its first and last id, the encoding of
// the last row, strictly rising ids, and that each named field exists in the kind's record layout.
TEST(PictureControls, RowTablesHoldEveryIdOfTheirKindInOrder) {
    using redere6::Encoding;
    // A count below the span of ids means the table has gaps. For example, PictureBox has 43 rows
    // over ids 1 to 68, which leaves 25 ids without a row; the error test below uses some of
    // those.
    const struct {
        const char* kind;
        redere6::RowTable rows;
        const redere6::RecordLayout& record;
        std::size_t count;
        uint8_t first, last;
        Encoding lastEncoding;
    } kCases[] = {
        {"PictureBox", redere6::PictureBoxRows(), redere6::PictureBoxRecordFields(), 43, 1, 68, Encoding::Flag},
        {"Image", redere6::ImageRows(), redere6::ImageRecordFields(), 21, 1, 27, Encoding::DataFormat},
        {"Data", redere6::DataRows(), redere6::DataRecordFields(), 31, 1, 45, Encoding::Byte},
        {"Ole", redere6::OleRows(), redere6::OleRecordFields(), 34, 1, 72, Encoding::Flag},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.kind);
        // The size is asserted first, so front() and back() are never called on an empty or
        // wrong-sized table.
        ASSERT_EQ(c.rows.size(), c.count);
        EXPECT_EQ(c.rows.front().Id, c.first);
        EXPECT_EQ(c.rows.back().Id, c.last);
        EXPECT_EQ(c.rows.back().Enc, c.lastEncoding);
        // Rising ids also rule out any id appearing twice in one table.
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            if (i > 0) {
                // The comparison is strict, so equal neighbours fail as well as falling ones.
                EXPECT_LT(c.rows[i - 1].Id, c.rows[i].Id);
            }
            // Rows with an empty Field keep no record slot and are skipped. Every other row must
            // name a field for which the layout's Find returns a non-negative index.
            if (!c.rows[i].Field.empty()) {
                EXPECT_GE(c.record.Find(c.rows[i].Field), 0) << c.rows[i].Field;
            }
        }
    }
}

// Each kind has one error number for an id that has no row or comes out of order, and another for
// a value too large. PictureBox uses 1016 and 1093, Image 25029 and 25093, Data 38030 and 38093,
// and OLE 39031 and 39093.
TEST(PictureControls, IdsWithoutACaseOrOutOfOrderAndValuesTooLargeEndWithTheKindsError) {
    using namespace prop;
    // The cases cover ids inside the gaps of a kind's row table, ids past its last row (PictureBox
    // 200 past 68, Image 28 past 27, Data 46 past 45, OLE 73 past 72), and a lower id placed after
    // a higher one. Whether a value is too large depends on the kind: TabIndex 40000 ends a
    // PictureBox run with 1093, but oleEvery's TabIndex is 40000 and its run succeeds.
    const struct {
        const char* what;
        ControlSpec control;
        int error;
    } kCases[] = {
        {"PictureBox id 6", Control(controlkind::PictureBox, {Byte(6, 0)}), 1016},
        {"PictureBox id 27", Control(controlkind::PictureBox, {Byte(27, 0)}), 1016},
        {"PictureBox id 33", Control(controlkind::PictureBox, {Byte(33, 0)}), 1016},
        {"PictureBox id 67", Control(controlkind::PictureBox, {Byte(67, 0)}), 1016},
        {"PictureBox id 200", Control(controlkind::PictureBox, {Byte(200, 0)}), 1016},
        {"PictureBox 4 after 5", Control(controlkind::PictureBox, {ControlPosition(5, {0, 0, 10, 10}), Dword(4, 0)}),
         1016},
        {"PictureBox DrawWidth 40000", Control(controlkind::PictureBox, {Word(29, 40000)}), 1093},
        {"PictureBox TabIndex 40000", Control(controlkind::PictureBox, {Word(18, 40000)}), 1093},
        {"Image id 5", Control(controlkind::Image, {Byte(5, 0)}), 25029},
        {"Image id 11", Control(controlkind::Image, {Byte(11, 0)}), 25029},
        {"Image id 28", Control(controlkind::Image, {Byte(28, 0)}), 25029},
        {"Image 2 after 3", Control(controlkind::Image, {ControlPosition(3, {0, 0, 10, 10}), Picture(2, TinyGif())}),
         25029},
        {"Image Index 40000", Control(controlkind::Image, {Word(1, 40000)}), 25093},
        {"Data id 3", Control(picturekind::Data, {Byte(3, 0)}), 38030},
        {"Data id 17", Control(picturekind::Data, {Byte(17, 0)}), 38030},
        {"Data id 26", Control(picturekind::Data, {Byte(26, 0)}), 38030},
        {"Data id 46", Control(picturekind::Data, {Byte(46, 0)}), 38030},
        {"Data Connect past the file", Control(picturekind::Data, {WideText(18, "x", 0xFFFF)}), 38093},
        {"OLE id 4", Control(picturekind::Ole, {Byte(4, 0)}), 39031},
        {"OLE id 18", Control(picturekind::Ole, {Byte(18, 0)}), 39031},
        {"OLE id 40", Control(picturekind::Ole, {Byte(40, 0)}), 39031},
        {"OLE id 71", Control(picturekind::Ole, {Byte(71, 0)}), 39031},
        {"OLE id 73", Control(picturekind::Ole, {Byte(73, 0)}), 39031},
        {"OLE 17 after 22", Control(picturekind::Ole, {Text(22, "Host"), Text(17, "Paint.Picture")}), 39031},
    };
    // Each case builds its own one-form target holding only its control, so no other control's
    // stream can end the run first.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto run = RunTarget(OneFormTargetSpec({c.control}));
        // Only the status is checked; output that was already written before the error is not
        // examined here.
        EXPECT_EQ(run.Status, c.error) << run.Window.Error.Text;
    }
}

// One control alone, its stream given: the Object Details lines after its Name and its form lines.
struct ValueCase {
    // Label passed to SCOPED_TRACE.
    const char* what;
    // Control kind byte handed to Control() together with the stream.
    uint8_t kind;
    std::vector<PropertyItem> properties;
    // The test inserts "Name: ctlOne" in front before comparing.
    Lines details;  // after the Name line
    // Compared without WithoutEntryOffsets, so none of these cases may produce an frx picture
    // reference.
    Lines lines;
};

// Each case runs one control alone and compares its whole details block and form lines. The cases
// include values that fall back to another text and values whose form line ends after the "=".
TEST(PictureControls, ValuesShowTheirTextsAndFallBacks) {
    using namespace prop;
    // The first four cases use a PictureBox; the last three use Image, Data and OLE in turn.
    constexpr uint8_t kBox = controlkind::PictureBox;
    // Rect's third member is the width and its fourth the height, as the expected "Height: 2415"
    // and "Width: 3615" show. With a border, 60 is taken off each side before scaling. In the
    // user-scale case, (3615 − 60) / 15 = 237 and (2415 − 60) / −15 = −157. With mode 1, the scale
    // is the size less 60: 3555 and 2355.
    const Rect box{0, 0, 3615, 2415};
    // In the pixels case, (1500 − 60) / 120 = 12.000 and (600 − 60) / 240 = 2.250. The points case
    // has no position, so both scale sizes come out as 0.000. Values such as DrawMode 13, OLE
    // AutoActivate 2 and OLETypeAllowed 2 still give details text, but their form line ends right
    // after "=  ". The Data and Image cases show details and form texts diverging for the same
    // stored byte.
    const ValueCase kCases[] = {
        {"user scale: 20 bytes, its origin kept",
         kBox,
         {ControlPosition(5, box),
          Scale(26, {.mode = 0,
                     .autoRedraw = false,
                     .fontTransparent = false,
                     .scaleLeft = -60,
                     .scaleTop = 0.1f,
                     .twipsPerUnitX = 15,
                     .twipsPerUnitY = -15}),
          Byte(28, 1)},
         {"Left: 0", "Top: 0", "Height: 2415", "Width: 3615", "ScaleMode: 0 - User", "AutoRedraw: False",
          "FontTransparent: False", "DrawStyle: 1 - Dash"},
         {"        DrawStyle       =  1  'Dash", "        FontTransparent =  0  'False",
          "        Height          =  2415", "        Left            =  0", "        ScaleHeight     =  -157",
          "        ScaleLeft       =  -60", "        ScaleMode       =  0   'User", "        ScaleTop        =  0.1",
          "        ScaleWidth      =  237", "        Top             =  0", "        Width           =  3615"}},
        {"twips: no ScaleMode line, flags 0x22",
         kBox,
         {ControlPosition(5, box), Scale(26, {.mode = 1, .autoRedraw = true, .fontTransparent = true})},
         {"Left: 0", "Top: 0", "Height: 2415", "Width: 3615", "ScaleMode: 1 - Twip", "AutoRedraw: True",
          "FontTransparent: True"},
         {"        AutoRedraw      =  -1  'True", "        Height          =  2415", "        Left            =  0",
          "        ScaleHeight     =  2355", "        ScaleWidth      =  3555", "        Top             =  0",
          "        Width           =  3615"}},
        {"points, and a mode past those named",
         kBox,
         {Scale(26, {.mode = 9}), Byte(30, 9), Byte(32, 13)},
         {"ScaleMode: 1 - Twip", "AutoRedraw: False", "FontTransparent: True", "FillStyle: 1 - Transparent",
          "DrawMode: 13 - Copy Pen"},
         {"        DrawMode        =  ", "        FillStyle       =  1  'Transparent",
          "        ScaleHeight     =  0.000", "        ScaleMode       =  7   'Centimeter",
          "        ScaleWidth      =  0.000"}},
        {"pixels",
         kBox,
         {ControlPosition(5, {0, 0, 1500, 600}), Scale(26, {.mode = 4}), Byte(39, 7), Byte(50, 9)},
         {"Left: 0", "Top: 0", "Height: 600", "Width: 1500", "ScaleMode: 4 - Character", "AutoRedraw: False",
          "FontTransparent: True", "LinkMode: 0 - None", "Alignment: 0 - None"},
         {"        Align           =  0  'None", "        Height          =  600", "        Left            =  0",
          "        LinkMode        =  3  'Notify", "        ScaleHeight     =  2.250",
          "        ScaleMode       =  4   'Character", "        ScaleWidth      =  12.000",
          "        Top             =  0", "        Width           =  1500"}},
        {"Image: OLEDropMode 2 stored as 1",
         controlkind::Image,
         {Byte(9, 0), Flag(15), Byte(25, 2)},
         {"MousePointer: 0 - Default", "BorderStyle: 1 - Fixed Single", "OLEDropMode: 1 - Manual"},
         {"        BorderStyle     =  1  'Fixed Single", "        MousePointer    =  0   'Custom",
          "        OLEDropMode     =  1  'Manual"}},
        {"Data: truth bytes and fallbacks",
         picturekind::Data,
         {WideText(18, ""), Byte(22, 0), Byte(23, 7), Byte(34, 9), Byte(36, 1), Byte(37, 0), Byte(44, 0), Byte(45, 0)},
         {"Connect: ", "Exclusive: False", "ReadOnly: True", "Alignment: 0 - None", "EOFAction: 1 - EOF",
          "RecordsetType: 0 - Table", "DefaultType: 2 - UseJet", "DefaultCursorType: 0 - DefaultCursor"},
         {"        Align           =  0  'None", "        Connect         =  \"\"",
          "        DefaultCursorType= 0  'DefaultCursor", "        DefaultType     =  2  'UseODBC",
          "        EOFAction       =  1  'EOF", "        Exclusive       =  0   'False",
          "        ReadOnly        =   -1  'True", "        RecordsetType   =  0   'Table"}},
        {"OLE: texts with a blank, and values without a line text",
         picturekind::Ole,
         {Byte(21, 7), Byte(23, 2), Byte(24, 2), Byte(36, 2), Word(41, 0), Byte(53, 1)},
         {"UpdateOptions: 0 - Automatic", "SizeMode:  2 - AutoSize", "AutoActivate: 2 - DoubleClick",
          "OLETypeAllowed: 2 - Either", "Verb: &H0", "BackStyle: 1 - Opague"},
         {"        AutoActivate    =  ", "        BackStyle       =  0  'Transparent",
          "        OLETypeAllowed  =  ", "        SizeMode        =  2  'AutoSize",
          "        UpdateOptions   =  2  'Manual", "        Verb            =  0"}},
    };
    // The loop runs one target per case and asserts success before comparing lines.
    for (const ValueCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto run = RunTarget(OneFormTargetSpec({Control(c.kind, c.properties)}));
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        // The expected details are copied so the Name line can be prepended without changing the
        // shared case table.
        Lines details = c.details;
        details.insert(details.begin(), "Name: ctlOne");
        EXPECT_EQ(DetailsOf(run, "ctlOne"), details);
        // The form lines are compared exactly, indentation and spacing included.
        EXPECT_EQ(FormLinesOf(run, "ctlOne"), c.lines);
    }
}

// An OLE control's object data: when it follows id 45, and where the reading goes on after it.
TEST(PictureControls, OleObjectDataIsReadOnlyWhereTheControlKeepsAnObject) {
    using namespace prop;
    // Ten distinct bytes let a wrong length or a shifted start show up as a content mismatch in
    // the written file.
    const std::vector<uint8_t> object{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::string objectBytes(object.begin(), object.end());
    // Only non-empty texts become stream items, so an empty argument leaves that id out of the
    // stream entirely. Id 17 carries the class, as the Class details line shows; ids 19 and 20
    // take the doc and item arguments.
    const auto texts = [](std::string_view cls, std::string_view doc, std::string_view item) {
        std::vector<PropertyItem> items;
        if (!cls.empty()) items.push_back(Text(17, cls));
        if (!doc.empty()) items.push_back(Text(19, doc));
        if (!item.empty()) items.push_back(Text(20, item));
        return items;
    };
    // `exported` tells whether the case expects the object data to be read and written as a .blb
    // file.
    const struct {
        const char* what;
        std::vector<PropertyItem> before;
        PropertyItem objectData;
        // When false, id 45 is given with nothing after it (Raw(45, {})), so any read of object
        // data there would swallow id 47 that follows.
        bool exported;
    } kCases[] = {
        {"embedded: the word and the dword split the length", texts("Paint.Picture", "", ""), OleObjectData(object, 4),
         true},
        {"embedded: all of the length in the dword", texts("Paint.Picture", "", ""), OleObjectData(object), true},
        {"linked to a whole document", texts("Paint.Picture", "C:\\a.bmp", ""), OleObjectData(object, 10), true},
        {"no class: nothing follows the id", texts("", "C:\\a.bmp", ""), Raw(45, {}), false},
        {"linked to an item of a document", texts("Excel.Sheet", "C:\\a.xls", "R1C1"), Raw(45, {}), false},
        // No rule covers an item without a document: nothing is read, the next id follows.
        {"an item without a document", texts("Excel.Sheet", "", "R1C1"), Raw(45, {}), false},
    };
    // The data is read with a class and no item, whether or not a document is named. It is not
    // read without a class, with an item and a document, or with an item alone.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<PropertyItem> stream = c.before;
        stream.push_back(c.objectData);
        // Id 47 is the CausesValidation flag. Reading it correctly proves the reader resumed
        // exactly where the object data ended, and it closes the details block.
        stream.push_back(Flag(47));  // read right behind the object data
        const auto run = RunTarget(OneFormTargetSpec({Control(picturekind::Ole, stream)}));
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const Lines details = DetailsOf(run, "ctlOne");
        const Lines lines = WithoutEntryOffsets(FormLinesOf(run, "ctlOne"));
        // In every case the last details line must come from id 47, whatever was read for id 45.
        EXPECT_EQ(details.back(), "CausesValidation: False");
        // The index is −1 because the control has no Index property.
        const auto file = run.Files.find("frmOne_ctlOne[-1].blb");
        if (c.exported) {
            ASSERT_NE(file, run.Files.end());
            EXPECT_EQ(file->second, objectBytes);
            // The OLEObjectBlob line sits just before the CausesValidation line, since id 45
            // precedes id 47 in the stream.
            EXPECT_EQ(details[details.size() - 2], "OLEObjectBlob:  frmOne_ctlOne[-1].blb");
            EXPECT_NE(std::find(lines.begin(), lines.end(), "        OleObjectBlob   =  \"frmOne.frx\":@"),
                      lines.end());
        } else {
            EXPECT_EQ(file, run.Files.end());
            // rfind with position 0 tests for a prefix: the result is 0 only if the line starts
            // with "OLEObjectBlob", and any other result passes.
            EXPECT_NE(details[details.size() - 2].rfind("OLEObjectBlob", 0), 0u);
            // No form line may mention the object data when none was read.
            for (const std::string& line : lines) EXPECT_EQ(line.find("OleObjectBlob"), std::string::npos) << line;
        }
    }
}

// Object data whose lengths cannot be satisfied must end the run with 39093, and no .blb file may
// exist afterwards.
TEST(PictureControls, OleObjectDataLongerThanItsBlockEndsWith39093BeforeAnythingIsWritten) {
    using namespace prop;
    const struct {
        const char* what;
        std::vector<uint8_t> value;
    } kCases[] = {
        {"past the block", {0, 0, 0x40, 0, 0, 0, 1, 2, 3}},
        {"past any file", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"the lengths cut short", {4, 0}},
    };
    // The three value tables are labelled by the case names; each follows a class text, so the
    // object data is read.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto run =
            RunTarget(OneFormTargetSpec({Control(picturekind::Ole, {Text(17, "Paint.Picture"), Raw(45, c.value)})}));
        // The status is EXPECTed rather than ASSERTed, so the file check below still runs when the
        // status is wrong.
        EXPECT_EQ(run.Status, 39093) << run.Window.Error.Text;
        // Any file ending in .blb counts, whatever its name.
        for (const auto& [name, bytes] : run.Files) EXPECT_FALSE(name.ends_with(".blb")) << name;
    }
}

// Runs one form with four nearly empty controls in Verbose mode. The defaults then fill each
// details listing, while the form lines still hold only what the stream gave.
TEST(PictureControls, VerboseListingsShowDefaultsInTheirOrder) {
    // The OLE control gets a class text so it has something to list; the other three get no
    // properties at all.
    const auto run = RunTarget(
        OneFormTargetSpec({Control(controlkind::PictureBox, {}, "picEmpty"),
                           Control(controlkind::Image, {}, "imgEmpty"), Control(picturekind::Data, {}, "datEmpty"),
                           Control(picturekind::Ole, {prop::Text(17, "Paint.Picture")}, "oleOne")}),
        true);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const Lines box = DetailsOf(run, "picEmpty");
    // These lines are searched for anywhere in the block, so only their presence is checked here,
    // not their position.
    for (const char* line : {"BackColor: &H8000000F", "DrawMode: 13 - Copy Pen", "LinkTimeout: 50",
                             "   CharacterSet: -1", "ScaleMode: 1 - Twip", "   Strikethrough False"})
        EXPECT_NE(std::find(box.begin(), box.end(), line), box.end()) << line;
    // Verbose shows the listing in place of the stream's own lines.
    EXPECT_EQ(box[1], "Alignment: 0 - None");
    // The last default listed for a PictureBox is WhatsThisHelpID.
    EXPECT_EQ(box.back(), "WhatsThisHelpID: 0");

    const Lines image = DetailsOf(run, "imgEmpty");
    // The 21 ids match the Image row count in the row-table test, and the position adds three more
    // lines beyond one id's line.
    ASSERT_EQ(image.size(), 1u + 21u + 3u);  // the Name, 21 ids, the position's three further lines
    // The Verbose listing starts with Appearance and then BorderStyle, not in the order of the
    // stream.
    EXPECT_EQ(image[1], "Appearance: 1 - 3D");
    EXPECT_EQ(image[2], "BorderStyle: 0 - None");
    EXPECT_NE(std::find(image.begin(), image.end(), "Stretch: False"), image.end());

    const Lines data = DetailsOf(run, "datEmpty");
    // The Data control's Connect default appears in the details even though no id was given.
    EXPECT_NE(std::find(data.begin(), data.end(), "Connect: Access 2000;"), data.end());
    EXPECT_NE(std::find(data.begin(), data.end(), "RecordsetType: 1 - Dynaset"), data.end());
    // No property lines are rebuilt for a Data control with an empty stream, Verbose or not.
    EXPECT_TRUE(FormLinesOf(run, "datEmpty").empty());

    // Verbose adds no defaults for the OLE control: its block holds only the Name, the given Class
    // and an empty HostName.
    EXPECT_EQ(DetailsOf(run, "oleOne"), (Lines{"Name: oleOne", "Class: Paint.Picture", "HostName: "}));
}

// Real programs: what their forms hold comes back as their own form files hold it.
TEST(PictureControls, RealProgramsKeepTheirDataControlAndUserScales) {
    // CorpusFolder returns an empty string when the shared programs are not available, and the
    // test is then skipped rather than failed.
    const std::string corpus = testcorpus::CorpusFolder();
    if (corpus.empty()) GTEST_SKIP() << "the shared corpus is absent";
    const struct {
        const char* program;
        const char* control;
        Lines expected;  // lines the control's block holds
        Lines absent;    // lines it must not hold
    } kCases[] = {
        {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe",
         "Data1",
         {"        DefaultCursorType= 0  'DefaultCursor", "        DefaultType     =  2  'UseODBC",
          "        Exclusive       =  0   'False", "        ReadOnly        =   0   'False",
          "        RecordSource    =  \"Alumnos\""},
         {}},
        {"chuckbolin-vb6/Oscope_10_13_04/Oscope_10_13_04.exe",
         "pic",
         {"        AutoRedraw      =  -1  'True", "        ScaleLeft       =  -5",
          "        ScaleMode       =  0   'User", "        ScaleTop        =  4"},
         {"        FontTransparent =  0  'False"}},
        {"badcodes-vb6/Browse/Browse.exe",
         "picPic",
         {"        AutoSize        =  -1  'True"},
         {"        AutoRedraw      =  -1  'True", "        ScaleMode       =  1   'Twip"}},
    };
    // Each case names a program, a top-level PictureBox or Data control, lines its block must
    // contain, and lines it must not contain. One case checks that FontTransparent False is not
    // written; another checks that AutoRedraw and a twip ScaleMode are not written.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.program);
        // The program path is relative to the corpus folder.
        const std::filesystem::path program = std::filesystem::path(corpus) / c.program;
        // A missing program fails the case instead of silently passing all the searches below.
        ASSERT_TRUE(std::filesystem::exists(program));
        // Real programs are extracted from their files with default options, unlike the built
        // targets above.
        const auto run = testrun::ExtractFile(program.string());
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        // `block` gathers lines from every .frm file in the run, so a same-named control on
        // several forms would add all of its lines.
        Lines block;
        for (const auto& [name, bytes] : run.Files)
            if (name.ends_with(".frm")) {
                // `inside` is reset for each file, so a block never continues into the next form.
                bool inside = false;
                for (const std::string& line : SplitLines(bytes)) {
                    // Matching exact four-space indentation picks only controls directly on a
                    // form, and only PictureBox or Data controls.
                    if (line == "    Begin VB.PictureBox " + std::string(c.control) ||
                        line == "    Begin VB.Data " + std::string(c.control))
                        inside = true;
                    else if (inside && (line == "    End" || line.starts_with("        Begin ")))
                        inside = false;
                    else if (inside)
                        block.push_back(line);
                }
            }
        // Presence and absence are both checked by exact line, so spacing and the quoted comments
        // must match the form file as written.
        for (const std::string& line : c.expected)
            EXPECT_NE(std::find(block.begin(), block.end(), line), block.end()) << line;
        // An empty `absent` list, as in the Data case, checks nothing.
        for (const std::string& line : c.absent)
            EXPECT_EQ(std::find(block.begin(), block.end(), line), block.end()) << line;
    }
}

}  // namespace
