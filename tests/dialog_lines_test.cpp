// A dialog's line is broken at spaces, so that a path or a command the line cannot hold goes whole to
// a line of its own; a name no line holds is broken at its separators before ever inside a word, and
// a number keeps its unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/model/DialogLines.h"

namespace {

using redere6::BreakIntoLines;

// Every byte one unit wide but a UTF-8 continuation byte: a character is one unit.
double Characters(std::string_view text) {
    double width = 0;
    // A byte whose top two bits are 10 is a UTF-8 continuation byte and adds 0, so a two-byte
    // sequence such as C3 A9 measures 1: C3 & 0xC0 is 0xC0 and counts, while A9 & 0xC0 is 0x80 and
    // does not.
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return width;
}

// One case: a label for failures, the line to break, the width in Characters units, and the exact
// lines BreakIntoLines must return.
struct Case {
    const char* Name;
    std::string Line;
    double Width;
    std::vector<std::string> Lines;
};

// Each case is checked twice: against its expected lines, and by measuring every returned line
// against the width, so a returned line that is too wide fails even if the expected list holds it.
void ExpectBroken(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Characters is passed as the measure, so breaking and the check below use the same
        // widths.
        const std::vector<std::string> lines = BreakIntoLines(c.Line, c.Width, Characters);
        EXPECT_EQ(lines, c.Lines);
        for (const std::string& line : lines) EXPECT_LE(Characters(line), c.Width) << line;
    }
}

// The empty input must come back as one empty line, not an empty list; at width 2, four two-byte
// characters break into pairs.
TEST(DialogLines, BreaksAtSpacesAndKeepsAPathOrACommandWhole) {
    ExpectBroken({
        {"a line that fits", "Make it writable.", 40, {"Make it writable."}},
        {"a line that fits keeps its spaces", " Output files  here.", 40, {" Output files  here."}},
        {"words wrap at spaces", "one two three four", 9, {"one two", "three", "four"}},
        {"a broken line keeps the spaces it begins with", "  one two three", 9, {"  one two", "three"}},
        {"a path goes whole to the next line, never broken after a slash",
         "Cannot write /home/u/app/Extract/sample: Permission denied.",
         30,
         {"Cannot write", "/home/u/app/Extract/sample:", "Permission denied."}},
        {"a command goes whole to a line of its own",
         "Make it writable by you alone (chmod go-w /tmp/a/Extract).",
         32,
         {"Make it writable by you alone", "(chmod go-w /tmp/a/Extract)."}},
        {"a command that fits after the words before it stays", "Do it (chmod u+w /a).", 30, {"Do it (chmod u+w /a)."}},
        {"a command wider than a line breaks at its spaces",
         "Fix (chmod go-w /tmp/a/b/c/Extract).",
         24,
         {"Fix", "(chmod go-w", "/tmp/a/b/c/Extract)."}},
        {"a path wider than a line breaks after its slashes",
         "At /aaaa/bbbb/cccc/dddd now",
         10,
         {"At", "/aaaa/", "bbbb/cccc/", "dddd", "now"}},
        {"a piece still too wide breaks between whole characters",
         "x \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 y",
         2,
         {"x", "\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "y"}},
        {"an empty line stays one", "", 10, {""}},
    });
}

// The names and remedies the Done and Error dialogs show, at the width a line of the Done dialog has
// at 1x (26 characters) and at 2x (52), and at widths that once left a piece alone.
TEST(DialogLines, BreaksALongNameAtItsSeparatorsAndKeepsANumberWithItsUnit) {
    // At 26 the name breaks into "FTestSplitter_" (14), "FTestSplitter[MOUSEICON" (23) and
    // "(-1)].cur" (9); their 46 units fit whole at 52.
    const std::string kept = "FTestSplitter_FTestSplitter[MOUSEICON(-1)].cur";
    // At 26 this breaks only after slashes: "/home/somebody/.local/" is 22 units, and adding
    // "share/" would make 28.
    const std::string path = "/home/somebody/.local/share/redere6/Extract/DriversInstaller/frmDriverSettings.frm";
    const std::string remedy = "Choose another app folder (set HOME, or pass --app-folder DIR).";
    // The line is 50 units: "Waiting for … 12 of" is 45, then " 60 s" adds 5, so at 48 "60 s"
    // moves down whole rather than leaving "s" alone.
    const std::string waiting = "Waiting for TabDlg.SSTab.qvk (tabMain): 12 of 60 s";
    // This is 50 units: "A_very_long_module_name_" (24) and "without_any_dots_in_it.bas" (26). It
    // fits whole at 52, and at 26 its second piece fills the line exactly.
    const std::string module = "A_very_long_module_name_without_any_dots_in_it.bas";
    ExpectBroken({
        {"a kept name at 1x: after the underscore, before the bracket",
         kept,
         26,
         {"FTestSplitter_", "FTestSplitter[MOUSEICON", "(-1)].cur"}},
        {"a kept name at 2x", kept, 52, {kept}},
        {"a kept name whose dot is the last place that fits",
         kept + ".edited",
         44,
         {"FTestSplitter_FTestSplitter[MOUSEICON(-1)]", ".cur.edited"}},
        {"a kept file's notice at 2x",
         "/home/somebody/app/Extract/Project1/" + kept + " was edited since it was written: it is kept as " + kept +
             ".edited",
         52,
         {"/home/somebody/app/Extract/Project1/", kept, "was edited since it was written: it is kept as", kept,
          ".edited"}},
        {"a path at 1x, after its slashes only",
         path,
         26,
         {"/home/somebody/.local/", "share/redere6/Extract/", "DriversInstaller/", "frmDriverSettings.frm"}},
        {"a path at 2x",
         path,
         52,
         {"/home/somebody/.local/share/redere6/Extract/", "DriversInstaller/frmDriverSettings.frm"}},
        {"a name of underscores at 1x", module, 26, {"A_very_long_module_name_", "without_any_dots_in_it.bas"}},
        {"a name of underscores at 2x", module, 52, {module}},
        {"a remedy at 1x: the option whole",
         remedy,
         26,
         {"Choose another app folder", "(set HOME, or pass", "--app-folder DIR)."}},
        {"a remedy at 2x: the command whole",
         remedy,
         52,
         {"Choose another app folder", "(set HOME, or pass --app-folder DIR)."}},
        {"an option never broken at its hyphens",
         "(--library-deadline SECONDS allows longer)",
         20,
         {"(--library-deadline", "SECONDS allows", "longer)"}},
        {"a wait at 1x", waiting, 26, {"Waiting for", "TabDlg.SSTab.qvk", "(tabMain): 12 of 60 s"}},
        {"a wait at 2x", waiting, 52, {waiting}},
        {"a wait whose unit would be left alone",
         waiting,
         48,
         {"Waiting for TabDlg.SSTab.qvk (tabMain): 12 of", "60 s"}},
        {"a number and its unit before a full stop",
         "this run's exchanges took 600 s.",
         29,
         {"this run's exchanges took", "600 s."}},
    });
}

}  // namespace
