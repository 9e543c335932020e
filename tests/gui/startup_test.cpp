/*
 * Checks the main window's state just after start-up through the WindowTest fixture: the dialogs
 * it records, which menus, buttons and panels are enabled or visible, the default scale, and the
 * folders it creates. StartWindow or window->StartUp must run before any check. Each dialog shown
 * is appended to `dialogs`, so indexes follow the order of display. The later tests pass a folder
 * notice to StartUp or set a code page environment variable, then run a sample extraction so that
 * later dialogs and the run's Object Details can be checked too.
 */
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

#include "platform/Version.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

using StartUp = WindowTest;

TEST_F(StartUp, ShowsTheAboutDialogOverAWindowWithoutTarget) {
    StartWindow();

    // ASSERT rather than EXPECT, because the lines below index dialogs[0] and would read past the
    // end if no dialog were recorded.
    ASSERT_EQ(dialogs.size(), 1u);
    // A rule of 34 dashes goes above and below the version line in the expected text. The three
    // version parts come from the constants, so the expected text follows any version change.
    const QString rule(34, '-');
    EXPECT_EQ(dialogs[0].Name, "frmKoruAbout");
    EXPECT_EQ(dialogs[0].Title, "About KORU...");
    EXPECT_EQ(dialogs[0].Text, QString("REDERE6\n%1\nVer: %2.%3.%4\n\n%1\n")
                                   .arg(rule)
                                   .arg(redere6::kVersionMajor)
                                   .arg(redere6::kVersionMinor)
                                   .arg(redere6::kVersionRevision));

    EXPECT_EQ(window->windowTitle(), QString("REDERE6 %1.%2.%3")
                                         .arg(redere6::kVersionMajor)
                                         .arg(redere6::kVersionMinor)
                                         .arg(redere6::kVersionRevision));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Find<QPushButton>("cmdExtract")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("cmdAbort")->isEnabled());
    // The menu name streamed after the check tells which of the three menus failed.
    for (const char* menu : {"mnuFile", "mnuOptions", "mnuScale"}) EXPECT_TRUE(Find<QMenu>(menu)->isEnabled()) << menu;
    EXPECT_TRUE(Action("mnuHelp")->isEnabled());
    EXPECT_FALSE(Action("mnuOptionsFiles")->isVisible());
    // The 800-wide scale is the one checked at start, and the central widget size checked below
    // depends on it.
    EXPECT_TRUE(Action("mnuScale800")->isChecked());

    // Before any run, every text box and list shows the placeholder; each list must hold exactly
    // that one line.
    EXPECT_EQ(BoxText("txtFileName"), "(NONE)");
    for (const char* list : {"lstObjectName", "lstExternName", "lstObjectDetails"})
        EXPECT_EQ(ListLines(list), std::vector<QString>{"(NONE)"}) << list;
    EXPECT_TRUE(Find<QGroupBox>("fmeObjectDetails")->isVisible());
    EXPECT_EQ(Find<QGroupBox>("fmeObjectDetails")->title(), "ObjectDetails");
    EXPECT_FALSE(Find<QGroupBox>("fmeGraphicView")->isVisible());
    EXPECT_FALSE(Find<QScrollBar>("vscImagePool")->isVisible());

    // 800 x 600 layout: the client area is 9480 x 6030 twips, 15 twips a pixel.
    EXPECT_EQ(window->centralWidget()->size(), QSize(632, 402));
    // Both folders exist under the fixture's folder right after start-up, before any extraction
    // has run.
    EXPECT_TRUE(QDir(folder.filePath("Library")).exists());
    EXPECT_TRUE(QDir(folder.filePath("Extract")).exists());
}

TEST_F(StartUp, FileAboutShowsTheSameDialogAgain) {
    StartWindow();
    Action("mnuFileAbout")->trigger();

    // Triggering the menu item appends a second record instead of replacing the first. Comparing
    // the texts checks that the menu path builds the same text as start-up.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].Name, "frmKoruAbout");
    EXPECT_EQ(dialogs[1].Text, dialogs[0].Text);
}

