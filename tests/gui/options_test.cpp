/*
 * Tests the PCode Options dialog and the Display Data Offsets menu item of the main window. The
 * dialog tests queue a closure in dialogActions that inspects or clicks inside the dialog and then
 * closes it, and only then trigger mnuOptionsTokens. Options go in through
 * session->Window().Options before the dialog opens and come back out through Model().Options
 * after clicks. The tests therefore check both directions: the stored values select radio buttons,
 * and clicks write the stored values. The parameterised load cases map each stored triple of
 * values to the buttons that should be checked and to whether the IDC buttons are enabled.
 */
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

QRadioButton* Button(QWidget* dialog, const char* name) {
    // A missing name records a failure that carries the name instead of aborting, so the report
    // says which button was absent.
    auto* button = dialog->findChild<QRadioButton*>(name);
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// The script buttons' own state: their frame is disabled and hidden as a whole.
bool ScriptButtonEnabled(QWidget* dialog, const char* name) {
    // isEnabledTo stops at the given ancestor, so the frame's own disabled state is left out; only
    // the button's flag and any widgets between it and the frame decide.
    return Button(dialog, name)->isEnabledTo(dialog->findChild<QWidget*>("fmeExternalScript"));
}

// Every OpenDialog closure ends with this click, which closes the dialog and lets the menu
// action's trigger return.
void Close(QWidget* dialog) { QTest::mouseClick(dialog->findChild<QPushButton*>("cmdClose"), Qt::LeftButton); }

// Options > "&CODE Display..." with a look at the dialog (and clicks in it) before Close.
class PCodeOptions : public WindowTest {
protected:
    // The closure is queued before the menu action fires, so it is in place when the dialog opens;
    // the wrapper appends Close, so callers only inspect or click.
    void OpenDialog(std::function<void(QWidget*)> inside) {
        dialogActions.push_back([inside = std::move(inside)](QWidget* dialog) {
            inside(dialog);
            Close(dialog);
        });
        Action("mnuOptionsTokens")->trigger();
    }
};

TEST_F(PCodeOptions, ShowsTwoFramesOfOptionsAndHidesTheScriptFrame) {
    StartWindow();
    OpenDialog([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "PCode Options");
        EXPECT_TRUE(dialog->findChild<QGroupBox*>("fmeObjectDetails")->isVisible());
        EXPECT_TRUE(dialog->findChild<QGroupBox*>("fmeCompositeFiles")->isVisible());
        // The script frame is both hidden and disabled, which is why ScriptButtonEnabled has to
        // judge the buttons relative to it.
        EXPECT_FALSE(dialog->findChild<QGroupBox*>("fmeExternalScript")->isVisible());
        EXPECT_FALSE(dialog->findChild<QGroupBox*>("fmeExternalScript")->isEnabled());
        for (const char* shown : {"optObjectOptionN", "optObjectOptionP", "optObjectOptionPD", "optCompositeOptionN",
                                  "optCompositeOptionD"})
            EXPECT_TRUE(Button(dialog, shown)->isVisible()) << shown;
        // optObjectOptionPDS and the IDC buttons are hidden here, yet the load cases still expect
        // them to be checked for matching stored values.
        for (const char* hidden : {"optObjectOptionPDS", "optCompositeOptionP", "optCompositeOptionEx",
                                   "optCompositeOptionExP", "optIDCOptionN", "optIDCOptionD", "optIDCOptionDC"})
            EXPECT_FALSE(Button(dialog, hidden)->isVisible()) << hidden;
        EXPECT_EQ(Button(dialog, "optObjectOptionN")->text(), "No PCode Display; GUI Data Only");
        EXPECT_EQ(Button(dialog, "optCompositeOptionN")->text(), "No Datum Display; GIU Data Only");
    });
    // The recorded dialog list gains an entry for each dialog opened; the last one is this dialog.
    EXPECT_EQ(dialogs.back().Name, "frmKoruPCode");
}

// The options as the dialog finds them, and what it shows for them.
struct LoadCase {
    // The three stored values, in the order they are written into Options before the dialog opens.
    int ObjectDetails, Composite, Idc;
    const char* ObjectButton;
    const char* CompositeButton;
    const char* IdcButton;
    // Whether optIDCOptionD and optIDCOptionDC are enabled inside their frame once the dialog has
    // loaded.
    bool ScriptButtonsEnabled;
};

class PCodeOptionsLoad : public PCodeOptions, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PCodeOptionsLoad, SelectsTheButtonsOfTheOptions) {
    const LoadCase& c = GetParam();
    StartWindow();
    // These are set before OpenDialog, so the dialog reads them as it loads; the fourth member is
    // left false.
    session->Window().Options = {c.ObjectDetails, c.Composite, c.Idc, false};
    OpenDialog([&](QWidget* dialog) {
        EXPECT_TRUE(Button(dialog, c.ObjectButton)->isChecked());
        EXPECT_TRUE(Button(dialog, c.CompositeButton)->isChecked());
        EXPECT_TRUE(Button(dialog, c.IdcButton)->isChecked());
        EXPECT_EQ(ScriptButtonEnabled(dialog, "optIDCOptionD"), c.ScriptButtonsEnabled);
        EXPECT_EQ(ScriptButtonEnabled(dialog, "optIDCOptionDC"), c.ScriptButtonsEnabled);
    });
}

