// Menu items in whole runs: a menu bar three levels deep comes back as nested Begin VB.Menu
// blocks, the shortcut names and texts of every range, the ids shown only in the Verbose listing
// or never, the Index of control-array members, and the numbered errors of the menu reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/MenuFixtures.h"
#include "tests/support/SimpleControlFixtures.h"

using namespace testsupport;

namespace {

using Lines = std::vector<std::string>;

// Builds the target's bytes from the spec and runs a whole extraction over them under the name
// exeName plus ".exe". The hook passed to Extract sets Verbose and ShowOffsets on the session's
// window options, so each test picks which listing it checks.
testrun::ExtractionResult RunOver(const TargetSpec& spec, bool verbose = false, bool offsets = false) {
    return testrun::Extract(BuildTarget(spec).bytes, spec.exeName + ".exe",
                            [&](redere6::Session& session, redere6::MemoryFileStore&) {
                                session.Window().Options.Verbose = verbose;
                                session.Window().Options.ShowOffsets = offsets;
                            });
}

// The lines from `first` up to the first `last` after it, both included; empty when either is missing.
Lines Between(const Lines& lines, const std::string& first, const std::string& last) {
    const auto from = std::find(lines.begin(), lines.end(), first);
    // The search for `last` starts one past `from`, so `first` itself never ends the range. A
    // missing `first` skips the second search. For example, with {"a","End","b","End"}, asking for
    // "b" to "End" gives {"b","End"}.
    const auto to = from == lines.end() ? lines.end() : std::find(from + 1, lines.end(), last);
    if (to == lines.end()) return {};
    // The range is built from to + 1 so that the `last` line itself is part of the result.
    return {from, to + 1};
}

// This is the expected .frm text from mnuFile down to the form's own closing line. Each menu level
// indents four more spaces, and a quote inside a caption is written doubled. Only the two
// mnuRecent array members carry an Index line. The closing "End" is the only line here without
// leading spaces, so an exact match on "End" skips every indented item end.
const Lines kMenuTreeLines = {
    "    Begin VB.Menu mnuFile",
    "        Caption         =  \"&File\"",
    "        Begin VB.Menu mnuNew",
    "            Caption         =  \"&New\"",
    "            Shortcut        =  ^N",
    "        End",
    "        Begin VB.Menu mnuOpenRecent",
    "            Caption         =  \"Open &Recent\"",
    "            Begin VB.Menu mnuRecent",
    "                Caption         =  \"First\"",
    "                Checked         =  -1  'True",
    "                Index           =  0",
    "            End",
    "            Begin VB.Menu mnuRecent",
    "                Caption         =  \"Second\"",
    "                Enabled         =  0   'False",
    "                Index           =  1",
    "            End",
    "            Begin VB.Menu mnuMore",
    "                Caption         =  \"More\"",
    "                Begin VB.Menu mnuDeep",
    "                    Caption         =  \"&Deep \"\"one\"\"\"",
    "                    Shortcut        =  {F12}",
    "                    Visible         =  0   'False",
    "                End",
    "            End",
    "        End",
    "        Begin VB.Menu mnuSep",
    "            Caption         =  \"-\"",
    "        End",
    "        Begin VB.Menu mnuExit",
    "            Caption         =  \"E&xit\"",
    "            Shortcut        =  +{DEL}",
    "        End",
    "    End",
    "    Begin VB.Menu mnuWindow",
    "        Caption         =  \"&Window\"",
    "        HelpContextID   =  7",
    "        NegotiatePosition=  2  'Middle",
    "        Shortcut        =  +^{F12}",
    "        WindowList      =  -1  'True",
    "    End",
    "End",
};

// The separator flag, the child-level flag and the unnamed text write nothing; an array member
// whose stream does not repeat its Index keeps the one of its block header, written once.
TEST(MenuControls, AMenuTreeComesBackAsNestedMenuBlocks) {
    // The .frm text must come out the same whether or not the Verbose listing is on.
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "plain");
        const auto run = RunOver(MenuTreeTargetSpec(), verbose);
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        // The search ends at the unindented "End", because every nested "        End" differs from
        // it as a string. The slice therefore spans the whole menu tree.
        EXPECT_EQ(Between(TextLines(run.Files.at("frmOne.frm")), "    Begin VB.Menu mnuFile", "End"), kMenuTreeLines);
    }
}

