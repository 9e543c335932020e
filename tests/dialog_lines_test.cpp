// A dialog's line is broken at spaces only, so that a path or a command the line cannot hold goes
// whole to a line of its own; only what no line holds is broken inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/model/DialogLines.h"

namespace {

using redere6::BreakAtSpaces;

// Every byte one unit wide but a UTF-8 continuation byte: a character is one unit.
double Characters(std::string_view text) {
    double width = 0;
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return width;
}

TEST(DialogLines, BreaksAtSpacesAndKeepsAPathOrACommandWhole) {
    struct Case {
        const char* Name;
        std::string Line;
        double Width;
        std::vector<std::string> Lines;
    };
    const std::vector<Case> cases = {
        {"a line that fits", "Make it writable.", 40, {"Make it writable."}},
        {"words wrap at spaces", "one two three four", 9, {"one two", "three", "four"}},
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> lines = BreakAtSpaces(c.Line, c.Width, Characters);
        EXPECT_EQ(lines, c.Lines);
        for (const std::string& line : lines) EXPECT_LE(Characters(line), c.Width) << line;
    }
}

}  // namespace
