/*
 * Tests two hidden mouse spots: one on the Project Data frame that opens a password dialog whose
 * access code sets the hidden mode flag, and one on the Error dialog's frame that appends an
 * offset line each time it is pressed. Spots are given in twips but pressed in pixels at 15 twips
 * a pixel, so each case picks a pixel just inside or just outside a spot's edges.
 */
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "shell/gui/ErrorDialog.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

// A mouse-down on the Project Data frame, and what is typed into the dialog it may open.
struct PasswordCase {
    const char* Name;
    QPoint Pixel;        // in the frame; 15 twips a pixel
    const char* Typed;   // null: OK on the box as it came
    const char* Button;  // "OKButton" or "CancelButton"
    bool DialogOpens;
    // The flag the window model is expected to hold afterwards: -1 once the code is accepted, 0 in
    // every other case, including the lower-case code.
    int HiddenModeFlag;
};

// Lets gtest name a case by its Name in test output and failure messages.
void PrintTo(const PasswordCase& c, std::ostream* out) { *out << c.Name; }

class PasswordHotSpot : public WindowTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordHotSpot, OpensTheHiddenModeOnlyForTheAccessCode) {
    const PasswordCase& c = GetParam();
    StartWindow();
    dialogs.clear();
    // Runs when the password dialog opens: checks its prefilled text, types the case's text if
    // there is one, then clicks the case's button.
    dialogActions.push_back([&](QWidget* dialog) {
        auto* box = dialog->findChild<QLineEdit*>("txtPassword");
        EXPECT_EQ(box->text(), "(Enter Password)");
        if (c.Typed) box->setText(c.Typed);
        QTest::mouseClick(dialog->findChild<QPushButton*>(c.Button), Qt::LeftButton);
    });

    QTest::mousePress(Find<QWidget>("fmeProjectData"), Qt::LeftButton, {}, c.Pixel);

    EXPECT_EQ(dialogs.size(), c.DialogOpens ? 1u : 0u);
    if (c.DialogOpens) {
        EXPECT_EQ(dialogs[0].Name, "frmKoruPassword");
        EXPECT_EQ(dialogs[0].Title, "Enter Password...");
    } else {
        // No dialog opened, so the action pushed above was never used and is dropped.
        dialogActions.clear();
    }
    EXPECT_EQ(Model().HiddenModeFlag, c.HiddenModeFlag);
}

// The spot is X 310..350 and Y 90..135 twips: pixels 21..23 and 6..9.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordHotSpot,
                         ::testing::Values(PasswordCase{"AccessCode", {22, 7}, "QUORM", "OKButton", true, -1},
                                           PasswordCase{
                                               "AccessCodeAtTheSpotsCorner", {21, 9}, "QUORM", "OKButton", true, -1},
                                           PasswordCase{"LowerCase", {22, 7}, "quorm", "OKButton", true, 0},
                                           PasswordCase{"NothingTyped", {22, 7}, nullptr, "OKButton", true, 0},
                                           PasswordCase{"Cancelled", {22, 7}, "QUORM", "CancelButton", true, 0},
                                           PasswordCase{"RightOfTheSpot", {24, 7}, nullptr, "OKButton", false, 0},
                                           PasswordCase{"BelowTheSpot", {22, 10}, nullptr, "OKButton", false, 0}),
                         [](const auto& instance) { return std::string(instance.param.Name); });

TEST(ErrorOffsetLine, GivesThePositionInDecimalAndHex) {
    // 70000 is 11170 in hex (65536 + 4464, and 4464 is 1170h); 255 is FFh, so hex digits are upper
    // case with no leading zeros.
    EXPECT_EQ(redere6::ErrorDialog::OffsetLine(70000), " (Error offset at 70000d/11170h)");
    EXPECT_EQ(redere6::ErrorDialog::OffsetLine(255), " (Error offset at 255d/FFh)");
}

using ErrorHotSpot = WindowTest;

TEST_F(ErrorHotSpot, EachClickAppendsTheOffsetLineOnceMore) {
    StartWindow();
    const std::string target = folder.filePath("notes.exe").toStdString();
    // A file that is not an executable, so extracting it ends in the Error dialog whose frame
    // holds the spot.
    std::FILE* file = std::fopen(target.c_str(), "wb");
    std::fputs("plain text, no executable", file);
    std::fclose(file);
    OpenTarget(target);
    QString text;
    dialogActions.push_back([&](QWidget* dialog) {
        QWidget* frame = dialog->findChild<QWidget*>("fmeError");
        // X 360..390 and Y 90..135 twips: pixels 24..26 and 6..9.
        QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(25, 7));
        // (30, 7) is 450 twips across, outside the spot, while (24, 9) is its lower-left corner at
        // 360 and 135 twips; two of the three presses count, so the text ends with two offset
        // lines.
        QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(30, 7));
        QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(24, 9));
        text = dialog->findChild<QTextEdit*>("txtKoruError")->toPlainText();
        static_cast<QDialog*>(dialog)->accept();
    });
    Extract();

    const QString line = redere6::ErrorDialog::OffsetLine(Model().ErrorFilePosition);
    // The remark may be broken at a space to fit the box.
    EXPECT_TRUE(text.endsWith(" saved.\n" + line + "\n" + line)) << text.toStdString();
}

}  // namespace
}  // namespace guitest