// While the stream is read, IndentNext and the unnamed text add no line, not even an offset line.
TEST(MenuControls, ObjectDetailsShowEachItemsOwnPropertiesOnly) {
    // Offsets are on and Verbose is off, so the report lists only the properties each item sets,
    // each followed by its offset line.
    const auto run = RunOver(MenuTreeTargetSpec(), false, true);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    // The slice stops at the first END marker, so it covers mnuFile and its first sub-item,
    // mnuNew.
    Lines shown = Between(TextLines(run.Files.at("MenuTree.txt")), "Name: mnuFile", "---------END FORM MENU---------");
    // A copy is kept before the offset lines are stripped, so their count and positions can still
    // be checked.
    const Lines withOffsets = shown;
    // Dropping the offset lines leaves only the lines that would show without ShowOffsets.
    std::erase_if(shown, [](const std::string& line) { return line.starts_with("  (Offset d/h: "); });
    EXPECT_EQ(shown, (Lines{"Name: mnuFile", "Caption: &File", " ", "----------Begin FORM MENU ----------",
                            "Name: mnuNew", "Caption: &New", "Shortcut: Ctrl+N", "---------END FORM MENU---------"}));
    // Each shown line has its offset line; the flag of mnuFile's sub-items has none.
    EXPECT_EQ(withOffsets.size(), 13u);
    // Each offset line follows the line it belongs to: Name, offset, Caption, offset, then " ". So
    // entry 3 is Caption's offset line. Entry 4 being the blank line shows that the flag read
    // between them added no offset line. That gives 8 shown lines plus 5 offset lines for Name,
    // Caption, Name, Caption and Shortcut, which is 13.
    EXPECT_TRUE(withOffsets[3].starts_with("  (Offset d/h: ")) << withOffsets[3];
    EXPECT_EQ(withOffsets[4], " ");

    // mnuExit lays out as Name, offset, Caption, offset, Shortcut, offset, then END, which is 7
    // lines. Its Shortcut value is written as "+{DEL}" in the .frm and shown as "Shift+Del" here.
    const Lines exitItem =
        Between(TextLines(run.Files.at("MenuTree.txt")), "Name: mnuExit", "---------END FORM MENU---------");
    ASSERT_EQ(exitItem.size(), 7u);
    EXPECT_EQ(exitItem[2], "Caption: E&xit");
    EXPECT_EQ(exitItem[4], "Shortcut: Shift+Del");
    EXPECT_TRUE(exitItem[5].starts_with("  (Offset d/h: ")) << exitItem[5];
}

// In the Verbose listing, every item shows the same twelve properties in a fixed order, defaults
// included. Index is blank outside a control array. An item that indents next (mnuFile) ends with
// " ", while the others shown end with the END marker.
TEST(MenuControls, VerboseListingShowsEveryPropertyButTheUnnamedText) {
    const auto run = RunOver(MenuTreeTargetSpec(), true);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const Lines report = TextLines(run.Files.at("MenuTree.txt"));
    const struct {
        const char* Name;
        Lines Listing;
    } cases[] = {
        {"mnuFile",
         {"Name: mnuFile", "Index: ", "Visible: True", "Caption: &File", "Checked: False", "Enabled: True",
          "Separater Bar: False", "Indent Next: True", "Shortcut: 0 - None", "WindowList: False", "HelpContextID: 0",
          "NegotiatePosition: 0 - None", " "}},
        {"mnuRecent",
         {"Name: mnuRecent", "Index: 0", "Visible: True", "Caption: First", "Checked: True", "Enabled: True",
          "Separater Bar: False", "Indent Next: False", "Shortcut: 0 - None", "WindowList: False", "HelpContextID: 0",
          "NegotiatePosition: 0 - None", "---------END FORM MENU---------"}},
        {"mnuSep",
         {"Name: mnuSep", "Index: ", "Visible: True", "Caption: -", "Checked: False", "Enabled: True",
          "Separater Bar: True", "Indent Next: False", "Shortcut: 0 - None", "WindowList: False", "HelpContextID: 0",
          "NegotiatePosition: 0 - None", "---------END FORM MENU---------"}},
        {"mnuWindow",
         {"Name: mnuWindow", "Index: ", "Visible: True", "Caption: &Window", "Checked: False", "Enabled: True",
          "Separater Bar: False", "Indent Next: False", "Shortcut: Shift+Ctrl+F12", "WindowList: True",
          "HelpContextID: 7", "NegotiatePosition: 2 - Middle", "---------END FORM MENU---------"}},
    };
    // std::find takes the first Name line, so for mnuRecent it checks the array member with Index
    // 0, not the one with Index 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto from = std::find(report.begin(), report.end(), c.Listing.front());
        // This keeps the slice below inside the report. A name not found leaves zero lines
        // remaining, so the assertion fails instead of reading past the end.
        ASSERT_GE(report.end() - from, std::ssize(c.Listing));
        EXPECT_EQ(Lines(from, from + std::ssize(c.Listing)), c.Listing);
    }
}

