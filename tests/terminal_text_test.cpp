// What the command line shows of names from the target: no control byte reaches the terminal.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli/TerminalProgress.h"
#include "cli/TerminalText.h"
#include "shell/model/WindowModel.h"

namespace {

using namespace redere6;

// Each pair is an input and what TerminalSafe must return: ESC, BEL, NUL, CR, LF, TAB, DEL and
// both bytes of the UTF-8 sequence C2 9B each turn into one '?', while bytes such as E9 and the
// pair C2 A0 pass through unchanged.
TEST(TerminalText, ControlBytesBecomeQuestionMarks) {
    const std::pair<std::string, std::string> cases[] = {
        {"frmMain", "frmMain"},
        {"a\x1B]0;owned\x07z", "a?]0;owned?z"},  // a new window title
        {"\x1B[2J\x1B[H", "?[2J?[H"},            // a cleared screen
        {std::string("n\0l\r\n\t\x7F", 7), "n?l????"},
        {"\xC2\x9B"
         "2J",
         "??2J"},                                                    // CSI as a C1 control in UTF-8
        {"caf\xE9 \xC2\xA0 \xC4\xE3", "caf\xE9 \xC2\xA0 \xC4\xE3"},  // other high bytes stay
    };
    // Streaming the input into the failure message names the case that failed.
    for (const auto& [text, shown] : cases) EXPECT_EQ(TerminalSafe(text), shown) << text;
}

TEST(TerminalText, DialogTextsKeepTheirOwnLineEndsOnly) {
    EXPECT_EQ(TerminalLines("Error #290\r\nUnknown File Error\r\n\r\nData"), "Error #290\nUnknown File Error\n\nData");
    // Only a CR LF pair counts as a line end and becomes LF; a lone LF or lone CR becomes '?', as
    // ESC does, so "a\nb\rc" gives "a?b?c".
    EXPECT_EQ(TerminalLines("a\nb\rc\x1B[2J\r\n"), "a?b?c?[2J\n");
    EXPECT_EQ(TerminalLines(""), "");
}

TEST(TerminalText, NoticesTakeOneLineEachAfterTheProgramsName) {
    // Each notice gets the "redere6-cli: " prefix and exactly one trailing newline, so a newline
    // inside a path shows as '?' and cannot start a forged notice line.
    EXPECT_EQ(NoticeLines({"Library folder refused (writable by group or others): /app/Library",
                           "Library program refused (writable by group or others): /app/Library/A\x1B[2J\n.qvk"}),
              "redere6-cli: Library folder refused (writable by group or others): /app/Library\n"
              "redere6-cli: Library program refused (writable by group or others): /app/Library/A?[2J?.qvk\n");
    EXPECT_EQ(NoticeLines({}), "");
}

// The live progress line with a hostile object name in its caption.
TEST(TerminalText, ProgressLineShowsNamesWithoutEscapes) {
    // An anonymous temporary file captures what TerminalProgress writes, so the test can read it
    // back after rewinding.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    WindowModel window = NewWindowModel();
    window.Progress.PassVisible = true;
    window.Progress.PassCaption = "Pass #2 - Modules and Classes";
    window.Progress.ControlPct = "(1/1)";
    window.Progress.ProcPct = "(000/000)";
    window.ObjectDetailsCaption = "Module Details [M\x1B]0;owned\x07\x1B[2J]";
    {
        TerminalProgress progress(true, out);
        progress.OnYield(window);
        progress.Finish();
    }
    std::rewind(out);
    std::string written;
    for (int c; (c = std::fgetc(out)) != EOF;) written.push_back(static_cast<char>(c));
    std::fclose(out);
    // The live line opens with CR and ESC[K to erase the line and joins the caption parts with
    // spaces; Finish erases it again. Only these escapes survive, and the caption's own escapes
    // become '?'.
    EXPECT_EQ(written,
              "\r\x1B[KPass #2 - Modules and Classes (1/1) (000/000) Module Details [M?]0;owned??[2J]\r\x1B[K");
}

// A library program waited for takes the live line's place, drawn anew as each second passes
// however soon after the last draw; a log gets each wait once.
TEST(TerminalText, AWaitForALibraryProgramIsShownInPlaceOfThePass) {
    WindowModel window = NewWindowModel();
    window.Progress.PassVisible = true;
    window.Progress.PassCaption = "Pass #1 - Forms and Controls";
    // Both modes run the same sequence of yields, so the two expectations differ only by mode.
    const auto shown = [&](bool live) {
        std::FILE* out = std::tmpfile();
        if (!out) return std::string("no file");
        {
            TerminalProgress progress(live, out);
            // With no wait pending, the first yield draws the pass line.
            window.Progress.Waiting = {};
            progress.OnYield(window);
            window.Progress.Waiting = {"TabDlg.SSTab.qvk", "tab\x1B[2J(3)", 1, 60, 1};
            progress.OnYield(window);
            // Only Seconds changes here, which redraws the live line but adds nothing to a log.
            window.Progress.Waiting.Seconds = 2;
            progress.OnYield(window);
            window.Progress.Waiting = {"TabDlg.SSTab.qvk", "tabTwo", 1, 60, 2};
            progress.OnYield(window);
            progress.Finish();
        }
        std::rewind(out);
        std::string written;
        for (int c; (c = std::fgetc(out)) != EOF;) written.push_back(static_cast<char>(c));
        std::fclose(out);
        return written;
    };
    // With no percentages or details caption set, the parts left by NewWindowModel show as
    // "(000/000) (000/000) ObjectDetails".
    EXPECT_EQ(shown(true),
              "\r\x1B[KPass #1 - Forms and Controls (000/000) (000/000) ObjectDetails"
              "\r\x1B[KWaiting for TabDlg.SSTab.qvk (tab?[2J(3)): 1 of 60 s"
              "\r\x1B[KWaiting for TabDlg.SSTab.qvk (tab?[2J(3)): 2 of 60 s"
              "\r\x1B[KWaiting for TabDlg.SSTab.qvk (tabTwo): 1 of 60 s\r\x1B[K");
    // A log gets plain lines, each ended by a newline, and Finish adds nothing.
    EXPECT_EQ(shown(false),
              "Pass #1 - Forms and Controls\n"
              "Waiting for TabDlg.SSTab.qvk (tab?[2J(3)): 1 of 60 s\n"
              "Waiting for TabDlg.SSTab.qvk (tabTwo): 1 of 60 s\n");
}

}  // namespace