// Example: {0,0,0} checks the three N buttons and leaves the script buttons disabled, while every
// case with nonzero object details enables them; Composite 4 selects D, 1 selects P, 2 selects Ex
// and 3 selects ExP.
INSTANTIATE_TEST_SUITE_P(
    Options, PCodeOptionsLoad,
    ::testing::Values(LoadCase{0, 0, 0, "optObjectOptionN", "optCompositeOptionN", "optIDCOptionN", false},
                      LoadCase{1, 4, 0, "optObjectOptionP", "optCompositeOptionD", "optIDCOptionN", true},
                      LoadCase{2, 4, 0, "optObjectOptionPD", "optCompositeOptionD", "optIDCOptionN", true},
                      LoadCase{3, 1, 1, "optObjectOptionPDS", "optCompositeOptionP", "optIDCOptionD", true},
                      LoadCase{2, 2, 2, "optObjectOptionPD", "optCompositeOptionEx", "optIDCOptionDC", true},
                      LoadCase{2, 3, 0, "optObjectOptionPD", "optCompositeOptionExP", "optIDCOptionN", true}),
    [](const auto& instance) {
        // This gives instance names such as ObjectDetails1Composite4Idc0, made of letters and
        // digits only, as gtest requires.
        const LoadCase& c = instance.param;
        return "ObjectDetails" + std::to_string(c.ObjectDetails) + "Composite" + std::to_string(c.Composite) + "Idc" +
               std::to_string(c.Idc);
    });

TEST_F(PCodeOptions, ClicksSetTheOptionsAndTheScriptButtonsFollowObjectDetails) {
    StartWindow();
    OpenDialog([&](QWidget* dialog) {
        // A click writes to Model().Options at once, while the dialog is still open, not on Close.
        QTest::mouseClick(Button(dialog, "optObjectOptionPD"), Qt::LeftButton);
        EXPECT_EQ(Model().Options.ObjectDetailsOption, 2);
        EXPECT_TRUE(ScriptButtonEnabled(dialog, "optIDCOptionD"));
        QTest::mouseClick(Button(dialog, "optCompositeOptionD"), Qt::LeftButton);
        EXPECT_EQ(Model().Options.CompositeOption, 4);
        // Moving from PD (2) to P (1) changes only the object value; the composite value stays 4.
        QTest::mouseClick(Button(dialog, "optObjectOptionP"), Qt::LeftButton);
        EXPECT_EQ(Model().Options.ObjectDetailsOption, 1);
    });
    // Reopened, the dialog shows what was chosen.
    OpenDialog([&](QWidget* dialog) {
        EXPECT_TRUE(Button(dialog, "optObjectOptionP")->isChecked());
        EXPECT_TRUE(Button(dialog, "optCompositeOptionD")->isChecked());
        QTest::mouseClick(Button(dialog, "optObjectOptionN"), Qt::LeftButton);
        QTest::mouseClick(Button(dialog, "optCompositeOptionN"), Qt::LeftButton);
        EXPECT_FALSE(ScriptButtonEnabled(dialog, "optIDCOptionD"));
        EXPECT_FALSE(ScriptButtonEnabled(dialog, "optIDCOptionDC"));
        EXPECT_TRUE(Button(dialog, "optIDCOptionN")->isChecked());
    });
    // All three values are 0 after the second dialog, including IDC, which no click set directly.
    EXPECT_EQ(Model().Options.ObjectDetailsOption, 0);
    EXPECT_EQ(Model().Options.CompositeOption, 0);
    EXPECT_EQ(Model().Options.IDCOption, 0);
}

TEST_F(PCodeOptions, ChoosingNoPCodeClearsTheScriptOption) {
    StartWindow();
    // IDC starts at 2 so that its reset to 0 is visible.
    session->Window().Options = {2, 0, 2, false};
    OpenDialog([](QWidget* dialog) { QTest::mouseClick(Button(dialog, "optObjectOptionN"), Qt::LeftButton); });
    EXPECT_EQ(Model().Options.ObjectDetailsOption, 0);
    EXPECT_EQ(Model().Options.IDCOption, 0);
}

TEST_F(PCodeOptions, DisplayDataOffsetsTogglesAndVerboseStaysOut) {
    StartWindow();
    QAction* offsets = Action("mnuOptionsOffset");
    QAction* verbose = Action("mnuOptionsVerbose");
    // The verbose item is hidden and disabled from start-up and is never triggered.
    EXPECT_FALSE(verbose->isVisible());
    EXPECT_FALSE(verbose->isEnabled());

    // The offsets item is checkable: each trigger flips its check mark, and ShowOffsets follows
    // it.
    offsets->trigger();
    EXPECT_TRUE(offsets->isChecked());
    EXPECT_TRUE(Model().Options.ShowOffsets);
    offsets->trigger();
    EXPECT_FALSE(offsets->isChecked());
    EXPECT_FALSE(Model().Options.ShowOffsets);
}

}  // namespace
}  // namespace guitest