// Where the user's data folder stands in for the program's own, the window says so once, after the
// About dialog, and keeps its folders there.
TEST_F(StartUp, TellsWhereTheFoldersAreKeptOnceWhenItIsNotTheProgramsFolder) {
    // The notice is built here and passed whole, and the dialog must show it verbatim.
    const std::string notice = "Library/ and Extract/ are kept in " + folder.path().toStdString() +
                               ", since the program's folder /opt/redere6 cannot be written (--app-folder DIR or "
                               "REDERE6_APP_FOLDER chooses another).";
    window->StartUp(folder.path().toStdString(), notice);

    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].Name, "frmKoruAbout");
    EXPECT_EQ(dialogs[1].Name, "AppFolderBox");
    EXPECT_EQ(dialogs[1].Text, QString::fromStdString(notice));
    EXPECT_TRUE(QDir(folder.filePath("Extract")).exists());

    // A second About and a finished run add exactly two more dialogs, so the folder notice is not
    // repeated.
    Action("mnuFileAbout")->trigger();
    OpenTarget(WriteSampleTarget());
    Extract();
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs[2].Name, "frmKoruAbout");
    EXPECT_EQ(dialogs[3].Name, "frmKoruDone");
}

// A REDERE6_CODEPAGE the window does not take is told after the About dialog, in the command line's
// words for --codepage under the variable's name, and again in each run's Object Details where the
// code page is chosen; the run goes on as without it. One it takes says nothing.
TEST_F(StartUp, TellsOfACodePageVariableItDoesNotTake) {
    // Builds the expected rejection text for one value, so each case compares against a message
    // quoting its own value.
    const auto ignoredOf = [](const char* value) {
        return QString(
                   "REDERE6_CODEPAGE takes a code page this system can convert, such as 1252, 1251 or 936, not "
                   "\"%1\"; it is ignored, and the code page is chosen from the target")
            .arg(value);
    };
    const std::string target = WriteSampleTarget();
    struct CodePageCase {
        const char* Value;
        bool Told;
        int CodePage;  // the run's
    };
    // There are two rejected values, a non-number and 65001, and both leave the run on 1252. The
    // third, 1251, is taken silently and becomes the run's code page.
    for (const CodePageCase& c :
         {CodePageCase{"abc", true, 1252}, CodePageCase{"65001", true, 1252}, CodePageCase{"1251", false, 1251}}) {
        SCOPED_TRACE(c.Value);
        const QString ignored = ignoredOf(c.Value);
        ::setenv("REDERE6_CODEPAGE", c.Value, 1);
        // Clearing before each StartUp makes the counts and indexes start from this start-up's
        // About dialog.
        dialogs.clear();
        // The variable is unset right after this call, yet the later run still shows its effect.
        // So it is read during StartUp, and one case cannot leak into the next.
        window->StartUp(folder.path().toStdString());
        ::unsetenv("REDERE6_CODEPAGE");
        ASSERT_EQ(dialogs.size(), c.Told ? 2u : 1u);
        EXPECT_EQ(dialogs[0].Name, "frmKoruAbout");
        if (c.Told) {
            EXPECT_EQ(dialogs[1].Name, "CodePageBox");
            EXPECT_EQ(dialogs[1].Title, "Code page");
            EXPECT_EQ(dialogs[1].Text, ignored);
        }

        OpenTarget(target);
        Extract();
        ASSERT_FALSE(dialogs.empty());
        EXPECT_EQ(dialogs.back().Name, "frmKoruDone");
        EXPECT_EQ(session->Window().CodePage, c.CodePage);
        const std::vector<QString> details = ListLines("lstObjectDetails");
        // When the value was rejected, the message appears exactly once among the run's details.
        // For the accepted value it does not appear at all.
        EXPECT_EQ(std::count(details.begin(), details.end(), ignored), c.Told ? 1 : 0);
    }
}

}  // namespace
}  // namespace guitest
