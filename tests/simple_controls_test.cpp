// The scroll bars, the Timer, the Shape and the Line in whole runs: every id's Object Details lines
// and form-file lines byte for byte, their Verbose listings, the sign fixes and enumeration
// fallbacks, and the numbered errors of ids they do not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/MemoryFileStore.h"
#include "tests/CompanionEntries.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/SimpleControlFixtures.h"

using namespace testsupport;

namespace {

using Lines = std::vector<std::string>;

// Copies the bytes into a string so that they compare with a file's content in run.Files.
std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The lines from the first that starts with `first` up to the first after it that starts with
// `last`, both included; empty when either is missing.
Lines Block(const Lines& lines, const std::string& first, const std::string& last) {
    // Skips to the first line with the `first` prefix; when none has it, `from` is end and the
    // result is empty.
    auto from = lines.begin();
    while (from != lines.end() && !from->starts_with(first)) ++from;
    // The `to == from` test never stops on the first line itself, so a line that carries both
    // prefixes does not end its own block.
    auto to = from;
    while (to != lines.end() && (to == from || !to->starts_with(last))) ++to;
    // No closing line after `from`: empty, as when `from` was not found.
    if (to == lines.end()) return {};
    // Inclusive of both ends. For the lines {"x", "Name: a", "Left: 1", "----------End A"}, the
    // first "Name: a" and the last "----------End " give the last three lines.
    return {from, to + 1};
}

// A control's Object Details, from its banner's Name line to its End line.
Lines DetailsOf(const testrun::ExtractionResult& run, const std::string& exeName, const std::string& name) {
    // The Object Details go to the text file named after the target without its extension, e.g.
    // "SimpleControls.txt".
    return Block(TextLines(run.Files.at(exeName + ".txt")), "Name: " + name, "----------End ");
}

// A control's block of the rebuilt form file, at depth 2.
Lines FormLinesOf(const testrun::ExtractionResult& run, const std::string& beginLine) {
    // Only a line with four spaces before End ends the block, because property lines at depth 3
    // have a space where the E would be.
    return Block(TextLines(run.Files.at("frmOne.frm")), beginLine, "    End");
}

// One control of the every-id target: the Begin line that finds its form block, its name, and its
// expected Details and form-file lines.
struct EveryIdCase {
    const char* Begin;
    const char* Name;
    Lines Details;
    Lines FormLines;
};

// The Details list properties in the order the control reads them, while the form-file lines run
// alphabetically by name; True is written as -1 and False as 0, quotes in a Tag are doubled, and
// spacing is compared exactly, including the padding that differs between kinds.
const EveryIdCase kEveryIdCases[] = {
    {"    Begin VB.HScrollBar hsbEvery",
     "hsbEvery",
     {"Name: hsbEvery",
      "Index: 1",
      "Left: -10",
      "Top: 240",
      "Height: 255",
      "Width: 2400",
      "Enabled: False",
      "Visible: False",
      "MousePointer: 2 - Cross",
      "TabIndex: 4",
      "Min: -10",
      "Max: -32768",
      "SmallChange: 2",
      "LargeChange: 50",
      "Value: -500",
      "DragMode: 1 - Automatic",
      "DragIcon: (ICON)",
      "TabStop: False",
      "Tag: a \"bar\"",
      "HelpContextID: 12",
      "MouseIcon: (CURSOR)",
      "WhatsThisHelpID: 255",
      "RightToLeft: True",
      "CausesValidation: False",
      "----------End HORIZONTAL SCROLL---------"},
     {"    Begin VB.HScrollBar hsbEvery",
      "        CausesValidation=  0   'False",
      "        DragIcon        =  \"frmOne.frx\":@",
      "        DragMode        =  1   'Automatic",
      "        Enabled         =  0   'False",
      "        Height          =  255",
      "        HelpContextID   =  12",
      "        Index           =  1",
      "        LargeChange     =  50",
      "        Left            =  -10",
      "        Max             =  -32768",
      "        Min             =  -10",
      "        MouseIcon       =  \"frmOne.frx\":@",
      "        MousePointer    =  2   'Cross",
      "        RightToLeft     =  -1  'True",
      "        SmallChange     =  2",
      "        TabIndex        =  4",
      "        TabStop         =  0   'False",
      "        Tag             =  \"a \"\"bar\"\"\"",
      "        Top             =  240",
      "        Value           =  -500",
      "        Visible         =  0   'False",
      "        WhatsThisHelpID   =  255",
      "        Width           =  2400",
      "    End"}},
    {"    Begin VB.VScrollBar vsbEvery",
     "vsbEvery",
     {"Name: vsbEvery",
      "Left: 4800",
      "Top: 70000",
      "Height: 1800",
      "Width: 255",
      "Enabled: False",
      "Visible: False",
      "MousePointer: 99 - Custom",
      "TabIndex: 5",
      "Min: -1",
      "Max: 100",
      "SmallChange: 1",
      "LargeChange: 10",
      "Value: 7",
      "DragMode: 1 - Automatic",
      "TabStop: False",
      "Tag: v",
      "HelpContextID: 70000",
      "WhatsThisHelpID: &HFF",
      "RightToLeft: True",
      "CausesValidation: False",
      "----------End VERTICAL SCROLL---------"},
     {"    Begin VB.VScrollBar vsbEvery",
      "        CausesValidation=  0   'False",
      "        DragMode        =  1   'Automatic",
      "        Enabled         =  0   'False",
      "        Height          =  1800",
      "        HelpContextID   =  70000",
      "        LargeChange     =  10",
      "        Left            =  4800",
      "        Max             =  100",
      "        Min             =   -1",
      "        MousePointer    =  99   'Custom",
      "        RightToLeft     =  -1  'True",
      "        SmallChange     =  1",
      "        TabIndex        =  5",
      "        TabStop         =  0   'False",
      "        Tag             =  \"v\"",
      "        Top             =  70000",
      "        Value           =  7",
      "        Visible         =  0   'False",
      "        WhatsThisHelpID =  255",
      "        Width           =  255",
      "    End"}},
    {"    Begin VB.Timer tmrEvery",
     "tmrEvery",
     {"Name: tmrEvery", "Index: 0", "Enabled: False", "Interval: 1000", "Tag: tick", "Left: -1", "Top: 2147483648",
      "----------End TIMER---------"},
     {"    Begin VB.Timer tmrEvery", "        Enabled         =  0   'False", "        Index           =  0",
      "        Interval        =  1000", "        Left            =  -1", "        Tag             =  \"tick\"",
      "        Top             =  2147483648", "    End"}},
    {"    Begin VB.Shape shpEvery",
     "shpEvery",
     {"Name: shpEvery", "Index: 3", "BackColor: &HFF0000", "BorderColor: &HFF", "Left: -10", "Top: 100", "Height: 400",
      "Width: 500", "Visible: False", "Tag: s", "Shape: 4 - Rounded Rectangle", "DrawMode: 11 - Nop",
      "BorderStyle: 6 - Inside Solid", "BorderWidth: 3", "FillColor: &H8000000F", "BackStyle: 1 - Opaque",
      "FillStyle: 7 - Diagonal Cross", "----------End SHAPE---------"},
     {"    Begin VB.Shape shpEvery", "        BackColor       =  &H00FF0000&", "        BackStyle       =  1  'Opaque",
      "        BorderColor     =  &H000000FF&", "        BorderStyle     =  6   'Inside Solid",
      "        BorderWidth     =  3", "        DrawMode        =  11  'Nop", "        FillColor       =  &H8000000F&",
      "        FillStyle       =  7  'Diagonal Cross", "        Height          =  400", "        Index           =  3",
      "        Left            =  -10", "        Shape           =  4  'Rounded Rectangle",
      "        Tag             =  \"s\"", "        Top             =  100", "        Visible         =  0   'False",
      "        Width          =  500", "    End"}},
    {"    Begin VB.Line linEvery",
     "linEvery",
     {"Name: linEvery", "BorderColor: &HFF", "X1: -10", "Y1: 100", "X2: 2000", "Y2: -100", "Visible: False", "Tag: l",
      "DrawMode: 7 - Xor Pen", "BorderStyle: 2 - Dash", "BorderWidth: 2", "----------End LINE---------"},
     {"    Begin VB.Line linEvery", "        BorderColor     =  &H000000FF&", "        BorderStyle     =  2   'Dash",
      "        BorderWidth     =  2", "        DrawMode        =  7   'Xor Pen", "        Tag             =  \"l\"",
      "        Visible         =  0   'False", "        X1              =  -10", "        X2              =  2000",
      "        Y1              =  100", "        Y2              =  -100", "    End"}},
};

// All five controls come from one target and one run; every case is compared to its expected lines
// and the trace names the failing control.
TEST(SimpleControls, EveryIdShowsAndWritesItsLines) {
    const auto run = testrun::Extract(BuildTarget(SimpleControlsTargetSpec()).bytes, "SimpleControls.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    for (const EveryIdCase& c : kEveryIdCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DetailsOf(run, "SimpleControls", c.Name), c.Details);
        // WithoutEntryOffsets is applied to the form lines only, and the expected picture lines
        // carry "@" after the .frx name.
        EXPECT_EQ(WithoutEntryOffsets(FormLinesOf(run, c.Begin)), c.FormLines);
    }
    // The scroll bar's pictures are exported under its own name and Index.
    EXPECT_EQ(run.Files.at("frmOne_hsbEvery[DRAGICON(1)].ico"), Bytes(TinyIcon()));
    EXPECT_EQ(run.Files.at("frmOne_hsbEvery[MOUSEICON(1)].cur"), Bytes(TinyCursor()));
}

// Turns on Verbose in the session before the run; the file store given to the setup is left
// untouched.
testrun::ExtractionResult ExtractVerbose(const TargetSpec& spec, const std::string& title) {
    return testrun::Extract(BuildTarget(spec).bytes, title, [](redere6::Session& session, redere6::MemoryFileStore&) {
        session.Window().Options.Verbose = true;
    });
}

// A control of the kind with no property but its Name.
ControlSpec Bare(const char* name, uint8_t kind) { return {.name = name, .kind = kind}; }

// The Verbose listing of a control read with nothing but its Name: every default, in the kind's
// order, the picture defaults in their two spellings and the Timer's negative Index as a number.
TEST(SimpleControls, VerboseListingsShowEveryDefaultInTheirOrder) {
    // One form holding one bare control of each of the five kinds.
    const TargetSpec spec =
        OneFormTarget("Bare", {Bare("hsbBare", controlkind::HScrollBar), Bare("vsbBare", controlkind::VScrollBar),
                               Bare("tmrBare", controlkind::Timer), Bare("shpBare", controlkind::Shape),
                               Bare("linBare", controlkind::Line)});
    const auto run = ExtractVerbose(spec, "Bare.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    // Both scroll bars list the same defaults. Only the WhatsThisHelpID spelling differs (0
    // against &H0), and so does the closing banner. Left, Top, Height and Width come right after
    // Enabled rather than in alphabetical order. An unread Index is shown empty, and the two
    // picture defaults are spelled (NONE) and (None).
    const auto scrollListing = [](const char* name, const char* whatsThis, const char* end) {
        return Lines{std::string("Name: ") + name,
                     "CausesValidation: True",
                     "DragIcon: (NONE)",
                     "DragMode: 0 - Manual",
                     "Enabled: True",
                     "Left: 0",
                     "Top: 0",
                     "Height: 0",
                     "Width: 0",
                     "HelpContextID: 0",
                     "Index: ",
                     "LargeChange: 1",
                     "Max: 32767",
                     "Min: 0",
                     "MouseIcon: (None)",
                     "MousePointer: 0 - Default",
                     "RightToLeft: False",
                     "SmallChange: 1",
                     "TabIndex: 0",
                     "TabStop: True",
                     "Tag: ",
                     "Value: 0",
                     "Visible: True",
                     whatsThis,
                     end};
    };
    // Each control's name for the trace, and its whole expected Verbose listing.
    const struct {
        const char* Name;
        Lines Listing;
    } cases[] = {
        {"hsbBare", scrollListing("hsbBare", "WhatsThisHelpID: 0", "----------End HORIZONTAL SCROLL---------")},
        {"vsbBare", scrollListing("vsbBare", "WhatsThisHelpID: &H0", "----------End VERTICAL SCROLL---------")},
        {"tmrBare",
         {"Name: tmrBare", "Enabled: True", "Index: -1", "Interval: 0", "Left: 0", "Tag: ", "Top: 0",
          "----------End TIMER---------"}},
        {"shpBare",
         {"Name: shpBare", "BackColor: &H80000005", "BackStyle: 0 - Transparent", "BorderColor: &H80000008",
          "BorderStyle: 1 - Solid", "BorderWidth: 1", "DrawMode: 13 - Copy Pen", "FillColor: &H0",
          "FillStyle: 1 - Transparent", "Left: 0", "Top: 0", "Height: 0", "Width: 0", "Index: ", "Shape: 0 - Rectangle",
          "Tag: ", "Visible: True", "----------End SHAPE---------"}},
        {"linBare",
         {"Name: linBare", "BorderColor: &H80000008", "BorderStyle: 1 - Solid", "BorderWidth: 1",
          "DrawMode: 13 - Copy Pen", "Index: ", "Tag: ", "Visible: True", "X1: 0", "X2: 0", "Y1: 0", "Y2: 0",
          "----------End LINE---------"}},
    };
    // The five listings all come from the one Verbose run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DetailsOf(run, "Bare", c.Name), c.Listing);
    }
    // Nothing read, nothing written between Begin and End.
    EXPECT_EQ(FormLinesOf(run, "    Begin VB.Timer tmrBare"), (Lines{"    Begin VB.Timer tmrBare", "    End"}));
}

// One property of one control: its Object Details line and its form-file line.
struct ValueCase {
    // A control carrying just one property.
    ControlSpec Control;
    // The one line between the Name line and the End line of its Details.
    std::string Shown;
    // The one line between Begin and End in its form-file block.
    std::string Written;
};

// Each control carries a single property, so its Details are three lines and its form block is
// three. Out-of-range values fall back on a default when shown. A value written with nothing after
// the equals sign shows that no value follows, as for FillStyle 9 and 1 and Shape 0 and 6. Some
// written values do not match the value read: DrawMode 0 and 13 are written as 16, BorderStyle 7
// and 1 as 6, and BackStyle 0 as 1.
TEST(SimpleControls, SignFixesAndEnumerationFallbacks) {
    using namespace prop;
    // A Shape whose single property is one byte.
    const auto shape = [](const char* name, uint8_t id, uint8_t value) {
        return ControlSpec{.name = name, .kind = controlkind::Shape, .properties = {Byte(id, value)}};
    };
    // A Line takes any one property item, so the same helper gives it a dword, byte or word.
    const auto line = [](const char* name, PropertyItem item) {
        return ControlSpec{.name = name, .kind = controlkind::Line, .properties = {std::move(item)}};
    };
    // The sign fixes in numbers: 0xFFFFFFF6 is 4294967286, and less 2^32 that is -10; 0x80000001
    // gives -2147483647; 0x80000000 alone stays 2147483648.
    const ValueCase cases[] = {
        {shape("shpFill9", shapeid::FillStyle, 9), "FillStyle: 1 - Transparent", "        FillStyle       =  "},
        {shape("shpFill1", shapeid::FillStyle, 1), "FillStyle: 1 - Transparent", "        FillStyle       =  "},
        {shape("shpFill0", shapeid::FillStyle, 0), "FillStyle: 0 - Solid", "        FillStyle       =  0  'Solid"},
        {shape("shpDraw0", shapeid::DrawMode, 0), "DrawMode: 13 - Copy Pen",
         "        DrawMode        =  16   'Whiteness"},
        {shape("shpDraw13", shapeid::DrawMode, 13), "DrawMode: 13 - Copy Pen",
         "        DrawMode        =  16   'Whiteness"},
        {shape("shpDraw16", shapeid::DrawMode, 16), "DrawMode: 16 - Whiteness",
         "        DrawMode        =  16   'Whiteness"},
        {shape("shpDraw10", shapeid::DrawMode, 10), "DrawMode: 10 - Not Xor Pen",
         "        DrawMode        =  10   'Not Xor Pen"},
        {shape("shpBorder7", shapeid::BorderStyle, 7), "BorderStyle: 1 - Solid",
         "        BorderStyle     =  6   'Inside Solid"},
        {shape("shpBorder1", shapeid::BorderStyle, 1), "BorderStyle: 1 - Solid",
         "        BorderStyle     =  6   'Inside Solid"},
        {shape("shpBorder0", shapeid::BorderStyle, 0), "BorderStyle: 0 - Transparent",
         "        BorderStyle     =  0   'Transparent"},
        {shape("shpShape0", shapeid::Shape, 0), "Shape: 0 - Rectangle", "        Shape           =  "},
        {shape("shpShape6", shapeid::Shape, 6), "Shape: 0 - Rectangle", "        Shape           =  "},
        {shape("shpShape3", shapeid::Shape, 3), "Shape: 3 - Circle", "        Shape           =  3  'Circle"},
        // The BackStyle line is written for the id whatever its value.
        {shape("shpBack0", shapeid::BackStyle, 0), "BackStyle: 0 - Transparent",
         "        BackStyle       =  1  'Opaque"},
        {line("linX1", Dword(lineid::X1, 0xFFFFFFF6)), "X1: -10", "        X1              =  -10"},
        {line("linY2", Dword(lineid::Y2, 0x80000000)), "Y2: 2147483648", "        Y2              =  2147483648"},
        {line("linY1", Dword(lineid::Y1, 0x80000001)), "Y1: -2147483647", "        Y1              =  -2147483647"},
        {line("linDraw11", Byte(lineid::DrawMode, 11)), "DrawMode: 11 - Nop", "        DrawMode        =  11  'Nop"},
        {line("linWidth", Word(lineid::BorderWidth, 32767)), "BorderWidth: 32767", "        BorderWidth     =  32767"},
    };
    // All cases share one form of one target, so a single run yields every control.
    std::vector<ControlSpec> controls;
    for (const ValueCase& c : cases) controls.push_back(c.Control);
    const auto run = testrun::Extract(BuildTarget(OneFormTarget("Values", controls)).bytes, "Values.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.Control.name);
        const Lines details = DetailsOf(run, "Values", c.Control.name);
        // Guards the index into details below. Being an ASSERT, a wrong size ends the whole test,
        // not just this case.
        ASSERT_EQ(details.size(), 3u);
        EXPECT_EQ(details[1], c.Shown);
        // Only Shape and Line controls occur in these cases, so these two Begin-line prefixes
        // cover them all.
        const std::string kind = c.Control.kind == controlkind::Shape ? "Shape " : "Line ";
        // Nothing but the one written line may stand between Begin and End.
        EXPECT_EQ(FormLinesOf(run, "    Begin VB." + kind + c.Control.name),
                  (Lines{"    Begin VB." + kind + c.Control.name, c.Written, "    End"}));
    }
}

// One position property gives four lines. The values {120, 240, 2400, 255} come back as Left 120,
// Top 240, Width 2400 and Height 255, written in alphabetical order.
TEST(SimpleControls, ScrollBarWithOnlyAPositionWritesItsFourLines) {
    const auto run = testrun::Extract(
        BuildTarget(OneFormTarget("Place",
                                  {{.name = "hsbPlace",
                                    .kind = controlkind::HScrollBar,
                                    .properties = {prop::ControlPosition(scrollid::Position, {120, 240, 2400, 255})}}}))
            .bytes,
        "Place.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    EXPECT_EQ(
        FormLinesOf(run, "    Begin VB.HScrollBar hsbPlace"),
        (Lines{"    Begin VB.HScrollBar hsbPlace", "        Height          =  255", "        Left            =  120",
               "        Top             =  240", "        Width           =  2400", "    End"}));
}

// The case name for the trace, the status the run must end with, and the one offending control.
struct ErrorCase {
    const char* Name;
    int Error;
    ControlSpec Control;
};

// An id a kind does not read or one out of order ends the run with the kind's order code; a value
// its field cannot hold, or counted data past the file, with the kind's code + 93.
TEST(SimpleControls, IdsTheKindDoesNotReadEndTheRunWithItsNumberedError) {
    using namespace prop;
    // The declared length in UTF-16 units of the tag below, far more than the target's bytes hold.
    constexpr uint16_t kUnitsPastTheTarget = 0xFFFF;
    const auto control = [](uint8_t kind, std::vector<PropertyItem> items) {
        return ControlSpec{.name = "ctlBad", .kind = kind, .properties = std::move(items)};
    };
    // The Index goes in the control's array index rather than in a property.
    ControlSpec arrayPastInteger = control(controlkind::HScrollBar, {});
    // 0x8000 is 32768, one past the largest signed 16-bit value.
    arrayPastInteger.arrayIndex = uint16_t{0x8000};
    const ErrorCase cases[] = {
        {"HScrollBar id 3", 10021, control(controlkind::HScrollBar, {Raw(3, {0})})},
        {"HScrollBar id 15", 10021, control(controlkind::HScrollBar, {Raw(15, {0})})},
        {"HScrollBar id 20", 10021, control(controlkind::HScrollBar, {Raw(20, {0})})},
        {"HScrollBar id 27", 10021, control(controlkind::HScrollBar, {Raw(27, {0})})},
        {"HScrollBar Enabled after Visible", 10021,
         control(controlkind::HScrollBar, {Flag(scrollid::Visible), Flag(scrollid::Enabled)})},
        {"VScrollBar id 24", 11022, control(controlkind::VScrollBar, {Raw(24, {0})})},
        {"VScrollBar id 200", 11022, control(controlkind::VScrollBar, {Raw(200, {0})})},
        {"HScrollBar TabIndex past a 16-bit integer", 10093,
         control(controlkind::HScrollBar, {Word(scrollid::TabIndex, 0x8000)})},
        {"HScrollBar array index past a 16-bit integer", 10093, arrayPastInteger},
        {"VScrollBar tag past the file", 11093,
         control(controlkind::VScrollBar, {WideText(scrollid::Tag, "x", kUnitsPastTheTarget)})},
        {"Timer id 4", 12023, control(controlkind::Timer, {Raw(4, {0})})},
        {"Timer id 6", 12023, control(controlkind::Timer, {Raw(6, {0})})},
        {"Timer Interval after Left", 12023,
         control(controlkind::Timer, {Dword(timerid::Left, 0), Dword(timerid::Interval, 1)})},
        {"Timer Index past a 16-bit integer", 12093, control(controlkind::Timer, {Word(timerid::Index, 0x8000)})},
        {"Shape id 5", 23027, control(controlkind::Shape, {Raw(5, {0})})},
        {"Shape id 7", 23027, control(controlkind::Shape, {Raw(7, {0})})},
        {"Shape id 9", 23027, control(controlkind::Shape, {Raw(9, {0})})},
        {"Shape id 18", 23027, control(controlkind::Shape, {Raw(18, {0})})},
        {"Shape Index past a 16-bit integer", 23093, control(controlkind::Shape, {Word(shapeid::Index, 0x8000)})},
        {"Line id 8", 24028, control(controlkind::Line, {Raw(8, {0})})},
        {"Line id 13", 24028, control(controlkind::Line, {Raw(13, {0})})},
        {"Line X1 after Y1", 24028, control(controlkind::Line, {Dword(lineid::Y1, 0), Dword(lineid::X1, 0)})},
        {"Line BorderWidth past a 16-bit integer", 24093,
         control(controlkind::Line, {Word(lineid::BorderWidth, 0x8000)})},
    };
    // Each case is its own target and run, so one bad id cannot hide another.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto run = testrun::Extract(BuildTarget(OneFormTarget("Bad", {c.Control})).bytes, "Bad.exe");
        // On a mismatch, the Window's error text is printed next to the status.
        EXPECT_EQ(run.Status, c.Error) << run.Window.Error.Text;
    }
}

}  // namespace
