/*
 * Tests the Help FAQ panel that the Help action opens: its numbered entries and layout, the menus
 * it disables while open, and that each opening starts at its first line. Each test starts the
 * window and triggers mnuHelp before looking at the txtHelp box, the fmeHelp frame or the
 * cmdCloseHelp button.
 */
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include "platform/Version.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

// Reads the Help text from the txtHelp box, so it sees what the window shows once the Help action
// has run.
class HelpFaq : public WindowTest {
protected:
    // The lines of the Help text that start with an entry number.
    std::vector<QString> QuestionLines() const {
        std::vector<QString> questions;
        // An entry is one or more digits and a ')' at the very start of a line, with no space
        // needed after it, so "8)How" counts, while the indented list items such as "1. BMP" do
        // not.
        const QRegularExpression numbered("^\\d+\\)");
        for (const QString& line : Find<QPlainTextEdit>("txtHelp")->toPlainText().split('\n'))
            if (numbered.match(line).hasMatch()) questions.push_back(line);
        return questions;
    }
};

TEST_F(HelpFaq, ShowsTheThirteenQuestionsInOrder) {
    StartWindow();
    Action("mnuHelp")->trigger();

    const QString version =
        QString("%1.%2.%3").arg(redere6::kVersionMajor).arg(redere6::kVersionMinor).arg(redere6::kVersionRevision);
    // The numbers go from 12 straight to 14, so thirteen lines are expected; the first one carries
    // the version built from its three parts.
    const std::vector<QString> expected{
        "1) What does KORU(Version " + version + ") do?",
        "2) What information does KORU extract?",
        "3) What graphic image type does KORU support?",
        "4) Does KORU support external modules (OCX's)?",
        "5) What is an QVK/DAT file set?  Where does it come from?",
        "6) What QVK/DAT file sets are available?",
        "7) Where are the extracted files placed?  How are they named?",
        "8)How do I install KORU?",
        "9)How do I use KORU?",
        "10)What does the message \"LIST OVERFLOW\" mean?",
        "11)Why are the SCALE/TOP/LEFT/etc values for a FORM or PICTUREBOX control not displayed, or not correct "
        "according to known values in the IDE?",
        "12)What do \"SDI\", \"MDI\" , \"DBI\", \"PP\", \"UC\", \"LIB\" and \"AXD\" after the Module name and Form "
        "name mean?",
        "14)What deficiencies exist in KORU? Why do I get errors when I attempt to compile the recovered data?",
    };
    EXPECT_EQ(QuestionLines(), expected);
    const QString text = Find<QPlainTextEdit>("txtHelp")->toPlainText();
    EXPECT_TRUE(text.contains("\n        1. BMP\n        2. DIB\n")) << "list items stand on lines of their own";
    EXPECT_TRUE(text.contains(".\n\n2) What")) << "a blank line separates the entries";
}

TEST_F(HelpFaq, CoversTheWindowAndKeepsOnlyScaleUntilClosed) {
    StartWindow();
    Action("mnuHelp")->trigger();

    auto* frame = Find<QGroupBox>("fmeHelp");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->title(), "Help FAQ");
    EXPECT_TRUE(Find<QPushButton>("cmdCloseHelp")->hasFocus());
    // While the panel is open only the Scale menu stays usable; File, Options and the Help action
    // are disabled and come back once cmdCloseHelp is clicked.
    for (const char* menu : {"mnuFile", "mnuOptions"}) EXPECT_FALSE(Find<QMenu>(menu)->isEnabled()) << menu;
    EXPECT_FALSE(Action("mnuHelp")->isEnabled());
    EXPECT_TRUE(Find<QMenu>("mnuScale")->isEnabled());

    Find<QPushButton>("cmdCloseHelp")->click();
    EXPECT_FALSE(frame->isVisible());
    for (const char* menu : {"mnuFile", "mnuOptions", "mnuScale"}) EXPECT_TRUE(Find<QMenu>(menu)->isEnabled()) << menu;
    EXPECT_TRUE(Action("mnuHelp")->isEnabled());
}

TEST_F(HelpFaq, OpensAtItsFirstLineEveryTime) {
    StartWindow();
    Action("mnuHelp")->trigger();
    auto* help = Find<QPlainTextEdit>("txtHelp");
    const QString first = help->toPlainText();
    // Scrolling to the end before closing shows that reopening resets the scroll position, not
    // just that the text is kept.
    help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum());
    Find<QPushButton>("cmdCloseHelp")->click();

    Action("mnuHelp")->trigger();
    EXPECT_EQ(help->toPlainText(), first);
    EXPECT_EQ(help->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace guitest