// Every range of the shortcut table, its first and last value, and the values past it.
TEST(MenuControls, ShortcutNamesAndTextsOfEveryRange) {
    // The table covers each range of shortcut values. 1–26 are Ctrl+A–Z, 27–38 are F1–F12, 39–50
    // add Ctrl, 51–62 add Shift, 63–74 add Shift+Ctrl, and 75–78 are the Insert and Delete keys.
    // Every value from 79 up to 32767 shows as Alt_Bksp. For example, 63 gives Shift+Ctrl+F(63−62)
    // = F1. Zero is written as "0 - None" in both outputs.
    const struct {
        uint16_t Value;
        const char* Shown;
        const char* Written;
    } cases[] = {
        {0, "0 - None", "0 - None"},
        {1, "Ctrl+A", "^A"},
        {26, "Ctrl+Z", "^Z"},
        {27, "F1", "{F1}"},
        {38, "F12", "{F12}"},
        {39, "Ctrl+F1", "^{F1}"},
        {50, "Ctrl+F12", "^{F12}"},
        {51, "Shift+F1", "+{F1}"},
        {62, "Shift+F12", "+{F12}"},
        {63, "Shift+Ctrl+F1", "+^{F1}"},
        {74, "Shift+Ctrl+F12", "+^{F12}"},
        {75, "Ctrl+Ins", "^{Insert}"},
        {76, "Shift+Ins", "+{Insert}"},
        {77, "Del", "{DEL}"},
        {78, "Shift+Del", "+{DEL}"},
        {79, "Alt_Bksp", "%{BKSP}"},
        {200, "Alt_Bksp", "%{BKSP}"},
        {32767, "Alt_Bksp", "%{BKSP}"},
    };
    // One menu is built per value. The lookups below expect each menu to be named mnuKey followed
    // by its value.
    std::vector<uint16_t> values;
    for (const auto& c : cases) values.push_back(c.Value);
    const auto run = RunOver(OneFormTarget("Keys", {}, ShortcutMenus(values)));
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const Lines report = TextLines(run.Files.at("Keys.txt"));
    const Lines form = TextLines(run.Files.at("frmOne.frm"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        const std::string name = "mnuKey" + std::to_string(c.Value);
        // Without Verbose, each item's report shows only its Shortcut line between Name and the
        // END marker.
        EXPECT_EQ(Between(report, "Name: " + name, "---------END FORM MENU---------"),
                  (Lines{"Name: " + name, std::string("Shortcut: ") + c.Shown, "---------END FORM MENU---------"}));
        // These items sit at the top level, so their own end line is "    End", with four spaces.
        EXPECT_EQ(
            Between(form, "    Begin VB.Menu " + name, "    End"),
            (Lines{"    Begin VB.Menu " + name, std::string("        Shortcut        =  ") + c.Written, "    End"}));
    }
}

// A NegotiatePosition value with a name (3) shows and writes that name. Values 0 and 4 both show
// as "0 - None" in the report, yet the .frm writes them as "1  'Left".
TEST(MenuControls, NegotiatePositionOutsideItsNamesIsNoneAndLeft) {
    using namespace prop;
    // Each menu item carries nothing but a NegotiatePosition byte, so that property is the first
    // line after each item's name.
    const auto item = [](const char* name, uint8_t value) {
        return ControlSpec{
            .name = name, .kind = controlkind::Menu, .properties = {Byte(menuitemid::NegotiatePosition, value)}};
    };
    const auto run =
        RunOver(OneFormTarget("Places", {}, {item("mnuPlace0", 0), item("mnuPlace3", 3), item("mnuPlace4", 4)}));
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const Lines report = TextLines(run.Files.at("Places.txt"));
    const Lines form = TextLines(run.Files.at("frmOne.frm"));
    const struct {
        const char* Name;
        const char* Shown;
        const char* Written;
    } cases[] = {{"mnuPlace0", "0 - None", "1  'Left"},
                 {"mnuPlace3", "3 - Right", "3  'Right"},
                 {"mnuPlace4", "0 - None", "1  'Left"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string name = c.Name;
        // Entry [1] is the first line after Name. This assumes Between found the item, because an
        // empty slice has no entry [1].
        EXPECT_EQ(Between(report, "Name: " + name, "---------END FORM MENU---------")[1],
                  std::string("NegotiatePosition: ") + c.Shown);
        EXPECT_EQ(Between(form, "    Begin VB.Menu " + name, "    End")[1],
                  std::string("        NegotiatePosition=  ") + c.Written);
    }
}

// A menu item holds its Index as a double: an index past a 16-bit integer is kept, not an error.
TEST(MenuControls, IndexPastAnIntegerIsKept) {
    // mnuBig gives its index of 40000 only in its block header, with no Index in its stream.
    // mnuHuge gives 0xFFFF in both its header and its stream. Both numbers lie past the largest
    // signed 16-bit value, 32767.
    ControlSpec fromHeader{.name = "mnuBig", .kind = controlkind::Menu, .properties = {}};
    fromHeader.arrayIndex = uint16_t{40000};
    ControlSpec fromStream{
        .name = "mnuHuge", .kind = controlkind::Menu, .properties = {prop::Word(menuitemid::Index, 0xFFFF)}};
    fromStream.arrayIndex = uint16_t{0xFFFF};
    const auto run = RunOver(OneFormTarget("Big", {}, {fromHeader, fromStream}));
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const Lines form = TextLines(run.Files.at("frmOne.frm"));
    EXPECT_EQ(Between(form, "    Begin VB.Menu mnuBig", "    End"),
              (Lines{"    Begin VB.Menu mnuBig", "        Index           =  40000", "    End"}));
    EXPECT_EQ(Between(form, "    Begin VB.Menu mnuHuge", "    End"),
              (Lines{"    Begin VB.Menu mnuHuge", "        Index           =  65535", "    End"}));
    // Only mnuHuge's report is checked. Its stream carries an Index, so its report shows 65535.
    EXPECT_EQ(Between(TextLines(run.Files.at("Big.txt")), "Name: mnuHuge", "---------END FORM MENU---------"),
              (Lines{"Name: mnuHuge", "Index: 65535", "---------END FORM MENU---------"}));
}

// Each bad stream must end the run with its own error number. 20032 covers ids the reader does not
// take: the unknown ids 9, 14 and 200, and Enabled placed after Shortcut. 20093 covers a Shortcut
// of 0x8000, one past 32767, and a text whose count runs past the file.
TEST(MenuControls, IdsTheMenuDoesNotReadEndTheRunWithItsNumberedError) {
    using namespace prop;
    using namespace menuitemid;
    // This is the number of 16-bit units the text claims for itself, against the single "x"
    // actually present.
    constexpr uint16_t kUnitsPastTheTarget = 0xFFFF;
    const struct {
        const char* Name;
        int Error;
        std::vector<PropertyItem> Items;
    } cases[] = {
        {"id 9", 20032, {Raw(9, {0})}},
        {"id 14", 20032, {Raw(14, {0})}},
        {"id 200", 20032, {Raw(200, {0})}},
        {"Enabled after Shortcut", 20032, {Word(Shortcut, 1), Flag(Enabled)}},
        {"Shortcut past a 16-bit integer", 20093, {Word(Shortcut, 0x8000)}},
        {"unnamed text counting past the file", 20093, {WideText(Unnamed, "x", kUnitsPastTheTarget)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case is a fresh run over a form holding only mnuBad. Its Status is the numbered
        // error the case expects.
        const auto run =
            RunOver(OneFormTarget("Bad", {}, {{.name = "mnuBad", .kind = controlkind::Menu, .properties = c.Items}}));
        EXPECT_EQ(run.Status, c.Error) << run.Window.Error.Text;
    }
}

}  // namespace
