/*
 * Checks that keys act on the focused buttons as a user would expect. Return or Enter on Extract
 * after an open runs the target to the Done dialog, and Return on Close hides the help frame. In
 * each of four modal dialogs, Return and Enter press the named button and close the dialog, while
 * Escape closes it without a press. OpenDialog chooses how to raise each case's dialog and queues
 * the code that works inside it; PressKey watches the button's clicked signal around one key and
 * rejects a dialog still shown.
 */
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

using KeyboardMainWindow = WindowTest;

// Return, and Enter of the number pad.
class KeyboardEnterKeys : public WindowTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(KeyboardEnterKeys, EnterOnExtractAfterOpenRunsTheTarget) {
    StartWindow();
    OpenTarget(WriteSampleTarget());
    auto* extract = Find<QPushButton>("cmdExtract");
    // The focus must already be on Extract after the open, so the key tests what a user's key
    // would reach.
    ASSERT_TRUE(extract->hasFocus());
    // Cleared so that back() below can only be a dialog raised by this key.
    dialogs.clear();
    QTest::keyClick(extract, GetParam());

    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().Name, "frmKoruDone");
}

// The name function gives each instance a readable suffix, Return or Enter, in place of the key's
// number.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardEnterKeys, ::testing::Values(Qt::Key_Return, Qt::Key_Enter),
                         [](const auto& instance) { return instance.param == Qt::Key_Return ? "Return" : "Enter"; });

TEST_F(KeyboardMainWindow, EnterOnCloseEndsTheHelpText) {
    StartWindow();
    Action("mnuHelp")->trigger();
    auto* close = Find<QPushButton>("cmdCloseHelp");
    ASSERT_TRUE(close->hasFocus());
    QTest::keyClick(close, Qt::Key_Return);

    // Return on Close must hide the help frame and leave the Help menu item enabled.
    EXPECT_FALSE(Find<QWidget>("fmeHelp")->isVisible());
    EXPECT_TRUE(Action("mnuHelp")->isEnabled());
}

// A modal dialog, the button that should have the focus in it, and how it is opened.
struct DialogCase {
    const char* Name;
    const char* Button;
    bool FocusedAtOpen;  // the dialog gives the button the focus itself
};

// Prints only the name, so failure messages name the dialog case.
void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.Name; }

class KeyboardDialogs : public WindowTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    // Opens the dialog named in the case; `inside` reads and closes it.
    void OpenDialog(const std::function<void(QWidget*)>& inside) {
        const std::string name = GetParam().Name;
        // Done and Error appear only after a run, so a target is opened first: the broken one for
        // frmKoruError, the sample for frmKoruDone.
        const bool run = name == "frmKoruDone" || name == "frmKoruError";
        if (run) OpenTarget(name == "frmKoruError" ? WriteBrokenTarget() : WriteSampleTarget());
        // Queued before the action that opens the dialog, so the code is in place when that modal
        // dialog appears.
        dialogActions.push_back(inside);
        // Any name other than the two run dialogs and About falls to the token menu item, which is
        // how frmKoruPCode is opened.
        if (run)
            Extract();
        else if (name == "frmKoruAbout")
            Action("mnuFileAbout")->trigger();
        else
            Action("mnuOptionsTokens")->trigger();
        ASSERT_FALSE(dialogs.empty());
        EXPECT_EQ(dialogs.back().Name, QString::fromStdString(name));
    }
};

// What a key did to the dialog: whether the button was pressed and the dialog closed.
struct KeyOutcome {
    bool Pressed = false;
    bool Closed = false;
};

KeyOutcome PressKey(QWidget* dialog, QPushButton* button, Qt::Key key) {
    KeyOutcome outcome;
    // Connected for this one key only, so Pressed reports a press by the key alone; the lambda
    // holds outcome by reference, hence the disconnect before returning.
    const auto connection = QObject::connect(button, &QPushButton::clicked, [&] { outcome.Pressed = true; });
    // The key goes where a real one would: the focus widget, or the dialog when nothing has focus.
    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
    QObject::disconnect(connection);
    outcome.Closed = !dialog->isVisible();
    // Without an answer the dialog would wait for ever.
    if (!outcome.Closed) static_cast<QDialog*>(dialog)->reject();
    return outcome;
}

TEST_P(KeyboardDialogs, EnterPressesTheFocusedButton) {
    const DialogCase& c = GetParam();
    StartWindow();
    // The dialog is opened afresh for each key, since the first press is expected to close it.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        KeyOutcome outcome;
        OpenDialog([&](QWidget* dialog) {
            auto* button = dialog->findChild<QPushButton*>(c.Button);
            ASSERT_NE(button, nullptr);
            // Dialogs marked FocusedAtOpen must focus the button themselves; for the others the
            // test moves the focus there by hand.
            if (c.FocusedAtOpen) {
                EXPECT_EQ(dialog->focusWidget(), button);
            } else {
                button->setFocus();
            }
            outcome = PressKey(dialog, button, key);
        });
        EXPECT_TRUE(outcome.Pressed) << "key " << key;
        EXPECT_TRUE(outcome.Closed) << "key " << key;
    }
}

TEST_P(KeyboardDialogs, EscapeClosesWithoutPressingTheButton) {
    const DialogCase& c = GetParam();
    StartWindow();
    KeyOutcome outcome;
    OpenDialog([&](QWidget* dialog) {
        auto* button = dialog->findChild<QPushButton*>(c.Button);
        ASSERT_NE(button, nullptr);
        // The button gets the focus, as for Enter, so that Escape is shown not to press it.
        button->setFocus();
        outcome = PressKey(dialog, button, Qt::Key_Escape);
    });
    EXPECT_FALSE(outcome.Pressed);
    EXPECT_TRUE(outcome.Closed);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KeyboardDialogs,
                         ::testing::Values(DialogCase{"frmKoruAbout", "cmdOK", true},
                                           DialogCase{"frmKoruDone", "cmdOK", true},
                                           DialogCase{"frmKoruError", "cmdOK", true},
                                           DialogCase{"frmKoruPCode", "cmdClose", false}),
                         [](const auto& instance) { return std::string(instance.param.Name); });

}  // namespace
}  // namespace guitest
